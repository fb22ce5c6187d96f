// QVDbViewport: a paper-space viewport, the window of a layout's sheet
// through which model space is shown: a rectangle in paper units (centre,
// width, height) and the view it shows (target, direction, view centre and
// height, twist, lens, clipping), with its own frozen layers, snap and grid,
// UCS, plot style sheet and render settings, and an optional entity whose
// outline clips it. Its layout gives it its number there; whether it is on
// follows from that number and its off flag.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/OrthographicView.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

class QVCmColor;
class QVDbAnnotationScale;
class QVGiToneOperatorParameters;
namespace QVImage {
class Image;
}

class QVDbViewport : public QVDbEntity {
 public:
  QVDbViewport();
  // Adopts `impl`, for derived classes.
  explicit QVDbViewport(QVDbObjectImpl* impl);
  ~QVDbViewport() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // --- the rectangle and the view
  QVGePoint3d centerPoint() const;
  double width() const;
  double height() const;
  QVGePoint2d viewCenter() const;
  QVGePoint3d viewTarget() const;
  QVGeVector3d viewDirection() const;
  double viewHeight() const;
  double lensLength() const;
  double frontClipDistance() const;
  double backClipDistance() const;
  double twistAngle() const;
  double snapAngle() const;
  QVGeVector2d gridIncrement() const;
  // Paper height over view height; +-1e300 where the quotient would
  // overflow or the view height is 0, and 0 for a height of 0.
  double customScale() const;
  bool isLayerFrozenInViewport(const QVDbObjectId& layer) const;
  // Not switched off, and numbered in its layout.
  bool isOn() const;
  QVDbObjectId nonRectClipEntityId() const;
  QVDbObjectId visualStyle() const;
  // Null outside a database.
  QVDbAnnotationScale* annotationScale() const;

  QVDB::ErrorStatus setLensLength(double length);
  QVDB::ErrorStatus setTwistAngle(double angle);
  QVDB::ErrorStatus setViewHeight(double height);
  QVDB::ErrorStatus setFrontClipDistance(double distance);
  QVDB::ErrorStatus setBackClipDistance(double distance);
  QVDB::ErrorStatus setSnapAngle(double angle);
  QVDB::ErrorStatus setViewCenter(const QVGePoint2d& center);
  QVDB::ErrorStatus setViewTarget(const QVGePoint3d& target);
  QVDB::ErrorStatus setViewDirection(const QVGeVector3d& direction);
  QVDB::ErrorStatus setSnapBasePoint(const QVGePoint2d& base);
  QVDB::ErrorStatus setGridIncrement(const QVGeVector2d& increment);
  // eInvalidInput, nothing changed, for a component below 1e-13.
  QVDB::ErrorStatus setSnapIncrement(const QVGeVector2d& increment);
  QVDB::ErrorStatus setCircleSides(unsigned short sides);
  QVDB::ErrorStatus setSnapIsoPair(unsigned short pair);
  QVDB::ErrorStatus setUcsPerViewport(bool saved);

