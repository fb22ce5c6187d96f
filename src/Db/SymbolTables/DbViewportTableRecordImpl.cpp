/*
 * Holds the state of a viewport record and moves it between memory, DWG, DXF and an XML dump. The
 * DWG reader and writer must visit the fields in the same order and under the same version limits,
 * since DWG values carry no tags; DXF values are told apart by group code. Both readers end by
 * checking the corners, so a tile outside the unit square never stays. What an old version cannot
 * hold is reported before a save, and a UCS section in the round-trip data is put back after a
 * load, before the view's own conversion runs.
 */
#include "SymbolTables/DbViewportTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/RoundTripSections.h"
#include "SymbolTables/StandardNames.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewportTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbViewportTableRecord";
// The R2007 pre-release carries neither snap angle nor snap base.
constexpr int kPreReleaseVersion = 26;
// The UCS fields from AC1500 on, the grid fields from AC1021 on.
constexpr int kUcsAfter = 21;
// Both limits are 25 but mean different things: above this one grid fields are in the record,
// while up to the next one the lighting is missing.
constexpr int kGridAfter = 25;
constexpr int kLastWithoutLighting = 25;
// Bit 3 of the view mode: the UCS follows the view.
constexpr std::uint8_t kUcsFollow = 0x08;
// Bits of the UCS icon flags.
constexpr std::uint16_t kIconOn = 1;
// The three icon bits are combined into one number in DXF group 74 and the XML dump, while DWG
// stores each as a bool of its own.
constexpr std::uint16_t kIconAtOrigin = 2;
constexpr std::uint16_t kIconFlag4 = 4;
// The bits of the record flags that belong to the record's class.
constexpr std::uint8_t kRecordOwnFlags = 0x0F;
// A new record's view; a new drawing's view is imperial or metric.
constexpr double kDefaultHeight = 9.0;
// Height over width, so the width is the height divided by it: 9 gives about 17.757 and 297 gives
// about 585.973.
constexpr double kAspect = 0.5068493151;
constexpr double kMetricHeight = 297.0;
constexpr double kImperialSpacing = 0.5;
constexpr double kMetricSpacing = 10.0;
constexpr unsigned short kDefaultAmbientIndex = 250;
// DXF writes the UCS axes at this precision.
constexpr int kAxisPrecision = 16;
// The DXF groups of R2000 and R2007 on.
constexpr int kDxfUcsFrom = 22;
constexpr int kDxfLightingFrom = 26;

// False for a value that is not a number too, since both comparisons fail.
bool inUnitRange(double value) { return value >= 0.0 && value <= 1.0; }

}  // namespace

// Sets only what differs from the member defaults. The table's save compares records with one
// built here, so a change to these values also changes what counts as worth storing.
QVDbViewportTableRecordImpl::QVDbViewportTableRecordImpl() {
  m_viewInfo.m_height = kDefaultHeight;
  m_width = kDefaultHeight / kAspect;
  m_viewInfo.m_center = QVGePoint2d(10.42990654205607, 4.5);
  m_ucsSavedWithViewport = true;
}

// Gives a record the view of a new drawing. Fields that are not named here, such as the lower left
// corner and the snap base, keep what the record holds, so the call is meant for a record just
// built.
void QVDbViewportTableRecordImpl::setDefaultVar(QVDbViewportTableRecord* record,
                                                QVDB::MeasurementValue measurement) {
  QVDbViewportTableRecordImpl* impl = getImpl(record);
  QVViInfo& view = impl->m_viewInfo;
  // Any measurement other than 0 counts as metric.
  const bool metric = measurement != 0;
  const double spacing = metric ? kMetricSpacing : kImperialSpacing;
  impl->m_snapSpacing = QVGePoint2d(spacing, spacing);
  impl->m_gridSpacing = QVGePoint2d(spacing, spacing);
  view.m_height = metric ? kMetricHeight : kDefaultHeight;
  // Taken from the height just set, so the two lines must keep their order.
  impl->m_width = view.m_height / kAspect;
  // The centre lies at half the height: 148.5 for 297 and 4.5 for 9.
  view.m_center = metric ? QVGePoint2d(344.1869158878504, 148.5) : QVGePoint2d(10.42990654205607, 4.5);
  impl->m_upperRight = QVGePoint2d(1.0, 1.0);
  impl->m_snapAngle = 0.0;
  impl->m_circleZoomPercent = 100;
  impl->m_snapIsoPair = 0;
  impl->m_gridOn = false;
  impl->m_snapOn = false;
  impl->m_isometricSnap = false;
  impl->m_iconFlag4 = false;
  view.m_lensLength = 50.0;
  impl->m_fastZoom = true;
  impl->m_iconOn = true;
  impl->m_iconAtOrigin = true;
  impl->m_ucsSavedWithViewport = true;
  view.m_xAxis = QVGeVector3d(1.0, 0.0, 0.0);
  view.m_yAxis = QVGeVector3d(0.0, 1.0, 0.0);
  view.m_viewDirection = QVGeVector3d(0.0, 0.0, 1.0);
  view.m_ambientColor.setColorIndex(kDefaultAmbientIndex);
}

