/*
 * Moves a viewport's fields between memory and DWG, DXF or XML, and works out its number, layout
 * and extents. The DWG pair depends on position: dwgInFields must read in the order and under the
 * version tests that dwgOutFields writes with, since one field out of step shifts everything
 * behind it. DXF items carry group codes, so dxfInFields takes them in whatever order they come,
 * while dxfOutFields stops early for older versions. The base class files its part first, and a
 * failure there ends the DWG and DXF calls. Fields that an old record lacks are left alone here;
 * convertOnLoad fills them later from extended data or the round-trip xrecord.
 */
#include "Entities/DbViewportImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/ReferenceType.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/LayoutBlocks.h"

#include <algorithm>
#include <cmath>

namespace {

// dxfInFields looks for this marker; dxfOutFields falls back on it when the class descriptor is
// null.
constexpr wchar_t kSubclass[] = L"AcDbViewport";
constexpr wchar_t kXmlName[] = L"QvDbViewport";

// DWG: R13 and R14 records hold the rectangle alone; the R2000 ones still
// name the viewport entity header.
constexpr int kViewFrom = 22;
// Together with kViewFrom this places the header id: below 22 it comes straight after the
// rectangle, in 22 and 23 it sits between the clip entity and the named UCS, and from 24 on the
// record has none.
constexpr int kLastHeaderVersion = 23;
// Frozen layers are hard pointers up to R2000, soft ones after.
constexpr int kLastHardLayers = 23;
// The shade plot mode from the R2004 pre-release on.
constexpr int kShadePlotFrom = 24;
// The R2007 pre-release carries neither snap angle nor snap base; from it
// on the records carry grid major and the render settings.
constexpr int kPreRelease = 26;
// Same number as kPreRelease but a different test: kPreRelease is compared for equality, this one
// as a lower bound. Version 26 therefore has grid major but no snap angle, and 27 has both.
constexpr int kRenderFrom = 26;
// Versions that keep the sun out of the record but announce it.
constexpr int kAnnounceSunFrom = 20;
// Ends one below kRenderFrom, so the sun is announced only for records written without the
// lighting block.
constexpr int kAnnounceSunUpTo = 25;
// A frozen layer takes at least this many bits of the record.
constexpr unsigned kMinReferenceBits = 8;

// DXF: versions up to R14 end after the number, R2000 after the UCS,
// R2004 after the shade plot mode; frozen layers move to group 331 with
// the R2004 pre-release.
constexpr int kDxfLastShort = 21;
constexpr int kDxfShadePlotFrom = 24;
// The last version, not the first one with the settings: it is compared with <=, so 24 and 25 get
// the shade plot mode and then stop.
constexpr int kDxfLastWithoutRender = 25;
constexpr int kDxfSoftLayersFrom = 24;
constexpr int kAxisPrecision = 16;
// What group 68 of a viewport that is off holds.
constexpr short kOffStatus = 0;

// The group 69 and XML "Unknown" value: the number as the layout gives it.
std::int16_t numberOf(const QVDbViewportImpl& impl) {
  // An implementation without a public viewport has no place in a layout list and gets -1. Passing
  // false for skipErased also makes a switched-off viewport show as -1, unless it is the first.
  const auto* viewport = dynamic_cast<const QVDbViewport*>(impl.publicObject());
  return viewport != nullptr ? QVDbViewportImpl::number(viewport, false) : -1;
}

// The null owner is ruled out first, as it would otherwise equal a null paper space id. Only the
// one block that getPaperSpaceId names counts; a viewport in another layout's block gives false.
bool isPaperSpaceBlock(const QVDbDatabase* db, const QVDbObjectId& owner) {
  return db != nullptr && !owner.isNull() && owner == db->getPaperSpaceId();
}

}  // namespace

QVDbViewportImpl::QVDbViewportImpl() {
  // Unlike the view records, a new viewport shows no height yet.
  m_height = -1.0;
}

QVDbViewportImpl::~QVDbViewportImpl() = default;

// The cast is unchecked, so the viewport's implementation object must really be of this class.
QVDbViewportImpl* QVDbViewportImpl::getImpl(const QVDbViewport* viewport) {
  return static_cast<QVDbViewportImpl*>(QVDbObjectImpl::getImpl(viewport));
}

