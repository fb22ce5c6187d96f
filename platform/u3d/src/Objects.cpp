// The scene objects of our own writer.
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

#include <cstdlib>
#include <string>

U32 IFXUnknown::Release() {
  // The count is already 0 while the destructor runs, so a Release made then returns here instead
  // of deleting the object twice.
  if (m_count == 0)
    return 0;
  // The result is kept in a local because m_count is gone after the delete.
  const U32 left = --m_count;
  if (left == 0)
    delete this;
  return left;
}

// Hands out the address of the IFXUnknown part as a void pointer. Callers read it back as the
// class they asked for, so IFXUnknown must stay at the start of each component class. A successful
// call obliges the caller to Release; a refused one leaves null and the count unchanged.
IFXRESULT IFXUnknown::QueryInterface(const IFXIID& iid, void** out) {
  if (!out)
    return IFX_E_INVALID_POINTER;
  *out = nullptr;
  if (!Offers(iid))
    return IFX_E_UNSUPPORTED;
  AddRef();
  *out = this;
  return IFX_OK;
}

namespace {

// A new object starts with a count of 1. QueryInterface makes it 2 and the Release brings it back
// to 1, which belongs to the caller. When the interface is refused, the same Release takes 1 to 0
// and deletes the object, so nothing leaks.
template <class T>
IFXRESULT hand(T* object, const IFXIID& iid, void** out) {
  const IFXRESULT r = object->QueryInterface(iid, out);
  object->Release();
  return r;
}

}  // namespace

// Needs a successful IFXCOMInitialize first. An unknown class and an interface that the class does
// not offer give the same IFX_E_UNSUPPORTED, with the output null in both cases.
IFXRESULT IFXCreateComponent(const IFXCID& cid, const IFXIID& iid, void** out) {
  if (!out)
    return IFX_E_INVALID_POINTER;
  *out = nullptr;
  if (!u3d::RuntimeStarted())
    return IFX_E_NOT_INITIALIZED;
  if (cid == CID_IFXCoreServices)
    return hand(new IFXCoreServices, iid, out);
  if (cid == CID_IFXView)
    return hand(new IFXView, iid, out);
  if (cid == CID_IFXViewResource)
    return hand(new IFXViewResource, iid, out);
  if (cid == CID_IFXModel)
    return hand(new IFXModel, iid, out);
  if (cid == CID_IFXAuthorMesh)
    return hand(new IFXAuthorCLODMesh, iid, out);
  if (cid == CID_IFXAuthorGeomCompiler)
    return hand(new IFXAuthorGeomCompiler, iid, out);
  if (cid == CID_IFXMaterialResource)
    return hand(new IFXMaterialResource, iid, out);
  if (cid == CID_IFXShaderLitTexture)
    return hand(new IFXShaderLitTexture, iid, out);
  if (cid == CID_IFXShaderList)
    return hand(new IFXShaderList, iid, out);
  if (cid == CID_IFXShadingModifier)
    return hand(new IFXShadingModifier, iid, out);
  if (cid == CID_IFXMotionResource)
    return hand(new IFXMotionResource, iid, out);
  if (cid == CID_IFXMixerConstruct)
    return hand(new IFXMixerConstruct, iid, out);
  if (cid == CID_IFXAnimationModifier)
    return hand(new IFXAnimationModifier, iid, out);
  if (cid == CID_IFXWriteManager)
    return hand(new IFXWriteManager, iid, out);
  if (cid == CID_IFXStdioWriteBuffer)
    return hand(new IFXStdio, iid, out);
  return IFX_E_UNSUPPORTED;
}

// An entry can have a name and no object, because Add reserves the name before SetResourcePtr
// fills it.
IFXPalette::~IFXPalette() {
  for (Entry& e : m_entries)
    if (e.object)
      e.object->Release();
}

