/*
 * Keeps a model document's components with their shells and faces, and answers questions about a
 * component given only as an IfComponent. The link between the two is a process-wide registry
 * keyed by address: AddComponent enters a component and the document's destructor takes its
 * components out. A component that is not registered gets null, false or an empty box.
 */
#include <tarven3d/model/D3ModelDocument.h>

#include <unordered_map>

namespace {

struct Owner {
  Component3D* component;
  D3ModelDocument* document;
};

// The components of the documents alive; a component of a document gone
// is no longer found.
std::unordered_map<const IfComponent*, Owner>& registry() {
  static std::unordered_map<const IfComponent*, Owner> components;
  return components;
}

}  // namespace

GkGrid* Face3D::CalculateMesh(const StepData3D& steps) const {
  // Stored before the failure test, so the steps asked for are known even when no mesh is made.
  lastSteps = steps;
  if (meshFails)
    return nullptr;
  auto* grid = new GkGrid;
  for (const GkCartPoint3D& p : points)
    grid->AddPoint(p);
  for (const GkVector3D& n : normals)
    grid->AddNormal(n);
  // Three indices make a triangle and an incomplete rest is dropped: seven indices give two
  // triangles. Adding to i, not subtracting from the unsigned size, keeps an empty list from
  // wrapping round.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    grid->AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
  grid->AddRef();
  return grid;
}

GkCube Face3D::Box() const {
  GkCube box;
  for (const GkCartPoint3D& p : points)
    box.Include(p);
  return box;
}

GkCube Shell3D::Box() const {
  GkCube box;
  for (const Face3D& face : faces)
    box.Include(face.Box());
  return box;
}

std::vector<int> DetailSolid::GetFinalShellThreadIds() const {
  std::vector<int> ids;
  for (const Shell3D& shell : shells)
    ids.push_back(shell.id);
  return ids;
}

const Shell3D* DetailSolid::GetById(int id) const {
  for (const Shell3D& shell : shells)
    if (shell.id == id)
      return &shell;
  return nullptr;
}

Component3D* ComponentModel(const IfComponent& component) {
  // Looked up by address, without reading the component.
  const auto at = registry().find(&component);
  return at == registry().end() ? nullptr : at->second.component;
}

bool IsVisibleComponent(const IfComponent& component) {
  const Component3D* model = ComponentModel(component);
  return model && model->visible;
}

D3ModelDocument::D3ModelDocument() : D3Document(true) {}

D3ModelDocument::~D3ModelDocument() {
  // The components are members and still exist while this body runs, so no entry outlives its
  // component.
  for (const auto& component : m_components)
    registry().erase(component.get());
}

Component3D& D3ModelDocument::AddComponent() {
  // Ids count from 1. Each component is allocated on its own, so the registry's pointers stay
  // valid when the vector grows.
  m_components.push_back(std::make_unique<Component3D>(uint32_t(m_components.size() + 1)));
  Component3D& component = *m_components.back();
  component.document = this;
  registry()[&component] = Owner{&component, this};
  return component;
}

GkCube ComponentGabarit(const IfComponent& component) {
  GkCube box;
  const Component3D* model = ComponentModel(component);
  if (!model)
    return box;
  for (const Shell3D& shell : model->solid.shells)
    for (const Face3D& face : shell.faces)
      for (GkCartPoint3D p : face.points) {
        // The point is the loop's own copy; transforming it leaves the face unmoved.
        model->placement.Transform(p);
        box.Include(p);
      }
  return box;
}

void D3ModelDocument::UpdateGabarit() {
  GkCube box;
  // Hidden and skipped components add nothing to the box.
  for (const auto& component : m_components)
    if (component->visible && !component->skip)
      box.Include(ComponentGabarit(*component));
  SetGabarit(box);
}

namespace controller::component {

void Dismantle(Component3D& assembly, bool on) {
  assembly.exploded = on;
  if (assembly.document)
    ++const_cast<D3ModelDocument*>(assembly.document)->dismantleActions;
}

}  // namespace controller::component

namespace model::rebuild::utils {

bool RebuildAll(IfComponent& component, void*, bool) {
  const auto at = registry().find(&component);
  if (at == registry().end())
    return false;
  // Counts the request on the owning document; no geometry is touched.
  ++at->second.document->rebuildCount;
  return true;
}

}  // namespace model::rebuild::utils