  // --- the status flags
  bool isPerspectiveOn() const;
  bool isFrontClipOn() const;
  bool isBackClipOn() const;
  bool isUcsFollowModeOn() const;
  bool isFrontClipAtEyeOn() const;
  bool isUcsIconVisible() const;
  bool isUcsIconAtOrigin() const;
  bool isFastZoomOn() const;
  bool isSnapOn() const;
  bool isGridOn() const;
  bool isSnapIsometric() const;
  bool hiddenLinesRemoved() const;
  QVDB::ErrorStatus setPerspectiveOn();
  QVDB::ErrorStatus setPerspectiveOff();
  QVDB::ErrorStatus setFrontClipOn();
  QVDB::ErrorStatus setFrontClipOff();
  QVDB::ErrorStatus setBackClipOn();
  QVDB::ErrorStatus setBackClipOff();
  QVDB::ErrorStatus setUcsFollowModeOn();
  QVDB::ErrorStatus setUcsFollowModeOff();
  QVDB::ErrorStatus setFrontClipAtEyeOn();
  QVDB::ErrorStatus setFrontClipAtEyeOff();
  QVDB::ErrorStatus setUcsIconVisible();
  QVDB::ErrorStatus setUcsIconInvisible();
  QVDB::ErrorStatus setUcsIconAtOrigin();
  QVDB::ErrorStatus setUcsIconAtCorner();
  QVDB::ErrorStatus setFastZoomOn();
  QVDB::ErrorStatus setFastZoomOff();
  QVDB::ErrorStatus setSnapOn();
  QVDB::ErrorStatus setSnapOff();
  QVDB::ErrorStatus setGridOn();
  QVDB::ErrorStatus setGridOff();
  QVDB::ErrorStatus setSnapIsometric();
  QVDB::ErrorStatus setSnapStandard();
  QVDB::ErrorStatus removeHiddenLines();
  QVDB::ErrorStatus showHiddenLines();
  // Zoom locking.
  QVDB::ErrorStatus setLocked();
  QVDB::ErrorStatus setUnlcoked();
  QVDB::ErrorStatus setNonRectClipOn();
  QVDB::ErrorStatus setNonRectClipOff();
  QVDB::ErrorStatus setOn();
  QVDB::ErrorStatus setOff();

  // --- clipping by an entity
  // Moves the viewport's reactor from the old clip entity to the new one,
  // fits the viewport to it and stores the id (switching non-rectangular
  // clipping on for an id, off for none). A clip that cannot be fitted
  // throws and leaves both entities and the viewport as they were.
  QVDB::ErrorStatus setNonRectClipEntityId(QVDbObjectId id);
  // Nothing while the database reads a file; otherwise the viewport's
  // rectangle would follow the entity's extents, which is not implemented:
  // a flat outline is accepted, any other throws.
  QVDB::ErrorStatus applyClipBoundary(const QVDbEntity* entity);

  // --- not implemented: they log and throw
  QVCmColor ambientLightColor() const;
  double brightness() const;
  double contrast() const;
  int defaultLightingType() const;
  double elevation() const;
  QVDB::ErrorStatus freezeLayersInViewport(const QVDbObjectIdArray& layers);
  QVDB::ErrorStatus getFrozenLayerList(QVDbObjectIdArray& layers) const;
  QVDbObjectId getModelView() const;
  QVImage::Image getPreviewImage() const;
  QVDB::ErrorStatus getThumbnail(QVDB::BinaryData& image) const;
  unsigned short gridMajor() const;
  bool isDefaultLightingOn() const;
  bool isGridAdaptive() const;
  bool isGridBoundToLimits() const;
  bool isGridFollow() const;
  bool isGridSubdivisionRestricted() const;
  bool isLocked() const;
  bool isNonRectClipOn() const;
  bool isTransparent() const;
  bool isUcsOrthographic(QVDB::OrthographicView& view) const;
  bool isUcsSavedWithViewport() const;
  bool isViewOrthographic(QVDB::OrthographicView& view) const;
  bool plotAsRaster() const;
  QVDB::ErrorStatus plotStyleSheet(QVDB::String& name) const;
  bool plotWireframe() const;
  QVDbObjectId previousBackground(int type) const;
  bool previousBackgroundForcedSwitch() const;
  QVDB::ErrorStatus removeHiddenLines(bool remove);
  QVDB::ErrorStatus removeLabelBlock();
  QVDB::ErrorStatus removeModelView();
  QVDB::ErrorStatus removeSheetView();
  QVDB::ErrorStatus setAmbientLightColor(const QVCmColor& color);
  QVDB::ErrorStatus setAnnotationScale(const QVDbAnnotationScale* scale);
  QVDB::ErrorStatus setBackClipOn(bool on);
  QVDB::ErrorStatus setDefaultLightingOn(bool on);
  QVDB::ErrorStatus setDefaultLightingType(int type);
  QVDB::ErrorStatus setElevation(double elevation);
  QVDB::ErrorStatus setFrontClipAtEyeOn(bool on);
  QVDB::ErrorStatus setFrontClipOn(bool on);
  QVDB::ErrorStatus setGridAdaptive(bool on);
  QVDB::ErrorStatus setGridBoundToLimits(bool on);
  QVDB::ErrorStatus setGridFollow(bool on);
  QVDB::ErrorStatus setGridOn(bool on);
  QVDB::ErrorStatus setLocked(bool locked);
  QVDB::ErrorStatus setModelView(const QVDbObjectId& view);
  QVDB::ErrorStatus setNonRectClipOn(bool on);
  QVDB::ErrorStatus setPerspectiveOff(bool off);
  QVDB::ErrorStatus setPreviousBackground(QVDbObjectId background, int type, bool forcedSwitch);
  QVDB::ErrorStatus setShadePlot(short mode, const QVDbObjectId& style);
  QVDB::ErrorStatus setSnapIsometric(bool on);
  QVDB::ErrorStatus setSnapOn(bool on);
  QVDB::ErrorStatus setStandardScale(int scale);
  QVDB::ErrorStatus setThumbnail(const QVDB::BinaryData& image);
  QVDB::ErrorStatus setToneOperatorParameters(const QVGiToneOperatorParameters& parameters);
  QVDB::ErrorStatus setTransparent();
  QVDB::ErrorStatus setUcs(const QVGePoint3d& origin, const QVGeVector3d& xAxis, const QVGeVector3d& yAxis);
  QVDB::ErrorStatus setUcs(QVDB::OrthographicView view);
  QVDB::ErrorStatus setUcs(const QVDbObjectId& ucs);
  QVDB::ErrorStatus setUcsFollowModeOn(bool on);
  QVDB::ErrorStatus setUcsIconAtOrigin(bool on);
  QVDB::ErrorStatus setUcsIconVisible(bool on);
  QVDB::ErrorStatus setUnlocked();
  QVDB::ErrorStatus setViewDirection(QVDB::OrthographicView view);
  short shadePlot() const;
  int standardScale() const;
  QVDB::ErrorStatus syncModelView();
  QVDB::ErrorStatus thawAllLayersInViewport();
  QVDB::ErrorStatus thawLayersInViewport(const QVDbObjectIdArray& layers);
  void toneOperatorParameters(QVGiToneOperatorParameters& parameters) const;
  QVDB::ErrorStatus updateDisplay() const;

