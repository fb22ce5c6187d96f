/*
 * Records polylines, polygons, rays, construction lines and NURBS curves and writes them out as
 * XML. The polyline, polygon and curve constructors copy their input, so the source arrays need
 * not outlive the call. NurbData is the shared way to read a curve: the constructor uses it to
 * rebuild a private curve, and the dump uses it to read that curve back.
 */
#include <QV/Gi/GiPrimitiveCurves.h>

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTol.h>

#include "GiDumpHelpers.h"

using QVGiDump::kNoCode;

namespace {

void writePoint(IQVXmlDBFiler& filer, QVGePoint3d p, const wchar_t* name) {
  filer.WritePoint3d(p.x, p.y, p.z, name, kNoCode, false);
}

// Tolerances a copied curve starts from.
constexpr double kFitTolerance = 1e-10;
constexpr double kKnotTolerance = 1e-9;

// Gathers everything read from a curve. The initial values stand wherever a getter leaves its
// output unwritten.
struct NurbData {
  QVGePoint3dArray fitPoints;
  QVGeTol fitTol{kFitTolerance};
  bool tangentsExist = false;
  QVGeVector3d startTangent;
  QVGeVector3d endTangent;
  QVGe::GeKnotParameterization knotParam = QVGe::GeKnotParameterization();
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  QVGeKnotVector knots{kKnotTolerance};
  QVGePoint3dArray controlPoints;
  QVGeDoubleArray weights;

  // getFitTolerance comes last and is given fitTol a second time, so a value it writes replaces
  // the one left by getFitData.
  explicit NurbData(const QVGeNurbCurve3d& curve) {
    curve.getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent, knotParam);
    curve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    curve.getFitTolerance(fitTol);
  }
};

}  // namespace

QVGiPrimitivePolyline::QVGiPrimitivePolyline(std::uint64_t owner, unsigned count, const QVGePoint3d* points,
                                             const QVGeVector3d* normal)
    : QVGiPrimitiveBase(owner) {
  // A null array or a zero count leaves the polyline empty, and its dump then writes no points.
  if (points && count) {
    m_points.reserve(count);
    for (unsigned i = 0; i < count; ++i)
      m_points.push_back(points[i]);
  }
  // The normal is optional: a null pointer means none was given, and the dump then leaves the
  // entry out instead of writing a zero vector.
  if (normal)
    m_normal = std::make_unique<QVGeVector3d>(*normal);
}

QVGiPrimitivePolyline::~QVGiPrimitivePolyline() = default;

void QVGiPrimitivePolyline::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Polyline");
  if (!filer)
    return;
  for (const QVGePoint3d& p : m_points)
    writePoint(*filer, p, L"Point");
  if (m_normal)
    filer->WriteVector3d(m_normal->x, m_normal->y, m_normal->z, L"Normal", kNoCode, false);
}

// m_count keeps the caller's count even when points is null, so m_vertices, not m_count, tells
// whether there are vertices to read.
QVGiPrimitivePolygon::QVGiPrimitivePolygon(std::uint64_t owner, unsigned count, const QVGePoint3d* points)
    : QVGiPrimitiveBase(owner), m_count(count) {
  if (count && points) {
    m_vertices.reset(new QVGePoint3d[count]);
    for (unsigned i = 0; i < count; ++i)
      m_vertices[i] = points[i];
  }
}

QVGiPrimitivePolygon::~QVGiPrimitivePolygon() = default;

void QVGiPrimitivePolygon::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Polygon");
  // Testing the array as well as the filer keeps the loop from indexing a null array when a count
  // came without points.
  if (!filer || !m_vertices)
    return;
  for (unsigned i = 0; i < m_count; ++i)
    writePoint(*filer, m_vertices[i], L"Vertex");
}

void QVGiPrimitiveRay::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Ray");
  if (!filer)
    return;
  writePoint(*filer, m_base, L"BasePoint");
  writePoint(*filer, m_through, L"ThroughPoint");
}

void QVGiPrimitiveXline::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"XLine");
  if (!filer)
    return;
  writePoint(*filer, m_first, L"FirstPoint");
  writePoint(*filer, m_second, L"SecondPoint");
}

QVGiPrimitiveNurb::QVGiPrimitiveNurb(std::uint64_t owner, const QVGeNurbCurve3d& source)
    : QVGiPrimitiveBase(owner), m_curve(std::make_unique<QVGeNurbCurve3d>()) {
  const NurbData data(source);
  // The curve starts out empty and is filled from the data read above, so it shares nothing with
  // the snapshot's lifetime, which ends with this constructor.
  m_curve->setData(data.degree, data.controlPoints, data.knots, data.weights, data.fitPoints, data.startTangent,
                   data.endTangent, true, true, data.periodic, data.fitTol);
}

QVGiPrimitiveNurb::~QVGiPrimitiveNurb() = default;

void QVGiPrimitiveNurb::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Nurb");
  if (!filer)
    return;
  const NurbData data(*m_curve);
  // Entries of one kind share one name, so their order in the element is what tells the first
  // point, knot or weight from the next.
  for (const QVGePoint3d& p : data.fitPoints)
    writePoint(*filer, p, L"FitPoint");
  for (const QVGePoint3d& p : data.controlPoints)
    writePoint(*filer, p, L"ControlPoint");
  // Tangents are vectors, but they go out as points through writePoint, so a reader of the dump
  // finds them in point form.
  writePoint(*filer, QVGePoint3d(data.startTangent.x, data.startTangent.y, data.startTangent.z), L"StartTangent");
  writePoint(*filer, QVGePoint3d(data.endTangent.x, data.endTangent.y, data.endTangent.z), L"EndTangent");
  double tolerance = data.fitTol.equalPoint();
  std::uint16_t knotParam = static_cast<std::uint16_t>(data.knotParam);
  std::int32_t degree = data.degree;
  bool rational = data.rational;
  bool periodic = data.periodic;
  filer->WriteDouble(tolerance, L"FitTolerance", kNoCode, false);
  filer->WriteUInt16(knotParam, L"KnotParameterization", kNoCode, false);
  filer->WriteInt32(degree, L"Degree", kNoCode, false);
  filer->WriteBool(rational, L"Rational", kNoCode, false);
  filer->WriteBool(periodic, L"Periodic", kNoCode, false);
  for (int i = 0; i < data.knots.length(); ++i) {
    double knot = data.knots[i];
    filer->WriteDouble(knot, L"Knot", kNoCode, false);
  }
  // An empty weight list writes no entry at all.
  for (double weight : data.weights)
    filer->WriteDouble(weight, L"Weight", kNoCode, false);
}
