/*
 * Supplies bodies for the 3D block in the same manner as the 2D one: apart from the defaulted
 * destructor, each member defined here hands a name to QV_NOT_IMPLEMENTED and computes nothing.
 * Overloads share one string, so the three constructors, or the two set forms, cannot be told
 * apart by the name reported.
 */
#include <QV/Ge/GeBoundBlock3d.h>

#include <QV/Base/Hooks.h>

QVGeBoundBlock3d::QVGeBoundBlock3d(const QVGePoint3d&, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("QVGeBoundBlock3d"); }

QVGeBoundBlock3d::QVGeBoundBlock3d(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
                                   const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("QVGeBoundBlock3d");
}

QVGeBoundBlock3d::QVGeBoundBlock3d(const QVGeMatrix3d&, const QVGeExtents3d&) { QV_NOT_IMPLEMENTED("QVGeBoundBlock3d"); }

QVGeBoundBlock3d::~QVGeBoundBlock3d() = default;

void QVGeBoundBlock3d::getMinMaxPoints(QVGePoint3d&, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getMinMaxPoints"); }

// This and the next two return a point by value without a return statement, so control must not
// pass beyond the macro; a real body has to add the return.
QVGePoint3d QVGeBoundBlock3d::minPoint() const { QV_NOT_IMPLEMENTED("minPoint"); }

QVGePoint3d QVGeBoundBlock3d::maxPoint() const { QV_NOT_IMPLEMENTED("maxPoint"); }

QVGePoint3d QVGeBoundBlock3d::center() const { QV_NOT_IMPLEMENTED("center"); }

void QVGeBoundBlock3d::get(QVGePoint3d&, QVGeVector3d&, QVGeVector3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("get");
}

// Both set forms are declared to return a reference for chaining, which a body replacing the macro
// has to keep.
QVGeBoundBlock3d& QVGeBoundBlock3d::set(const QVGePoint3d&, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("set"); }

QVGeBoundBlock3d& QVGeBoundBlock3d::set(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
                                        const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("set");
}

QVGeBoundBlock3d& QVGeBoundBlock3d::extend(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("extend"); }

QVGeBoundBlock3d& QVGeBoundBlock3d::swell(double) { QV_NOT_IMPLEMENTED("swell"); }

bool QVGeBoundBlock3d::contains(const QVGePoint3d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("contains"); }

bool QVGeBoundBlock3d::isDisjoint(const QVGeBoundBlock3d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isDisjoint"); }

bool QVGeBoundBlock3d::isBox() const { QV_NOT_IMPLEMENTED("isBox"); }

QVGeBoundBlock3d& QVGeBoundBlock3d::setToBox(bool) { QV_NOT_IMPLEMENTED("setToBox"); }