  // --- not implemented: they throw without logging
  QVDbObjectId background() const;
  unsigned short circleSides() const;
  QVDB::ErrorStatus effectivePlotStyleSheet(QVDB::String& name) const;
  QVDbObjectId getLabelBlock() const;
  QVDbObjectId getSheetView() const;
  QVDB::ErrorStatus getUcs(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const;
  short number() const;
  QVDB::ErrorStatus setBackground(QVDbObjectId background);
  QVDB::ErrorStatus setBrightness(double brightness);
  QVDB::ErrorStatus setCenterPoint(const QVGePoint3d& center);
  QVDB::ErrorStatus setContrast(double contrast);
  QVDB::ErrorStatus setCustomScale(double scale);
  QVDB::ErrorStatus setGridMajor(unsigned short major);
  QVDB::ErrorStatus setGridSubdivisionRestricted(bool restricted);
  QVDB::ErrorStatus setHeight(double height);
  QVDB::ErrorStatus setIsOn(bool on);
  QVDB::ErrorStatus setLabelBlock(const QVDbObjectId& block);
  QVDB::ErrorStatus setWidth(double width);
  QVDB::ErrorStatus setSheetView(const QVDbObjectId& view);
  QVDB::ErrorStatus setSun(QVDbObjectId& sunId, QVDbObject* sun);
  QVDB::ErrorStatus setSun(QVDbObjectId& sunId, QVDbObject* sun, bool eraseOldSun);
  // The entity's own, without defaults: a call with the style alone is the
  // viewport's.
  QVDB::ErrorStatus setVisualStyle(QVDbObjectId style, VisualStyleType type, bool doSubents) override;
  QVDB::ErrorStatus setVisualStyle(const QVDbObjectId& style);
  QVDbObjectId shadePlotId() const;
  QVGePoint2d snapBasePoint() const;
  QVGeVector2d snapIncrement() const;
  unsigned short snapIsoPair() const;
  QVDbObjectId sunId() const;
  QVDB::String ucsName() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
