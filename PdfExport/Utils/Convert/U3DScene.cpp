/*
 * Turns a 3D document into a U3D scene in memory and writes it to a file. CreateScene picks a
 * scale and shift, fills a grid model and hands it to WriteScene, which starts the IFX core, adds
 * a camera and walks the positions through SolidToPDF. Each position becomes a node, and one with
 * triangles also gets a mesh, a shading and a motion. The helpers share the global scene graph, so
 * they work only between its creation and release in WriteScene. Results are chained: after a
 * failure the later steps of a function are skipped, and control still reaches the releases at its
 * end.
 */
#include "Utils/Convert/U3DScene.h"

#include <u3d/IFXAnimationModifier.h>
#include <u3d/IFXAuthorGeomCompiler.h>
#include <u3d/IFXCoreServices.h>
#include <u3d/IFXMaterialResource.h>
#include <u3d/IFXMixerConstruct.h>
#include <u3d/IFXModel.h>
#include <u3d/IFXShaderLitTexture.h>
#include <u3d/IFXShadingModifier.h>
#include <u3d/IFXView.h>
#include <u3d/IFXViewResource.h>
#include <u3d/IFXWriteManager.h>

#include <gmk/GkVisual.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The scene being built; one at a time.
IFXCoreServices* g_core = nullptr;
// Obtained from the core in WriteScene and released there. createInScene and addTo use it without
// a null check, so neither may be called outside that span.
IFXSceneGraph* g_sceneGraph = nullptr;

constexpr double kLargestDiagonal = 32767;
// The "further setting" each resource gets after its start: priority 1000
// with the top flag; its result does not matter.
constexpr U32 kPriority = 1000;
constexpr U32 kPriorityFlags = 0x80000000u;
// Differs from IFX_OK, the one value after which SolidToPDF adds shading and motion, yet it is not
// an IFX failure code.
constexpr IFXRESULT kNoMesh = 2;

// Accepts null and clears the pointer afterwards, so cleanup code can release everything in turn,
// whether or not it was ever created.
template <class T>
void release(T*& p) {
  if (p) {
    p->Release();
    p = nullptr;
  }
}

template <class T>
IFXRESULT create(const IFXCID& cid, const IFXIID& iid, T*& out) {
  // Cleared first so that the caller can release it even when creation fails.
  out = nullptr;
  return IFXCreateComponent(cid, iid, reinterpret_cast<void**>(&out));
}

// A component of the scene being built.
template <class T>
IFXRESULT createInScene(const IFXCID& cid, const IFXIID& iid, T*& out) {
  // If attaching to the scene graph fails, the component already exists and stays in `out`; the
  // caller releases it in either case.
  IFXRESULT r = create(cid, iid, out);
  if (IFXSUCCESS(r))
    r = out->SetSceneGraph(g_sceneGraph);
  return r;
}

// Adds `object` to the palette under `name`; its index in `id`.
IFXRESULT addTo(IFXSceneGraph::EIFXPalette which, const IFXString& name, IFXUnknown* object, U32& id) {
  // The name is registered first because that yields the id under which the object is then stored.
  // The palette reference is dropped on every path.
  IFXPalette* palette = nullptr;
  IFXRESULT r = g_sceneGraph->GetPalette(which, &palette);
  if (IFXSUCCESS(r))
    r = palette->Add(name, &id);
  if (IFXSUCCESS(r))
    r = palette->SetResourcePtr(id, object);
  release(palette);
  return r;
}

// Builds names such as "Material::3" from a base and a number, leaving the base untouched.
IFXString numbered(const wchar_t* base, U32 n) {
  IFXString name = base;
  MakeNumberName(name, n);
  return name;
}

// The source has four rows of three values. Its last row, the translation, lands in elements 12 to
// 14, and the missing fourth column is filled with 0, 0, 0, 1.
IFXMatrix4x4 toIfx(const GkMatrix3D& m) {
  IFXMatrix4x4 out;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 3; ++c)
      out.m[row * 4 + c] = F32(m.Get(row, c));
  out.m[3] = out.m[7] = out.m[11] = 0;
  out.m[15] = 1;
  return out;
}

