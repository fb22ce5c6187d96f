// The scripted model document as the PDF export reads it: Tarven's model
// document (its extents, exploded view, display flags and top component,
// tarven/D3Document.h) with the components it owns, with their placements,
// visibility, labels and dismantle steps, detail solids whose shells hold
// faces with colours and pre-made meshes (the kernel's tessellation is not
// here), its list of instances, its selection and dynamic cross-section.
// Scripted: a test builds the document; the export reads it through the
// calls below.
#pragma once

#include <tarven/D3Document.h>
#include <tarven3d/core/References.h>
#include <tarven3d/model/AdvancedColor.h>

#include <gmk/GkGrid.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkRect.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class D3ModelDocument;

// The tessellation steps asked of a face: the sag, then six fixed values.
struct StepData3D {
  double sag = 0;
  double values[6] = {0, 0, 0, 0, 0, 0};
};

// A face of a body: its name, visibility, colour, visual name and the grid
// the kernel would compute for it.
class Face3D {
 public:
  std::wstring name;
  bool visible = true;
  AdvancedColor color;
  std::wstring visualName;
  // The mesh's points, normals and triangles; copied into a new grid each
  // time a mesh is asked for.
  std::vector<GkCartPoint3D> points;
  std::vector<GkVector3D> normals;
  std::vector<uint32_t> triangles;
  // The kernel cannot tessellate this face.
  bool meshFails = false;
  // The face's name hash, -1 until computed.
  mutable int64_t cachedHash = -1;
  // The step data of the last mesh asked for.
  mutable std::optional<StepData3D> lastSteps;

  // A new grid with one reference for the caller, null when the mesh fails.
  GkGrid* CalculateMesh(const StepData3D& steps) const;
  GkCube Box() const;
};

// One shell of a detail solid: a body with its faces.
struct Shell3D {
  int id = 0;
  bool shown = true;
  std::vector<Face3D> faces;
  GkCube Box() const;
};

class DetailSolid {
 public:
  std::vector<Shell3D> shells;
  std::vector<int> GetFinalShellThreadIds() const;
  // The shell of that id, or null.
  const Shell3D* GetById(int id) const;
  const Shell3D* GetResultById(int id) const { return GetById(id); }
};

enum class ComponentKind { Assembly, Instance, Other };

// A dismantling step: a vector in the owner's frame and the components it moves.
struct DismantleStep {
  GkVector3D vector;
  std::vector<const IfComponent*> components;
};

// A component of the model: an IfComponent with what the document knows of it.
class Component3D : public IfComponent {
 public:
  explicit Component3D(uint32_t id) : IfComponent(id) {}

  ComponentKind kind = ComponentKind::Other;
  // The skip test of Tarven's component interface.
  bool skip = false;
  bool visible = true;
  GkMatrix3D placement;
  std::wstring featureName;
  // The full variant marking (designation).
  std::wstring marking;
  bool layoutGeometry = false;
  DetailSolid solid;
  // Shells whose result body Tarven takes from a second detail solid.
  std::optional<DetailSolid> resultSolid;
  std::vector<Component3D*> subComponents;
  // Sub-components the instance container leaves out when layout geometry is hidden.
  std::vector<Component3D*> layoutSubComponents;
  std::optional<std::vector<DismantleStep>> dismantle;
  // Matrices of the component relation from this component to another.
  std::map<const IfComponent*, GkMatrix3D> relations;
  // Whether this assembly is shown exploded.
  bool exploded = false;
  // The document that owns the component.
  const D3ModelDocument* document = nullptr;
};

// The component model behind an IfComponent of a document alive, or null.
Component3D* ComponentModel(const IfComponent& component);

// Tarven's visibility test of a component.
bool IsVisibleComponent(const IfComponent& component);

class D3ModelDocument : public D3Document {
 public:
  D3ModelDocument();
  ~D3ModelDocument() override;
  D3ModelDocument(const D3ModelDocument&) = delete;
  D3ModelDocument& operator=(const D3ModelDocument&) = delete;

  // A new component owned by the document; the top one is given with
  // D3Document::SetTopComponent.
  Component3D& AddComponent();
  // The document's list of component instances, when it offers one.
  std::optional<std::vector<Component3D*>> instances;

  // The document's label rules as flags (1 name, 8 name and designation, 4
  // designation and name).
  int labelFlags = 1;

  // What the dialog switches and restores.
  std::vector<const void*> selection;
  bool crossSectionApplied = false;

  // The calls of the rebuild, one per top component rebuilt.
  int rebuildCount = 0;
  // The explode actions run.
  int dismantleActions = 0;

  // Sets the document's extents to those of every visible component's
  // faces, placed.
  void UpdateGabarit();

 private:
  std::deque<std::unique_ptr<Component3D>> m_components;
};

// A component's faces, placed; empty without faces.
GkCube ComponentGabarit(const IfComponent& component);

namespace ComponentBasePropertes {
// The kernel's correction of a tessellation sag for a body of that box; the
// stand-in keeps the sag.
inline double CorrectDrawPrecision(double sag, const GkCube&) { return sag; }
}  // namespace ComponentBasePropertes

namespace controller::component {
// Tarven's action that shows an assembly exploded or assembled, run as a
// model action under the model's lock; counted on its document.
void Dismantle(Component3D& assembly, bool on);
}  // namespace controller::component

namespace model::rebuild::utils {
// Rebuilds the component; counted on its document.
bool RebuildAll(IfComponent& component, void* progress, bool full);
}  // namespace model::rebuild::utils
