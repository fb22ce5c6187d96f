#include <tarven/D3Document.h>

GkCube GetComponentGabarit(const D3Component& component, const GabaritOptions&) { return component.Gab(); }

DismantleComponentsParameters& D3Assembly::MakeDismantleParameters() {
  if (!m_dismantle)
    m_dismantle = std::make_unique<DismantleComponentsParameters>();
  return *m_dismantle;
}

const D3Component& D3Assembly::AddComponent(const GkCube& gab) {
  m_components.push_back(std::make_unique<D3Component>(gab));
  return *m_components.back();
}

GkCube D3Document::GetDocumentGabarit(bool, bool) const { return m_gab; }
