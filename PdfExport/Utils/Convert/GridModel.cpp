/*
 * Turns a 3D document into a tree of GridPos nodes that hold placements, labels and face meshes.
 * FillGridModelByDocument starts at the top component, and FillGridModelByComponent and FillCompI
 * then call each other down through the sub-components. Scale, shift and the layout-geometry
 * switch are static and read during the walk, so scale and shift must be set before it begins.
 * Draw quality and grey mode come from the shared export parameters. Each node owns its children
 * and one reference to each of its grids.
 */
#include "Utils/Convert/GridModel.h"

#include "Param/APIPdfExportParam.h"
#include "Utils/Drawer/GrDrawPDF.h"

#include <gmk/GkHash.h>

#include <algorithm>
#include <cmath>
#include <map>

double grid_model_t::scale_ = 1.0;
GkCartPoint3D grid_model_t::shift_;
bool grid_model_t::hideLayoutGeom_ = false;

namespace {

// Colours are matched to faces by comparing these hashes, so both sides must be hashed with the
// same seed.
constexpr uint32_t kFaceHashSeed = 31415926;

// The placement into the scene's frame: moved by `shift`, then scaled.
GkMatrix3D sceneMatrix(const GkMatrix3D& placement, double sc, const GkCartPoint3D& shift) {
  // The shift is scaled too, because it is applied first: x = 10 with shift 5 and scale 2 ends at
  // 30, not 25.
  GkMatrix3D m = placement;
  m.Move(shift.x, shift.y, shift.z);
  m.Scale(sc);
  return m;
}

// A byte of a percentage times 2.55, rounded; properties above 100 saturate
// instead of wrapping round.
uint8_t percentByte(uint8_t percent) {
  // 40 gives 102 and 100 gives 255; 200 would give 510, which is cut to 255 before the cast.
  return uint8_t(std::min(255L, std::lround(percent * 2.55)));
}

// A false result also guarantees that the component has a model, which the callers rely on when
// they dereference it. A skipped component takes its whole subtree with it.
bool skipped(const IfComponent& comp) {
  const Component3D* model = ComponentModel(comp);
  return !model || model->skip || !IsVisibleComponent(comp);
}

std::wstring labelOf(const Component3D& model) {
  if (model.kind == ComponentKind::Other)
    return model.featureName;
  // Without a document the rule falls back to 1, the name alone.
  const int flags = model.document ? model.document->labelFlags : 1;
  return GridModel::MakeLabel(flags, model.featureName, model.marking);
}

}  // namespace

namespace GridModel {

// Bit 1 wins over 8, and 8 over 4. For name "Bolt" and designation "A1", flags 1 give "Bolt", 8 or
// 12 give "Bolt A1", and 4 gives "A1 Bolt". With none of these bits the label is empty.
std::wstring MakeLabel(int flags, const std::wstring& name, const std::wstring& designation) {
  std::wstring label;
  if (flags & 1) {
    label = name;
  } else if (flags & 8) {
    label = name;
    if (!designation.empty())
      label += L" " + designation;
  } else if (flags & 4) {
    label = designation;
    if (!name.empty()) {
      if (!designation.empty())
        label += L" ";
      label += name;
    }
  }
  return label;
}

// -1 marks a hash not yet computed, so a name that really hashes to -1 is hashed again on each
// call, with the same result. The raw wchar_t bytes are hashed, so the value depends on the width
// of wchar_t.
int32_t FaceNameHash(const Face3D& face) {
  if (face.cachedHash == -1)
    face.cachedHash =
        int32_t(gmk::Hash32(face.name.data(), face.name.size() * sizeof(wchar_t), kFaceHashSeed));
  return int32_t(face.cachedHash);
}

// Each quality step multiplies the sag by about 1.07: 0 gives 0.001 and 10 about 0.002, so a
// higher number means a coarser mesh.
double DrawPrecision(int quality) { return 0.001 * std::exp(0.07 * quality); }

GkVisual* MakeVisual(const AdvancedColor& color, bool grey) {
  auto* visual = new GkVisual(0.4, 0.7, 0.8, 50.0, 1.0, 0.0);
  // Red is in the lowest byte: 0x336699 gives r = 0x99, g = 0x66, b = 0x33.
  uint8_t r = uint8_t(color.color), g = uint8_t(color.color >> 8), b = uint8_t(color.color >> 16);
  if (grey)
    r = g = b = PdfDrawer::GreyOf(r, g, b);
  const FaceVisualProperties& f = color.face;
  visual->ambient = {r, g, b, percentByte(f.ambient)};
  visual->diffuse = {r, g, b, percentByte(f.diffuse)};
  visual->specular = {r, g, b, percentByte(f.specularity)};
  visual->emissive = {r, g, b, percentByte(f.emission)};
  // Maps 0 to 1 and 100 to 128; larger input stays at 128.
  visual->shininess = uint8_t(std::min(127L, std::lround(f.shininess * 1.27)) + 1);
  visual->opacity = percentByte(f.transparency);
  return visual;
}

}  // namespace GridModel