QVDbViewportTableRecordImpl::~QVDbViewportTableRecordImpl() = default;

QVDbViewportTableRecordImpl* QVDbViewportTableRecordImpl::getImpl(const QVDbViewportTableRecord* record) {
  return static_cast<QVDbViewportTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbViewportTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// The corners are fractions of the drawing area, with the lower left strictly below and left of
// the upper right. (0, 0) to (0.5, 1) is kept; (0.5, 0) to (0.5, 1) has no width and becomes the
// whole area. One bad coordinate replaces both corners, since a mix of old and new ones might not
// form a rectangle.
void QVDbViewportTableRecordImpl::checkTileModeCorners(QVDbFiler*) {
  const bool inside = inUnitRange(m_lowerLeft.x) && inUnitRange(m_lowerLeft.y) && inUnitRange(m_upperRight.x) &&
                      inUnitRange(m_upperRight.y) && m_lowerLeft.x < m_upperRight.x &&
                      m_lowerLeft.y < m_upperRight.y;
  if (inside)
    return;
  m_lowerLeft = QVGePoint2d(0.0, 0.0);
  m_upperRight = QVGePoint2d(1.0, 1.0);
}

// Reads in exactly the order in which dwgOutFields writes; a field read too many or too few would
// shift all that follow. Fields that a version lacks keep the value they had.
QVDB::ErrorStatus QVDbViewportTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAbstractViewTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  m_lowerLeft = filer->ReadPoint2d();
  m_upperRight = filer->ReadPoint2d();
  // Sets or clears bit 3 alone; the other bits of the view mode are not the business of this bool.
  m_viewInfo.setViewMode(kUcsFollow, filer->ReadBool());
  // The filer gives a signed number, and the cast restores the unsigned one: 40000 is written as
  // -25536 and comes back as 40000.
  m_circleZoomPercent = static_cast<std::uint16_t>(filer->ReadInt16());
  m_fastZoom = filer->ReadBool();
  m_iconOn = filer->ReadBool();
  m_iconAtOrigin = filer->ReadBool();
  m_gridOn = filer->ReadBool();
  m_gridSpacing = filer->ReadPoint2d();
  m_snapOn = filer->ReadBool();
  m_isometricSnap = filer->ReadBool();
  m_snapIsoPair = static_cast<std::uint16_t>(filer->ReadInt16());
  // An exact test, not a lower limit: versions before and after the pre-release both hold these
  // two fields.
  if (version != kPreReleaseVersion) {
    m_snapAngle = filer->ReadDouble();
    m_snapBase = filer->ReadPoint2d();
  }
  m_snapSpacing = filer->ReadPoint2d();
  // From version 22 on the record carries its own UCS. For 21 and below these fields stay as they
  // are, which for a new record is the constructor's UCS.
  if (version > kUcsAfter) {
    m_iconFlag4 = filer->ReadBool();
    m_ucsSavedWithViewport = filer->ReadBool();
    m_viewInfo.m_origin = filer->ReadPoint3d();
    m_viewInfo.m_xAxis = filer->ReadVector3d();
    m_viewInfo.m_yAxis = filer->ReadVector3d();
    m_viewInfo.m_elevation = filer->ReadDouble();
    m_viewInfo.m_orthoViewType = filer->ReadInt16();
    m_viewInfo.m_namedUcsId = filer->ReadHardPointerId();
    m_viewInfo.m_baseUcsId = filer->ReadHardPointerId();
  }
  // Needs both corners, which were read first. It reads nothing itself, so its place between the
  // fields does not shift the stream.
  checkTileModeCorners(filer);
  if (version > kGridAfter) {
    m_gridFlags = static_cast<std::uint16_t>(filer->ReadInt16());
    m_viewInfo.m_gridMajor = filer->ReadInt16();
  }
  // Only a file of an old version lacks the colour. Other filer types leave the field alone, so a
  // value it already holds is not overwritten with the default.
  if (version <= kLastWithoutLighting && filer->filerType() == QVDB::kFileFiler)
    m_viewInfo.m_ambientColor = readAmbientColor();
  return QVDB::eOk;
}

