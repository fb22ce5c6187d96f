/*
 * Turns the visible pieces of a break area's boundary curves into straight line items in sheet
 * coordinates. Only the decomposition differs from the macro base: Decompose walks the bounds,
 * lets PiecePoints reduce each piece to points, and appends one item per segment to m_lstItems for
 * the inherited writing. Pieces that are neither polylines nor trimmed polylines yield no lines.
 */
#include "ExpPrimaryItemViewBreakLines.h"

#include "ExpSampleItemLine.h"
#include "LibFunc/LibCECoreFunc.h"

#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/MdGeoLineSeg.h>
#include <tarven/MdUserSheetView.h>

#include <algorithm>
#include <memory>

// The base gets an empty object, since break lines have no drawing object behind them; what is
// drawn comes from the view and the bounds.
ExpPrimaryItemViewBreakLines::ExpPrimaryItemViewBreakLines(MdAbstractView* pView, const DrawLimits& arrBounds,
                                                           IStyleContainer* pStyleContainer,
                                                           ILayerContainer* pLayerContainer,
                                                           ISymbolContainer* pSymbolContainer,
                                                           ISettingsContainer* pSettingsContainer)
    : ExpPrimaryItemMacro(tvapi::IAPIObjectPtr(), pStyleContainer, pLayerContainer, pSymbolContainer,
                          pSettingsContainer),
      m_pView(pView),
      m_arrBounds(arrBounds) {}

ExpPrimaryItemViewBreakLines::~ExpPrimaryItemViewBreakLines() = default;

namespace {

// The points of a visible piece: a trimmed polyline's between its trim
// parameters, a whole polyline's; none for any other curve.
SArray<GkCartPoint> PiecePoints(const GkCurve& piece) {
  SArray<GkCartPoint> points;
  if (const auto* trimmed = dynamic_cast<const GkTrimmedCurve*>(&piece)) {
    const auto* basis = dynamic_cast<const GkPolyline*>(trimmed->GetBasis());
    if (!basis)
      return points;
    // Both ends are taken as parameters of the underlying polyline, because the points are cut
    // from it and not from the trimmed curve. They may come in falling order, as 7 and 3, so the
    // smaller is passed first.
    const double t1 = trimmed->GetT1();
    const double t2 = trimmed->BasisParameter(trimmed->GetTMax());
    basis->Trimm(points, std::min(t1, t2), std::max(t1, t2), Math::LengthEps);
  } else if (const auto* polyline = dynamic_cast<const GkPolyline*>(&piece)) {
    polyline->Trimm(points, polyline->GetTMin(), polyline->GetTMax(), Math::LengthEps);
  }
  return points;
}

}  // namespace

bool ExpPrimaryItemViewBreakLines::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  const WsStyleId style = GrBreakLineStyleId;
  GkMatrix toSheet;
  if (m_pView)
    m_pView->GeomToSheet(toSheet);
  // View number and layer number are settled by hand, as an item without an object has none to
  // read them from; without a view the number is 0.
  const std::pair<int, int> viewAndLayer{m_pView ? m_pView->GetNumber() : 0,
                                         LibCECoreFunc::GetLayerNumber(tvapi::IAPIObjectPtr())};
  for (const std::shared_ptr<MdSpecialMathCurve>& bound : m_arrBounds) {
    if (!bound)
      continue;
    for (const std::unique_ptr<GkCurve>& piece : bound->GetVisibleCurves()) {
      if (!piece || piece->IsDegenerate(Math::LengthEps))
        continue;
      const SArray<GkCartPoint> points = PiecePoints(*piece);
      // Fewer than two points make no segment; this also drops the curves PiecePoints cannot
      // handle.
      if (points.Count() < 2)
        continue;
      PArray<GkLineSegment> segments;
      GkPolyline(points, false).GetLineSegments(segments, 1e-6);
      for (std::size_t i = 0; i < segments.Count(); ++i) {
        GkCartPoint start = segments[i]->GetP1(), end = segments[i]->GetP2();
        // The bounds are in the view's geometry coordinates, so both ends go through the view's
        // matrix; without a view they stay as they are.
        toSheet.Transform(start);
        toSheet.Transform(end);
        auto* item = new ExpSampleItemLineSeg(tvapi::IAPIObjectPtr(), m_pStyleContainer, m_pLayerContainer,
                                              m_pSymbolContainer, m_pSettingsContainer, false, ExpLACParam::olc_End,
                                              ExpColor(false));
        // The segment's ownership passes to the item, while the view is only pointed to.
        item->IniBreakLineSeg(std::make_unique<MdGeoLineSeg>(start, end, style, m_pView), viewAndLayer);
        m_lstItems.push_back(item);
      }
    }
  }
  // An area with no visible boundary is still a success, with an empty list.
  return true;
}