GridPos::GridPos(const GkMatrix3D& mtr) { matrix_ = mtr; }

GridPos::GridPos(GkGrid* init, const GkMatrix3D& mtr, const GkCartPoint3D& dis) : dis_(dis) {
  matrix_ = mtr;
  if (init)
    ownGrids_.push_back(init);
}

// Deletes the subtree recursively, so a child must belong to one parent only and must not be
// deleted elsewhere.
GridPos::~GridPos() {
  for (GkGrid* grid : ownGrids_)
    grid->Release();
  for (GridPos* child : primitve_)
    delete child;
}

void GridPos::addOwnGrid(GkGrid* grid) {
  if (grid)
    ownGrids_.push_back(grid);
}

void GridPos::addGridPos(GridPos* gp) {
  if (gp)
    primitve_.push_back(gp);
}

// The child copies the matrix as it is now, so setMatrix has to come first; a later change does
// not reach the child.
void GridPos::addSeparateGrid(GkGrid* grid, const GkCartPoint3D& dis) {
  primitve_.push_back(new GridPos(grid, matrix_, dis));
}

// Changes the displacement only, since the matrix already carries shift and scale. Each call
// applies them again, so it is called once per position.
void GridPos::gridScale(double sc, const GkCartPoint3D& shift) {
  GkMatrix3D m;
  m.Move(shift.x, shift.y, shift.z);
  m.Scale(sc);
  m.Transform(dis_);
}

void grid_model_t::clean() {
  for (GridPos* position : grid_model_)
    delete position;
  grid_model_.clear();
}

// Returns true even when there is no top component, and then adds nothing. Each successful call
// appends another root, so clean() is needed before refilling the same model.
bool FillGridModelByDocument(const D3Document& d3Doc, grid_model_t& gridModel) {
  grid_model_t::hideLayoutGeom_ = d3Doc.GetDisplayFlag(hideAllLayoutGeom);
  std::wstring path;
  IfComponent* top = d3Doc.GetTopComponent(true, path);
  if (!top)
    return true;
  // Comes before the walk, which reads the components' bodies.
  model::rebuild::utils::RebuildAll(*top, nullptr, true);
  auto* position = new GridPos(GkMatrix3D());
  FillGridModelByComponent(*top, GkCartPoint3D(), *position);
  // The instances its document lists, when it keeps such a list.
  const Component3D* model = ComponentModel(*top);
  if (model && model->document && model->document->instances)
    for (Component3D* instance : *model->document->instances)
      if (instance)
        FillCompI(*top, *instance, GkCartPoint3D(), *position);
  gridModel.grid_model_.push_back(position);
  return true;
}

