/*
 * Builds one painter path from kernel polygons rounded to whole pixels, or from a single
 * rectangle, for the drawing tool to clip and fill with.
 */
#include "Utils/Drawer/RegionQt.h"

#include "Utils/Drawer/GrDrawPDF.h"

#include <QPolygonF>

RegionQt::RegionQt(const SArray<GkPolygon>& polygons) {
  for (std::size_t i = 0; i < polygons.Count(); ++i) {
    const SArray<GkCartPoint>& points = polygons[i].Points();
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.Count()));
    for (std::size_t j = 0; j < points.Count(); ++j)
      polygon << QPointF(double(PdfDrawer::PixelRound(points[j].x)), double(PdfDrawer::PixelRound(points[j].y)));
    QPainterPath part;
    part.addPolygon(polygon);
    // Qt's default odd-even rule leaves a hole where one polygon lies inside another.
    m_path.addPath(part);
  }
}

RegionQt::RegionQt(int left, int top, int width, int height) { m_path.addRect(left, top, width, height); }
