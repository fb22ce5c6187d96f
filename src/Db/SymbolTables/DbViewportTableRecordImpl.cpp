#include "SymbolTables/DbViewportTableImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewportTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbViewportTableRecord";
// The R2007 pre-release carries neither snap angle nor snap base.
constexpr int kPreReleaseVersion = 26;
// The UCS fields from AC1500 on, the grid fields from AC1021 on.
constexpr int kUcsAfter = 21;
constexpr int kGridAfter = 25;
// Bit 3 of the view mode: the UCS follows the view.
constexpr std::uint8_t kUcsFollow = 0x08;
// Bits of the UCS icon flags.
constexpr std::uint16_t kIconOn = 1;
constexpr std::uint16_t kIconAtOrigin = 2;
constexpr std::uint16_t kIconFlag4 = 4;
// A new record's view.
constexpr double kDefaultHeight = 9.0;
constexpr double kAspect = 0.5068493151;

bool inUnitRange(double value) { return value >= 0.0 && value <= 1.0; }

}  // namespace

QVDbViewportTableRecordImpl::QVDbViewportTableRecordImpl() {
  m_viewInfo.m_height = kDefaultHeight;
  m_width = kDefaultHeight / kAspect;
  m_viewInfo.m_center = QVGePoint2d(10.42990654205607, 4.5);
  m_ucsSavedWithViewport = true;
}

QVDbViewportTableRecordImpl::~QVDbViewportTableRecordImpl() = default;

QVDbViewportTableRecordImpl* QVDbViewportTableRecordImpl::getImpl(const QVDbViewportTableRecord* record) {
  return static_cast<QVDbViewportTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbViewportTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

void QVDbViewportTableRecordImpl::checkTileModeCorners() {
  const bool inside = inUnitRange(m_lowerLeft.x) && inUnitRange(m_lowerLeft.y) && inUnitRange(m_upperRight.x) &&
                      inUnitRange(m_upperRight.y) && m_lowerLeft.x < m_upperRight.x &&
                      m_lowerLeft.y < m_upperRight.y;
  if (inside)
    return;
  m_lowerLeft = QVGePoint2d(0.0, 0.0);
  m_upperRight = QVGePoint2d(1.0, 1.0);
}

QVDB::ErrorStatus QVDbViewportTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAbstractViewTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  m_lowerLeft = filer->ReadPoint2d();
  m_upperRight = filer->ReadPoint2d();
  m_viewInfo.setViewMode(kUcsFollow, filer->ReadBool());
  m_circleZoomPercent = static_cast<std::uint16_t>(filer->ReadInt16());
  m_fastZoom = filer->ReadBool();
  m_iconOn = filer->ReadBool();
  m_iconAtOrigin = filer->ReadBool();
  m_gridOn = filer->ReadBool();
  m_gridSpacing = filer->ReadPoint2d();
  m_snapOn = filer->ReadBool();
  m_isometricSnap = filer->ReadBool();
  m_snapIsoPair = static_cast<std::uint16_t>(filer->ReadInt16());
  if (version != kPreReleaseVersion) {
    m_snapAngle = filer->ReadDouble();
    m_snapBase = filer->ReadPoint2d();
  }
  m_snapSpacing = filer->ReadPoint2d();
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
  checkTileModeCorners();
  if (version > kGridAfter) {
    m_gridFlags = static_cast<std::uint16_t>(filer->ReadInt16());
    m_viewInfo.m_gridMajor = filer->ReadInt16();
  }
  return QVDB::eOk;
}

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
  if (version != kPreReleaseVersion) {
    filer->WriteDouble(m_snapAngle);
    filer->WritePoint2d(m_snapBase);
  }
  filer->WritePoint2d(m_snapSpacing);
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