// The face colour of a position from the first own grid's visual.
AdvancedColor faceColour(const GridPos& position) {
  AdvancedColor colour = AdvancedColor::Unset();
  if (position.getOwnGridCount() == 0)
    return colour;
  const auto* visual =
      dynamic_cast<const GkVisual*>(position.getOwnGrid(0)->Attributes().SetSimpleAttribute(at_Visual));
  // The cast gives null both for a missing attribute and for one of another type; the colour then
  // stays unset.
  if (!visual)
    return colour;
  // Red takes the lowest byte: red 255, green 128 and blue 0 pack to 0x0080FF. addShading unpacks
  // in the same order.
  colour.color = uint32_t(visual->diffuse.red) | uint32_t(visual->diffuse.green) << 8 |
                 uint32_t(visual->diffuse.blue) << 16;
  // Rounds to the nearest whole percent and caps at 100, so an alpha of 128 out of 255 becomes 50.
  auto percent = [](double v) { return uint8_t(std::min(100L, std::lround(v))); };
  colour.face.ambient = percent(visual->ambient.alpha * 100.0 / 255);
  colour.face.diffuse = percent(visual->diffuse.alpha * 100.0 / 255);
  colour.face.specularity = percent(visual->specular.alpha * 100.0 / 255);
  colour.face.emission = percent(visual->emissive.alpha * 100.0 / 255);
  // Shininess counts from 1 here: 1 gives 0 and 128 gives 100.
  colour.face.shininess = percent((visual->shininess - 1) * 100.0 / 127);
  // Despite the field's name this is an opacity: 255 gives 100, and addShading hands it to
  // SetOpacity.
  colour.face.transparency = percent(visual->opacity * 100.0 / 255);
  return colour;
}

