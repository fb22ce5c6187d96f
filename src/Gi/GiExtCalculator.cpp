/*
 * Gathers the bounding box of whatever a drawable draws. The draw method hands the calculator
 * itself to the drawable, first as traits and then as the target of worldDraw; the drawable calls
 * back primitives such as mesh, polygon or ray, and these feed their points to add, which grows
 * m_extents. Those primitives return isValid, so their result tells whether the box holds a point
 * at all, not whether this call added one. Drawing does not clear the box first, so extents
 * accumulate over successive drawables.
 */
#include <QV/Gi/GiExtCalculator.h>

#include <QV/Base/GiDrawable.h>
#include <QV/Base/Hooks.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Gi/GiClipBoundary.h>

#include <algorithm>

namespace {

// The box that holds nothing yet.
constexpr double kEmpty = 1e20;

}  // namespace

// The box starts inverted, with the minimum at 1e20 and the maximum at -1e20 on each axis, which
// makes isValid false until a point is added.
QVGiTempExtCalc::QVGiTempExtCalc()
    : m_extents(QVGePoint3d(kEmpty, kEmpty, kEmpty), QVGePoint3d(-kEmpty, -kEmpty, -kEmpty)) {}

QVGiTempExtCalc::~QVGiTempExtCalc() = default;

bool QVGiTempExtCalc::isValid() const {
  const QVGePoint3d& lo = m_extents.minPoint();
  const QVGePoint3d& hi = m_extents.maxPoint();
  // Equal corners count as valid, so a single point or a flat outline is a proper box of zero
  // thickness.
  return hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z;
}

void QVGiTempExtCalc::add(const QVGePoint3d& p) {
  // The first point becomes both corners. After (2, 3, 4), a second point (5, 1, 4) gives the box
  // (2, 1, 4) to (5, 3, 4).
  if (!isValid()) {
    m_extents.set(p, p);
    return;
  }
  const QVGePoint3d& lo = m_extents.minPoint();
  const QVGePoint3d& hi = m_extents.maxPoint();
  // Both new corners are complete before set runs, so the old ones are still intact while they are
  // read, even if lo and hi refer into m_extents.
  m_extents.set(QVGePoint3d(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)),
                QVGePoint3d(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)));
}

// Before any point has been added this passes on the inverted corners, so isValid has to be asked
// whether the result means anything.
void QVGiTempExtCalc::getExtents(QVGeExtents3d& extents) const {
  extents.set(m_extents.minPoint(), m_extents.maxPoint());
}

// A null drawable is skipped. The result is true in every case and says nothing about the box;
// isValid does that.
bool QVGiTempExtCalc::draw(QVGiDrawable* drawable) {
  if (!drawable)
    return true;
  QVGiSubEntityTraits& traits = *this;
  drawable->setAttributes(&traits);
  drawable->worldDraw(this);
  return true;
}

bool QVGiTempExtCalc::mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData*,
                           const QVGiFaceData*, const QVGiVertexData*, bool) {
  // Widened before multiplying: 70000 rows by 70000 columns make 4,900,000,000 vertices, which
  // would wrap in 32 bits.
  const std::uint64_t count = static_cast<std::uint64_t>(rows) * columns;
  for (std::uint64_t i = 0; vertices && i < count; ++i)
    add(vertices[i]);
  return isValid();
}

bool QVGiTempExtCalc::image(const QVGiImageBGRA32&, const QVGePoint3d& origin, const QVGeVector3d& u,
                            const QVGeVector3d& v, TransparencyMode) {
  // The image covers the parallelogram spanned by u and v from the origin, so its four corners
  // bound it.
  add(origin);
  add(origin + u);
  add(origin + v);
  add(origin + u + v);
  return isValid();
}

bool QVGiTempExtCalc::polygon(unsigned count, const QVGePoint3d* points) {
  for (unsigned i = 0; points && i < count; ++i)
    add(points[i]);
  return isValid();
}

