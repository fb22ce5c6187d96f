// Tarven's model document as page output reads it: the model's extents and,
// for an assembly, its top assembly.
#pragma once

#include <tarven/D3Assembly.h>
#include <tarven/TarvenDocument.h>

#include <gmk/GkRect.h>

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