// Joins all the position's own grids that have triangles into one two-sided mesh, compiles it into
// a resource and links the model to it. Returns kNoMesh, leaving the model as it was, when there
// is nothing to build.
IFXRESULT buildMesh(IFXModel& model, const GridPos& position, U32 n) {
  std::vector<const GkGrid*> grids;
  for (std::size_t i = 0; i < position.getOwnGridCount(); ++i)
    if (position.getOwnGrid(i)->GetTrianglesCount() > 0)
      grids.push_back(position.getOwnGrid(i));
  // These totals size the mesh and must match what the loops below write. Normals and faces count
  // twice, for front and back: a grid of 4 points, 4 normals and 2 triangles needs 4 positions, 8
  // normals and 4 faces.
  std::size_t points = 0, normals = 0, faces = 0;
  for (const GkGrid* grid : grids) {
    points += grid->GetPointsCount();
    normals += 2 * grid->GetNormalsCount();
    faces += 2 * grid->GetTrianglesCount();
  }
  if (points == 0 || normals == 0 || faces == 0)
    return kNoMesh;
  IFXAuthorCLODMesh* mesh = nullptr;
  IFXRESULT r = create(CID_IFXAuthorMesh, IID_IFXAuthorCLODMesh, mesh);
  IFXAuthorMeshDesc desc;
  desc.NumFaces = U32(faces);
  desc.NumPositions = U32(points);
  desc.NumNormals = U32(normals);
  desc.NumMaterials = 1;
  if (IFXSUCCESS(r))
    r = mesh->Allocate(&desc);
  std::vector<U32> positionFaces, normalFaces;
  positionFaces.reserve(3 * faces);
  normalFaces.reserve(3 * faces);
  // Both counters run on across the grids, so each grid's data follows that of the one before.
  U32 point = 0, normal = 0;
  std::size_t face = 0;
  for (const GkGrid* grid : grids) {
    if (IFXFAILURE(r))
      break;
    for (std::size_t i = 0; i < grid->GetPointsCount() && IFXSUCCESS(r); ++i) {
      const GkCartPoint3D& p = grid->GetPoint(i);
      const IFXVector3 v{F32(p.x), F32(p.y), F32(p.z)};
      r = mesh->SetPosition(point++, &v);
    }
    // Remembered before the two copies go in: front faces index the first copy, back faces the
    // second, which starts GetNormalsCount() further on.
    const U32 firstNormal = normal;
    for (int copy = 0; copy < 2; ++copy)
      for (std::size_t i = 0; i < grid->GetNormalsCount() && IFXSUCCESS(r); ++i) {
        const GkVector3D& nv = grid->GetNormal(i);
        const IFXVector3 v{F32(nv.x), F32(nv.y), F32(nv.z)};
        r = mesh->SetNormal(normal++, &v);
      }
    // `point` has already moved past this grid, so its count is taken off again to find where it
    // began.
    const std::size_t firstPoint = point - grid->GetPointsCount();
    // AddGridFaces writes through raw pointers and cannot grow the vectors, so room for both
    // passes is made beforehand. The data pointers are fetched after the resize, which may move
    // the storage.
    positionFaces.resize(3 * (face + 2 * grid->GetTrianglesCount()));
    normalFaces.resize(positionFaces.size());
    // Each call returns the number of faces written. For a first grid with 2 triangles the front
    // takes faces 0 and 1, and the back pass then starts at 2.
    face += AddGridFaces(*grid, positionFaces.data(), normalFaces.data(), face, firstPoint, firstNormal, false);
    face += AddGridFaces(*grid, positionFaces.data(), normalFaces.data(), face, firstPoint,
                         firstNormal + grid->GetNormalsCount(), true);
  }
  for (std::size_t f = 0; f < faces && IFXSUCCESS(r); ++f) {
    const IFXAuthorFace pf{positionFaces[3 * f], positionFaces[3 * f + 1], positionFaces[3 * f + 2]};
    const IFXAuthorFace nf{normalFaces[3 * f], normalFaces[3 * f + 1], normalFaces[3 * f + 2]};
    r = mesh->SetPositionFace(U32(f), &pf);
    if (IFXSUCCESS(r))
      r = mesh->SetNormalFace(U32(f), &nf);
  }
  // The mesh has a single material slot, 0, and every face is assigned to it.
  if (IFXSUCCESS(r))
    r = mesh->SetMaterial(0, IFXAuthorMaterial());
  for (std::size_t f = 0; f < faces && IFXSUCCESS(r); ++f)
    r = mesh->SetFaceMaterial(U32(f), 0);

  IFXAuthorGeomCompiler* compiler = nullptr;
  IFXAuthorCLODResource* resource = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXAuthorGeomCompiler, IID_IFXAuthorGeomCompiler, compiler);
  const IFXString name = numbered(L"ModelResource", n);
  if (IFXSUCCESS(r)) {
    IFXAuthorGeomCompilerParams params;  // the defaults are the export's settings
    r = compiler->Compile(name, mesh, &resource, 0, &params);
  }
  U32 id = 0;
  // The model refers to the resource by its palette index, so the resource must be registered
  // before the index can be set.
  if (IFXSUCCESS(r))
    r = addTo(IFXSceneGraph::GENERATOR, name, resource, id);
  if (IFXSUCCESS(r))
    r = model.SetResourceIndex(id);
  release(resource);
  release(compiler);
  release(mesh);
  return r;
}

