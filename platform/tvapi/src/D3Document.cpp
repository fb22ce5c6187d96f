/*
 * Holds the document's gabarit and its top component, whose pointer and path are set and read
 * together.
 */
#include <tarven/D3Document.h>

GkCube D3Document::GetDocumentGabarit(bool, bool) const { return m_gab; }

IfComponent* D3Document::GetTopComponent(bool, std::wstring& path) const {
  path = m_componentPath;
  return m_topComponent;
}

void D3Document::SetTopComponent(IfComponent* top, const std::wstring& path) {
  m_topComponent = top;
  m_componentPath = path;
}
