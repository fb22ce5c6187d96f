// QVDbViewportImpl: what a paper-space viewport keeps: the view parameters
// it shares with the view records, its rectangle on the sheet, snap and
// grid, frozen layers, clip entity, status flags, and the two values a DXF
// file gives it that order it in its layout. It files them in DWG, DXF and
// the XML form, and after a load takes in what older files keep in the
// R12 "MVIEW" extended data and in the round-trip xrecord, where it also
// puts what an older file's record cannot hold.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>

#include "Dictionaries/ViInfo.h"
#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbViewport;
struct resbuf;

class QVDbViewportImpl : public QVDbEntityImpl, public QVViInfo {
 public:
  // Bits of the status flags.
  static constexpr std::int32_t kPerspective = 0x1;
  static constexpr std::int32_t kFrontClip = 0x2;
  static constexpr std::int32_t kBackClip = 0x4;
  static constexpr std::int32_t kUcsFollow = 0x8;
  // Set: the front clip is not at the eye.
  static constexpr std::int32_t kFrontClipNotAtEye = 0x10;
  static constexpr std::int32_t kUcsIconVisible = 0x20;
  static constexpr std::int32_t kUcsIconAtOrigin = 0x40;
  static constexpr std::int32_t kFastZoom = 0x80;
  static constexpr std::int32_t kSnap = 0x100;
  static constexpr std::int32_t kGrid = 0x200;
  static constexpr std::int32_t kIsometricSnap = 0x400;
  static constexpr std::int32_t kHiddenInPlot = 0x800;
  static constexpr std::int32_t kZoomLocked = 0x4000;
  static constexpr std::int32_t kAlways = 0x8000;
  static constexpr std::int32_t kNonRectClip = 0x10000;
  static constexpr std::int32_t kOff = 0x20000;
  // The four grid-display bits, from bit 18 on.
  static constexpr int kGridDisplayShift = 18;
  static constexpr std::int32_t kGridDisplayMask = 0x3C0000;
  // The flags of a new viewport: UCS icon visible and at its origin, and
  // the bits 0x8000 and 0x80000.
  static constexpr std::int32_t kNewStatusFlags = 0x88060;

  QVDbViewportImpl();
  ~QVDbViewportImpl() override;

  static QVDbViewportImpl* getImpl(const QVDbViewport* viewport);

  // The viewport's number in its layout's list (QVDbLayoutImpl::vpNumber);
  // without `skipErased`, a viewport that is off and not the first is -1.
  static std::int16_t number(const QVDbViewport* viewport, bool skipErased);
  static std::int16_t statusField(const QVDbViewport* viewport);
  // The layout of the block that owns the viewport; null when there is
  // none.
  QVDbObjectId layoutId() const;
  QVDbObjectId visualStyle() const { return m_visualStyleId; }
  // Appends the layers not listed yet, in the given order.
  void freezeLayersInViewport(const QVDbObjectIdArray& layers);

  // --- filing
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbViewport" marker keeps the defaults.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The "MVIEW" group of the "ACAD" extended data and the sections of the
  // round-trip xrecord go into the fields; then the sun and the visual
  // style are brought up to date.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // For a file whose record lacks them, the shade plot mode and the render
  // settings go into round-trip sections the load takes them back from.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The rectangle, whatever is seen through it; eNullExtents for a
  // coordinate that is not a number.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;

  // Walks the "MVIEW" group from `current` (its first item; `before` the
  // item ahead of it, null when it is the first) and applies it; on success
  // the group is unlinked, `after` is the item behind it and the chain from
  // `head` is stored as the extended data. False at the first item missing
  // or of another group.
  bool iterateMVIEW(resbuf*& current, resbuf*& before, resbuf*& after, resbuf*& head);
  // Walks the "UCS" section from its marker `current` and applies it; on
  // success the section is unlinked from the chain `head` (`before` being
  // the item ahead of the marker, null when it is the first).
  bool iterateUCS(resbuf*& current, resbuf*& head, resbuf*& before);
  // The "MVIEW" group that iterateMVIEW takes, of the viewport as it is: a
  // new chain for the caller.
  resbuf* mviewGroup() const;