// Builds the chain from colour to model: a material, a shader naming it by palette id, a list
// holding that shader's id, and a modifier carrying the list. Each link needs the id or object of
// the one before, which fixes the order.
IFXRESULT addShading(IFXModel& model, const AdvancedColor& colour, U32 n) {
  IFXMaterialResource* material = nullptr;
  IFXRESULT r = createInScene(CID_IFXMaterialResource, IID_IFXMaterialResource, material);
  if (IFXSUCCESS(r)) {
    material->SetPriority(kPriority, kPriorityFlags);
    // Colour bytes over 256 and properties over 100, as Tarven's own export
    // writes them.
    const F32 R = F32(uint8_t(colour.color)) / 256, G = F32(uint8_t(colour.color >> 8)) / 256,
              B = F32(uint8_t(colour.color >> 16)) / 256;
    const FaceVisualProperties& f = colour.face;
    // Multiplies each colour channel by a percentage: factor 50 on a channel byte of 128 gives 0.5
    // * 0.5 = 0.25. The fourth component stays 1, since opacity is set separately below.
    auto scaled = [&](uint8_t factor) {
      const F32 k = F32(factor) / 100;
      return IFXVector4{k * R, k * G, k * B, 1};
    };
    r = material->SetAmbient(scaled(f.ambient));
    if (IFXSUCCESS(r))
      r = material->SetDiffuse(scaled(f.diffuse));
    if (IFXSUCCESS(r))
      r = material->SetSpecular(scaled(f.specularity));
    if (IFXSUCCESS(r))
      r = material->SetEmission(scaled(f.emission));
    if (IFXSUCCESS(r))
      r = material->SetOpacity(F32(f.transparency) / 100);
    if (IFXSUCCESS(r))
      r = material->SetReflectivity(F32(f.shininess) / 100);
  }
  U32 materialId = 0, shaderId = 0;
  if (IFXSUCCESS(r))
    r = addTo(IFXSceneGraph::MATERIAL, numbered(L"Material", n), material, materialId);
  IFXShaderLitTexture* shader = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXShaderLitTexture, IID_IFXShaderLitTexture, shader);
  if (IFXSUCCESS(r)) {
    shader->SetPriority(kPriority, kPriorityFlags);
    r = shader->SetMaterialID(materialId);
  }
  if (IFXSUCCESS(r))
    r = addTo(IFXSceneGraph::SHADER, numbered(L"ShaderLitTexture", n), shader, shaderId);
  IFXShaderList* list = nullptr;
  if (IFXSUCCESS(r))
    r = create(CID_IFXShaderList, IID_IFXShaderList, list);
  if (IFXSUCCESS(r))
    r = list->Allocate(1);
  if (IFXSUCCESS(r))
    r = list->SetShader(0, shaderId);
  IFXShadingModifier* shading = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXShadingModifier, IID_IFXShadingModifier, shading);
  // Element 0 matches the single material slot that buildMesh gives its faces.
  if (IFXSUCCESS(r))
    r = shading->SetElementShaderList(0, list);
  IFXModifierChain* chain = nullptr;
  if (IFXSUCCESS(r))
    r = model.GetModifierChain(&chain);
  if (IFXSUCCESS(r))
    r = chain->AppendModifier(*shading);
  release(chain);
  release(shading);
  release(list);
  release(shader);
  release(material);
  return r;
}

// Gives the model a two-key motion that ends displaced by the negated `dis`, and queues it on an
// animation modifier. The mixer connects the two: it holds the motion, and the modifier asks for
// it by name.
IFXRESULT addMotion(IFXModel& model, const GkCartPoint3D& dis, U32 n) {
  IFXMotionResource* motion = nullptr;
  IFXRESULT r = createInScene(CID_IFXMotionResource, IID_IFXMotionResource, motion);
  U32 motionId = 0, track = 0, mixerId = 0;
  const IFXString motionName = numbered(L"BoxMotion", n);
  if (IFXSUCCESS(r)) {
    motion->SetPriority(kPriority, kPriorityFlags);
    r = addTo(IFXSceneGraph::MOTION, motionName, motion, motionId);
  }
  if (IFXSUCCESS(r))
    r = motion->AddTrack(numbered(L"BoxTrack", n), &track);
  if (IFXSUCCESS(r)) {
    IFXKeyFrame frames[2];
    frames[0].time = 0;
    frames[1].time = 10;
    // The sign is reversed: a `dis` of (0, 0, 50) puts the model at (0, 0, -50) at time 10.
    frames[1].location = IFXVector3{F32(-dis.x), F32(-dis.y), F32(-dis.z)};
    r = motion->InsertKeyFrames(track, 2, frames);
  }
  IFXMixerConstruct* mixer = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXMixerConstruct, IID_IFXMixerConstruct, mixer);
  if (IFXSUCCESS(r)) {
    mixer->SetPriority(kPriority, kPriorityFlags);
    r = mixer->SetMotionResource(motion);
  }
  // Registered under the motion's name, though in another palette. Queue below is given that same
  // name, so the two must stay equal.
  if (IFXSUCCESS(r))
    r = addTo(IFXSceneGraph::MIXER, motionName, mixer, mixerId);
  IFXAnimationModifier* animation = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXAnimationModifier, IID_IFXAnimationModifier, animation);
  IFXModifierChain* chain = nullptr;
  if (IFXSUCCESS(r))
    r = model.GetModifierChain(&chain);
  if (IFXSUCCESS(r))
    r = chain->AppendModifier(*animation);
  if (IFXSUCCESS(r))
    r = animation->SetAutoBlend(1);
  if (IFXSUCCESS(r))
    r = animation->SetTimeScale(1.0f);
  if (IFXSUCCESS(r))
    r = animation->Queue(motionName);
  release(chain);
  release(animation);
  release(mixer);
  release(motion);
  return r;
}

}  // namespace

