/*
 * Creates the dismantling parameters on first request and holds each component through its own
 * pointer, so returned references outlive later additions.
 */
#include <tarven/D3Assembly.h>

DismantleComponentsParameters& D3Assembly::MakeDismantleParameters() {
  if (!m_dismantle)
    m_dismantle = std::make_unique<DismantleComponentsParameters>();
  return *m_dismantle;
}

const D3Component& D3Assembly::AddComponent(const GkCube& gab) {
  m_components.push_back(std::make_unique<D3Component>(gab));
  return *m_components.back();
}