// The list position comes from the layout, and the off state is applied on top. With skipErased
// false, a viewport that is off and third in the list gives -1 instead of 3; with skipErased true
// it stays 3. Position 1 is kept even when the viewport is off.
std::int16_t QVDbViewportImpl::number(const QVDbViewport* viewport, bool skipErased) {
  const std::int16_t n = QVDbLayoutImpl::vpNumber(viewport, skipErased);
  if (!skipErased && n != 1 && n != -1 && getImpl(viewport)->isOff())
    return -1;
  return n;
}

// The argument is not looked at, which is why the writers below can pass null. The m_statusField
// read from a DXF file is a separate value and is not what gets written.
std::int16_t QVDbViewportImpl::statusField(const QVDbViewport*) { return 1; }

// Looked up from the owner block at each call, so the answer follows the viewport when its owner
// changes.
QVDbObjectId QVDbViewportImpl::layoutId() const { return QVDbLayoutBlocks::current().layoutId(ownerId()); }

void QVDbViewportImpl::freezeLayersInViewport(const QVDbObjectIdArray& layers) {
  // Room for the case without duplicates, so that the loop does not have to grow the array step by
  // step.
  const unsigned wanted = m_frozenLayers.size() + layers.size();
  if (m_frozenLayers.capacity() < wanted)
    m_frozenLayers.reserve(wanted);
  // The test runs against the list as it grows, so repeats within the argument are dropped too:
  // with A frozen already and A, B, B passed in, the result is A, B.
  for (const QVDbObjectId& layer : layers)
    if (!m_frozenLayers.contains(layer))
      m_frozenLayers.push_back(layer);
}

// Uses the sheet rectangle only; m_height is the height of the view and plays no part. A centre of
// (5, 4) with width 10 and paper height 6 gives (0, 1) to (10, 7), flat at the centre's z.
QVDB::ErrorStatus QVDbViewportImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  const double halfWidth = m_width / 2.0;
  const double halfHeight = m_paperHeight / 2.0;
  const double x1 = m_centerPoint.x - halfWidth;
  const double x2 = m_centerPoint.x + halfWidth;
  const double y1 = m_centerPoint.y - halfHeight;
  const double y2 = m_centerPoint.y + halfHeight;
  // Sorting the edges keeps low below high for a negative size: width -10 around x = 5 gives x1 =
  // 10 and x2 = 0, which swap here.
  const QVGePoint3d low(std::min(x1, x2), std::min(y1, y2), m_centerPoint.z);
  const QVGePoint3d high(std::max(x1, x2), std::max(y1, y2), m_centerPoint.z);
  // The result is set before the check for NaN, so a caller that gets eNullExtents finds its
  // argument overwritten and must go by the status.
  extents.set(low, high);
  for (double value : {x1, x2, y1, y2, m_centerPoint.z})
    if (std::isnan(value))
      return QVDB::eNullExtents;
  return QVDB::eOk;
}

// ============================================================ DWG

QVDbObjectId QVDbViewportImpl::paperSpaceHeaderFor(const QVDbFiler* filer) const {
  // The writer puts the returned id out even when it is null, because the field has a fixed place
  // in the record. The stored header id is given only to a viewport owned by the paper space block
  // of the filer's own database.
  return isPaperSpaceBlock(filer->database(), ownerId()) ? m_paperSpaceHeaderId : QVDbObjectId();
}