// Compares with a tolerance of Math::region on each axis. AddGridFaces relies on this to find
// coinciding points.
bool operator==(const GkFloatPoint3D& a, const GkFloatPoint3D& b) {
  const double eps = Math::region;
  return std::fabs(double(a.x) - b.x) <= eps && std::fabs(double(a.y) - b.y) <= eps &&
         std::fabs(double(a.z) - b.z) <= eps;
}

// Sorts in descending order, by x, then y, then z: (5, 0, 0) comes before (3, 0, 0). An axis that
// differs by no more than the tolerance is passed over and the next one decides. The tolerance
// must stay the same as in operator==, because the merging of points expects equal ones side by
// side.
bool operator<(const GkFloatPoint3D& a, const GkFloatPoint3D& b) {
  const double eps = Math::region;
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  if (dx > eps)
    return true;
  if (std::fabs(dx) > eps)
    return false;
  if (dy > eps)
    return true;
  if (std::fabs(dy) > eps)
    return false;
  return dz > eps;
}

void MakeNumberName(IFXString& name, U32 number) { name += L"::" + std::to_wstring(number); }

namespace U3DScene {

// Finds the smallest power of ten that brings the diagonal down to the limit, or 1 if it already
// fits. For 500000, dividing by 10 leaves 50000, still too long, so the result is 100.
double ScaleDivisor(double diagonal) {
  double e = 1;
  if (diagonal > kLargestDiagonal)
    for (e = 10; diagonal / e > kLargestDiagonal; e *= 10) {
    }
  return e;
}

}  // namespace U3DScene

