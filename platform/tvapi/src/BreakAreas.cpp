// Break areas of views: kept in the view's record as one row of numbers,
// areas, boundaries, points and visible ranges each led by their count.
#include "Model.h"

#include <tarven/MdUserSheetView.h>
#include <tvhost/BreakAreas.h>

#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <cstddef>

// "Thin".
const WsStyleId GrBreakLineStyleId(2);

namespace tvhost::model {

std::vector<DrawLimits> breakAreasOf(const Record& view) {
  const std::vector<double> row = view.reals("breakAreas");
  std::size_t at = 0;
  // A count past the row's end ends the reading: what was read stays.
  auto next = [&](double& value) {
    if (at >= row.size())
      return false;
    value = row[at++];
    return true;
  };
  std::vector<DrawLimits> areas;
  double areaCount = 0;
  if (!next(areaCount))
    return areas;
  for (int a = 0; a < int(areaCount); ++a) {
    DrawLimits area;
    double boundaryCount = 0;
    if (!next(boundaryCount))
      break;
    for (int b = 0; b < int(boundaryCount); ++b) {
      double pointCount = 0, x = 0, y = 0;
      if (!next(pointCount))
        return areas;
      SArray<GkCartPoint> points;
      for (int p = 0; p < int(pointCount) && next(x) && next(y); ++p)
        points.Add(GkCartPoint(x, y));
      auto boundary = std::make_shared<MdSpecialMathCurve>(new GkPolyline(points));
      const auto& polyline = static_cast<const GkPolyline&>(*boundary->GetCurve());
      double visibleCount = 0, t1 = 0, t2 = 0;
      if (!next(visibleCount))
        return areas;
      for (int v = 0; v < int(visibleCount) && next(t1) && next(t2); ++v) {
        if (t1 == t2)
          boundary->AddVisibleCurve(new GkPointCurve(polyline.PointOn(t1)));
        else
          boundary->AddVisibleCurve(new GkTrimmedCurve(polyline, t1, t2, t1 < t2 ? 1 : -1));
      }
      area.push_back(boundary);
    }
    areas.push_back(std::move(area));
  }
  return areas;
}

}  // namespace tvhost::model

void tvhost::SetBreakAreas(const tvapi::IViewPtr& view, const std::vector<BreakArea>& areas) {
  auto* record = view ? dynamic_cast<model::Record*>(view.get()) : nullptr;
  if (!record)
    return;
  std::vector<double> row{double(areas.size())};
  for (const BreakArea& area : areas) {
    row.push_back(double(area.size()));
    for (const BreakBoundary& boundary : area) {
      row.push_back(double(boundary.points.size() / 2));
      row.insert(row.end(), boundary.points.begin(), boundary.points.begin() + (boundary.points.size() / 2) * 2);
      row.push_back(double(boundary.visible.size()));
      for (const auto& range : boundary.visible) {
        row.push_back(range.first);
        row.push_back(range.second);
      }
    }
  }
  record->setReals("breakAreas", std::move(row));
  record->markUpdated();
}
