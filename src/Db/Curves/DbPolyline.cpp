/*
 * Public face of the lightweight polyline: it holds no geometry and passes calls on to a
 * QVDbPolylineImpl that the constructors allocate or are given. Bad indexes are reported in two
 * ways. Point and segment calls hand back the implementation's status, while the bulge and width
 * readers check the index here and throw, since the implementation answers those with a default.
 * The class functions at the end register the type, and isA and queryX rely on that entry.
 */
#include <QV/Db/DbPolyline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Curves/DbPolylineImpl.h"

#include <stdexcept>

namespace {

// The key under which rxInit enters the class and desc and rxUninit find it again; all three have
// to use the same value.
constexpr unsigned short kDwgType = 77;
constexpr wchar_t kDxfName[] = L"LWPOLYLINE";
// Older files know the class only from their classes section.
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(20);
constexpr unsigned kProxyFlags = 0x8000;

QVDbPolylineImpl* implOf(const QVDbPolyline* polyline) { return curveImplOf<QVDbPolylineImpl>(polyline); }

// Throws out_of_range for an index equal to the count too: with 3 vertices, 0 to 2 pass and 3
// throws. An empty polyline has no valid index.
void checkIndex(const QVDbPolyline* polyline, unsigned index) {
  if (index >= polyline->numVerts())
    throw std::out_of_range(QVDB::DbMessages::kPlineIndexOutOfRange);
}

}  // namespace

QVDbPolyline::QVDbPolyline() : QVDbCurve(new QVDbPolylineImpl) {}

// The polyline starts with this many vertices, all at (0, 0), so setPointAt can fill them by index
// without any addVertexAt.
QVDbPolyline::QVDbPolyline(unsigned vertices) : QVDbCurve(new QVDbPolylineImpl(vertices)) {}

// The object passed has to be a QVDbPolylineImpl or derived from it, because implOf asks for that
// type in the forwarding methods.
QVDbPolyline::QVDbPolyline(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbPolyline::~QVDbPolyline() = default;

QVRxObject* QVDbPolyline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a class entry there is no class to compare or to ask for extensions, so the search
  // ends before the base class.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPolyline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbPolyline::isA() const { return desc(); }

bool QVDbPolyline::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

// Holds for any content: the vertices are 2D points sharing one normal and one elevation.
bool QVDbPolyline::isPlanar() const { return true; }

QVDB::ErrorStatus QVDbPolyline::subExplode(QVArray<QVRxObject*>& pieces) { return implOf(this)->subExplode(pieces); }

// A closed polyline ends where it starts, so this gives its first vertex; without vertices the
// status is eDegenerateGeometry.
QVDB::ErrorStatus QVDbPolyline::getEndPoint(QVGePoint3d& point) const { return implOf(this)->getEndPoint(point); }

QVDB::ErrorStatus QVDbPolyline::getStartPoint(QVGePoint3d& point) const { return implOf(this)->getStartPoint(point); }

bool QVDbPolyline::isClosed() const { return implOf(this)->isClosed(); }

// ============================================================ editing

void QVDbPolyline::setClosed(bool closed) { implOf(this)->setClosed(closed); }

void QVDbPolyline::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }

void QVDbPolyline::setThickness(double) { QV_NOT_IMPLEMENTED("setThickness"); }

// Also drops the widths stored per vertex, so that the new width holds for the whole polyline. A
// negative width is refused and changes nothing.
QVDB::ErrorStatus QVDbPolyline::setConstantWidth(double width) { return implOf(this)->setConstantWidth(width); }

QVDB::ErrorStatus QVDbPolyline::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

QVDB::ErrorStatus QVDbPolyline::setPointAt(unsigned index, const QVGePoint2d& point) {
  return implOf(this)->setPointAt(index, point);
}

QVDB::ErrorStatus QVDbPolyline::setBulgeAt(unsigned index, double bulge) {
  return implOf(this)->setBulgeAt(index, bulge);
}

QVDB::ErrorStatus QVDbPolyline::setVertexIdentifierAt(unsigned, int) { QV_NOT_IMPLEMENTED("setVertexIdentifierAt"); }

QVDB::ErrorStatus QVDbPolyline::setWidthsAt(unsigned, double, double) { QV_NOT_IMPLEMENTED("setWidthsAt"); }

bool QVDbPolyline::onSegAt(unsigned, const QVGePoint2d&, double&) const { QV_NOT_IMPLEMENTED("onSegAt"); }

void QVDbPolyline::reset(bool, unsigned) { QV_NOT_IMPLEMENTED("reset"); }

QVDB::ErrorStatus QVDbPolyline::convertFrom(QVDbEntity*&, bool) { QV_NOT_IMPLEMENTED("convertFrom"); }

// The new vertex takes the given index and later ones move up by one; index numVerts() appends. A
// larger index throws logic_error instead of returning a status.
QVDB::ErrorStatus QVDbPolyline::addVertexAt(unsigned index, const QVGePoint2d& point, double bulge,
                                            double startWidth, double endWidth, int vertexIdentifier) {
  return implOf(this)->addVertexAt(index, point, bulge, startWidth, endWidth, vertexIdentifier);
}

