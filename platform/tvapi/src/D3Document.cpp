#include <tarven/D3Document.h>

GkCube D3Document::GetDocumentGabarit(bool, bool) const { return m_gab; }
