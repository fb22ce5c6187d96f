/*
 * Builds polylines vertex by vertex and turns what they hold into text that tests can compare. The
 * stored strings read the implementation's arrays directly and share one helper for their layout;
 * storedAll joins them with the scalar properties. Pieces of an exploded or drawn polyline are
 * described separately and with fewer digits.
 */
#include "support/Polylines.h"

#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbLine.h>

#include "Curves/DbPolylineImpl.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvtest {

// Inserts at the current vertex count, so vertices already there stay in front.
void appendVertices(QVDbPolyline& polyline, const std::vector<PlineVertex>& vertices) {
  for (const PlineVertex& v : vertices)
    polyline.addVertexAt(polyline.numVerts(), QVGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth, v.id);
}

std::unique_ptr<QVDbPolyline> polylineOf(const std::vector<PlineVertex>& vertices, bool closed) {
  auto polyline = std::make_unique<QVDbPolyline>();
  appendVertices(*polyline, vertices);
  polyline->setClosed(closed);
  return polyline;
}

namespace {

const QVDbPolylineImpl& implOf(const QVDbPolyline& polyline) { return *QVDbPolylineImpl::getImpl(&polyline); }

// An empty array gives the name alone, such as "ids".
template <class Array, class Put>
std::string listed(const char* name, const Array& array, Put put) {
  std::ostringstream out;
  // 17 significant digits tell different doubles apart, so a round trip that changes a value in
  // its last bit shows up in the string.
  out.precision(17);
  out << name;
  for (const auto& value : array) {
    out << ' ';
    put(out, value);
  }
  return out.str();
}

void putPair(std::ostringstream& out, const QVGePoint2d& p) { out << p.x << ',' << p.y; }

}  // namespace

std::string storedPoints(const QVDbPolyline& polyline) { return listed("points", implOf(polyline).points(), putPair); }

std::string storedBulges(const QVDbPolyline& polyline) {
  return listed("bulges", implOf(polyline).bulges(), [](std::ostringstream& out, double b) { out << b; });
}

std::string storedIds(const QVDbPolyline& polyline) {
  return listed("ids", implOf(polyline).vertexIds(), [](std::ostringstream& out, int id) { out << id; });
}

std::string storedWidths(const QVDbPolyline& polyline) { return listed("widths", implOf(polyline).widths(), putPair); }

std::string storedAll(const QVDbPolyline& polyline) {
  const QVDbPolylineImpl& impl = implOf(polyline);
  std::ostringstream out;
  // Needed here too: the joined strings were formatted in streams of their own, and this setting
  // covers only the numbers written directly.
  out.precision(17);
  out << storedPoints(polyline) << " | " << storedBulges(polyline) << " | " << storedIds(polyline) << " | "
      << storedWidths(polyline) << " | const " << impl.constWidth() << " elevation " << impl.elevation()
      << " thickness " << impl.thickness() << " normal " << impl.normal().x << ',' << impl.normal().y << ','
      << impl.normal().z << (impl.isClosed() ? " closed" : " open") << (impl.hasPlinegen() ? " plinegen" : "");
  return out.str();
}

std::string describePiece(const QVRxObject* piece) {
  const auto point = [](std::ostringstream& out, const QVGePoint3d& p) { out << p.x << ',' << p.y << ',' << p.z; };
  std::ostringstream out;
  // Six digits keep small rounding differences out of the comparison; pi reads 3.14159.
  out.precision(6);
  // A null piece fails both casts and ends up as "other".
  if (const auto* line = dynamic_cast<const QVDbLine*>(piece)) {
    out << "line ";
    point(out, line->startPoint());
    out << ' ';
    point(out, line->endPoint());
  } else if (const auto* arc = dynamic_cast<const QVDbArc*>(piece)) {
    out << "arc ";
    point(out, arc->center());
    out << " r" << arc->radius() << ' ' << arc->startAngle() << ".." << arc->endAngle();
  } else {
    out << "other";
  }
  return out.str();
}

QVDb2dPolyline* add2dPolyline(EntityDrawing& drawing, const std::vector<Vertex2d>& vertices, bool closed) {
  auto* polyline = new QVDb2dPolyline;
  QVDbObjectId id;
  // The polyline joins the drawing before its vertices are appended. A failed expectation marks
  // the test as failed but lets the code go on.
  EXPECT_EQ(drawing.db.addAcDbObject(id, polyline, drawing.modelSpace), QVDB::eOk);
  for (const Vertex2d& v : vertices) {
    auto* vertex = new QVDb2dVertex;
    vertex->setPosition(QVGePoint3d(v.x, v.y, 0));
    vertex->setBulge(v.bulge);
    vertex->setVertexType(v.kind);
    EXPECT_EQ(polyline->appendVertex(vertex), QVDB::eOk);
  }
  if (closed)
    polyline->makeClosed();
  return polyline;
}

}  // namespace qvtest