QVDB::ErrorStatus QVDbViewportImpl::dwgInFields(QVDbDwgFiler* filer) {
  // A record whose common part failed is not read on: the rest would be
  // read from the wrong place.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  m_centerPoint = filer->ReadPoint3d();
  m_width = filer->ReadDouble();
  m_paperHeight = filer->ReadDouble();
  // Layers are appended further down, so a second read into the same object would otherwise add to
  // the old list. Clearing before the early return also leaves an R14 record with an empty list,
  // ready for the layers of its "MVIEW" group.
  m_frozenLayers.clear();
  // Such a record ends with the header id. View, snap, grid and frozen layers keep their present
  // values until convertOnLoad applies the "MVIEW" group.
  if (version < kViewFrom) {
    m_paperSpaceHeaderId = filer->ReadHardPointerId();
    return QVDB::eOk;
  }
  m_target = filer->ReadPoint3d();
  m_viewDirection = filer->ReadVector3d();
  m_twist = filer->ReadDouble();
  m_height = filer->ReadDouble();
  m_lensLength = filer->ReadDouble();
  m_frontClip = filer->ReadDouble();
  m_backClip = filer->ReadDouble();
  if (version != kPreRelease)
    m_snapAngle = filer->ReadDouble();
  m_center = filer->ReadPoint2d();
  if (version != kPreRelease)
    m_snapBase = filer->ReadPoint2d();
  m_snapIncrement = filer->ReadVector2d();
  m_gridIncrement = filer->ReadVector2d();
  m_circleSides = filer->ReadInt16();
  if (version >= kRenderFrom)
    m_gridMajor = filer->ReadInt16();
  const int count = filer->ReadInt32();
  // Checked before the loop, so a damaged count cannot drive a huge number of reads: 1000 layers
  // must be covered by at least 8000 bits. On failure the fields read so far stay set, and the
  // error status tells the caller that the rest was not read.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinReferenceBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "viewport",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    return QVDB::eDwgObjectImproperlyRead;
  }
  // Must agree with the choice between the two array writers in dwgOutFields: hard pointers for
  // 23, soft ones for 24.
  const bool hardLayers = version <= kLastHardLayers;
  for (int i = 0; i < count; ++i) {
    const QVDbObjectId layer = hardLayers ? filer->ReadHardPointerId() : filer->ReadSoftPointerId();
    // Null references are dropped only when a file is read. Other filers get back the list exactly
    // as it was written, nulls included.
    if (!layer.isNull() || filer->filerType() != QVDB::kFileFiler)
      m_frozenLayers.push_back(layer);
  }
  m_clipEntityId = filer->ReadHardPointerId();
  if (version <= kLastHeaderVersion)
    m_paperSpaceHeaderId = filer->ReadHardPointerId();
  m_namedUcsId = filer->ReadHardPointerId();
  m_baseUcsId = filer->ReadHardPointerId();
  // Stored whole, with no masking, so bits that have no constant in the class survive a read and a
  // write.
  m_statusFlags = filer->ReadInt32();
  m_plotStyleSheet = filer->ReadString();
  m_renderMode = renderModeOf(filer->ReadUInt8());
  m_ucsIconAtOrigin = filer->ReadBool();
  m_ucsPerViewport = filer->ReadBool();
  m_origin = filer->ReadPoint3d();
  m_xAxis = filer->ReadVector3d();
  m_yAxis = filer->ReadVector3d();
  m_elevation = filer->ReadDouble();
  m_orthoViewType = filer->ReadInt16();
  if (version >= kShadePlotFrom)
    m_shadePlotMode = filer->ReadInt16();
  // Versions 22 to 25 end here. Their background, visual style, shade plot id and lighting come
  // from sections of the round-trip xrecord, which convertOnSave writes for these same versions.
  if (version < kRenderFrom)
    return QVDB::eOk;
  m_backgroundId = filer->ReadSoftPointerId();
  m_visualStyleId = filer->ReadHardPointerId();
  m_shadePlotId = filer->ReadSoftPointerId();
  dwgInLighting(filer);
  return QVDB::eOk;
}