// The counterpart of dwgInFields, field by field. The corners go out as they are held, and the
// ambient colour of an old version is not written because the reader supplies it.
QVDB::ErrorStatus QVDbViewportTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbAbstractViewTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  filer->WritePoint2d(m_lowerLeft);
  filer->WritePoint2d(m_upperRight);
  filer->WriteBool(m_viewInfo.viewMode(kUcsFollow));
  filer->WriteInt16(static_cast<short>(m_circleZoomPercent));
  filer->WriteBool(m_fastZoom);
  filer->WriteBool(m_iconOn);
  filer->WriteBool(m_iconAtOrigin);
  filer->WriteBool(m_gridOn);
  filer->WritePoint2d(m_gridSpacing);
  filer->WriteBool(m_snapOn);
  filer->WriteBool(m_isometricSnap);
  filer->WriteInt16(static_cast<short>(m_snapIsoPair));
  // Must skip the same two fields as the reader does, or the snap spacing would be read from the
  // wrong place.
  if (version != kPreReleaseVersion) {
    filer->WriteDouble(m_snapAngle);
    filer->WritePoint2d(m_snapBase);
  }
  filer->WritePoint2d(m_snapSpacing);
  // The same limit as in dwgInFields; a change to one without the other breaks every later field
  // of the record.
  if (version > kUcsAfter) {
    filer->WriteBool(m_iconFlag4);
    filer->WriteBool(m_ucsSavedWithViewport);
    filer->WritePoint3d(m_viewInfo.m_origin);
    filer->WriteVector3d(m_viewInfo.m_xAxis);
    filer->WriteVector3d(m_viewInfo.m_yAxis);
    filer->WriteDouble(m_viewInfo.m_elevation);
    filer->WriteInt16(static_cast<short>(m_viewInfo.m_orthoViewType));
    filer->WriteHardPointerId(m_viewInfo.m_namedUcsId);
    filer->WriteHardPointerId(m_viewInfo.m_baseUcsId);
  }
  if (version > kGridAfter) {
    filer->WriteInt16(static_cast<short>(m_gridFlags));
    filer->WriteInt16(m_viewInfo.m_gridMajor);
  }
  return QVDB::eOk;
}

void QVDbViewportTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbAbstractViewTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbViewportTableRecord::desc();
  // Falls back to the fixed name when the class has no descriptor, so a dump does not depend on
  // the class being registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_lowerLeft, L"LowerLeft", -1);
  QVDB::WriteXmlDump(filer, m_upperRight, L"UpperRight", -1);
  QVDB::WriteXmlDump(filer, m_snapBase, L"SnapBase", -1);
  QVDB::WriteXmlDump(filer, m_snapSpacing, L"SnapSpacing", -1);
  QVDB::WriteXmlDump(filer, m_gridSpacing, L"GridSpacing", -1);
  filer.WriteDouble(m_snapAngle, L"SnapRotation", -1, false);
  std::int16_t zoom = static_cast<std::int16_t>(m_circleZoomPercent);
  filer.WriteInt16(zoom, L"CircleZoomPercent", -1, false);
  std::int16_t fastZoom = m_fastZoom ? 1 : 0;
  filer.WriteInt16(fastZoom, L"FastZoom", -1, false);
  // Puts the three bools back into one number: icon on and at the origin give 1 + 2 = 3, with the
  // third flag 7.
  std::int16_t icon = static_cast<std::int16_t>((m_iconOn ? kIconOn : 0) | (m_iconAtOrigin ? kIconAtOrigin : 0) |
                                                (m_iconFlag4 ? kIconFlag4 : 0));
  filer.WriteInt16(icon, L"UcsIconFlags", -1, false);
  std::int16_t snapOn = m_snapOn ? 1 : 0;
  filer.WriteInt16(snapOn, L"SnapOn", -1, false);
  std::int16_t gridOn = m_gridOn ? 1 : 0;
  filer.WriteInt16(gridOn, L"GridOn", -1, false);
  std::int16_t snapStyle = m_isometricSnap ? 1 : 0;
  filer.WriteInt16(snapStyle, L"SnapStyle", -1, false);
  std::int16_t isoPair = static_cast<std::int16_t>(m_snapIsoPair);
  filer.WriteInt16(isoPair, L"SnapIsoPair", -1, false);
  std::uint16_t gridFlags = m_gridFlags;
  filer.WriteUInt16(gridFlags, L"GridFlags", -1, false);
}

// --- DXF

QVDB::ErrorStatus QVDbViewportTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  // Calls the symbol table record's reader, past that of the view record in between, because the
  // groups of the view are read in the loop below or passed to the view's own reader.
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this record's subclass marker there is nothing to read: the record keeps its values
  // and the load still counts as good.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  QVViInfo& view = m_viewInfo;
  // Comes before the loop so that a group 63 in the file still replaces the default colour.
  if (!filer->versionFrom(kDxfLightingFrom) && filer->filerType() == QVDB::kFileFiler)
    view.m_ambientColor = readAmbientColor();
  // Groups may come in any order and may be missing; a missing one leaves its field as it was.
  // Group 41 is the exception, since it depends on the height.
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 10:
        filer->ReadPoint2d(m_lowerLeft);
        break;
      case 11:
        filer->ReadPoint2d(m_upperRight);
        break;
      case 12:
        filer->ReadPoint2d(view.m_center);
        break;
      case 13:
        filer->ReadPoint2d(m_snapBase);
        break;
      case 14:
        filer->ReadPoint2d(m_snapSpacing);
        break;
      case 15:
        filer->ReadPoint2d(m_gridSpacing);
        break;
      case 16:
        filer->ReadVector3d(view.m_viewDirection);
        break;
      case 17:
        filer->ReadPoint3d(view.m_target);
        break;
      // With a height of 9 and a ratio of 2 the width becomes 18. dxfOutFields writes the height,
      // group 40, before this group, and that order matters: the ratio is not kept for a height
      // that comes later.
      case 41:
        // An aspect ratio, of the height read so far.
        m_width = filer->ReadDouble() * view.m_height;
        break;
      case 50:
        m_snapAngle = filer->ReadAngle();
        break;
      case 51:
        view.m_twist = filer->ReadAngle();
        break;
      case 60:
        m_gridFlags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 61:
        view.m_gridMajor = filer->ReadInt16();
        break;
      // The colour reads its own groups, starting with this one, so the item is given back first.
      case 63:
        filer->pushBackItem();
        view.m_ambientColor.dxfIn(filer, 1, true);
        break;
      // Only 1 means true here and in the other 16-bit switches below; any other number reads as
      // false.
      case 65:
        m_ucsSavedWithViewport = filer->ReadInt16() == 1;
        break;
      // The values are read and dropped, so they do not reach the view's reader in the default
      // branch.
      case 68:
      case 69:
        filer->ReadInt16();
        break;
      case 70:
        setFlags(static_cast<unsigned short>(filer->ReadInt16()));
        break;
      case 72:
        m_circleZoomPercent = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 73:
        m_fastZoom = filer->ReadInt16() == 1;
        break;
      // A value of 3 turns the icon on and puts it at the origin, with the third flag off. Bits
      // above these three are ignored.
      case 74: {
        const short icon = filer->ReadInt16();
        m_iconOn = (icon & kIconOn) != 0;
        m_iconAtOrigin = (icon & kIconAtOrigin) != 0;
        m_iconFlag4 = (icon & kIconFlag4) != 0;
        break;
      }
      case 75:
        m_snapOn = filer->ReadInt16() == 1;
        break;
      case 76:
        m_gridOn = filer->ReadInt16() == 1;
        break;
      case 77:
        m_isometricSnap = filer->ReadInt16() == 1;
        break;
      case 78:
        m_snapIsoPair = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 141:
        view.m_brightness = filer->ReadDouble();
        break;
      case 142:
        view.m_contrast = filer->ReadDouble();
        break;
      case 282:
        view.m_defaultLightingType = filer->ReadUInt8();
        break;
      case 292:
        view.m_useDefaultLights = filer->ReadBool();
        break;
      // Groups without a case here, such as 40 for the height and 71 for the view mode, go to the
      // view's reader.
      default:
        view.dxfInSharedItem(filer, code);
        break;
    }
  }
  // Waits for the end of the loop because the corners come in separate groups; checked after group
  // 10 alone, a good new corner could be judged against the old other one.
  checkTileModeCorners(filer);
  return QVDB::eOk;
}

