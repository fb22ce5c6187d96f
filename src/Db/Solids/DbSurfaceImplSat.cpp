// The SAT text of a wire body along a 3D polyline: straight edges through
// the simple vertices, or one B-spline edge over the control vertices of a
// spline-fit polyline.
#include "Solids/DbSurfaceImpl.h"

#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/FltCvt.h>
#include <QV/Logger/Log.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr char kProduct[] = "Drawing Qavelin Service ACIS Builder";
constexpr char kAcisVersion[] = "ACIS 4.00 NT";
constexpr char kWireDate[] = "Thu Sep 27 10:12:43 2007";
constexpr char kSplineDate[] = "Thu Sep 27 15:01:47 2007";
constexpr char kTolerances[] = "1 9.9999999999999995e-007 1e-010 \n";
// The longest text one record group of the straight wire may take, and of
// the spline's head and end.
constexpr std::size_t kWireTextLimit = 2047;
constexpr std::size_t kSplineTextLimit = 1023;
constexpr int kQuadraticDegree = 2;
constexpr int kCubicDegree = 3;

std::string coordinate(double value) {
  const AnsiString text = QVDoubleToStr(value, 'f', 17, 0);
  return std::string(text.c_str(), text.length());
}

std::string xyz(const QVGePoint3d& p) { return coordinate(p.x) + " " + coordinate(p.y) + " " + coordinate(p.z); }

std::string xyz(const QVGeVector3d& v) { return coordinate(v.x) + " " + coordinate(v.y) + " " + coordinate(v.z); }

std::string ref(long long record) { return "$" + std::to_string(record); }

// `records` must equal the count of numbered records that follow; the End-of-ACIS-data line is not
// one of them. Each string is preceded by its length, as in "12 ACIS 4.00 NT".
std::string header(unsigned long long records, const char* date) {
  const std::string product = kProduct;
  const std::string version = kAcisVersion;
  const std::string when = date;
  return "400 " + std::to_string(records) + " 1 0 \n" + std::to_string(product.size()) + " " + product + " " +
         std::to_string(version.size()) + " " + version + " " + std::to_string(when.size()) + " " + when + " \n" +
         kTolerances;
}

// A text of exactly `limit` characters passes. convert3d2SAT does not catch the exception, so it
// reaches that method's caller, with the target's body not yet set.
void checked(const std::string& text, std::size_t limit, const char* overflow) {
  if (text.size() > limit)
    throw std::runtime_error(overflow);
}