// Names are unique within a palette: adding "a", "b" and "a" again gives ids 0, 1 and 0. New
// entries go at the end, so ids already given out keep their meaning, which the objects that store
// such ids depend on.
IFXRESULT IFXPalette::Add(const IFXString& name, U32* id) {
  if (!id)
    return IFX_E_INVALID_POINTER;
  for (U32 i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name == name) {
      *id = i;
      return IFX_OK;
    }
  m_entries.push_back({name, nullptr});
  *id = U32(m_entries.size() - 1);
  return IFX_OK;
}

// The new object is counted before the old one is released; setting the same object again could
// otherwise destroy it in between. A null object empties the entry and keeps its name and id.
IFXRESULT IFXPalette::SetResourcePtr(U32 id, IFXUnknown* object) {
  if (id >= m_entries.size())
    return IFX_E_INVALID_RANGE;
  if (object)
    object->AddRef();
  if (m_entries[id].object)
    m_entries[id].object->Release();
  m_entries[id].object = object;
  return IFX_OK;
}

// An id out of range and an entry still without an object both give IFX_E_CANNOT_FIND. On success
// the caller owns one reference.
IFXRESULT IFXPalette::GetResourcePtr(U32 id, const IFXIID& iid, void** out) {
  if (!out)
    return IFX_E_INVALID_POINTER;
  *out = nullptr;
  if (id >= m_entries.size() || !m_entries[id].object)
    return IFX_E_CANNOT_FIND;
  return m_entries[id].object->QueryInterface(iid, out);
}

IFXRESULT IFXPalette::GetName(U32 id, IFXString* name) const {
  if (!name)
    return IFX_E_INVALID_POINTER;
  if (id >= m_entries.size())
    return IFX_E_INVALID_RANGE;
  *name = m_entries[id].name;
  return IFX_OK;
}

// The graph owns the first reference of its palettes, so a palette that a caller still holds
// outlives the graph.
IFXSceneGraph::IFXSceneGraph() {
  for (IFXPalette*& p : m_palettes)
    p = new IFXPalette;
}

IFXSceneGraph::~IFXSceneGraph() {
  // Nodes hold no reference to the graph; the palettes go with it.
  for (IFXPalette* p : m_palettes)
    p->Release();
}

// The caller must Release the palette it gets. On a bad index the output keeps its old value,
// unlike in IFXPalette::GetResourcePtr, which clears it first.
IFXRESULT IFXSceneGraph::GetPalette(EIFXPalette which, IFXPalette** out) {
  if (!out)
    return IFX_E_INVALID_POINTER;
  if (which >= NUMBER_OF_PALETTES)
    return IFX_E_INVALID_RANGE;
  m_palettes[which]->AddRef();
  *out = m_palettes[which];
  return IFX_OK;
}

// Sets a flag and does no work on the scene; IFXWriteManager::Write refuses a graph without it.
IFXRESULT IFXSceneGraph::Mark() {
  m_marked = true;
  return IFX_OK;
}

IFXSceneObject::~IFXSceneObject() = default;

// The pointer is stored without a reference, so the graph must outlive its use here. Counting it
// would tie the graph, its palettes and their objects into a cycle that never reaches 0.
IFXRESULT IFXSceneObject::SetSceneGraph(IFXSceneGraph* sceneGraph) {
  if (!sceneGraph)
    return IFX_E_INVALID_POINTER;
  m_sceneGraph = sceneGraph;
  return IFX_OK;
}

IFXCoreServices::~IFXCoreServices() {
  if (m_sceneGraph)
    m_sceneGraph->Release();
}

// Works once per object: a second call returns IFX_E_UNDEFINED and leaves the profile, the units
// and the scene as they were.
IFXRESULT IFXCoreServices::Initialize(U32 profile, F64 units) {
  if (m_sceneGraph)
    return IFX_E_UNDEFINED;
  m_profile = profile;
  m_units = units;
  m_sceneGraph = new IFXSceneGraph;
  // The world node, entry 0 of the node palette, parent of every top node.
  IFXPalette& nodes = m_sceneGraph->Palette(IFXSceneGraph::NODE);
  U32 world = 0;
  // The palette is still empty, so this entry gets id 0. IFXWriteManager::Write starts its node
  // loop at 1 and relies on that.
  nodes.Add(L"", &world);
  auto* node = new IFXNode;
  node->SetSceneGraph(m_sceneGraph);
  nodes.SetResourcePtr(world, node);
  // The node was created with one reference and the palette added its own; dropping the first
  // leaves the palette as the owner.
  node->Release();
  return IFX_OK;
}