// Writes the groups in a fixed order and stops at two version limits, so each later block goes
// only into files that are new enough for it.
QVDB::ErrorStatus QVDbViewportTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVViInfo& view = m_viewInfo;
  filer->WritePoint2d(10, m_lowerLeft);
  filer->WritePoint2d(11, m_upperRight);
  filer->WritePoint2d(12, view.m_center);
  filer->WritePoint2d(13, m_snapBase);
  filer->WritePoint2d(14, m_snapSpacing);
  filer->WritePoint2d(15, m_gridSpacing);
  filer->WriteVector3d(16, view.m_viewDirection);
  filer->WritePoint3d(17, view.m_target);
  // Has to stay ahead of group 41, whose reader multiplies by the height read so far.
  filer->WriteDouble(40, view.m_height);
  // Width over height, as 18 over 9 gives 2. A height of 0 would divide by zero, so 0 is written
  // instead.
  filer->WriteDouble(41, view.m_height != 0.0 ? m_width / view.m_height : 0.0);
  filer->WriteDouble(42, view.m_lensLength);
  filer->WriteDouble(43, view.m_frontClip);
  filer->WriteDouble(44, view.m_backClip);
  filer->WriteAngle(50, m_snapAngle);
  filer->WriteAngle(51, view.m_twist);
  // DXF holds some bits of the view mode inverted. The exclusive or turns just those bits over,
  // and doing it a second time gives the mode back.
  filer->WriteInt16(71, static_cast<short>(view.m_viewMode ^ QVViInfo::kDxfViewModeFlip));
  filer->WriteInt16(72, static_cast<short>(m_circleZoomPercent));
  filer->WriteInt16(73, m_fastZoom ? 1 : 0);
  filer->WriteInt16(74, static_cast<short>((m_iconOn ? kIconOn : 0) | (m_iconAtOrigin ? kIconAtOrigin : 0) |
                                           (m_iconFlag4 ? kIconFlag4 : 0)));
  filer->WriteInt16(75, m_snapOn ? 1 : 0);
  filer->WriteInt16(76, m_gridOn ? 1 : 0);
  filer->WriteInt16(77, m_isometricSnap ? 1 : 0);
  filer->WriteInt16(78, static_cast<short>(m_snapIsoPair));
  if (!filer->versionFrom(kDxfUcsFrom))
    return QVDB::eOk;
  filer->WriteUInt8(281, view.m_renderMode);
  filer->WriteInt16(65, m_ucsSavedWithViewport ? 1 : 0);
  filer->WritePoint3d(110, view.m_origin, kAxisPrecision);
  filer->WriteVector3d(111, view.m_xAxis, kAxisPrecision);
  filer->WriteVector3d(112, view.m_yAxis, kAxisPrecision);
  filer->WriteObjectIdOpt(345, view.m_namedUcsId);
  // A base UCS is written only together with an orthographic type other than 0 and never as a null
  // id.
  if (view.m_orthoViewType != 0 && !view.m_baseUcsId.isNull())
    filer->WriteObjectId(346, view.m_baseUcsId);
  filer->WriteInt16(79, static_cast<short>(view.m_orthoViewType));
  filer->WriteDouble(146, view.m_elevation);
  // Background, visual style, grid, lighting and sun end here for older files; the table's
  // convertOnSave keeps most of them in its round-trip data.
  if (!filer->versionFrom(kDxfLightingFrom))
    return QVDB::eOk;
  filer->WriteObjectIdOpt(332, view.m_backgroundId);
  filer->WriteObjectIdOpt(348, view.m_visualStyleId);
  filer->WriteInt16(60, static_cast<short>(m_gridFlags));
  filer->WriteInt16(61, view.m_gridMajor);
  filer->WriteBool(292, view.m_useDefaultLights);
  filer->WriteUInt8(282, view.m_defaultLightingType);
  filer->WriteDouble(141, view.m_brightness);
  filer->WriteDouble(142, view.m_contrast);
  view.m_ambientColor.dxfOut(filer, 1);
  filer->WriteObjectIdOpt(361, view.m_sunId);
  return QVDB::eOk;
}

