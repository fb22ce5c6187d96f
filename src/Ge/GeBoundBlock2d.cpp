/*
 * Supplies bodies for the 2D block that do no geometry: apart from the defaulted destructor, the
 * constructors and methods just pass a name to QV_NOT_IMPLEMENTED. Parameters are unnamed because
 * no body reads them, and output references are not written here. Bodies with a return type hold
 * no return statement, so they depend on the macro not coming back to them.
 */
#include <QV/Ge/GeBoundBlock2d.h>

#include <QV/Base/Hooks.h>

QVGeBoundBlock2d::QVGeBoundBlock2d() { QV_NOT_IMPLEMENTED("QVGeBoundBlock2d"); }

QVGeBoundBlock2d::QVGeBoundBlock2d(const QVGePoint2d&, const QVGePoint2d&) { QV_NOT_IMPLEMENTED("QVGeBoundBlock2d"); }

QVGeBoundBlock2d::QVGeBoundBlock2d(const QVGePoint2d&, const QVGeVector2d&, const QVGeVector2d&) {
  QV_NOT_IMPLEMENTED("QVGeBoundBlock2d");
}

// Names the base's default constructor, so nothing is taken from the source block; passing a block
// by value lands here too.
QVGeBoundBlock2d::QVGeBoundBlock2d(const QVGeBoundBlock2d&) : QVGeEntity2d() { QV_NOT_IMPLEMENTED("QVGeBoundBlock2d"); }

QVGeBoundBlock2d::~QVGeBoundBlock2d() = default;

void QVGeBoundBlock2d::getMinMaxPoints(QVGePoint2d&, QVGePoint2d&) const { QV_NOT_IMPLEMENTED("getMinMaxPoints"); }

void QVGeBoundBlock2d::get(QVGePoint2d&, QVGeVector2d&, QVGeVector2d&) const { QV_NOT_IMPLEMENTED("get"); }

QVGeBoundBlock2d& QVGeBoundBlock2d::set(const QVGePoint2d&, const QVGePoint2d&) { QV_NOT_IMPLEMENTED("set"); }

QVGeBoundBlock2d& QVGeBoundBlock2d::set(const QVGePoint2d&, const QVGeVector2d&, const QVGeVector2d&) {
  QV_NOT_IMPLEMENTED("set");
}

QVGeBoundBlock2d& QVGeBoundBlock2d::extend(const QVGePoint2d&) { QV_NOT_IMPLEMENTED("extend"); }

QVGeBoundBlock2d& QVGeBoundBlock2d::swell(double) { QV_NOT_IMPLEMENTED("swell"); }

bool QVGeBoundBlock2d::contains(const QVGePoint2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("contains"); }

bool QVGeBoundBlock2d::isDisjoint(const QVGeBoundBlock2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isDisjoint"); }

bool QVGeBoundBlock2d::isBox() const { QV_NOT_IMPLEMENTED("isBox"); }

QVGeBoundBlock2d& QVGeBoundBlock2d::setToBox(bool) { QV_NOT_IMPLEMENTED("setToBox"); }
