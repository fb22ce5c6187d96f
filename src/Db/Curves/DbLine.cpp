/*
 * Gives the line entity its public calls, which keep no data here: points, thickness and normal
 * pass through implOf to the QVDbLineImpl that the constructors hand to QVDbCurve. The class
 * descriptor is found by type number in desc(), which isA, queryX and createObject share. rxInit
 * makes the entry under that number and rxUninit takes it away, so lookups belong between the two.
 */
#include <QV/Db/DbLine.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbLineImpl.h"

#include <memory>

namespace {

constexpr unsigned short kDwgType = 19;
constexpr wchar_t kDxfName[] = L"LINE";

QVDbLineImpl* implOf(const QVDbLine* line) { return curveImplOf<QVDbLineImpl>(line); }

}  // namespace

QVDbLine::QVDbLine() : QVDbCurve(new QVDbLineImpl) {}

QVDbLine::QVDbLine(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

// Delegating to the default constructor creates the QVDbLineImpl first; implOf has nothing to
// return for the two setters until that is done.
QVDbLine::QVDbLine(const QVGePoint3d& start, const QVGePoint3d& end) : QVDbLine() {
  implOf(this)->setStartPoint(start);
  implOf(this)->setEndPoint(end);
}

QVDbLine::~QVDbLine() = default;

QVDbLine* QVDbLine::createObject() {
  const QVRxClass* cls = desc();
  if (cls == nullptr)
    return nullptr;
  // The unique_ptr owns the new object until the cast shows it to be a QVDbLine. An object of
  // another class is destroyed on return and the caller gets null; after the release the caller
  // owns the line.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* line = dynamic_cast<QVDbLine*>(made.get());
  if (line != nullptr)
    made.release();
  return line;
}

QVRxObject* QVDbLine::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // The order decides who answers: the line for its own class, then an extension held by that
  // class, and the base class last.
  if (protocol == own)
    return const_cast<QVDbLine*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbLine::isA() const { return desc(); }

bool QVDbLine::isPlanar() const { return true; }

QVDB::ErrorStatus QVDbLine::getStartPoint(QVGePoint3d& point) const {
  point = implOf(this)->startPoint();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLine::getEndPoint(QVGePoint3d& point) const {
  point = implOf(this)->endPoint();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLine::getOffsetCurvesGivenPlaneNormal(const QVGeVector3d&, double,
                                                            QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getOffsetCurvesGivenPlaneNormal");
}

QVGePoint3d QVDbLine::startPoint() const { return implOf(this)->startPoint(); }

QVGePoint3d QVDbLine::endPoint() const { return implOf(this)->endPoint(); }

QVDB::ErrorStatus QVDbLine::setStartPoint(const QVGePoint3d& point) { return implOf(this)->setStartPoint(point); }

QVDB::ErrorStatus QVDbLine::setEndPoint(const QVGePoint3d& point) { return implOf(this)->setEndPoint(point); }

double QVDbLine::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDbLine::setThickness(double thickness) { return implOf(this)->setThickness(thickness); }

QVGeVector3d QVDbLine::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbLine::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

QVRxClass* QVDbLine::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLine::pseudoConstructor() { return new QVDbLine; }

void QVDbLine::rxInit() {
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbLine::pseudoConstructor, QVDB::String(L"AcDb") + L"Line", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbLine::rxUninit() { uninitEntry(kDwgType); }