// --- after loading

namespace {

// The items after the "UCS" marker of a record's round-trip data.
enum class UcsItem { kIconFlag4, kUcsFlag, kOrigin, kXAxis, kYAxis, kElevation, kNamedUcs, kBaseUcs, kOrtho, kView,
                     kRenderMode };

// One expected item: its group code, the field it fills, and whether the section may go without
// it.
struct UcsStep {
  int code;
  UcsItem item;
  bool optional;
};

// The order is part of the format. Three items share code 10, so only their place tells origin, X
// axis and Y axis apart; the code 102 item is a nested marker that has to open "VIEW".
constexpr UcsStep kUcsSteps[] = {
    {74, UcsItem::kIconFlag4, false}, {71, UcsItem::kUcsFlag, false},    {10, UcsItem::kOrigin, false},
    {10, UcsItem::kXAxis, false},     {10, UcsItem::kYAxis, false},      {146, UcsItem::kElevation, false},
    {340, UcsItem::kNamedUcs, true},  {341, UcsItem::kBaseUcs, true},    {79, UcsItem::kOrtho, false},
    {102, UcsItem::kView, false},     {281, UcsItem::kRenderMode, false},
};

constexpr wchar_t kUcsMarker[] = L"UCS";
constexpr wchar_t kViewMarker[] = L"VIEW";

// Items hold points only, so an axis is read as a point and its coordinates are taken over as a
// vector.
QVGeVector3d vectorOf(const resbuf* rb) {
  const QVGePoint3d p = ResBufHelper::get3DPoint(rb);
  return QVGeVector3d(p.x, p.y, p.z);
}

}  // namespace

// Walks the items and the step table side by side and answers whether the section was complete.
// Fields are set on the way, so a false result leaves those read before the break changed. `last`
// is the last item that matched and stays untouched when none did.
bool QVDbViewportTableRecordImpl::iterateByRb(const resbuf* marker, const resbuf*& last) {
  QVDbDatabase* db = database();
  QVViInfo& view = m_viewInfo;
  // A null marker gives no items, so the first required step fails and the answer is false.
  const resbuf* rb = marker != nullptr ? marker->next : nullptr;
  for (const UcsStep& step : kUcsSteps) {
    if (rb == nullptr || rb->restype != step.code) {
      // A missing optional step moves on in the table but not in the items. If 79 follows 146,
      // steps 340 and 341 are skipped and the same item then matches step 79.
      if (step.optional)
        continue;
      return false;
    }
    switch (step.item) {
      case UcsItem::kIconFlag4:
        m_iconFlag4 = QVDB::RoundTrip::integerValue(rb) != 0;
        break;
      case UcsItem::kUcsFlag:
        m_ucsSavedWithViewport = QVDB::RoundTrip::integerValue(rb) != 0;
        break;
      case UcsItem::kOrigin:
        view.m_origin = ResBufHelper::get3DPoint(rb);
        break;
      case UcsItem::kXAxis:
        view.m_xAxis = vectorOf(rb);
        break;
      case UcsItem::kYAxis:
        view.m_yAxis = vectorOf(rb);
        break;
      case UcsItem::kElevation:
        view.m_elevation = ResBufHelper::getDouble(rb);
        break;
      case UcsItem::kNamedUcs:
        view.m_namedUcsId = ResBufHelper::getObjectId(rb, db);
        break;
      case UcsItem::kBaseUcs:
        view.m_baseUcsId = ResBufHelper::getObjectId(rb, db);
        break;
      case UcsItem::kOrtho:
        view.m_orthoViewType = static_cast<std::int32_t>(QVDB::RoundTrip::integerValue(rb));
        break;
      case UcsItem::kView:
        // Code 102 alone is not enough: a marker of another section means that this one has ended
        // too early.
        if (!QVDB::RoundTrip::opensSection(rb, kViewMarker))
          return false;
        break;
      case UcsItem::kRenderMode:
        view.m_renderMode = QVViInfo::renderModeOf(QVDB::RoundTrip::integerValue(rb));
        break;
    }
    // Set only after the item was accepted, so a wrong marker is not counted as part of the
    // section.
    last = rb;
    rb = rb->next;
  }
  return true;
}