  // --- the status flags, one bit each
  bool statusFlag(std::int32_t bit) const { return (m_statusFlags & bit) != 0; }
  void setStatusFlag(std::int32_t bit, bool on) { m_statusFlags = on ? (m_statusFlags | bit) : (m_statusFlags & ~bit); }
  bool getPerspective() const { return statusFlag(kPerspective); }
  void setPerspective(bool on) { setStatusFlag(kPerspective, on); }
  bool getFrontClip() const { return statusFlag(kFrontClip); }
  void setFrontClip(bool on) { setStatusFlag(kFrontClip, on); }
  bool getBackClip() const { return statusFlag(kBackClip); }
  void setBackClip(bool on) { setStatusFlag(kBackClip, on); }
  bool getUcsFollow() const { return statusFlag(kUcsFollow); }
  void setUcsFollow(bool on) { setStatusFlag(kUcsFollow, on); }
  bool getFrontClipAtEye() const { return !statusFlag(kFrontClipNotAtEye); }
  void setFrontClipAtEye(bool on) { setStatusFlag(kFrontClipNotAtEye, !on); }
  bool getUcsIcon() const { return statusFlag(kUcsIconVisible); }
  void setUcsIcon(bool on) { setStatusFlag(kUcsIconVisible, on); }
  bool isUcsAtOrigin() const { return statusFlag(kUcsIconAtOrigin); }
  void setUcsAtOrigin(bool on) { setStatusFlag(kUcsIconAtOrigin, on); }
  bool isFastZoom() const { return statusFlag(kFastZoom); }
  void setFastZoom(bool on) { setStatusFlag(kFastZoom, on); }
  bool isSnapOn() const { return statusFlag(kSnap); }
  void setSnapOn(bool on) { setStatusFlag(kSnap, on); }
  bool isGridOn() const { return statusFlag(kGrid); }
  void setGridOn(bool on) { setStatusFlag(kGrid, on); }
  bool isSnapStyleIso() const { return statusFlag(kIsometricSnap); }
  void setSnapStyleIso(bool on) { setStatusFlag(kIsometricSnap, on); }
  bool isHiddenInPlot() const { return statusFlag(kHiddenInPlot); }
  void setHiddenInPlot(bool on) { setStatusFlag(kHiddenInPlot, on); }
  void setNonRectClip(bool on) { setStatusFlag(kNonRectClip, on); }
  void setZoomLocking(bool on) { setStatusFlag(kZoomLocked, on); }
  void setAlways(bool on) { setStatusFlag(kAlways, on); }
  bool isOff() const { return statusFlag(kOff); }
  void setOff(bool off) { setStatusFlag(kOff, off); }

  // Besides the view part (QVViInfo): m_height there is the view height.
  QVDbObjectId m_shadePlotId;
  // The viewport entity header of R13 to R2000 files.
  QVDbObjectId m_paperSpaceHeaderId;
  QVGePoint3d m_centerPoint{0.0, 0.0, 0.0};
  double m_width = 0.0;
  double m_paperHeight = 0.0;
  QVGePoint2d m_snapBase{0.0, 0.0};
  QVGeVector2d m_snapIncrement{0.5, 0.5};
  QVGeVector2d m_gridIncrement{0.0, 0.0};
  double m_snapAngle = 0.0;
  std::int16_t m_circleSides = 100;
  QVDbObjectIdArray m_frozenLayers;
  QVDbObjectId m_clipEntityId;
  std::int32_t m_statusFlags = kNewStatusFlags;
  QVDB::String m_plotStyleSheet;
  bool m_ucsPerViewport = true;
  // DXF group 74.
  bool m_ucsIconAtOrigin = false;
  // Set through the public setter only; not filed.
  std::int16_t m_snapIsoPair = 0;
  // DXF groups 68 and 69 as a file gives them; -1 otherwise. A layout
  // orders an old file's viewports by them.
  std::int16_t m_statusField = -1;
  std::int16_t m_viewportId = -1;
  std::int16_t m_shadePlotMode = 0;

 private:
  // The round-trip sections, in the order they are taken.
  void convertRoundTrip(QVDbObject* object);
  // Writes the paper-space header id as the file wants it.
  QVDbObjectId paperSpaceHeaderFor(const QVDbFiler* filer) const;
};

// Takes the "NEWVIEWCONTROL" section out of the round-trip chain `head`
// (updated when the section comes first) and applies its control values
// to the viewport: off, zoom locked, and bit 0x8000 kept only with bit 4.
void RemoveSection_NEWVIEWCONTROL(resbuf*& head, QVDbViewport* viewport);