IFXRESULT IFXCoreServices::GetSceneGraph(const IFXIID& iid, void** out) {
  if (!m_sceneGraph)
    return IFX_E_NOT_INITIALIZED;
  return m_sceneGraph->QueryInterface(iid, out);
}

IFXModifierChain::~IFXModifierChain() {
  for (IFXModifier* m : m_modifiers)
    m->Release();
}

// The same modifier may be appended twice; it is then counted twice, and the destructor releases
// it once per entry.
IFXRESULT IFXModifierChain::AppendModifier(IFXModifier& modifier) {
  modifier.AddRef();
  m_modifiers.push_back(&modifier);
  return IFX_OK;
}

IFXNode::IFXNode() : m_chain(new IFXModifierChain) {}

IFXNode::~IFXNode() { m_chain->Release(); }

// Parents are not counted: the node palette holds every node.
IFXRESULT IFXNode::AddParent(IFXNode* parent) {
  if (!parent)
    return IFX_E_INVALID_POINTER;
  m_parents.push_back(parent);
  return IFX_OK;
}

// The matrix is copied, so the caller's may go away after the call. Setting an instance again
// replaces its matrix.
IFXRESULT IFXNode::SetMatrix(U32 instance, const IFXMatrix4x4* matrix) {
  if (!matrix)
    return IFX_E_INVALID_POINTER;
  m_matrices[instance] = *matrix;
  return IFX_OK;
}

// An instance that was never set reads as the identity; the static object lets the method return a
// reference in that case too.
const IFXMatrix4x4& IFXNode::GetMatrix(U32 instance) const {
  static const IFXMatrix4x4 identity;
  const auto at = m_matrices.find(instance);
  return at == m_matrices.end() ? identity : at->second;
}

IFXRESULT IFXNode::GetModifierChain(IFXModifierChain** out) {
  if (!out)
    return IFX_E_INVALID_POINTER;
  m_chain->AddRef();
  *out = m_chain;
  return IFX_OK;
}

// Must come before the setters, which reject indexes beyond the sizes made here. It also keeps
// m_desc in step with the arrays: Compile and the writer loop up to the counts in m_desc and index
// the arrays without a further check. Calling it again discards what was set before.
IFXRESULT IFXAuthorCLODMesh::Allocate(const IFXAuthorMeshDesc* desc) {
  if (!desc)
    return IFX_E_INVALID_POINTER;
  m_desc = *desc;
  m_positions.assign(desc->NumPositions, {});
  m_normals.assign(desc->NumNormals, {});
  m_positionFaces.assign(desc->NumFaces, {});
  m_normalFaces.assign(desc->NumFaces, {});
  m_faceMaterials.assign(desc->NumFaces, 0);
  m_materials.assign(desc->NumMaterials, {});
  return IFX_OK;
}

namespace {
// Shared body of the mesh setters: a null value is reported before a bad index, and a refused call
// changes nothing.
template <class T>
IFXRESULT put(std::vector<T>& to, U32 i, const T* value) {
  if (!value)
    return IFX_E_INVALID_POINTER;
  if (i >= to.size())
    return IFX_E_INVALID_RANGE;
  to[i] = *value;
  return IFX_OK;
}
}  // namespace