// A record without lighting reads with a new drawing's ambient colour.
QVCmColor QVDbViewportTableRecordImpl::readAmbientColor() {
  // Both readers and the save check take the colour from here, so what a load fills in and what a
  // save treats as no loss stay the same.
  QVCmColor color;
  color.setColorIndex(kDefaultAmbientIndex);
  return color;
}

// Reports the object when the target version would lose something that nothing else keeps; the
// record itself is not changed here. For DWG the low four flag bits count: flags of 0x41 hold 0x01
// and are reported, 0x40 is not.
void QVDbViewportTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                                QVDB::AcDbDwgVersion version) {
  // The table's round-trip data keep the rest of what a record up to AC1018
  // lacks; a DXF file of such a version holds no sun.
  // No DWG record holds the record's own flags (the low bits of the
  // record flags): its read gives none.
  if (!m_viewInfo.renderModeKeptBy(version) || !m_viewInfo.ambientColorKeptBy(version, readAmbientColor()) ||
      (type != QVDB::kDwg && version <= kLastWithoutLighting && !m_viewInfo.m_sunId.isNull()) ||
      (type == QVDB::kDwg && (flags() & kRecordOwnFlags) != 0))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // A record up to AC1014 holds no UCS: the read gives it a new record's.
  if (static_cast<int>(version) <= kUcsAfter) {
    // A load from such a version leaves the UCS and the third icon flag at the constructor's
    // values, so only a record that differs from a new one loses anything.
    const QVDbViewportTableRecord fresh;
    if (!sameUcs(*getImpl(&fresh)) || m_iconFlag4 != getImpl(&fresh)->m_iconFlag4)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  QVDbAbstractViewTableRecordImpl::convertOnSave(object, type, version);
}

// Puts back the UCS part that an older record could not hold, then lets the view convert what it
// has.
void QVDbViewportTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                QVDB::AcDbDwgVersion version) {
  QVDbAbstractViewTableRecordImpl::convertOnLoad(object, type, version);
  if (QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object)) {
    ResBufChain chain = rbChainOf(*xrecord);
    resbuf* before = nullptr;
    resbuf* marker = chain.get();
    // Looks for the marker and keeps the item before it, which is needed to unlink the section.
    // Without a marker the xrecord is not rewritten.
    while (marker != nullptr && !QVDB::RoundTrip::opensSection(marker, kUcsMarker)) {
      before = marker;
      marker = marker->next;
    }
    if (marker != nullptr) {
      const resbuf* last = nullptr;
      // A section cut short takes everything after its marker with it.
      const bool whole = iterateByRb(marker, last);
      // A whole section ends after its last matched item, and what follows is kept. `last` cannot
      // be null then, since the step table has required items. A null end drops everything from
      // the marker on.
      QVDB::RoundTrip::dropItems(chain, before, whole ? last->next : nullptr);
      QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
    }
    // Done whether or not a UCS section was found, but only for an object that has round-trip
    // data, and after the last use of the xrecord.
    object->releaseExtensionDictionary();
  }
  // Comes last so that it works on the values the section has just set, the render mode among
  // them.
  m_viewInfo.convertOnLoad(object, type, version);
}
