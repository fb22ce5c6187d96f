/*
 * Gives the viewport entity its public interface over a QVDbViewportImpl, which holds the data.
 * Values of the rectangle and the view are plain members there, while the paired on and off
 * methods change bits through setFlag(). customScale() is worked out from two heights, and isOn()
 * from a flag and the viewport's number. setNonRectClipEntityId() keeps the stored clip id, the
 * clip flag and the reactor on the clip entity in step. rxInit() has to register the class before
 * desc(), isA() and class queries can find it.
 */
#include <QV/Db/DbViewport.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/Image.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Ge/GeExtents3d.h>

#include "Entities/DbViewportImpl.h"
#include "Entities/MethodNotImplemented.h"
#include "Leaders/ClassQuery.h"
#include "SymbolTables/StandardNames.h"

#include <cmath>
#include <stdexcept>

namespace {

// rxInit(), desc() and rxUninit() must all use this one key, or the class is registered in one
// place and looked up in another.
constexpr unsigned short kDwgType = 34;
constexpr wchar_t kDxfName[] = L"VIEWPORT";
// A snap increment must be at least this in both directions.
constexpr double kLeastSnapIncrement = 1e-13;
// Sizes within this of each other, or of 0, count as equal.
constexpr double kClipTolerance = 1e-10;
// Exponents further apart than this would overflow the scale.
constexpr int kScaleExponentLimit = 997;
// Returned by customScale(), with a sign, in place of a quotient that is too large or has a zero
// divisor.
constexpr double kOverflowScale = 1e300;

QVDB::String className() {
  QVDB::String name(L"AcDb");
  name += L"Viewport";
  return name;
}

// The accessors use the result without a null check, so a viewport must always carry a
// QVDbViewportImpl.
QVDbViewportImpl* impl(const QVDbViewport* viewport) { return QVDbViewportImpl::getImpl(viewport); }

// Nothing is checked here, so the result is eOk whatever the flag was before. Some bits have a
// negative meaning, such as kOff, and then the caller passes the opposite of the state it wants.
QVDB::ErrorStatus setFlag(QVDbViewport* viewport, std::int32_t bit, bool on) {
  impl(viewport)->setStatusFlag(bit, on);
  return QVDB::eOk;
}

// The limit itself still counts as zero: 1e-10 does, 2e-10 does not, and the sign makes no
// difference.
bool isZero(double value) { return std::fabs(value) <= kClipTolerance; }

// The tolerance is absolute and does not grow with the sizes: 1000 and 1000.000001 differ by about
// 1e-6 and so are not equal.
bool isEqual(double a, double b) { return std::fabs(a - b) <= kClipTolerance; }

}  // namespace

QVDbViewport::QVDbViewport() : QVDbEntity(new QVDbViewportImpl) {}

// For derived classes or loaders that bring their own impl; it has to be a QVDbViewportImpl,
// because the accessors below go through impl().
QVDbViewport::QVDbViewport(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbViewport::~QVDbViewport() = default;

QVRxObject* QVDbViewport::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbEntity>(this, protocol);
}

QVRxClass* QVDbViewport::isA() const { return desc(); }

// --- the rectangle and the view

QVGePoint3d QVDbViewport::centerPoint() const { return impl(this)->m_centerPoint; }

double QVDbViewport::width() const { return impl(this)->m_width; }

// Two heights live in the impl: m_paperHeight belongs to the rectangle, m_height to the view.
// Mixing them up would turn customScale() upside down.
double QVDbViewport::height() const { return impl(this)->m_paperHeight; }

// This is the 2d centre of the view; the centre of the rectangle is the separate 3d m_centerPoint.
QVGePoint2d QVDbViewport::viewCenter() const { return impl(this)->m_center; }

QVGePoint3d QVDbViewport::viewTarget() const { return impl(this)->m_target; }

QVGeVector3d QVDbViewport::viewDirection() const { return impl(this)->m_viewDirection; }

double QVDbViewport::viewHeight() const { return impl(this)->m_height; }

double QVDbViewport::lensLength() const { return impl(this)->m_lensLength; }

double QVDbViewport::frontClipDistance() const { return impl(this)->m_frontClip; }

double QVDbViewport::backClipDistance() const { return impl(this)->m_backClip; }

double QVDbViewport::twistAngle() const { return impl(this)->m_twist; }