// Any change to the fields or version tests here needs the same change in dwgInFields. The record
// holds no length or tag for a single field by which a reader could find its place again.
QVDB::ErrorStatus QVDbViewportImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  filer->WritePoint3d(m_centerPoint);
  filer->WriteDouble(m_width);
  filer->WriteDouble(m_paperHeight);
  if (version < kViewFrom) {
    // The last field of the short record. What else the viewport holds has to be put elsewhere by
    // convertOnSave.
    filer->WriteHardPointerId(paperSpaceHeaderFor(filer));
  } else {
    filer->WritePoint3d(m_target);
    filer->WriteVector3d(m_viewDirection);
    filer->WriteDouble(m_twist);
    filer->WriteDouble(m_height);
    filer->WriteDouble(m_lensLength);
    filer->WriteDouble(m_frontClip);
    filer->WriteDouble(m_backClip);
    if (version != kPreRelease)
      filer->WriteDouble(m_snapAngle);
    filer->WritePoint2d(m_center);
    if (version != kPreRelease)
      filer->WritePoint2d(m_snapBase);
    filer->WriteVector2d(m_snapIncrement);
    filer->WriteVector2d(m_gridIncrement);
    filer->WriteInt16(m_circleSides);
    if (version >= kRenderFrom)
      filer->WriteInt16(m_gridMajor);
    // The whole list goes out, erased layers included, whereas the DXF and XML writers leave those
    // out.
    if (version <= kLastHardLayers)
      filer->WriteHardPointerIdArray(m_frozenLayers);
    else
      filer->WriteSoftPointerIdArray(m_frozenLayers);
    filer->WriteHardPointerId(m_clipEntityId);
    if (version <= kLastHeaderVersion)
      filer->WriteHardPointerId(paperSpaceHeaderFor(filer));
    filer->WriteHardPointerId(m_namedUcsId);
    filer->WriteHardPointerId(m_baseUcsId);
    filer->WriteInt32(m_statusFlags);
    filer->WriteString(m_plotStyleSheet);
    filer->WriteUInt8(m_renderMode);
    filer->WriteBool(m_ucsIconAtOrigin);
    filer->WriteBool(m_ucsPerViewport);
    filer->WritePoint3d(m_origin);
    filer->WriteVector3d(m_xAxis);
    filer->WriteVector3d(m_yAxis);
    filer->WriteDouble(m_elevation);
    filer->WriteInt16(static_cast<short>(m_orthoViewType));
    if (version >= kShadePlotFrom)
      filer->WriteInt16(m_shadePlotMode);
    if (version >= kRenderFrom) {
      filer->WriteSoftPointerId(m_backgroundId);
      filer->WriteHardPointerId(m_visualStyleId);
      filer->WriteSoftPointerId(m_shadePlotId);
      dwgOutLighting(filer);
    }
  }
  // The sun still travels with a record that does not hold it.
  if (version >= kAnnounceSunFrom && version <= kAnnounceSunUpTo)
    filer->addReference(m_sunId, QVDB::kHardOwnershipRef);
  if (filer->filerType() == QVDB::kPageFiler)
    QV_NOT_IMPLEMENTED("dwgOutFields");
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbViewportImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data under another marker is no error: the call reports success and leaves the viewport's own
  // fields, the frozen layers among them, as they were.
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  m_frozenLayers.clear();
  // Groups 68 and 69 may be missing from a file, and -1 tells that apart from a real value. For
  // the status this matters below, where 0 switches the viewport off.
  m_statusField = -1;
  m_viewportId = -1;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1: m_plotStyleSheet = filer->ReadString(); break;
      case 10: filer->ReadPoint3d(m_centerPoint); break;
      case 12: filer->ReadPoint2d(m_center); break;
      case 13: filer->ReadPoint2d(m_snapBase); break;
      case 14: filer->ReadVector2d(m_snapIncrement); break;
      case 15: filer->ReadVector2d(m_gridIncrement); break;
      case 16: filer->ReadVector3d(m_viewDirection); break;
      case 17: filer->ReadPoint3d(m_target); break;
      case 40: m_width = filer->ReadDouble(); break;
      case 41: m_paperHeight = filer->ReadDouble(); break;
      case 42: m_lensLength = filer->ReadDouble(); break;
      case 43: m_frontClip = filer->ReadDouble(); break;
      case 44: m_backClip = filer->ReadDouble(); break;
      case 45: m_height = filer->ReadDouble(); break;
      case 50: m_snapAngle = filer->ReadAngle(); break;
      case 51: m_twist = filer->ReadAngle(); break;
      case 61: m_gridMajor = filer->ReadInt16(); break;
      // The group code has been consumed already, so the item is pushed back for the colour to
      // read itself. The offset 1 moves the usual colour group 62 to 63, and dxfOutFields passes
      // the same offset.
      case 63:
        filer->pushBackItem();
        m_ambientColor.dxfIn(filer, 1, true);
        break;
      case 68: m_statusField = filer->ReadInt16(); break;
      case 69: m_viewportId = filer->ReadInt16(); break;
      case 71: m_ucsPerViewport = filer->ReadInt16() != 0; break;
      case 72: m_circleSides = filer->ReadInt16(); break;
      case 74: m_ucsIconAtOrigin = filer->ReadInt16() != 0; break;
      case 79: m_orthoViewType = filer->ReadInt16(); break;
      case 90: m_statusFlags = filer->ReadInt32(); break;
      case 110: filer->ReadPoint3d(m_origin); break;
      case 111: filer->ReadVector3d(m_xAxis); break;
      case 112: filer->ReadVector3d(m_yAxis); break;
      case 141: m_brightness = filer->ReadDouble(); break;
      case 142: m_contrast = filer->ReadDouble(); break;
      case 146: m_elevation = filer->ReadDouble(); break;
      case 170: m_shadePlotMode = filer->ReadInt16(); break;
      case 281: m_renderMode = renderModeOf(filer->ReadUInt8()); break;
      case 282: m_defaultLightingType = filer->ReadUInt8(); break;
      case 292: m_useDefaultLights = filer->ReadBool(); break;
      // Both layer codes are accepted whatever the file's version, so the reader needs no version
      // test. Null ids are skipped for every kind of filer, unlike in dwgInFields.
      case 331:
      case 341:
        if (const QVDbObjectId layer = filer->ReadObjectId(); !layer.isNull())
          m_frozenLayers.push_back(layer);
        break;
      case 332: m_backgroundId = filer->ReadObjectId(); break;
      case 333: m_shadePlotId = filer->ReadObjectId(); break;
      case 340: m_clipEntityId = filer->ReadObjectId(); break;
      case 345: m_namedUcsId = filer->ReadObjectId(); break;
      case 346: m_baseUcsId = filer->ReadObjectId(); break;
      case 348: m_visualStyleId = filer->ReadObjectId(); break;
      case 361: m_sunId = filer->ReadObjectId(); break;
      // Groups not listed above are handed to the shared reader rather than dropped here.
      default: dxfReadData(filer, code, nullptr); break;
    }
  }
  // A file's viewport of status 0 on the sheet is switched off.
  QVDbDatabase* db = filer->database();
  // Has to wait until the loop is done: group 90 replaces all the status flags and dxfOutFields
  // writes it after group 68, so a bit set on reading 68 would be lost. A missing group 68 leaves
  // -1 and changes nothing.
  if (filer->filerType() == QVDB::kFileFiler && db != nullptr && m_statusField == kOffStatus &&
      isPaperSpaceBlock(db, ownerId()))
    setOff(true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewportImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVRxClass* cls = QVDbViewport::desc();
  // The name written must equal kSubclass, or dxfInFields will not recognise the section on the
  // way back.
  filer->WriteSubclassMarker(cls != nullptr ? cls->name() : QVDB::String(kSubclass));
  const int version = filer->DwgVersion();
  filer->WritePoint3d(10, m_centerPoint);
  filer->WriteDouble(40, m_width);
  filer->WriteDouble(41, m_paperHeight);
  if (version > kDxfLastShort)
    filer->WriteInt16Opt(68, statusField(nullptr), 0);
  else
    filer->WriteInt16(68, statusField(nullptr));
  // The number is worked out from the layout at the time of writing; m_viewportId, the one read
  // from a file, is not used.
  filer->WriteInt16(69, numberOf(*this));
  // Up to 21 only the rectangle, status and number are written. The view, snap, grid and layers
  // travel in the "MVIEW" extended data that convertOnSave adds.
  if (version <= kDxfLastShort)
    return QVDB::eOk;
  filer->WritePoint2d(12, m_center);
  filer->WritePoint2d(13, m_snapBase);
  filer->WriteVector2d(14, m_snapIncrement);
  filer->WriteVector2d(15, m_gridIncrement);
  filer->WriteVector3d(16, m_viewDirection);
  filer->WritePoint3d(17, m_target);
  filer->WriteDouble(42, m_lensLength);
  filer->WriteDouble(43, m_frontClip);
  filer->WriteDouble(44, m_backClip);
  filer->WriteDouble(45, m_height);
  filer->WriteAngle(50, m_snapAngle);
  filer->WriteAngle(51, m_twist);
  filer->WriteInt16(72, m_circleSides);
  const int layerCode = version < kDxfSoftLayersFrom ? 341 : 331;
  // An erased layer is passed over, so the file holds no reference to it, but it remains in
  // m_frozenLayers.
  for (const QVDbObjectId& layer : m_frozenLayers)
    if (!layer.isErased())
      filer->WriteObjectId(layerCode, layer);
  filer->WriteInt32(90, m_statusFlags);
  filer->WriteObjectIdOpt(340, m_clipEntityId);
  filer->WriteString(1, m_plotStyleSheet);
  filer->WriteUInt8(281, m_renderMode);
  filer->WriteInt16(71, m_ucsPerViewport ? 1 : 0);
  filer->WriteInt16(74, m_ucsIconAtOrigin ? 1 : 0);
  // The UCS origin, axes and elevation ask for 16 digits explicitly, since rounding in the text
  // would turn or shift the coordinate system on the next read.
  filer->WritePoint3d(110, m_origin, kAxisPrecision);
  filer->WriteVector3d(111, m_xAxis, kAxisPrecision);
  filer->WriteVector3d(112, m_yAxis, kAxisPrecision);
  filer->WriteObjectIdOpt(345, m_namedUcsId);
  filer->WriteObjectIdOpt(346, m_baseUcsId);
  filer->WriteInt16(79, static_cast<short>(m_orthoViewType));
  filer->WriteDouble(146, m_elevation, kAxisPrecision);
  // Version 23 ends here, having no group 170; a mode other than 0 is kept in the "SHADEPLOT"
  // round-trip section.
  if (version < kDxfShadePlotFrom)
    return QVDB::eOk;
  filer->WriteInt16(170, m_shadePlotMode);
  if (version <= kDxfLastWithoutRender)
    return QVDB::eOk;
  filer->WriteInt16(61, m_gridMajor);
  filer->WriteObjectIdOpt(332, m_backgroundId);
  filer->WriteObjectIdOpt(333, m_shadePlotId);
  filer->WriteObjectIdOpt(348, m_visualStyleId);
  filer->WriteBool(292, m_useDefaultLights);
  filer->WriteUInt8(282, m_defaultLightingType);
  filer->WriteDouble(141, m_brightness);
  filer->WriteDouble(142, m_contrast);
  m_ambientColor.dxfOut(filer, 1);
  filer->WriteObjectIdOpt(361, m_sunId);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbViewportImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // There is no version test in the dump: it shows the fields as they are in memory, including
  // those an older DWG or DXF record would leave out.
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbViewport::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_centerPoint, L"Center", 10);
  QVDB::WriteXmlDump(filer, m_width, L"Width", 40);
  QVDB::WriteXmlDump(filer, m_paperHeight, L"Height", 41);
  short status = statusField(nullptr);
  QVDB::WriteXmlDumpDefault<short>(filer, status, L"StatusField", 68, 0);
  std::int16_t number = numberOf(*this);
  filer.WriteInt16(number, L"Unknown", 69, false);
  QVDB::WriteXmlDump(filer, m_center, L"ViewCenter", 12);
  QVDB::WriteXmlDump(filer, m_snapBase, L"SnapBase", 13);
  filer.WriteVector2d(m_snapIncrement.x, m_snapIncrement.y, L"SnapDist", 14, false);
  filer.WriteVector2d(m_gridIncrement.x, m_gridIncrement.y, L"GridDist", 15, false);
  QVDB::WriteXmlDump(filer, m_viewDirection, L"DirFromTarget", 16);
  QVDB::WriteXmlDump(filer, m_target, L"Target", 17);
  QVDB::WriteXmlDump(filer, m_lensLength, L"LensLength", 42);
  QVDB::WriteXmlDump(filer, m_frontClip, L"FrontZ", 43);
  QVDB::WriteXmlDump(filer, m_backClip, L"BackZ", 44);
  QVDB::WriteXmlDump(filer, m_height, L"ViewHeight", 45);
  QVDB::WriteXmlDumpAngle(filer, m_snapAngle, L"SnapAngle", 50);
  QVDB::WriteXmlDumpAngle(filer, m_twist, L"TwistAngle", 51);
  filer.WriteInt16(m_circleSides, L"CircleZoom", 72, false);
  // The number is 341 throughout, because the choice between 341 and 331 depends on a file version
  // that the dump does not have.
  for (QVDbObjectId& layer : m_frozenLayers)
    if (!layer.isErased())
      QVDB::WriteXmlDump(filer, layer, L"LayerId", 341);
  filer.WriteInt32(m_statusFlags, L"StatusFlags", 90, false);
  // Optional ids are written only when set, so a missing element means that there is no such
  // object.
  if (!m_clipEntityId.isNull())
    QVDB::WriteXmlDump(filer, m_clipEntityId, L"ClipId", 340);
  QVDB::WriteXmlDump(filer, m_plotStyleSheet, L"StyleSheet", 1);
  QVDB::WriteXmlDump(filer, m_renderMode, L"RenderMode", 281);
  filer.WriteBool(m_ucsPerViewport, L"UcsSavedWithViewport", 71, false);
  filer.WriteBool(m_ucsIconAtOrigin, L"VpUcsIconDisplayed", 74, false);
  QVDB::WriteXmlDump(filer, m_origin, L"UcsOrigin", 110);
  QVDB::WriteXmlDump(filer, m_xAxis, L"UcsXAxisDir", 111);
  QVDB::WriteXmlDump(filer, m_yAxis, L"UcsYAxisDir", 112);
  if (!m_namedUcsId.isNull())
    QVDB::WriteXmlDump(filer, m_namedUcsId, L"NamedUcsId", 345);
  if (!m_baseUcsId.isNull())
    QVDB::WriteXmlDump(filer, m_baseUcsId, L"BaseUcsId", 346);
  std::int16_t ortho = static_cast<std::int16_t>(m_orthoViewType);
  filer.WriteInt16(ortho, L"UcsOrthoViewType", 79, false);
  QVDB::WriteXmlDump(filer, m_elevation, L"UcsElevation", 146);
  filer.WriteInt16(m_shadePlotMode, L"ShadePlot", 170, false);
  filer.WriteInt16(m_gridMajor, L"GridMajor", 61, false);
  if (!m_backgroundId.isNull())
    QVDB::WriteXmlDump(filer, m_backgroundId, L"BackgroundId", 332);
  if (!m_shadePlotId.isNull())
    QVDB::WriteXmlDump(filer, m_shadePlotId, L"ShadePlotId", 333);
  if (!m_visualStyleId.isNull())
    QVDB::WriteXmlDump(filer, m_visualStyleId, L"VisualStyleId", 348);
  filer.WriteBool(m_useDefaultLights, L"UseDefaultLights", 292, false);
  QVDB::WriteXmlDump(filer, m_defaultLightingType, L"DefaultLightingType", 282);
  QVDB::WriteXmlDump(filer, m_brightness, L"Brightness", 141);
  QVDB::WriteXmlDump(filer, m_contrast, L"Contrast", 142);
  m_ambientColor.xmlOut(filer, 0, L"AmbientLightColor");
  // The sun has to stay last: the returns from here on end the whole dump, and a field added below
  // would be missing for a viewport without a sun.
  if (m_sunId.isNull())
    return;
  // The flat form gives only the sun's id. The structured form opens the sun and nests its own
  // dump in a child element named after its class.
  if (!filer.IsStructuredForm()) {
    QVDB::WriteXmlDump(filer, m_sunId, L"SunId", 361);
    return;
  }
  // If the id cannot be opened or belongs to something other than a sun, the structured dump ends
  // without a sun element.
  if (auto* sun = dynamic_cast<QVDbSun*>(m_sunId.openObject(QVDB::kForRead))) {
    const QVRxClass* sunClass = sun->isA();
    if (sunClass == nullptr)
      return;
    if (IQVXmlDBFiler* child = filer.AddChildFiler(sunClass->xmlName().c_str()))
      sun->WriteXmlDump(*child);
  }
}
