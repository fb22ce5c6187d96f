// The editor of a view of a sheet as it is shown: its number, its extents in
// its own coordinates, its place on the sheet and the painting of its windows.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/TaPaintManager.h>

#include <gmk/GkMatrix.h>
#include <gmk/GkRect.h>

class MdViewVisualEditor : public MdViewEditor {
 public:
  // `placement` maps the view's coordinates to the sheet's.
  MdViewVisualEditor(int number, const GkMatrix& placement, const GkRect& extents)
      : m_number(number), m_placement(placement), m_extents(extents) {}

  MdAbstractView* GetDocView() override { return nullptr; }
  int GetCurrentLayerId() override { return 0; }
  GrDocumentEditor* GetDocEditor() override { return nullptr; }
  tvapi::IViewPtr GetApiView() override { return nullptr; }

  int GetNumber() const { return m_number; }
  TaPaintManager* GetPaintManager() { return &m_paint; }
  // What the view holds, in its own coordinates.
  void CalculateViewGabarit(GkRect& extents) const { extents = m_extents; }
  const GkMatrix& GetPlacementMatrix() const { return m_placement; }
  // The sheet's coordinates to the view's; the identity for a placement
  // that cannot be inverted.
  GkMatrix GetSheetToViewMatrix() const;

  void SetPlacementMatrix(const GkMatrix& placement) { m_placement = placement; }
  void SetExtents(const GkRect& extents) { m_extents = extents; }

 private:
  int m_number;
  GkMatrix m_placement;
  GkRect m_extents;
  TaPaintManager m_paint;
};
