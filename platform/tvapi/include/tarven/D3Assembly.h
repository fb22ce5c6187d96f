// The top assembly of a model document: its components and, when it has
// one, its exploded-view description.
#pragma once

#include <tarven/D3Component.h>
#include <tarven/DismantleComponentsParameters.h>

#include <memory>
#include <vector>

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