double QVDbViewport::snapAngle() const { return impl(this)->m_snapAngle; }

QVGeVector2d QVDbViewport::gridIncrement() const { return impl(this)->m_gridIncrement; }

// The scale is the rectangle's height over the view's height: a height of 10 showing a view height
// of 5 gives 2. The quotient is formed only after the binary exponents show that it stays in
// range; otherwise a large fixed value with the right sign is returned, so callers get a finite
// number for finite heights.
double QVDbViewport::customScale() const {
  const double h = height();
  const double v = viewHeight();
  // Tested before the divisor, so a viewport with both heights zero has the scale 0 and not the
  // overflow value.
  if (h == 0.0)
    return 0.0;
  int hExponent = 0;
  int vExponent = 0;
  // frexp splits a value into a fraction from 0.5 up to 1 and a power of two, so the difference of
  // the exponents tells the size of the quotient without dividing. For 10 and 5 the exponents are
  // 4 and 3, a difference of 1.
  std::frexp(h, &hExponent);
  std::frexp(v, &vExponent);
  // A zero view height never reaches the division. With h = 1e300, whose exponent is 997, a view
  // height of 1 has exponent 1 and is divided, since 996 is below the limit; a view height of 0.5
  // has exponent 0, reaches 997 and gets the fixed value.
  if (v != 0.0 && hExponent - vExponent < kScaleExponentLimit)
    return h / v;
  // Heights of opposite sign give the negative value. A zero view height counts as positive here,
  // so h = -5 with v = 0 gives -1e300.
  return (h < 0.0) != (v < 0.0) ? -kOverflowScale : kOverflowScale;
}

bool QVDbViewport::isLayerFrozenInViewport(const QVDbObjectId& layer) const {
  // A layer that is not in the list, whatever the reason, simply counts as not frozen.
  return impl(this)->m_frozenLayers.contains(layer);
}

// Both conditions must hold, so setOn() alone does not ensure true: the number has to be positive
// as well. The number is asked for only when the off state is not set.
bool QVDbViewport::isOn() const { return !impl(this)->isOff() && QVDbViewportImpl::number(this, true) > 0; }

QVDbObjectId QVDbViewport::nonRectClipEntityId() const { return impl(this)->m_clipEntityId; }

QVDbObjectId QVDbViewport::visualStyle() const { return impl(this)->visualStyle(); }

QVDbAnnotationScale* QVDbViewport::annotationScale() const {
  // The scale is looked up through the database, so a viewport that is not in one has none, and
  // callers must be ready for null.
  if (database() == nullptr)
    return nullptr;
  return getViewportAnnoScale(this, QVDB::StandardNames::kAnnotationScaleInfo);
}

