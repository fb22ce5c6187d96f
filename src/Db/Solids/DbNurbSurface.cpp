/*
 * Gives NURBS surfaces their public class, whose data lives in the QVDbNurbSurfaceImpl made by the
 * default constructor. rxInit registers the runtime class as a child of QVDbSurface, desc finds it
 * by name, and isA and queryX depend on that lookup until rxUninit removes it. The geometry
 * methods do not touch the data object: each hands its own name to surfaceMethodNotImplemented and
 * has no return statement, so control must leave through that call.
 */
#include <QV/Db/DbNurbSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbNurbSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

// The key shared by rxInit and desc; a change to only one use would leave desc looking for a name
// that was never registered.
constexpr wchar_t kClassName[] = L"AcDbNurbSurface";
// The name given to the class for DXF, separate from the class name above, which is the one used
// for lookup.
constexpr wchar_t kDxfName[] = L"NURBSURFACE";
// Registered from AC1024's version on, with no proxy flags.
constexpr int kClassVersion = 29;
// Passed explicitly so that the place of the flags in the long argument list of newQVRxClass stays
// readable.
constexpr int kProxyFlags = 0;

}  // namespace

// A new surface starts with a data object of the matching type, which is what
// QVDbNurbSurfaceImpl::getImpl checks for with its cast.
QVDbNurbSurface::QVDbNurbSurface() : QVDbSurface(new QVDbNurbSurfaceImpl) {}

// Uses a data object the caller has already made. It should be a QVDbNurbSurfaceImpl, since
// QVDbNurbSurfaceImpl::getImpl yields null for any other type.
QVDbNurbSurface::QVDbNurbSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbNurbSurface::~QVDbNurbSurface() = default;

// Looks for the protocol in three steps: this exact class, an extension attached to it, then the
// parent class. Asking for QVDbSurface, for example, fails the first test and, with no such
// extension here, is answered by QVDbSurface::queryX.
QVRxObject* QVDbNurbSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // The descriptor is used below to look for extensions, so a class that is not registered ends
  // the query with null.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbNurbSurface*>(this);
  // Comes before the parent's answer, so an extension on this class overrides one inherited for
  // the same protocol.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

// The class as registered at the time of the call, and so null whenever desc finds none.
QVRxClass* QVDbNurbSurface::isA() const { return desc(); }

QVDB::ErrorStatus QVDbNurbSurface::get(int&, int&, bool&, int&, int&, QVGePoint3dArray&, QVGeDoubleArray&, QVGeKnotVector&, QVGeKnotVector&) const {
  surfaceMethodNotImplemented("get");
}

QVDB::ErrorStatus QVDbNurbSurface::set(int, int, bool, int, int, const QVGePoint3dArray&, const QVGeDoubleArray&, const QVGeKnotVector&, const QVGeKnotVector&) {
  surfaceMethodNotImplemented("set");
}

QVDB::ErrorStatus QVDbNurbSurface::getControlPoints(int&, int&, QVGePoint3dArray&) const {
  surfaceMethodNotImplemented("getControlPoints");
}

QVDB::ErrorStatus QVDbNurbSurface::setControlPoints(int, int, const QVGePoint3dArray&) {
  surfaceMethodNotImplemented("setControlPoints");
}

QVDB::ErrorStatus QVDbNurbSurface::getControlPointAt(int, int, QVGePoint3d&) const {
  surfaceMethodNotImplemented("getControlPointAt");
}

