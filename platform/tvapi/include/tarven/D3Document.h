// Tarven's model document as page output reads it: the model's extents and,
// for an assembly, the exploded-view description of its top assembly (steps
// that move listed components by a translation).
#pragma once

#include <tarven/TarvenDocument.h>

#include <gmk/GkRect.h>

#include <memory>
#include <vector>

// What the extents of a component take in; mode 3 is the whole shape.
struct GabaritOptions {
  int mode = 3;
};

// One component of an assembly: its extents in the assembly's space.
class D3Component {
 public:
  explicit D3Component(const GkCube& gab) : m_gab(gab) {}
  const GkCube& Gab() const { return m_gab; }

 private:
  GkCube m_gab;
};

// Tarven's extents query for a component.
GkCube GetComponentGabarit(const D3Component& component, const GabaritOptions& options);

// An exploded view: the steps in order, each moving its components.
class DismantleComponentsParameters {
 public:
  struct Step {
    double dx = 0, dy = 0, dz = 0;
    std::vector<const D3Component*> components;
  };
  std::vector<Step>& Steps() { return m_steps; }
  const std::vector<Step>& Steps() const { return m_steps; }

 private:
  std::vector<Step> m_steps;
};

class D3Assembly {
 public:
  // Null without an exploded-view description.
  const DismantleComponentsParameters* GetDismantleParameters() const { return m_dismantle.get(); }
  // The host's side: gives the assembly an exploded view.
  DismantleComponentsParameters& MakeDismantleParameters();
  // Components live as long as their assembly.
  const D3Component& AddComponent(const GkCube& gab);

 private:
  std::unique_ptr<DismantleComponentsParameters> m_dismantle;
  std::vector<std::unique_ptr<D3Component>> m_components;
};

class D3Document : public TarvenDocument {
 public:
  explicit D3Document(bool assembly) : m_assembly(assembly) {}
  // The assembled model's extents; the two flags (hidden objects, auxiliary
  // geometry) take nothing more in here.
  GkCube GetDocumentGabarit(bool withHidden, bool withAuxiliary) const;
  bool IsAssembly() const { return m_assembly; }
  // Null for a part.
  D3Assembly* GetTopAssembly() { return m_assembly ? &m_top : nullptr; }
  // The host's side: the extents of what the model holds.
  void SetGabarit(const GkCube& gab) { m_gab = gab; }

 private:
  bool m_assembly;
  GkCube m_gab;
  D3Assembly m_top;
};