// Writes the corner indices of the grid's triangles, starting at face `facesNum`, and returns how
// many faces it wrote. Both arrays must already hold 3 * (facesNum + triangles) entries. Positions
// that coincide are merged to one index; normals keep their own.
std::size_t AddGridFaces(const GkGrid& grid, U32* positionNum, U32* normalsNum, std::size_t facesNum,
                         std::size_t pointsInd, std::size_t normalsInd, bool invert) {
  const std::size_t count = grid.GetPointsCount();
  std::vector<U32> map(count);
  for (std::size_t i = 0; i < count; ++i)
    map[i] = U32(i);
  // Sorting brings coinciding points together. A multimap keeps equal keys in insertion order, so
  // among points that compare equal the lowest index comes first.
  std::multimap<GkFloatPoint3D, U32> sorted;
  for (std::size_t i = 0; i < count; ++i) {
    const GkCartPoint3D& p = grid.GetPoint(i);
    sorted.emplace(GkFloatPoint3D{F32(p.x), F32(p.y), F32(p.z)}, U32(i));
  }
  bool merged = false;
  const GkFloatPoint3D* runPoint = nullptr;
  U32 runIndex = 0;
  for (const auto& [point, index] : sorted) {
    // Compares with the first point of the run, not the previous one, so a chain of close points
    // cannot drift further than the tolerance from the point it is merged into.
    if (!runPoint || point != *runPoint) {
      runPoint = &point;
      runIndex = index;
      continue;
    }
    map[index] = runIndex;
    merged = true;
  }
  const std::size_t triangles = grid.GetTrianglesCount();
  for (std::size_t t = 0; t < triangles; ++t) {
    const uint32_t* tri = grid.GetTriangle(t);
    U32 i0 = tri[0], i1 = tri[1], i2 = tri[2];
    U32* pos = positionNum + 3 * (facesNum + t);
    U32* nor = normalsNum + 3 * (facesNum + t);
    // An index beyond the grid's points is passed on as it is, since the map has no entry for it.
    const U32 m0 = merged && i0 < count ? map[i0] : i0, m1 = merged && i1 < count ? map[i1] : i1,
              m2 = merged && i2 < count ? map[i2] : i2;
    // After merging, a triangle may have lost a corner: with points 1 and 2 coinciding, 0-1-2
    // becomes 0-1-1. It is kept as a zero-area face on the grid's first point, because leaving it
    // out would break the face count that buildMesh allocated.
    if (m0 == m1 || m1 == m2 || m0 == m2) {
      pos[0] = pos[1] = pos[2] = U32(pointsInd);
    } else {
      pos[0] = U32(pointsInd + m0);
      // Swapping the last two corners reverses the winding, 0-1-2 to 0-2-1, and so turns the face
      // round. The normals are swapped alike, so each corner keeps its own.
      pos[1] = U32(pointsInd + (invert ? m2 : m1));
      pos[2] = U32(pointsInd + (invert ? m1 : m2));
    }
    nor[0] = U32(normalsInd + i0);
    nor[1] = U32(normalsInd + (invert ? i2 : i1));
    nor[2] = U32(normalsInd + (invert ? i1 : i2));
  }
  return triangles;
}

// Adds the camera and also hands back the node palette and the world node, which SolidToPDF needs
// later. Both references belong to the caller, who releases them even if a later step here fails.
IFXRESULT CameraInitialization(IFXPalette** pNodePalette, IFXNode** pWorldNode, U32 index) {
  IFXView* view = nullptr;
  IFXRESULT r = createInScene(CID_IFXView, IID_IFXView, view);
  if (IFXSUCCESS(r))
    r = g_sceneGraph->GetPalette(IFXSceneGraph::NODE, pNodePalette);
  // Entry 0 of the node palette serves as the world node, the parent of the camera and of the
  // top-level models.
  if (IFXSUCCESS(r))
    r = (*pNodePalette)->GetResourcePtr(0, IID_IFXNode, reinterpret_cast<void**>(pWorldNode));
  if (IFXSUCCESS(r))
    r = view->AddParent(*pWorldNode);
  U32 id = 0;
  if (IFXSUCCESS(r))
    r = (*pNodePalette)->Add(numbered(L"Camera1", index), &id);
  if (IFXSUCCESS(r))
    r = (*pNodePalette)->SetResourcePtr(id, view);
  if (IFXSUCCESS(r)) {
    // 250 units from the origin, 15 degrees above the x-y plane, looking at it.
    IFXMatrix4x4 m;
    // The last row is the position, equal to 250 times the third row. Changing the angle or the
    // distance means changing both rows together.
    const F32 values[16] = {1, 0, 0, 0, 0, 0.258819f, 0.965926f, 0, 0, -0.965926f, 0.258819f, 0,
                            0, -241.48146f, 64.704765f, 1};
    std::copy(values, values + 16, m.m);
    r = view->SetMatrix(0, &m);
  }
  IFXViewResource* resource = nullptr;
  if (IFXSUCCESS(r))
    r = createInScene(CID_IFXViewResource, IID_IFXViewResource, resource);
  U32 resourceId = 0;
  if (IFXSUCCESS(r))
    r = addTo(IFXSceneGraph::VIEW, numbered(L"CameraResource1", index), resource, resourceId);
  if (IFXSUCCESS(r))
    r = view->SetViewResourceID(resourceId);
  if (IFXSUCCESS(r))
    r = resource->SetRootNode(0, 0);
  if (IFXSUCCESS(r)) {
    IFXF32Rect rect;
    rect.m_Width = 5000;
    rect.m_Height = 5000;
    r = view->SetViewport(rect);
  }
  if (IFXSUCCESS(r))
    r = view->SetProjection(34.515877f);
  if (IFXSUCCESS(r))
    r = view->SetAttributes(0);
  release(resource);
  release(view);
  return r;
}

