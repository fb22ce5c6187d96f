// Polylines for the tests: lightweight ones made vertex by vertex through
// the public insertion and read back as the arrays their implementation
// keeps; 2D polylines made in a drawing with their vertices appended.
#pragma once

#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbPolyline.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

class EntityDrawing;

struct PlineVertex {
  double x = 0.0;
  double y = 0.0;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  int id = 0;
};

// Appended in order through addVertexAt.
std::unique_ptr<QVDbPolyline> polylineOf(const std::vector<PlineVertex>& vertices, bool closed = false);
void appendVertices(QVDbPolyline& polyline, const std::vector<PlineVertex>& vertices);

// The arrays as stored: "points 0,0 1,0", "bulges 0 0.5", "ids", "widths 1,1".
std::string storedPoints(const QVDbPolyline& polyline);
std::string storedBulges(const QVDbPolyline& polyline);
std::string storedIds(const QVDbPolyline& polyline);
std::string storedWidths(const QVDbPolyline& polyline);
// Everything the polyline keeps, one string, for round trips.
std::string storedAll(const QVDbPolyline& polyline);

// A piece a polyline explodes or draws into: "line 0,0,0 2,0,0", "arc
// 1,0,0 r1 0..3.14159" (centre, radius, start and end angle); "other".
std::string describePiece(const QVRxObject* piece);

struct Vertex2d {
  double x = 0.0;
  double y = 0.0;
  double bulge = 0.0;
  QVDB::Vertex2dType kind = QVDB::kVertex2dSimple;
};

// A 2D polyline added to the drawing's model space, then `vertices`
// appended in order (each append must succeed) and closed when asked.
QVDb2dPolyline* add2dPolyline(EntityDrawing& drawing, const std::vector<Vertex2d>& vertices, bool closed = false);

}  // namespace qvtest
