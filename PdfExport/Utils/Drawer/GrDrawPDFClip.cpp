// Clip regions and fills of the PDF drawing tool: the regions are Qt paths
// in page pixels; lines are cut against their rectangles and fills
// intersected with them here, so the PDF holds no clipping paths.
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/Drawer/RegionQt.h"

#include <QPolygon>
#include <QRegion>

namespace {

void pushIntersected(std::stack<QPainterPath>& paths, QPainterPath path) {
  if (!paths.empty())
    path = path.intersected(paths.top());
  paths.push(std::move(path));
}

}  // namespace

void GrDrawPDF::SetClipingRegion(std::shared_ptr<GkCurve> curve) {
  if (!curve)
    return;
  const GkMatrix place = GetDrawData().GetPaperPlace();
  curve->Transform(place);
  pushIntersected(m_clipPaths, RegionQt(CalcRegion(*curve)).Path());
}

void GrDrawPDF::SetClipingRegion(const GkRegion& region) {
  pushIntersected(m_clipPaths, RegionQt(CalcRegion(region)).Path());
}

void GrDrawPDF::PushClipRect(const FRect& rect) {
  const int left = int(rect.left), top = int(rect.top), right = int(rect.right), bottom = int(rect.bottom);
  pushIntersected(m_clipPaths, RegionQt(left, top, right - left, bottom - top).Path());
}

void GrDrawPDF::PopClipRgn() {
  if (!m_clipPaths.empty())
    m_clipPaths.pop();
}

std::vector<GkRect> GrDrawPDF::ClipRects() const {
  std::vector<GkRect> rects;
  if (m_clipPaths.empty())
    return rects;
  const QPolygon polygon = m_clipPaths.top().toFillPolygon(QTransform()).toPolygon();
  const QRegion region(polygon, Qt::OddEvenFill);
  for (const QRect& r : region)
    rects.emplace_back(double(r.left()), double(r.bottom()), double(r.right()), double(r.top()));
  // An empty region must not read as "no clipping": one rectangle of nothing.
  if (rects.empty())
    rects.emplace_back(0.0, 0.0, 0.0, 0.0);
  return rects;
}

void GrDrawPDF::fillPath(const QPainterPath& source, COLORREF color) {
  if (!m_pdf)
    return;
  if (color == 0xFF000000u)
    color = GetColorForAreaCleaning();
  uint8_t r, g, b;
  GetColors(r, g, b, color);
  QPainterPath path = source;
  if (!m_clipPaths.empty())
    path = path.intersected(m_clipPaths.top());
  // Each contour its own subpath of one even-odd path: Qt's fill polygons
  // join overlapping contours through a point, and the fill's stroke
  // would draw those joins across the shape.
  std::vector<std::vector<GkCartPoint>> subpaths;
  for (const QPolygonF& polygon : path.toSubpathPolygons(QTransform())) {
    if (polygon.isEmpty())
      continue;
    std::vector<GkCartPoint> points;
    points.reserve(std::size_t(polygon.size()));
    for (const QPointF& p : polygon)
      points.emplace_back(p.x(), p.y());
    subpaths.push_back(std::move(points));
  }
  if (!subpaths.empty())
    m_pdf->FillEvenOddPath(subpaths, r, g, b);
}

void GrDrawPDF::ShowColorFill(const GkRegion& region, COLORREF color, COLORREF) {
  fillPath(RegionQt(CalcRegion(region)).Path(), color);
}

void GrDrawPDF::ShowColorFill(const GkPolygon& polygon, COLORREF color, bool) {
  SArray<GkPolygon> one;
  one.Add(polygon);
  fillPath(RegionQt(one).Path(), color);
}

void GrDrawPDF::FillRect(const LRect& rect, const RGBA32& color) {
  if (!m_pdf)
    return;
  std::vector<std::vector<GkCartPoint>> polygons{{{double(rect.left), double(rect.bottom)},
                                                  {double(rect.right), double(rect.bottom)},
                                                  {double(rect.right), double(rect.top)},
                                                  {double(rect.left), double(rect.top)}}};
  m_pdf->FillPolygons(polygons, color.r, color.g, color.b);
}