IFXRESULT IFXAuthorCLODMesh::SetPosition(U32 i, const IFXVector3* v) { return put(m_positions, i, v); }
IFXRESULT IFXAuthorCLODMesh::SetNormal(U32 i, const IFXVector3* v) { return put(m_normals, i, v); }
IFXRESULT IFXAuthorCLODMesh::SetPositionFace(U32 i, const IFXAuthorFace* f) { return put(m_positionFaces, i, f); }
IFXRESULT IFXAuthorCLODMesh::SetNormalFace(U32 i, const IFXAuthorFace* f) { return put(m_normalFaces, i, f); }
IFXRESULT IFXAuthorCLODMesh::SetMaterial(U32 i, const IFXAuthorMaterial& m) { return put(m_materials, i, &m); }
// The material must be one of those allocated: with NumMaterials 2, 0 and 1 pass and 2 is refused.
// A face that is never assigned stays on material 0.
IFXRESULT IFXAuthorCLODMesh::SetFaceMaterial(U32 face, U32 material) {
  if (material >= m_materials.size())
    return IFX_E_INVALID_RANGE;
  return put(m_faceMaterials, face, &material);
}

IFXAuthorCLODResource::~IFXAuthorCLODResource() {
  if (m_mesh)
    m_mesh->Release();
}

// Checks the mesh and wraps it in a new resource. The mesh is shared, not copied, so later changes
// to it show in the resource and are not checked again. SetSceneGraph must have been called on the
// compiler. The caller gets the first reference and must put the resource into the generator
// palette itself, where the writer looks for it.
IFXRESULT IFXAuthorGeomCompiler::Compile(const IFXString&, IFXAuthorCLODMesh* mesh, IFXAuthorCLODResource** out,
                                         BOOL, const IFXAuthorGeomCompilerParams* params) {
  if (!mesh || !out)
    return IFX_E_INVALID_POINTER;
  *out = nullptr;
  if (!GetSceneGraph())
    return IFX_E_NOT_INITIALIZED;
  const IFXAuthorMeshDesc& d = mesh->GetMeshDesc();
  if (d.NumFaces == 0 || d.NumPositions == 0)
    return IFX_E_INVALID_RANGE;
  for (U32 f = 0; f < d.NumFaces; ++f) {
    const IFXAuthorFace& p = mesh->PositionFaces()[f];
    const IFXAuthorFace& n = mesh->NormalFaces()[f];
    if (p.a >= d.NumPositions || p.b >= d.NumPositions || p.c >= d.NumPositions)
      return IFX_E_INVALID_RANGE;
    // A mesh without normals passes whatever its normal faces hold, since no index could be in
    // range.
    if (d.NumNormals && (n.a >= d.NumNormals || n.b >= d.NumNormals || n.c >= d.NumNormals))
      return IFX_E_INVALID_RANGE;
  }
  auto* resource = new IFXAuthorCLODResource;
  resource->SetSceneGraph(GetSceneGraph());
  mesh->AddRef();
  resource->m_mesh = mesh;
  if (params)
    resource->m_params = *params;
  *out = resource;
  return IFX_OK;
}

IFXShadingModifier::~IFXShadingModifier() {
  for (IFXShaderList* l : m_lists)
    if (l)
      l->Release();
}

// Elements may be set in any order: starting with element 2 makes three entries, and 0 and 1 stay
// null until they are set. The new list is counted before the old one is released, so setting the
// same list again keeps it alive.
IFXRESULT IFXShadingModifier::SetElementShaderList(U32 element, IFXShaderList* list) {
  if (!list)
    return IFX_E_INVALID_POINTER;
  if (element >= m_lists.size())
    m_lists.resize(element + 1, nullptr);
  list->AddRef();
  if (m_lists[element])
    m_lists[element]->Release();
  m_lists[element] = list;
  return IFX_OK;
}

// Unlike IFXPalette::Add, this does not look for the name first, so using a name twice gives two
// tracks.
IFXRESULT IFXMotionResource::AddTrack(const IFXString& name, U32* id) {
  if (!id)
    return IFX_E_INVALID_POINTER;
  m_tracks.push_back({name, {}});
  *id = U32(m_tracks.size() - 1);
  return IFX_OK;
}