IFXRESULT SolidToPDF(IFXPalette*& pNodePalette, IFXNode*& pWorldNode, const GridPos& gridPos, U32& indexGrid,
                     const GkMatrix3D&) {
  // Taken before the children are visited. The counter is shared by reference through the
  // recursion, so each node gets a number of its own.
  const U32 n = ++indexGrid;
  GkMatrix3D matrix = gridPos.getMatrix();
  // The grids themselves are changed here, before buildMesh reads their points, and the node then
  // gets the identity matrix. Leaving the matrix on the node as well would apply it twice to the
  // grids and once more to the children.
  if (gridPos.primitiveCount() > 0) {
    // Children are placed in the scene's frame: the parent is left untransformed.
    for (std::size_t i = 0; i < gridPos.getOwnGridCount(); ++i)
      gridPos.getOwnGrid(i)->Transform(matrix);
    matrix = GkMatrix3D();
  }
  const AdvancedColor colour = faceColour(gridPos);
  // A position without a name is called "Face"; the number keeps equal names apart in the palette.
  const IFXString name = numbered(gridPos.getName().empty() ? L"Face" : gridPos.getName().c_str(), n);
  IFXModel* model = nullptr;
  IFXRESULT r = createInScene(CID_IFXModel, IID_IFXModel, model);
  if (IFXSUCCESS(r))
    r = model->AddParent(pWorldNode);
  if (IFXSUCCESS(r)) {
    const IFXMatrix4x4 m = toIfx(matrix);
    r = model->SetMatrix(0, &m);
  }
  U32 id = 0;
  if (IFXSUCCESS(r))
    r = pNodePalette->Add(name, &id);
  if (IFXSUCCESS(r))
    r = pNodePalette->SetResourcePtr(id, model);
  if (IFXSUCCESS(r)) {
    // A position without own triangles is a node only.
    if (buildMesh(*model, gridPos, n) == IFX_OK) {
      addShading(*model, colour, n);
      addMotion(*model, gridPos.getDis(), n);
    }
  }
  IFXRESULT childResult = IFX_OK;
  if (model) {
    // The recursive call takes a reference to an IFXNode pointer, to which an IFXModel pointer
    // cannot bind, hence the separate variable.
    IFXNode* parent = model;
    for (std::size_t i = 0; i < gridPos.primitiveCount(); ++i) {
      // A failing child does not stop its siblings. The first such failure is remembered and
      // returned, unless this node failed itself, which takes precedence.
      const IFXRESULT c = SolidToPDF(pNodePalette, parent, *gridPos.getGridPos(i), indexGrid, matrix);
      if (IFXFAILURE(c) && IFXSUCCESS(childResult))
        childResult = c;
    }
  }
  release(model);
  return IFXSUCCESS(r) ? childResult : r;
}