// Four fixed records come first, then five per edge (point, vertex, edge, coedge, curve), then the
// point and vertex that end the last edge. `points` is taken by value because closing the wire may
// append to it.
std::string straightWire(std::vector<QVGePoint3d> points, bool closed) {
  if (closed && points.size() >= 2 && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  const long long n = static_cast<long long>(points.size());
  // 4 + 5(n - 1) + 2 records make 5n + 1: three points give 16, numbered 0 to 15. The wire names
  // $7, the coedge of the first edge.
  std::string head = header(static_cast<unsigned long long>(5 * n + 1), kWireDate) +
                     "-0 body $-1 $1 $-1 $-1 #\n"
                     "-1 lump $-1 $-1 $2 $0 #\n"
                     "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
                     "-3 wire $-1 $-1 $7 $2 $-1 out #\n";
  checked(head, kWireTextLimit, Msg::kWireBodyHeaderOverflow);
  std::string sat = head;
  for (long long k = 0; k + 1 < n; ++k) {
    // N is the record number of this segment's edge and the others are counted from it: for k = 1,
    // N is 11, with point 9, vertex 10, coedge 12 and curve 13.
    const long long N = 6 + 5 * k;
    const QVGePoint3d& p = points[static_cast<std::size_t>(k)];
    const QVGeVector3d along = points[static_cast<std::size_t>(k + 1)] - p;
    // Coedges lie five records apart, hence N + 6 and N - 4 around N + 1. At either end of the
    // wire the coedge names itself.
    const long long nextCoedge = k == n - 2 ? N + 1 : N + 6;
    const long long previousCoedge = k == 0 ? N + 1 : N - 4;
    std::string segment = "-" + std::to_string(N - 2) + " point $-1 " + xyz(p) + " #\n";
    segment += "-" + std::to_string(N - 1) + " vertex $-1 " + ref(N) + " " + ref(N - 2) + " #\n";
    // N + 4 is the start vertex of the next segment, or the vertex written after the loop, so
    // neighbouring edges share a vertex.
    segment += "-" + std::to_string(N) + " edge $-1 " + ref(N - 1) + " " + ref(N + 4) + " " + ref(N + 1) + " " +
               ref(N + 2) + " forward #\n";
    segment += "-" + std::to_string(N + 1) + " coedge $-1 " + ref(nextCoedge) + " " + ref(previousCoedge) +
               " $-1 " + ref(N) + " forward $3 $-1 #\n";
    // The direction is the whole step to the next point, not a unit vector: from (0, 0, 0) to (10,
    // 0, 0) its x is 10.
    segment += "-" + std::to_string(N + 2) + " straight-curve $-1 " + xyz(p) + " " + xyz(along) + " I I #\n";
    checked(segment, kWireTextLimit, Msg::kWireBodySegmentOverflow);
    sat += segment;
  }
  // N runs on as if one more segment followed, so the last edge's N + 4 meets this vertex. For
  // three points N is 16: point 14, vertex 15, on edge 11.
  const long long N = 6 + 5 * (n - 1);
  std::string last = "-" + std::to_string(N - 2) + " point $-1 " + xyz(points.back()) + " #\n";
  last += "-" + std::to_string(N - 1) + " vertex $-1 " + ref(N - 5) + " " + ref(N - 2) + " #\n";
  last += "End-of-ACIS-data #\n";
  checked(last, kWireTextLimit, Msg::kWireBodyHeaderOverflow);
  return sat + last;
}

std::string splineWire(const std::vector<QVGePoint3d>& points, int degree) {
  // Counts distinct knots: five control points of degree 3 give three, with the values 0, 1 and 2.
  const long long knots = static_cast<long long>(points.size()) - degree + 1;
  std::string head = header(11, kSplineDate) +
                     "-0 body $-1 $1 $-1 $-1 #\n"
                     "-1 lump $-1 $-1 $2 $0 #\n"
                     "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
                     "-3 wire $-1 $-1 $4 $2 $-1 out #\n"
                     "-4 coedge $-1 $4 $4 $-1 $5 forward $3 $-1 #\n"
                     "-5 edge $-1 $6 $7 $4 $8 forward #\n"
                     "-6 vertex $-1 $5 $9 #\n"
                     "-7 vertex $-1 $5 $10 #\n"
                     "-8 intcurve-curve $-1 forward { exactcur nubs " +
                     std::to_string(degree) + " open " + std::to_string(knots) + " \n";
  checked(head, kSplineTextLimit, Msg::kWireBodySplineHeaderOverflow);
  // Knots go out as value and multiplicity, `degree` at both ends and 1 between. The five-point
  // cubic gets "0 3 1 1 2 3", seven in all, which is points + degree - 1.
  std::string sat = head + "0 " + std::to_string(degree);
  for (long long i = 1; i <= knots - 2; ++i)
    sat += " " + std::to_string(i) + " 1";
  sat += " " + std::to_string(knots - 1) + " " + std::to_string(degree) + "\n";
  for (const QVGePoint3d& p : points)
    sat += xyz(p) + "\n";
  sat += "0 \nnull_surface \nnull_surface \nnullbs \nnullbs \nI I \n0 \n";
  if (degree == kCubicDegree)
    sat += "0\n";
  // The inner knots again, their count first. With just degree + 1 points there are none, and the
  // line holds only 0.
  sat += std::to_string(knots - 2) + " ";
  for (long long i = 1; i <= knots - 2; ++i)
    sat += std::to_string(i) + " ";
  sat += "\n";
  if (degree == kQuadraticDegree)
    sat += "0\n";
  // Records 9 and 10 are the points of the two end vertices. With the end knots repeated `degree`
  // times the curve starts and ends at the first and last control points.
  std::string end = "\nF 1 F 0 } I I #\n-9 point $-1 " + xyz(points.front()) + " #\n-10 point $-1 " +
                    xyz(points.back()) + " #\nEnd-of-ACIS-data #\n";
  checked(end, kSplineTextLimit, Msg::kWireBodySplineEndOverflow);
  return sat + end;
}

}  // namespace

QVDB::ErrorStatus QVDbSurfaceImpl::convert3d2SAT(const QVDb3dPolyline* polyline,
                                                 QVDbModelerGeometryImpl*& target) const {
  if (polyline == nullptr || target == nullptr)
    return QVDB::eInvalidInput;
  const bool simple = polyline->polyType() == QVDB::kPoly3dSimple;
  // Fit vertices of a spline-fit polyline match neither type and are passed over; only its control
  // vertices shape the curve.
  const QVDB::Vertex3dType wanted = simple ? QVDB::kVertex3dSimple : QVDB::kVertex3dControl;
  std::vector<QVGePoint3d> points;
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  for (; it && !it->done(); it->step(true, true)) {
    const auto* vertex = dynamic_cast<const QVDb3dPolylineVertex*>(it->entity(QVDB::kForRead));
    if (vertex == nullptr) {
      Log::Get("core")->error(Msg::kWireBodyWrongVertexLog);
      return QVDB::eNotApplicable;
    }
    if (vertex->vertexType() == wanted)
      points.push_back(vertex->position());
  }
  // A wire needs an edge: one point makes a vertex no edge starts at, and
  // fewer control points than the degree and one leave the knots empty.
  if (points.size() < 2)
    return QVDB::eInvalidInput;
  // A simple polyline also gets the cubic degree here, but straightWire takes no degree.
  const int degree = polyline->polyType() == QVDB::kPoly3dQuadSpline ? kQuadraticDegree : kCubicDegree;
  // A quadratic needs three control points and a cubic four.
  if (!simple && points.size() < static_cast<std::size_t>(degree) + 1)
    return QVDB::eInvalidInput;
  const std::string sat = simple ? straightWire(std::move(points), polyline->isClosed()) : splineWire(points, degree);
  BinaryAcis acis;
  acis.bytes.resize(static_cast<unsigned>(sat.size()));
  for (std::size_t i = 0; i < sat.size(); ++i)
    acis.bytes[static_cast<unsigned>(i)] = static_cast<unsigned char>(sat[i]);
  acis.binary = false;
  target->setAcis(acis);
  return QVDB::eOk;
}