// Like the other plain setters down to setGridIncrement(), this stores the value unchecked and
// returns eOk; range checks are the caller's task.
QVDB::ErrorStatus QVDbViewport::setLensLength(double length) {
  impl(this)->m_lensLength = length;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setTwistAngle(double angle) {
  impl(this)->m_twist = angle;
  return QVDB::eOk;
}

// Zero and negative heights are stored as well, which is why customScale() and applyClipBoundary()
// test the view height before they use it.
QVDB::ErrorStatus QVDbViewport::setViewHeight(double height) {
  impl(this)->m_height = height;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setFrontClipDistance(double distance) {
  impl(this)->m_frontClip = distance;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setBackClipDistance(double distance) {
  impl(this)->m_backClip = distance;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setSnapAngle(double angle) {
  impl(this)->m_snapAngle = angle;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setViewCenter(const QVGePoint2d& center) {
  impl(this)->m_center = center;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setViewTarget(const QVGePoint3d& target) {
  impl(this)->m_target = target;
  return QVDB::eOk;
}

// The vector is stored as given, neither normalised nor tested for zero length.
QVDB::ErrorStatus QVDbViewport::setViewDirection(const QVGeVector3d& direction) {
  impl(this)->m_viewDirection = direction;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setSnapBasePoint(const QVGePoint2d& base) {
  impl(this)->m_snapBase = base;
  return QVDB::eOk;
}

// No lower limit applies here, unlike the snap increment below.
QVDB::ErrorStatus QVDbViewport::setGridIncrement(const QVGeVector2d& increment) {
  impl(this)->m_gridIncrement = increment;
  return QVDB::eOk;
}

// Both directions are tested before anything is stored, so a refused call leaves the old increment
// whole. For example (0.5, 0) is refused because of its second value, although the first is fine.
QVDB::ErrorStatus QVDbViewport::setSnapIncrement(const QVGeVector2d& increment) {
  // Negative values fail too.
  if (increment.x < kLeastSnapIncrement || increment.y < kLeastSnapIncrement)
    return QVDB::eInvalidInput;
  impl(this)->m_snapIncrement = increment;
  return QVDB::eOk;
}

// The value is kept as a signed 16-bit number; up to 32767 it stays unchanged.
QVDB::ErrorStatus QVDbViewport::setCircleSides(unsigned short sides) {
  impl(this)->m_circleSides = static_cast<std::int16_t>(sides);
  return QVDB::eOk;
}

// The pair is not checked against a list of valid values.
QVDB::ErrorStatus QVDbViewport::setSnapIsoPair(unsigned short pair) {
  impl(this)->m_snapIsoPair = static_cast<std::int16_t>(pair);
  return QVDB::eOk;
}

// This switch is a member of its own and not a status bit, so it does not go through setFlag().
QVDB::ErrorStatus QVDbViewport::setUcsPerViewport(bool saved) {
  impl(this)->m_ucsPerViewport = saved;
  return QVDB::eOk;
}

// --- the status flags

bool QVDbViewport::isPerspectiveOn() const { return impl(this)->getPerspective(); }
// These readers leave the decoding of the bits to the impl, so the meaning of a flag is settled in
// one place.
bool QVDbViewport::isFrontClipOn() const { return impl(this)->getFrontClip(); }
bool QVDbViewport::isBackClipOn() const { return impl(this)->getBackClip(); }
bool QVDbViewport::isUcsFollowModeOn() const { return impl(this)->getUcsFollow(); }
bool QVDbViewport::isFrontClipAtEyeOn() const { return impl(this)->getFrontClipAtEye(); }
bool QVDbViewport::isUcsIconVisible() const { return impl(this)->getUcsIcon(); }
bool QVDbViewport::isUcsIconAtOrigin() const { return impl(this)->isUcsAtOrigin(); }
bool QVDbViewport::isFastZoomOn() const { return impl(this)->isFastZoom(); }
bool QVDbViewport::isSnapOn() const { return impl(this)->isSnapOn(); }
bool QVDbViewport::isGridOn() const { return impl(this)->isGridOn(); }
bool QVDbViewport::isSnapIsometric() const { return impl(this)->isSnapStyleIso(); }
bool QVDbViewport::hiddenLinesRemoved() const { return impl(this)->isHiddenInPlot(); }

using Impl = QVDbViewportImpl;
// Each pair below sets and clears one bit and leaves the others to setStatusFlag(). Calling the
// same method twice changes nothing further.
QVDB::ErrorStatus QVDbViewport::setPerspectiveOn() { return setFlag(this, Impl::kPerspective, true); }
QVDB::ErrorStatus QVDbViewport::setPerspectiveOff() { return setFlag(this, Impl::kPerspective, false); }
QVDB::ErrorStatus QVDbViewport::setFrontClipOn() { return setFlag(this, Impl::kFrontClip, true); }
QVDB::ErrorStatus QVDbViewport::setFrontClipOff() { return setFlag(this, Impl::kFrontClip, false); }
QVDB::ErrorStatus QVDbViewport::setBackClipOn() { return setFlag(this, Impl::kBackClip, true); }
QVDB::ErrorStatus QVDbViewport::setBackClipOff() { return setFlag(this, Impl::kBackClip, false); }
QVDB::ErrorStatus QVDbViewport::setUcsFollowModeOn() { return setFlag(this, Impl::kUcsFollow, true); }
QVDB::ErrorStatus QVDbViewport::setUcsFollowModeOff() { return setFlag(this, Impl::kUcsFollow, false); }
// The bit says that the clip is not at the eye, so switching the mode on clears it and switching
// it off sets it.
QVDB::ErrorStatus QVDbViewport::setFrontClipAtEyeOn() { return setFlag(this, Impl::kFrontClipNotAtEye, false); }
QVDB::ErrorStatus QVDbViewport::setFrontClipAtEyeOff() { return setFlag(this, Impl::kFrontClipNotAtEye, true); }
QVDB::ErrorStatus QVDbViewport::setUcsIconVisible() { return setFlag(this, Impl::kUcsIconVisible, true); }
QVDB::ErrorStatus QVDbViewport::setUcsIconInvisible() { return setFlag(this, Impl::kUcsIconVisible, false); }
QVDB::ErrorStatus QVDbViewport::setUcsIconAtOrigin() { return setFlag(this, Impl::kUcsIconAtOrigin, true); }
// The corner has no bit of its own; it is the state without the origin bit.
QVDB::ErrorStatus QVDbViewport::setUcsIconAtCorner() { return setFlag(this, Impl::kUcsIconAtOrigin, false); }
QVDB::ErrorStatus QVDbViewport::setFastZoomOn() { return setFlag(this, Impl::kFastZoom, true); }
QVDB::ErrorStatus QVDbViewport::setFastZoomOff() { return setFlag(this, Impl::kFastZoom, false); }
QVDB::ErrorStatus QVDbViewport::setSnapOn() { return setFlag(this, Impl::kSnap, true); }
QVDB::ErrorStatus QVDbViewport::setSnapOff() { return setFlag(this, Impl::kSnap, false); }
QVDB::ErrorStatus QVDbViewport::setGridOn() { return setFlag(this, Impl::kGrid, true); }
QVDB::ErrorStatus QVDbViewport::setGridOff() { return setFlag(this, Impl::kGrid, false); }
QVDB::ErrorStatus QVDbViewport::setSnapIsometric() { return setFlag(this, Impl::kIsometricSnap, true); }
QVDB::ErrorStatus QVDbViewport::setSnapStandard() { return setFlag(this, Impl::kIsometricSnap, false); }
// Only the form without an argument sets the flag. The overload taking a bool is a different
// method and ends in the not-implemented macro.
QVDB::ErrorStatus QVDbViewport::removeHiddenLines() { return setFlag(this, Impl::kHiddenInPlot, true); }
QVDB::ErrorStatus QVDbViewport::showHiddenLines() { return setFlag(this, Impl::kHiddenInPlot, false); }
QVDB::ErrorStatus QVDbViewport::setLocked() { return setFlag(this, Impl::kZoomLocked, true); }
QVDB::ErrorStatus QVDbViewport::setUnlcoked() { return setFlag(this, Impl::kZoomLocked, false); }
// This changes the flag alone and leaves the stored clip entity as it is; setNonRectClipEntityId()
// is the method that changes both.
QVDB::ErrorStatus QVDbViewport::setNonRectClipOn() { return setFlag(this, Impl::kNonRectClip, true); }
QVDB::ErrorStatus QVDbViewport::setNonRectClipOff() { return setFlag(this, Impl::kNonRectClip, false); }
// The stored bit means off, so this call clears it and setOff() sets it.
QVDB::ErrorStatus QVDbViewport::setOn() { return setFlag(this, Impl::kOff, false); }
QVDB::ErrorStatus QVDbViewport::setOff() { return setFlag(this, Impl::kOff, true); }

// --- clipping by an entity

QVDB::ErrorStatus QVDbViewport::setNonRectClipEntityId(QVDbObjectId id) {
  QVDbViewportImpl* self = impl(this);
  // Setting the same id again does nothing at all: no new fit, no reactor work, and the clip flag
  // keeps its present state.
  if (id == self->m_clipEntityId)
    return QVDB::eOk;
  // The clip is fitted first: a fit that throws leaves both entities and
  // the viewport as they were.
  auto* clip = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead, true));
  // The pointer is null when the id does not open as an entity. Such an id is neither fitted nor
  // given a reactor, but it is still stored below.
  if (clip != nullptr)
    applyClipBoundary(clip);
  // Reactors are registered by object id, so the viewport's own id is what the clip entities
  // carry.
  const QVDbObjectId own = objectId();
  // The old entity is reached through the stored id, so this has to come before the id is
  // overwritten. It is opened for writing because removing a reactor changes it.
  if (auto* old = dynamic_cast<QVDbEntity*>(self->m_clipEntityId.openObject(QVDB::kForWrite)))
    old->removePersistentReactor(own);
  // The test keeps the viewport from being entered twice, and spares an entity that already knows
  // it from being opened for writing.
  if (clip != nullptr && !clip->hasPersistentReactor(own)) {
    // The entity was opened for reading only, and adding a reactor modifies it.
    clip->upgradeOpen();
    clip->addPersistentReactor(own);
  }
  self->m_clipEntityId = id;
  // A null id removes the clip: the old reactor is gone by now, the stored id is null and the flag
  // goes off. A non-null id switches the flag on.
  self->setNonRectClip(!id.isNull());
  return QVDB::eOk;
}

// Compares the extents of the clip entity with the viewport's rectangle. Nothing is fitted without
// a database or while it is loading, and an entity without a usable width or height is passed over
// with eOk.
QVDB::ErrorStatus QVDbViewport::applyClipBoundary(const QVDbEntity* entity) {
  QVDbDatabase* db = database();
  // During loading, other objects may not be complete yet, so the extents are not asked for.
  if (db == nullptr || QVDbSystemInternals::isDatabaseLoading(db))
    return QVDB::eOk;
  QVGeExtents3d extents;
  const QVDB::ErrorStatus status = entity->getGeomExtents(extents);
  // The sizes below mean something only when the extents were really obtained, so a failure goes
  // back to the caller.
  if (status != QVDB::eOk)
    return status;
  const double xSize = extents.maxPoint().x - extents.minPoint().x;
  const double ySize = extents.maxPoint().y - extents.minPoint().y;
  // An entity that is flat in x or y encloses no area: a horizontal line from (0,0) to (5,0) has a
  // y size of 0 and ends here.
  if (isZero(xSize) || isZero(ySize))
    return QVDB::eOk;
  // Fitting moves the rectangle, whose setters are not implemented.
  const bool fitted = isEqual(xSize, width()) && isEqual(ySize, height());
  if (isPerspectiveOn() || fitted || viewHeight() <= 0.0)
    QVDB::methodNotImplemented("setCenterPoint");
  const bool noWidth = isZero(width());
  const bool noHeight = isZero(height());
  // The width and height tests cover four cases: both missing here, just one missing below, and
  // neither missing at the end.
  if (noWidth && noHeight)
    return setHeight(ySize);
  // A rectangle with only one size has no proportions to fit to, for example a width of 4 with a
  // height of 0, so this is reported as a logic error.
  if (noWidth || noHeight)
    throw std::logic_error(QVDB::DbMessages::kInvalidClipSize);
  QVDB::methodNotImplemented("setCenterPoint");
}

// --- not implemented: they log and throw

QVCmColor QVDbViewport::ambientLightColor() const { QV_NOT_IMPLEMENTED("ambientLightColor"); }
double QVDbViewport::brightness() const { QV_NOT_IMPLEMENTED("brightness"); }
double QVDbViewport::contrast() const { QV_NOT_IMPLEMENTED("contrast"); }
int QVDbViewport::defaultLightingType() const { QV_NOT_IMPLEMENTED("defaultLightingType"); }
double QVDbViewport::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }
QVDB::ErrorStatus QVDbViewport::freezeLayersInViewport(const QVDbObjectIdArray&) {
  QV_NOT_IMPLEMENTED("freezeLayersInViewport");
}
QVDB::ErrorStatus QVDbViewport::getFrozenLayerList(QVDbObjectIdArray&) const {
  QV_NOT_IMPLEMENTED("getFrozenLayerList");
}
QVDbObjectId QVDbViewport::getModelView() const { QV_NOT_IMPLEMENTED("getModelView"); }
QVImage::Image QVDbViewport::getPreviewImage() const { QV_NOT_IMPLEMENTED("getPreviewImage"); }
QVDB::ErrorStatus QVDbViewport::getThumbnail(QVDB::BinaryData&) const { QV_NOT_IMPLEMENTED("getThumbnail"); }
unsigned short QVDbViewport::gridMajor() const { QV_NOT_IMPLEMENTED("gridMajor"); }
bool QVDbViewport::isDefaultLightingOn() const { QV_NOT_IMPLEMENTED("isDefaultLightingOn"); }
bool QVDbViewport::isGridAdaptive() const { QV_NOT_IMPLEMENTED("isGridAdaptive"); }
bool QVDbViewport::isGridBoundToLimits() const { QV_NOT_IMPLEMENTED("isGridBoundToLimits"); }
bool QVDbViewport::isGridFollow() const { QV_NOT_IMPLEMENTED("isGridFollow"); }
bool QVDbViewport::isGridSubdivisionRestricted() const { QV_NOT_IMPLEMENTED("isGridSubdivisionRestricted"); }
bool QVDbViewport::isLocked() const { QV_NOT_IMPLEMENTED("isLocked"); }
bool QVDbViewport::isNonRectClipOn() const { QV_NOT_IMPLEMENTED("isNonRectClipOn"); }
bool QVDbViewport::isTransparent() const { QV_NOT_IMPLEMENTED("isTransparent"); }
bool QVDbViewport::isUcsOrthographic(QVDB::OrthographicView&) const { QV_NOT_IMPLEMENTED("isUcsOrthographic"); }
bool QVDbViewport::isUcsSavedWithViewport() const { QV_NOT_IMPLEMENTED("isUcsSavedWithViewport"); }
bool QVDbViewport::isViewOrthographic(QVDB::OrthographicView&) const { QV_NOT_IMPLEMENTED("isViewOrthographic"); }
bool QVDbViewport::plotAsRaster() const { QV_NOT_IMPLEMENTED("plotAsRaster"); }
QVDB::ErrorStatus QVDbViewport::plotStyleSheet(QVDB::String&) const { QV_NOT_IMPLEMENTED("plotStyleSheet"); }
bool QVDbViewport::plotWireframe() const { QV_NOT_IMPLEMENTED("plotWireframe"); }
QVDbObjectId QVDbViewport::previousBackground(int) const { QV_NOT_IMPLEMENTED("previousBackground"); }
bool QVDbViewport::previousBackgroundForcedSwitch() const { QV_NOT_IMPLEMENTED("previousBackgroundForcedSwitch"); }
QVDB::ErrorStatus QVDbViewport::removeHiddenLines(bool) { QV_NOT_IMPLEMENTED("removeHiddenLines"); }
QVDB::ErrorStatus QVDbViewport::removeLabelBlock() { QV_NOT_IMPLEMENTED("removeLabelBlock"); }
QVDB::ErrorStatus QVDbViewport::removeModelView() { QV_NOT_IMPLEMENTED("removeModelView"); }
QVDB::ErrorStatus QVDbViewport::removeSheetView() { QV_NOT_IMPLEMENTED("removeSheetView"); }
QVDB::ErrorStatus QVDbViewport::setAmbientLightColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setAmbientLightColor"); }
QVDB::ErrorStatus QVDbViewport::setAnnotationScale(const QVDbAnnotationScale*) {
  QV_NOT_IMPLEMENTED("setAnnotationScale");
}
// The setters that take a bool are overloads apart from the ones without an argument above. Adding
// an argument to a working call therefore changes which method runs, and it ends in an exception.
QVDB::ErrorStatus QVDbViewport::setBackClipOn(bool) { QV_NOT_IMPLEMENTED("setBackClipOn"); }
QVDB::ErrorStatus QVDbViewport::setDefaultLightingOn(bool) { QV_NOT_IMPLEMENTED("setDefaultLightingOn"); }
QVDB::ErrorStatus QVDbViewport::setDefaultLightingType(int) { QV_NOT_IMPLEMENTED("setDefaultLightingType"); }
QVDB::ErrorStatus QVDbViewport::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }
QVDB::ErrorStatus QVDbViewport::setFrontClipAtEyeOn(bool) { QV_NOT_IMPLEMENTED("setFrontClipAtEyeOn"); }
QVDB::ErrorStatus QVDbViewport::setFrontClipOn(bool) { QV_NOT_IMPLEMENTED("setFrontClipOn"); }
QVDB::ErrorStatus QVDbViewport::setGridAdaptive(bool) { QV_NOT_IMPLEMENTED("setGridAdaptive"); }
QVDB::ErrorStatus QVDbViewport::setGridBoundToLimits(bool) { QV_NOT_IMPLEMENTED("setGridBoundToLimits"); }
QVDB::ErrorStatus QVDbViewport::setGridFollow(bool) { QV_NOT_IMPLEMENTED("setGridFollow"); }
QVDB::ErrorStatus QVDbViewport::setGridOn(bool) { QV_NOT_IMPLEMENTED("setGridOn"); }
QVDB::ErrorStatus QVDbViewport::setLocked(bool) { QV_NOT_IMPLEMENTED("setLocked"); }
QVDB::ErrorStatus QVDbViewport::setModelView(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setModelView"); }
QVDB::ErrorStatus QVDbViewport::setNonRectClipOn(bool) { QV_NOT_IMPLEMENTED("setNonRectClipOn"); }
QVDB::ErrorStatus QVDbViewport::setPerspectiveOff(bool) { QV_NOT_IMPLEMENTED("setPerspectiveOff"); }
QVDB::ErrorStatus QVDbViewport::setPreviousBackground(QVDbObjectId, int, bool) {
  QV_NOT_IMPLEMENTED("setPreviousBackground");
}
QVDB::ErrorStatus QVDbViewport::setShadePlot(short, const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setShadePlot"); }
QVDB::ErrorStatus QVDbViewport::setSnapIsometric(bool) { QV_NOT_IMPLEMENTED("setSnapIsometric"); }
QVDB::ErrorStatus QVDbViewport::setSnapOn(bool) { QV_NOT_IMPLEMENTED("setSnapOn"); }
QVDB::ErrorStatus QVDbViewport::setStandardScale(int) { QV_NOT_IMPLEMENTED("setStandardScale"); }
QVDB::ErrorStatus QVDbViewport::setThumbnail(const QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("setThumbnail"); }
QVDB::ErrorStatus QVDbViewport::setToneOperatorParameters(const QVGiToneOperatorParameters&) {
  QV_NOT_IMPLEMENTED("setToneOperatorParameters");
}
QVDB::ErrorStatus QVDbViewport::setTransparent() { QV_NOT_IMPLEMENTED("setTransparent"); }
QVDB::ErrorStatus QVDbViewport::setUcs(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("setUcs");
}
QVDB::ErrorStatus QVDbViewport::setUcs(QVDB::OrthographicView) { QV_NOT_IMPLEMENTED("setUcs"); }
QVDB::ErrorStatus QVDbViewport::setUcs(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setUcs"); }
QVDB::ErrorStatus QVDbViewport::setUcsFollowModeOn(bool) { QV_NOT_IMPLEMENTED("setUcsFollowModeOn"); }
QVDB::ErrorStatus QVDbViewport::setUcsIconAtOrigin(bool) { QV_NOT_IMPLEMENTED("setUcsIconAtOrigin"); }
QVDB::ErrorStatus QVDbViewport::setUcsIconVisible(bool) { QV_NOT_IMPLEMENTED("setUcsIconVisible"); }
QVDB::ErrorStatus QVDbViewport::setUnlocked() { QV_NOT_IMPLEMENTED("setUnlocked"); }
QVDB::ErrorStatus QVDbViewport::setViewDirection(QVDB::OrthographicView) { QV_NOT_IMPLEMENTED("setViewDirection"); }
short QVDbViewport::shadePlot() const { QV_NOT_IMPLEMENTED("shadePlot"); }
int QVDbViewport::standardScale() const { QV_NOT_IMPLEMENTED("standardScale"); }
QVDB::ErrorStatus QVDbViewport::syncModelView() { QV_NOT_IMPLEMENTED("syncModelView"); }
QVDB::ErrorStatus QVDbViewport::thawAllLayersInViewport() { QV_NOT_IMPLEMENTED("thawAllLayersInViewport"); }
QVDB::ErrorStatus QVDbViewport::thawLayersInViewport(const QVDbObjectIdArray&) {
  QV_NOT_IMPLEMENTED("thawLayersInViewport");
}
void QVDbViewport::toneOperatorParameters(QVGiToneOperatorParameters&) const {
  QV_NOT_IMPLEMENTED("toneOperatorParameters");
}
QVDB::ErrorStatus QVDbViewport::updateDisplay() const { QV_NOT_IMPLEMENTED("updateDisplay"); }

// --- not implemented: they throw without logging

QVDbObjectId QVDbViewport::background() const { QVDB::methodNotImplemented("background"); }
unsigned short QVDbViewport::circleSides() const { QVDB::methodNotImplemented("circleSides"); }
QVDB::ErrorStatus QVDbViewport::effectivePlotStyleSheet(QVDB::String&) const {
  QVDB::methodNotImplemented("effectivePlotStyleSheet");
}
QVDbObjectId QVDbViewport::getLabelBlock() const { QVDB::methodNotImplemented("getLabelBlock"); }
QVDbObjectId QVDbViewport::getSheetView() const { QVDB::methodNotImplemented("getSheetView"); }
QVDB::ErrorStatus QVDbViewport::getUcs(QVGePoint3d&, QVGeVector3d&, QVGeVector3d&) const {
  QVDB::methodNotImplemented("getUcs");
}
// isOn() does not depend on this method; it takes the number from QVDbViewportImpl::number().
short QVDbViewport::number() const { QVDB::methodNotImplemented("number"); }
QVDB::ErrorStatus QVDbViewport::setBackground(QVDbObjectId) { QVDB::methodNotImplemented("setBackground"); }
QVDB::ErrorStatus QVDbViewport::setBrightness(double) { QVDB::methodNotImplemented("setBrightness"); }
QVDB::ErrorStatus QVDbViewport::setCenterPoint(const QVGePoint3d&) { QVDB::methodNotImplemented("setCenterPoint"); }
QVDB::ErrorStatus QVDbViewport::setContrast(double) { QVDB::methodNotImplemented("setContrast"); }
QVDB::ErrorStatus QVDbViewport::setCustomScale(double) { QVDB::methodNotImplemented("setCustomScale"); }
QVDB::ErrorStatus QVDbViewport::setGridMajor(unsigned short) { QVDB::methodNotImplemented("setGridMajor"); }
QVDB::ErrorStatus QVDbViewport::setGridSubdivisionRestricted(bool) {
  QVDB::methodNotImplemented("setGridSubdivisionRestricted");
}
// applyClipBoundary() comes here for a rectangle with neither width nor height, so the exception
// passes on to its caller.
QVDB::ErrorStatus QVDbViewport::setHeight(double) { QVDB::methodNotImplemented("setHeight"); }
QVDB::ErrorStatus QVDbViewport::setIsOn(bool) { QVDB::methodNotImplemented("setIsOn"); }
QVDB::ErrorStatus QVDbViewport::setLabelBlock(const QVDbObjectId&) { QVDB::methodNotImplemented("setLabelBlock"); }
QVDB::ErrorStatus QVDbViewport::setWidth(double) { QVDB::methodNotImplemented("setWidth"); }
QVDB::ErrorStatus QVDbViewport::setSheetView(const QVDbObjectId&) { QVDB::methodNotImplemented("setSheetView"); }
QVDB::ErrorStatus QVDbViewport::setSun(QVDbObjectId&, QVDbObject*) { QVDB::methodNotImplemented("setSun"); }
// This overload throws std::logic_error directly, with a message of its own, and not through
// methodNotImplemented().
QVDB::ErrorStatus QVDbViewport::setSun(QVDbObjectId&, QVDbObject*, bool) {
  throw std::logic_error(QVDB::DbMessages::kSetSunEraseOldNotImplemented);
}
// The overload with one argument would hide the base's version by the C++ lookup rules, so the
// form with three is declared here too and passed straight on.
QVDB::ErrorStatus QVDbViewport::setVisualStyle(QVDbObjectId style, VisualStyleType type, bool doSubents) {
  return QVDbEntity::setVisualStyle(style, type, doSubents);
}
QVDB::ErrorStatus QVDbViewport::setVisualStyle(const QVDbObjectId&) { QVDB::methodNotImplemented("setVisualStyle"); }
QVDbObjectId QVDbViewport::shadePlotId() const { QVDB::methodNotImplemented("shadePlotId"); }
QVGePoint2d QVDbViewport::snapBasePoint() const { QVDB::methodNotImplemented("snapBasePoint"); }
QVGeVector2d QVDbViewport::snapIncrement() const { QVDB::methodNotImplemented("snapIncrement"); }
unsigned short QVDbViewport::snapIsoPair() const { QVDB::methodNotImplemented("snapIsoPair"); }
QVDbObjectId QVDbViewport::sunId() const { QVDB::methodNotImplemented("sunId"); }
QVDB::String QVDbViewport::ucsName() const { QVDB::methodNotImplemented("ucsName"); }

QVRxClass* QVDbViewport::desc() { return dwgClassMapDesc(kDwgType); }

// The registry calls this to make a viewport of its own accord; the default constructor supplies
// the impl, so the object is ready for the accessors.
QVRxObject* QVDbViewport::pseudoConstructor() { return new QVDbViewport; }

void QVDbViewport::rxInit() {
  // The parent's descriptor is fetched during this call, so QVDbEntity has to be registered
  // earlier.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbViewport::pseudoConstructor, className(), kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

// After this the key no longer leads to the class, so it belongs after the last use of desc() and
// isA().
void QVDbViewport::rxUninit() { uninitEntry(kDwgType); }