// `cubeGabarit` goes in with the document's coordinates and comes back in those of the scene. The
// two last parameters describe the same mapping: a point p ends up at p * vpScaler + vpShift.
IFXRESULT CreateScene(const std::wstring& tmpFile, const D3Document& d3Doc, GkCube& cubeGabarit, double& vpScaler,
                      GkCartPoint3D& vpShift) {
  double e = 1;
  GkCartPoint3D centre;
  if (!cubeGabarit.IsEmpty()) {
    const GkVector3D diagonal = cubeGabarit.max - cubeGabarit.min;
    e = U3DScene::ScaleDivisor(diagonal.Length());
    centre = GkCartPoint3D((cubeGabarit.min.x + cubeGabarit.max.x) / 2, (cubeGabarit.min.y + cubeGabarit.max.y) / 2,
                             (cubeGabarit.min.z + cubeGabarit.max.z) / 2);
  }
  // Scale and shift are static, shared by all grid models, and are set before the model is filled.
  // The code below reads them back from there.
  grid_model_t::scale_ = 1 / e;
  grid_model_t::shift_ = GkCartPoint3D(-centre.x, -centre.y, -centre.z);
  grid_model_t model;
  FillGridModelByDocument(d3Doc, model);
  const IFXRESULT r = WriteScene(tmpFile, model);

  vpScaler = grid_model_t::scale_;
  if (!cubeGabarit.IsEmpty()) {
    const GkCartPoint3D& s = grid_model_t::shift_;
    const double k = grid_model_t::scale_;
    // Shift first, then scale. A box with x from 0 to 60000 and no other extent has divisor 10 and
    // centre 30000, so it becomes -3000 to 3000, and the x of vpShift is -3000.
    cubeGabarit.min = GkCartPoint3D((cubeGabarit.min.x + s.x) * k, (cubeGabarit.min.y + s.y) * k,
                                    (cubeGabarit.min.z + s.z) * k);
    cubeGabarit.max = GkCartPoint3D((cubeGabarit.max.x + s.x) * k, (cubeGabarit.max.y + s.y) * k,
                                    (cubeGabarit.max.z + s.z) * k);
  }
  vpShift = GkCartPoint3D(grid_model_t::shift_.x * grid_model_t::scale_, grid_model_t::shift_.y * grid_model_t::scale_,
                          grid_model_t::shift_.z * grid_model_t::scale_);
  return r;
}

// Owns the life of the scene: core first, then scene graph, camera and nodes, and only then the
// writer. The model is emptied on the way, even after a failure, so the caller cannot use its
// contents again.
IFXRESULT WriteScene(const std::wstring& tmpFile, grid_model_t& model) {
  IFXRESULT r = create(CID_IFXCoreServices, IID_IFXCoreServices, g_core);
  if (IFXSUCCESS(r))
    r = g_core->Initialize(0, 1.0);
  if (IFXSUCCESS(r))
    r = g_core->GetSceneGraph(IID_IFXSceneGraph, reinterpret_cast<void**>(&g_sceneGraph));
  IFXPalette* nodes = nullptr;
  IFXNode* world = nullptr;
  if (IFXSUCCESS(r))
    r = CameraInitialization(&nodes, &world, 0);
  U32 indexGrid = 0;
  if (IFXSUCCESS(r))
    for (const GridPos* position : model.grid_model_) {
      // SolidToPDF raises the counter once more, so the first position gets number 2 and a second
      // one, if the first has no children, number 4. The numbers are unique but have gaps.
      ++indexGrid;
      SolidToPDF(nodes, world, *position, indexGrid, position->getMatrix());
    }
  model.clean();
  release(world);
  release(nodes);

  IFXWriteManager* writer = nullptr;
  IFXStdio* file = nullptr;
  if (IFXSUCCESS(r))
    r = create(CID_IFXWriteManager, IID_IFXWriteManager, writer);
  if (IFXSUCCESS(r))
    r = writer->Initialize(g_core);
  if (IFXSUCCESS(r))
    r = create(CID_IFXStdioWriteBuffer, IID_IFXStdio, file);
  if (IFXSUCCESS(r))
    r = file->Open(tmpFile.c_str());
  if (IFXSUCCESS(r))
    r = g_sceneGraph->Mark();
  if (IFXSUCCESS(r))
    r = writer->Write(file, 0xFFFF);
  if (file) {
    // Closing can fail too, but its result counts only if all went well so far; an earlier error
    // is the one reported.
    const IFXRESULT closed = file->Close();
    if (IFXSUCCESS(r))
      r = closed;
  }
  release(file);
  release(writer);
  // The graph goes before the core that supplied it. Both globals are null afterwards, ready for
  // the next scene.
  release(g_sceneGraph);
  release(g_core);
  return r;
}
