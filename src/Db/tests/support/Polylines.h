// Lightweight polylines for the tests: made vertex by vertex through the
// public insertion, and read back as the arrays their implementation keeps.
#pragma once

#include <QV/Db/DbPolyline.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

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

}  // namespace qvtest