// Frames are copied to the end of the track in the order given. Nothing sorts them by time, and
// the writer keeps this order.
IFXRESULT IFXMotionResource::InsertKeyFrames(U32 track, U32 count, const IFXKeyFrame* frames) {
  if (!frames)
    return IFX_E_INVALID_POINTER;
  if (track >= m_tracks.size())
    return IFX_E_INVALID_RANGE;
  m_tracks[track].frames.insert(m_tracks[track].frames.end(), frames, frames + count);
  return IFX_OK;
}

IFXMixerConstruct::~IFXMixerConstruct() {
  if (m_motion)
    m_motion->Release();
}

IFXRESULT IFXMixerConstruct::SetMotionResource(IFXMotionResource* motion) {
  if (!motion)
    return IFX_E_INVALID_POINTER;
  // Counted before the old one is released, in case both are the same resource.
  motion->AddRef();
  if (m_motion)
    m_motion->Release();
  m_motion = motion;
  return IFX_OK;
}

// Queues a mixer by name, so the mixer must already be in the mixer palette with its object set; a
// reserved name alone is not enough. The writer looks the name up again when it builds the block.
IFXRESULT IFXAnimationModifier::Queue(const IFXString& mixerName) {
  IFXSceneGraph* graph = GetSceneGraph();
  if (!graph)
    return IFX_E_NOT_INITIALIZED;
  IFXPalette& mixers = graph->Palette(IFXSceneGraph::MIXER);
  for (U32 i = 0; i < mixers.Size(); ++i) {
    IFXString name;
    mixers.GetName(i, &name);
    if (name == mixerName && mixers.Peek(i)) {
      m_queued.push_back(mixerName);
      return IFX_OK;
    }
  }
  return IFX_E_CANNOT_FIND;
}

// A destructor cannot report a failed close, so a caller that needs to know whether the bytes were
// written must call Close itself.
IFXStdio::~IFXStdio() { Close(); }

IFXRESULT IFXStdio::Open(const IFXCHAR* fileName) {
  if (!fileName)
    return IFX_E_INVALID_POINTER;
  Close();
  // Wide names are UTF-8 on this platform's file system, whatever the locale.
  std::string narrow;
  for (const IFXCHAR* at = fileName; *at; ++at) {
    // Takes one wchar_t as a whole code point. For example 0xE9 becomes 0xC3 0xA9: the top bits
    // 0xE9 >> 6 = 3 go into the first byte and the low six, 0x29, into the second.
    const char32_t c = char32_t(*at);
    if (c < 0x80)
      narrow += char(c);
    else if (c < 0x800)
      narrow += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
      narrow += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    else
      narrow += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                 char(0x80 | (c & 0x3F))};
  }
  m_file = std::fopen(narrow.c_str(), "wb");
  m_failed = false;
  return m_file ? IFX_OK : IFX_E_WRITE_FAILED;
}

// fclose writes out what is still buffered, so its result counts as well as m_failed, which
// remembers an earlier short write. The failure is reported once: a further Close finds no file
// and returns IFX_OK.
IFXRESULT IFXStdio::Close() {
  if (!m_file)
    return IFX_OK;
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return closed && !m_failed ? IFX_OK : IFX_E_WRITE_FAILED;
}

IFXRESULT IFXStdio::Write(const void* bytes, U64 count) {
  if (!m_file)
    return IFX_E_NOT_INITIALIZED;
  if (std::fwrite(bytes, 1, count, m_file) != count) {
    m_failed = true;
    return IFX_E_WRITE_FAILED;
  }
  return IFX_OK;
}

IFXWriteManager::~IFXWriteManager() {
  if (m_core)
    m_core->Release();
}

IFXRESULT IFXWriteManager::Initialize(IFXCoreServices* core) {
  if (!core)
    return IFX_E_INVALID_POINTER;
  // The manager keeps the core alive, and through it the scene graph, until another core replaces
  // it or the manager is destroyed.
  core->AddRef();
  if (m_core)
    m_core->Release();
  m_core = core;
  return IFX_OK;
}