QVDB::ErrorStatus QVDbPolyline::removeVertexAt(unsigned) { QV_NOT_IMPLEMENTED("removeVertexAt"); }

// ============================================================ reading

unsigned QVDbPolyline::numVerts() const { return implOf(this)->numVerts(); }

QVDB::ErrorStatus QVDbPolyline::getPointAt(unsigned index, QVGePoint2d& point) const {
  return implOf(this)->getPointAt(index, point);
}

// Gives the world point, with the elevation and the normal applied, where the 2D form returns the
// stored pair as it is.
QVDB::ErrorStatus QVDbPolyline::getPointAt(unsigned index, QVGePoint3d& point) const {
  return implOf(this)->getPointAt(index, point);
}

double QVDbPolyline::getBulgeAt(unsigned index) const {
  checkIndex(this, index);
  return implOf(this)->getBulgeAt(index);
}

QVDB::ErrorStatus QVDbPolyline::getBulgeAt(unsigned index, double& bulge) const {
  // The index check sits in the called overload, so a bad index leaves by exception with the
  // caller's bulge untouched.
  bulge = getBulgeAt(index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  // Needed before the call: past its stored widths the implementation answers with the constant
  // width, which would hide a bad index.
  checkIndex(this, index);
  implOf(this)->getWidthsAt(index, startWidth, endWidth);
  return QVDB::eOk;
}

double QVDbPolyline::getConstantWidth() const { return implOf(this)->constWidth(); }

QVDB::ErrorStatus QVDbPolyline::getConstantWidth(double& width) const {
  width = getConstantWidth();
  return QVDB::eOk;
}

bool QVDbPolyline::hasWidth() const { return implOf(this)->hasWidth(); }

// The bulges are compared with exactly 0 here, while segType allows a tolerance: a stored 1e-12
// makes this false although its segment still counts as a line.
bool QVDbPolyline::isOnlyLines() const { return !implOf(this)->hasBulges() && !implOf(this)->hasWidth(); }

double QVDbPolyline::elevation() const { return implOf(this)->elevation(); }

double QVDbPolyline::thickness() const { return implOf(this)->thickness(); }

QVGeVector3d QVDbPolyline::normal() const { return implOf(this)->normal(); }

// ============================================================ segments

QVDbPolyline::SegType QVDbPolyline::segType(unsigned index) const {
  // The implementation returns SegType values as plain unsigned numbers, so the cast changes no
  // value.
  return static_cast<SegType>(implOf(this)->segType(index));
}

QVDB::ErrorStatus QVDbPolyline::getLineSegAt(unsigned index, QVGeLineSeg2d& line) const {
  return implOf(this)->getLineSegAt(index, line);
}

QVDB::ErrorStatus QVDbPolyline::getLineSegAt(unsigned index, QVGeLineSeg3d& line) const {
  return implOf(this)->getLineSegAt(index, line);
}

// Fails with eInvalidIndex where no segment starts at the vertex and with eInvalidInput where the
// segment is straight.
QVDB::ErrorStatus QVDbPolyline::getArcSegAt(unsigned index, QVGeCircArc2d& arc) const {
  return implOf(this)->getArcSegAt(index, arc);
}

QVDB::ErrorStatus QVDbPolyline::getArcSegAt(unsigned index, QVGeCircArc3d& arc) const {
  return implOf(this)->getArcSegAt(index, arc);
}

// ============================================================ not implemented

bool QVDbPolyline::hasPlinegen() const { QV_NOT_IMPLEMENTED("hasPlinegen"); }

void QVDbPolyline::setPlinegen(bool) { QV_NOT_IMPLEMENTED("setPlinegen"); }

bool QVDbPolyline::hasBulges() const { QV_NOT_IMPLEMENTED("hasBulges"); }

bool QVDbPolyline::hasVertexIdentifiers() const { QV_NOT_IMPLEMENTED("hasVertexIdentifiers"); }

int QVDbPolyline::getVertexIdentifierAt(unsigned) const { QV_NOT_IMPLEMENTED("getVertexIdentifierAt"); }

void QVDbPolyline::makeClosedIfStartAndEndVertexCoincide(double) {
  QV_NOT_IMPLEMENTED("makeClosedIfStartAndEndVertexCoincide");
}

QVDB::ErrorStatus QVDbPolyline::convertTo(QVDb2dPolyline*&, bool) { QV_NOT_IMPLEMENTED("convertTo"); }

void QVDbPolyline::minimizeMemory() { QV_NOT_IMPLEMENTED("minimizeMemory"); }

void QVDbPolyline::maximizeMemory() { QV_NOT_IMPLEMENTED("maximizeMemory"); }

// ============================================================ class

QVRxClass* QVDbPolyline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPolyline::pseudoConstructor() { return new QVDbPolyline; }

void QVDbPolyline::rxInit() {
  // QVDbCurve::desc() is read at this point, so the curve class has to be registered before this
  // one.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbPolyline::pseudoConstructor, QVDB::String(L"AcDb") + L"Polyline",
            kDxfName, kClassVersion, QVDB::kMRelease0, kProxyFlags, kCurveClassFlags);
}

void QVDbPolyline::rxUninit() { uninitEntry(kDwgType); }
