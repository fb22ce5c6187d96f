/*
 * Forwards text entity calls to the QVDbText behind the wrapper. Each method asks engineOf for the
 * engine object anew, so no text property is cached on this side. Setters run inside
 * facade::engineCall and hand the engine's status back as an int, which the caller has to check;
 * getters call the engine directly and return its value. Strings and object ids are converted at
 * this boundary, while points, vectors and doubles pass unchanged. getBoundingPoints is the one
 * method that rearranges what the engine delivers.
 */
#include <QV/Wrapper/OdDbText.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbText.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

#include <utility>

OD_DEFINE_WRAPPING(OdDbText, QVDbText)

namespace {

// Takes a const wrapper and returns a non-const engine pointer, so const getters and setters can
// share it.
QVDbText* engineOf(const OdDbText* text) { return facade::engineAs<QVDbText>(text->engineObject()); }

}  // namespace

int OdDbText::adjustAlignment(OdDbDatabase* db) {
  // A null db goes on to the engine as a null database, and so does a wrapper whose engine object
  // is not a QVDbDatabase, because the pointer form of dynamic_cast yields null.
  QVDbDatabase* engineDb = db == nullptr ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  return facade::engineCall([&] { return engineOf(this)->adjustAlignment(engineDb); });
}

int OdDbText::setTextString(const OdString& text) {
  return facade::engineCall([&] { return engineOf(this)->setTextString(text.c_str()); });
}
int OdDbText::setTextStyle(OdDbObjectId style) {
  return facade::engineCall([&] { return engineOf(this)->setTextStyle(WrapHelper::ToQV(style)); });
}
int OdDbText::setHeight(double height) {
  return facade::engineCall([&] { return engineOf(this)->setHeight(height); });
}
int OdDbText::setWidthFactor(double factor) {
  return facade::engineCall([&] { return engineOf(this)->setWidthFactor(factor); });
}
int OdDbText::setOblique(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setOblique(angle); });
}
int OdDbText::setRotation(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setRotation(angle); });
}
int OdDbText::setPosition(const QVGePoint3d& position) {
  return facade::engineCall([&] { return engineOf(this)->setPosition(position); });
}
int OdDbText::setAlignmentPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setAlignmentPoint(point); });
}
int OdDbText::setNormal(const QVGeVector3d& normal) {
  return facade::engineCall([&] { return engineOf(this)->setNormal(normal); });
}
int OdDbText::setHorizontalMode(OdDb::TextHorzMode mode) {
  return facade::engineCall([&] { return engineOf(this)->setHorizontalMode(mode); });
}

OdString OdDbText::textString() const { return WrapHelper::ToOd(engineOf(this)->textString()); }
OdDbObjectId OdDbText::textStyle() const { return WrapHelper::ToOd(engineOf(this)->textStyle()); }
double OdDbText::height() const { return engineOf(this)->height(); }
double OdDbText::widthFactor() const { return engineOf(this)->widthFactor(); }
double OdDbText::oblique() const { return engineOf(this)->oblique(); }
double OdDbText::rotation() const { return engineOf(this)->rotation(); }
QVGeVector3d OdDbText::normal() const { return engineOf(this)->normal(); }
QVGePoint3d OdDbText::position() const { return engineOf(this)->position(); }
QVGePoint3d OdDbText::alignmentPoint() const { return engineOf(this)->alignmentPoint(); }
OdDb::TextHorzMode OdDbText::horizontalMode() const { return engineOf(this)->horizontalMode(); }
bool OdDbText::isDefaultAlignment() const { return engineOf(this)->isDefaultAlignment(); }
bool OdDbText::isMirroredInX() const { return engineOf(this)->isMirroredInX(); }
bool OdDbText::isMirroredInY() const { return engineOf(this)->isMirroredInY(); }

// The engine starts at the insertion point (lower left, upper left, upper
// right, lower right); callers expect the two upper corners first.
int OdDbText::getBoundingPoints(QVGePoint3dArray& points) const {
  // The engine fills the caller's array directly, so the reordering below happens in place.
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->getBoundingPoints(points); });
  // Index 2 is the highest one touched, so three points are enough; a shorter array is left as it
  // came.
  if (points.size() >= 3) {
    // With the engine order LL, UL, UR, LR, this swap gives UL, LL, UR, LR and the next gives UL,
    // UR, LL, LR. The second swap relies on the first having moved LL to index 1, so their order
    // matters.
    std::swap(points[0], points[1]);
    std::swap(points[1], points[2]);
  }
  return status;
}