QVDB::ErrorStatus QVDbNurbSurface::setControlPointAt(int, int, const QVGePoint3d&) {
  surfaceMethodNotImplemented("setControlPointAt");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfControlPointsInU(int&) const {
  surfaceMethodNotImplemented("getNumberOfControlPointsInU");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfControlPointsInV(int&) const {
  surfaceMethodNotImplemented("getNumberOfControlPointsInV");
}

QVDB::ErrorStatus QVDbNurbSurface::getUKnots(QVGeKnotVector&) const {
  surfaceMethodNotImplemented("getUKnots");
}

QVDB::ErrorStatus QVDbNurbSurface::getVKnots(QVGeKnotVector&) const {
  surfaceMethodNotImplemented("getVKnots");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfKnotsInU(int&) const {
  surfaceMethodNotImplemented("getNumberOfKnotsInU");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfKnotsInV(int&) const {
  surfaceMethodNotImplemented("getNumberOfKnotsInV");
}

QVDB::ErrorStatus QVDbNurbSurface::getWeight(int, int, double&) const {
  surfaceMethodNotImplemented("getWeight");
}

QVDB::ErrorStatus QVDbNurbSurface::setWeight(int, int, double) {
  surfaceMethodNotImplemented("setWeight");
}

// The name passed on by the evaluate overloads includes their arguments, which tells the four of
// them apart; the bare method name would not. A further overload needs a text of its own for the
// same reason.
QVDB::ErrorStatus QVDbNurbSurface::evaluate(double, double, QVGePoint3d&) const {
  surfaceMethodNotImplemented("evaluate (u, v, pos)");
}

QVDB::ErrorStatus QVDbNurbSurface::evaluate(double, double, QVGePoint3d&, QVGeVector3d&, QVGeVector3d&) const {
  surfaceMethodNotImplemented("evaluate (u, v, pos, uDeriv, vDeriv)");
}

QVDB::ErrorStatus QVDbNurbSurface::evaluate(double, double, QVGePoint3d&, QVGeVector3d&, QVGeVector3d&, QVGeVector3d&, QVGeVector3d&, QVGeVector3d&) const {
  surfaceMethodNotImplemented("evaluate (u, v, pos, uDeriv, vDeriv, uuDeriv, uvDeriv, vvDeriv)");
}

QVDB::ErrorStatus QVDbNurbSurface::evaluate(double, double, int, QVGePoint3d&, QVGeVector3dArray&) const {
  surfaceMethodNotImplemented("evaluate (u, v, derivDegree, point, derivatives)");
}

QVDB::ErrorStatus QVDbNurbSurface::getDegreeInU(int&) const {
  surfaceMethodNotImplemented("getDegreeInU");
}

QVDB::ErrorStatus QVDbNurbSurface::getDegreeInV(int&) const {
  surfaceMethodNotImplemented("getDegreeInV");
}

QVDB::ErrorStatus QVDbNurbSurface::isClosedInU(bool&) const {
  surfaceMethodNotImplemented("isClosedInU");
}

QVDB::ErrorStatus QVDbNurbSurface::isClosedInV(bool&) const {
  surfaceMethodNotImplemented("isClosedInV");
}

QVDB::ErrorStatus QVDbNurbSurface::isPeriodicInU(bool&) const {
  surfaceMethodNotImplemented("isPeriodicInU");
}

QVDB::ErrorStatus QVDbNurbSurface::isPeriodicInV(bool&) const {
  surfaceMethodNotImplemented("isPeriodicInV");
}

QVDB::ErrorStatus QVDbNurbSurface::getPeriodInU(double&) const {
  surfaceMethodNotImplemented("getPeriodInU");
}

QVDB::ErrorStatus QVDbNurbSurface::getPeriodInV(double&) const {
  surfaceMethodNotImplemented("getPeriodInV");
}

QVDB::ErrorStatus QVDbNurbSurface::isRational(bool&) const {
  surfaceMethodNotImplemented("isRational");
}

QVDB::ErrorStatus QVDbNurbSurface::isPlanar(bool&, QVGePoint3d&, QVGeVector3d&) const {
  surfaceMethodNotImplemented("isPlanar");
}

QVDB::ErrorStatus QVDbNurbSurface::isPointOnSurface(const QVGePoint3d&, bool&) const {
  surfaceMethodNotImplemented("isPointOnSurface");
}

QVDB::ErrorStatus QVDbNurbSurface::getNormal(double, double, QVGeVector3d&) const {
  surfaceMethodNotImplemented("getNormal");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfSpansInU(int&) const {
  surfaceMethodNotImplemented("getNumberOfSpansInU");
}

QVDB::ErrorStatus QVDbNurbSurface::getNumberOfSpansInV(int&) const {
  surfaceMethodNotImplemented("getNumberOfSpansInV");
}

QVDB::ErrorStatus QVDbNurbSurface::getParameterOfPoint(const QVGePoint3d&, double&, double&) const {
  surfaceMethodNotImplemented("getParameterOfPoint");
}

QVDB::ErrorStatus QVDbNurbSurface::InsertKnotAtU(double) {
  surfaceMethodNotImplemented("InsertKnotAtU");
}

QVDB::ErrorStatus QVDbNurbSurface::InsertKnotAtV(double) {
  surfaceMethodNotImplemented("InsertKnotAtV");
}

QVDB::ErrorStatus QVDbNurbSurface::InsertControlPointsAtU(double, const QVGePoint3dArray&, const QVGeDoubleArray&) {
  surfaceMethodNotImplemented("InsertControlPointsAtU");
}

QVDB::ErrorStatus QVDbNurbSurface::InsertControlPointsAtV(double, const QVGePoint3dArray&, const QVGeDoubleArray&) {
  surfaceMethodNotImplemented("InsertControlPointsAtV");
}

QVDB::ErrorStatus QVDbNurbSurface::RemoveControlPointsAtU(int) {
  surfaceMethodNotImplemented("RemoveControlPointsAtU");
}

QVDB::ErrorStatus QVDbNurbSurface::RemoveControlPointsAtV(int) {
  surfaceMethodNotImplemented("RemoveControlPointsAtV");
}

QVDB::ErrorStatus QVDbNurbSurface::rebuild(int, int, int, int, bool) {
  surfaceMethodNotImplemented("rebuild");
}

QVDB::ErrorStatus QVDbNurbSurface::modifyPositionAndTangent(double, double, const QVGePoint3d&, const QVGeVector3d*, const QVGeVector3d*) {
  surfaceMethodNotImplemented("modifyPositionAndTangent");
}

// Finds the class by name on each call, so it follows registration and removal without a cached
// pointer to reset.
QVRxClass* QVDbNurbSurface::desc() { return dwgClassMapDesc(kClassName); }

// Stored in the runtime class as its factory; the object comes from the default constructor and so
// has its data object from the start.
QVRxObject* QVDbNurbSurface::pseudoConstructor() { return new QVDbNurbSurface; }

// QVDbSurface::desc() is evaluated during this call, so the parent class must be registered
// earlier. The version comes from kClassVersion in this file, not from the constant shared by the
// surface classes.
void QVDbNurbSurface::rxInit() {
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbNurbSurface::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kSurfaceAppName, 0);
}

// Takes a callback only to fit the signature; it is not called, and the registration is the same.
void QVDbNurbSurface::rxInit(void (*)()) { rxInit(); }

// The descriptor is looked up again for the removal, so this belongs after rxInit and after the
// last use of desc.
void QVDbNurbSurface::rxUninit() { deleteQVRxClass(desc()); }
