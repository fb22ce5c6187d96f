// Tarven's model document as page output reads it: the model's extents,
// for an assembly its top assembly, its display flags and the top
// component of its component path.
#pragma once

#include <tarven/D3Assembly.h>
#include <tarven/TarvenDocument.h>

#include <gmk/GkRect.h>

#include <string>

class IfComponent;

// Display flags of the model document, in the 3D dialog's order.
enum D3DisplayFlag : int {
  hideAllCPlanes, hideTexts, hideAllCAxis, hideAllSketches, hideAllCPlaces, hideAllSurfaces, hideAllThreads,
  hideAllCurves, hideAllCtrlPoints, hideAllDims, hideAllDesigs, hideAllLayoutGeom, hideAllDiagObjs, hideMeshes,
  hideDesTexts, hideTechDem, hideDesTables, d3DisplayFlagCount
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

  bool GetDisplayFlag(D3DisplayFlag flag) const { return m_flags[flag]; }
  void SetDisplayFlag(D3DisplayFlag flag, bool on) { m_flags[flag] = on; }

  // The top component of the document's component path, which `path`
  // receives; null for a document that holds no components. The document
  // has one path, so the first flag (the whole path or the one edited)
  // gives the same.
  IfComponent* GetTopComponent(bool wholePath, std::wstring& path) const;
  // The host's side: the component the model's path starts from.
  void SetTopComponent(IfComponent* top, const std::wstring& path = std::wstring());

 private:
  bool m_assembly;
  GkCube m_gab;
  D3Assembly m_top;
  bool m_flags[d3DisplayFlagCount] = {};
  IfComponent* m_topComponent = nullptr;
  std::wstring m_componentPath;
};