bool QVGiTempExtCalc::polygon(int count, const QVGePoint3d* points, const QVGeVector3d*) {
  // A negative count becomes 0; a bare cast would turn -1 into 4294967295 and read far past the
  // array.
  return polygon(count > 0 ? static_cast<unsigned>(count) : 0u, points);
}

// Closing an outline adds no extent beyond its vertices, so a polyline can share the polygon path.
bool QVGiTempExtCalc::polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d*, long) {
  return polygon(count, points);
}

bool QVGiTempExtCalc::worldLine(const QVGePoint3d points[2]) { return polygon(2u, points); }

// An endless line has no finite box, so just the two points that define it are counted.
bool QVGiTempExtCalc::ray(const QVGePoint3d& base, const QVGePoint3d& through) {
  add(base);
  add(through);
  return isValid();
}

bool QVGiTempExtCalc::xline(const QVGePoint3d& first, const QVGePoint3d& second) { return ray(first, second); }

bool QVGiTempExtCalc::circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                                  const QVGeVector3d& startVector, double sweepAngle, QVGiArcType) {
  const QVGeCircArc3d arc(center, normal, startVector, radius, 0.0, sweepAngle);
  QVGeExtents3d box;
  arc.getGeomExtents(box);
  // Two opposite corners are enough to merge the arc's whole box into this one.
  add(box.maxPoint());
  add(box.minPoint());
  return isValid();
}

// Outline points are two-dimensional and enter at z = 0; a null boundary adds nothing.
bool QVGiTempExtCalc::pushClipBoundary(QVGiClipBoundary* boundary) {
  if (boundary) {
    add(boundary->m_ptPoint);
    for (const QVGePoint2d& p : boundary->m_Points)
      add(QVGePoint3d(p.x, p.y, 0.0));
  }
  return isValid();
}

bool QVGiTempExtCalc::circle(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("circle");
}
bool QVGiTempExtCalc::circle(const QVGePoint3d&, double, const QVGeVector3d&) { QV_NOT_IMPLEMENTED("circle"); }
bool QVGiTempExtCalc::circularArc(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, QVGiArcType) {
  QV_NOT_IMPLEMENTED("circularArc");
}
bool QVGiTempExtCalc::nurbs(const QVGeNurbCurve3d&) { QV_NOT_IMPLEMENTED("nurbs"); }
bool QVGiTempExtCalc::polyline(const QVGiPolyline&) { QV_NOT_IMPLEMENTED("polyline"); }
bool QVGiTempExtCalc::polyPolygon(unsigned, const unsigned*, const QVGePoint3d*, const unsigned*, const QVGePoint3d*,
                                  const QVCmEntityColor*, const QVGiLineType*, const QVCmEntityColor*,
                                  const QVCmTransparency*) {
  QV_NOT_IMPLEMENTED("polyPolygon");
}
bool QVGiTempExtCalc::pushModelTransform(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("pushModelTransform"); }
bool QVGiTempExtCalc::pushModelTransform(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("pushModelTransform"); }
bool QVGiTempExtCalc::popModelTransform() { QV_NOT_IMPLEMENTED("popModelTransform"); }
bool QVGiTempExtCalc::popClipBoundary() { QV_NOT_IMPLEMENTED("popClipBoundary"); }
bool QVGiTempExtCalc::text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, const wchar_t*, int, bool,
                           const QVGiTextStyle*) {
  QV_NOT_IMPLEMENTED("text");
}
bool QVGiTempExtCalc::text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double, double, double,
                           const wchar_t*) {
  QV_NOT_IMPLEMENTED("text");
}
bool QVGiTempExtCalc::pline(const QVDbPolyline&, unsigned, unsigned) { QV_NOT_IMPLEMENTED("pline"); }

void QVGiExtCalculator::draw(const QVGiDrawable*) { QV_NOT_IMPLEMENTED("draw"); }