// Fills a position the caller has created; `p` is the displacement gathered on the way down from
// the top.
void FillGridModelByComponent(IfComponent& comp, const GkCartPoint3D& p, GridPos& gridPos) {
  if (skipped(comp))
    return;
  Component3D& model = *ComponentModel(comp);
  gridPos.setMatrix(sceneMatrix(model.placement, grid_model_t::scale_, grid_model_t::shift_));
  gridPos.setName(labelOf(model));
  gridPos.setDis(p);
  if (!(model.layoutGeometry && grid_model_t::hideLayoutGeom_)) {
    // Colours come from the result bodies, which Tarven may keep in a
    // second detail solid.
    std::map<int32_t, FaceProps> colours;
    for (int id : model.solid.GetFinalShellThreadIds()) {
      const Shell3D* result = nullptr;
      if (model.resultSolid)
        result = model.resultSolid->GetResultById(id);
      if (!result)
        result = model.solid.GetResultById(id);
      if (!result)
        continue;
      // Keyed by name hash, so a face of the meshed body finds its colour through the result face
      // of the same name. If two result faces share a hash, the later one wins.
      for (const Face3D& face : result->faces)
        if (face.visible)
          colours[GridModel::FaceNameHash(face)] = FaceProps{face.color, face.visualName};
    }
    auto param = APIPdfExportParam::GetParam();
    const int quality = param ? param->GetDrawQuality() : 0;
    const bool grey = param && param->GetGrayScale();
    for (int id : model.solid.GetFinalShellThreadIds()) {
      const Shell3D* shell = model.solid.GetById(id);
      if (!shell || !shell->shown)
        continue;
      const GkCube box = shell->Box();
      for (const Face3D& face : shell->faces) {
        if (!face.visible)
          continue;
        StepData3D steps;
        // The correction uses the box of the whole shell, so all faces of a shell get the same
        // sag.
        steps.sag = ComponentBasePropertes::CorrectDrawPrecision(GridModel::DrawPrecision(quality), box);
        const double fixed[6] = {0.0, 1.0, 0.3, 30.0, 90.0, 0.69};
        std::copy(fixed, fixed + 6, steps.values);
        GkGrid* grid = face.CalculateMesh(steps);
        if (!grid)
          continue;
        const int32_t hash = GridModel::FaceNameHash(face);
        // -4 is never stored as an id; -5 takes its place. The colour lookup below keeps the
        // unchanged hash, because the map is keyed by it.
        grid->SetFirstNameId(hash == -4 ? -5 : hash);
        FaceProps props{AdvancedColor::Unset(), L""};
        if (const auto at = colours.find(hash); at != colours.end())
          props = at->second;
        if (props.m_color.HasFaceProperties()) {
          GkVisual* visual = GridModel::MakeVisual(props.m_color, grey);
          grid->Attributes().AddAttribute(visual, true, false);
        }
        if (!props.m_Visualname.empty())
          grid->Attributes().AddAttribute(new GkStringAttribute(L"VISUAL_NAME", props.m_Visualname), true, false);
        // Faces without a colour share this position's own grids, while every other face gets a
        // child position to itself.
        if (props.m_color == AdvancedColor::Unset())
          gridPos.addOwnGrid(grid);
        else
          gridPos.addSeparateGrid(grid, gridPos.getDis());
      }
    }
  }
  gridPos.gridScale(grid_model_t::scale_, grid_model_t::shift_);
  // A copy, so that appending the layout sub-components leaves the model's own list alone.
  std::vector<Component3D*> subs = model.subComponents;
  if (!grid_model_t::hideLayoutGeom_)
    subs.insert(subs.end(), model.layoutSubComponents.begin(), model.layoutSubComponents.end());
  for (Component3D* sub : subs)
    if (sub)
      FillCompI(comp, *sub, p, gridPos);
}

// Adds a child position for compI, displaced by the sum of its dismantling steps in the owner.
// Starting from zero, steps of (0, 0, 5) and (0, 0, 2) without a relation give (0, 0, -7), which
// its own sub-components inherit.
void FillCompI(IfComponent& comp, IfComponent& compI, const GkCartPoint3D& p, GridPos& gridPos) {
  if (skipped(compI))
    return;
  GkCartPoint3D d = p;
  const Component3D* owner = ComponentModel(comp);
  if (owner && owner->dismantle)
    for (const DismantleStep& step : *owner->dismantle)
      for (const IfComponent* moved : step.components) {
        if (moved != &compI)
          continue;
        GkVector3D v(-step.vector.x, -step.vector.y, -step.vector.z);
        if (&comp != &compI)
          if (const auto at = owner->relations.find(&compI); at != owner->relations.end())
            at->second.Transform(v);
        d = d + v;
      }
  auto* child = new GridPos(GkMatrix3D());
  FillGridModelByComponent(compI, d, *child);
  // Ownership of the child passes to gridPos here.
  gridPos.addGridPos(child);
}
