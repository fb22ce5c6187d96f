/*
 * Holds a section's boundary and moves it between memory and the DWG, DXF and XML forms. The
 * readers put the section line and then the back line into one `vertices` array, with
 * `planeVertices` marking where the first run ends; completeAfterRead then decides whether
 * createBackVertices has to build a back line along normalImpl's direction. The writers split the
 * array again at sectionLineCount and give both runs their own count. The DWG fields carry no
 * tags, so dwgInFields and dwgOutFields have to keep the same order. The settings object hangs on
 * `settingsId`: convertOnSave is passed on to it, and the XML dump can nest it.
 */
#include "Rendering/DbSectionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeContext.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSection";
constexpr wchar_t kXmlName[] = L"QvDbSection";
constexpr wchar_t kSettingsXmlName[] = L"QvDbSectionSettings";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// The state of a plane: its file carries the whole boundary.
constexpr std::int32_t kPlaneState = 1;
// Bits of the one flag word that DWG and DXF share: 5 sets both flags, 4 the view direction alone.
constexpr std::int32_t kLiveSectionBit = 1;
constexpr std::int32_t kViewDirectionBit = 4;
constexpr unsigned short kDefaultIndicatorColor = 9;
// The least a point takes in a DWG stream: two bits for each coordinate.
constexpr std::uint64_t kMinPointBits = 3 * 2;
constexpr double kNormalLengthLimit = 1e-300;
// normalImpl treats a first segment no longer than this as having no direction.
constexpr double kDegenerateLength = 1e-10;

// Keeps the low 16 bits for the 16-bit fields: 70 stays 70, while 70000 becomes 4464.
short low16(std::int32_t value) { return static_cast<short>(value & 0xFFFF); }

}  // namespace

QVDbSectionImpl::QVDbSectionImpl() { indicatorFillColor.setColorIndex(kDefaultIndicatorColor); }

QVDbSectionImpl::~QVDbSectionImpl() = default;

// The cast is unchecked, so the section must have been built on a QVDbSectionImpl. A const section
// still yields a writable impl.
QVDbSectionImpl* QVDbSectionImpl::getImpl(const QVDbSection* section) {
  return static_cast<QVDbSectionImpl*>(QVDbObjectImpl::getImpl(section));
}

std::int32_t QVDbSectionImpl::sectionLineCount() const {
  // With `planeVertices` at 5 and 3 points stored this gives 3; a negative count gives 0. The
  // writers rely on it to index `vertices` within its size.
  return std::clamp<std::int32_t>(planeVertices, 0, static_cast<std::int32_t>(vertices.size()));
}

// ============================================================ back line

QVGeVector3d QVDbSectionImpl::normalImpl() const {
  // The result is the vertical direction crossed with the first segment: vertical (0,0,1) and a
  // segment along (1,0,0) give (0,1,0). Vertices after the second have no say in it.
  QVGeVector3d d = vertices.at(1) - vertices.at(0);
  const double length = d.normalizeGetLength(kNormalLengthLimit);
  // A segment parallel to the vertical has a zero cross product, which leaves nothing to
  // normalise, so it is turned away together with the too short one.
  if ((length > kDegenerateLength || length < -kDegenerateLength) && !d.isParallelTo(verticalDirection))
    return verticalDirection.crossProduct(d).normal();
  return QVGeVector3d::kIdentity;
}

bool QVDbSectionImpl::createBackVertices() {
  const std::int32_t stored = static_cast<std::int32_t>(vertices.size());
  // Too few points to give a direction. The origin is appended twice, and `stored | 2` is then the
  // new size: 0 points give 2, 1 point gives 3. The whole array thus counts as section line.
  if (stored <= 1) {
    vertices.push_back(QVGePoint3d::kOrigin);
    vertices.push_back(QVGePoint3d::kOrigin);
    planeVertices = stored | 2;
    return true;
  }
  const std::int32_t n = planeVertices;
  if (n < 0 || n > stored)
    throw std::out_of_range("Out of range");
  // Points past the section line are an earlier back line, dropped here so that the new one does
  // not end up behind it.
  if (stored != n)
    vertices.resize(static_cast<unsigned>(n));
  const QVGePoint3d first = vertices.at(0);
  const QVGePoint3d last = vertices.at(static_cast<unsigned>(n - 1));
  const QVGeVector3d normal = normalImpl();
  // `viewDirection` chooses the side of the section line on which the back line falls.
  const QVGeVector3d side = viewDirection ? normal : -normal;
  // Without a normal there is no side to move to, so the back line runs over the section line's
  // own end points.
  if (side.isEqualTo(QVGeVector3d::kIdentity)) {
    vertices.push_back(last);
    vertices.push_back(first);
    return true;
  }
  const QVGeVector3d along = (vertices.at(1) - first).normal();
  // Span of the section line measured along its first segment, negative when the line doubles back
  // past its start. A plain line from (0,0) to (10,0) has 10, and its back line lies 10 to the
  // side.
  const double dist = (last - first).dotProduct(along);
  double depth = std::fabs(dist);
  // A bent line may reach further to the side than its span, so the back line has to clear the
  // third vertex. For (0,0), (2,0), (3,6) with the side (0,1) the span is 3 and the extent 6, so
  // the depth becomes 9 and the back line runs from (3,9) to (0,9).
  if (n >= 3) {
    const double extent = (vertices.at(2) - first).dotProduct(side);
    if (std::fabs(dist) < extent)
      depth = 1.5 * extent;
  }
  const double tol = QVGeContext::gTol.equalPoint();
  // The two ends lie level along the first segment, so both back points coincide; two are still
  // stored, as in the other cases. This test comes before the parallel one, so a line without span
  // is closed even if it ends along the normal.
  if (dist >= -tol && dist <= tol) {
    const QVGePoint3d back = first + side * depth;
    vertices.push_back(back);
    vertices.push_back(back);
    return true;
  }
  const QVGeVector3d lastSegment = last - vertices.at(static_cast<unsigned>(n - 2));
  if (!lastSegment.isZeroLength() && lastSegment.isParallelTo(side))
    return false;
  const QVGePoint3d backFirst = first + side * depth;
  // Last point first: the boundary goes on from the end of the section line and returns towards
  // its start.
  vertices.push_back(backFirst + along * dist);
  vertices.push_back(backFirst);
  return true;
}

void QVDbSectionImpl::completeAfterRead() {
  // Equal counts mean that no back line was given: runs of 2 and 0 points leave 2 stored against
  // `planeVertices` 2, and one is built; runs of 2 and 2 leave 4, and they stay. The equality also
  // keeps createBackVertices from throwing on its range check here. An empty section that is not a
  // plane gets two origin points.
  if (state == kPlaneState || static_cast<std::int32_t>(vertices.size()) != planeVertices)
    return;
  // A section line ending along the normal has no known back line: the
  // section keeps what the file gave.
  if (!createBackVertices())
    Log::Get("core")->warn("The section of handle %llX ends along its normal; it keeps no back line",
                           static_cast<unsigned long long>(objectId().handle()));
}

// ============================================================ DWG

void QVDbSectionImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Settings that cannot be opened or are erased are skipped below. For the others the virtual
  // call ends up in QVDbSectionSettingsImpl::convertOnSave.
  QVDbEntityImpl::convertOnSave(object, type, version);
  // Owned through the entity alone, the settings take no other conversion.
  if (auto* settings = settingsId.openObject<QVDbObject>(QVDB::kForWrite); settings != nullptr && !settings->isErased())
    QVDbObjectImpl::getImpl(settings)->convertOnSave(settings, type, version);
}

QVDB::ErrorStatus QVDbSectionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Points are appended below, so those held before the read have to go first.
  vertices.clear();
  state = filer->ReadInt32();
  const std::int32_t flags = filer->ReadInt32();
  liveSectionEnabled = (flags & kLiveSectionBit) != 0;
  viewDirection = (flags & kViewDirectionBit) != 0;
  name = filer->ReadString();
  verticalDirection = filer->ReadVector3d();
  topPlane = filer->ReadDouble();
  bottomPlane = filer->ReadDouble();
  indicatorTransparency = filer->ReadInt16();
  indicatorFillColor.dwgInAsTrueColor(filer);
  const auto readPoints = [&](std::int32_t count) {
    // Checked before the loop, so that a damaged count cannot fill memory with points: a count of
    // 1000 needs at least 6000 bits left. A negative count passes and reads nothing.
    if (count > 0 && !filer->bitsCover(static_cast<std::uint64_t>(count), kMinPointBits)) {
      Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "section",
                              static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
      return false;
    }
    for (std::int32_t i = 0; i < count; ++i)
      vertices.push_back(filer->ReadPoint3d());
    return true;
  };
  planeVertices = filer->ReadInt32();
  if (!readPoints(planeVertices))
    return QVDB::eMakeMeProxy;
  // The back line is appended right behind the section line, so the two reads cannot change
  // places.
  if (!readPoints(filer->ReadInt32()))
    return QVDB::eMakeMeProxy;
  settingsId = filer->ReadHardOwnershipId();
  // Needs `state`, `planeVertices` and both runs of points, so it comes after them.
  completeAfterRead();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(state);
  filer->WriteInt32((liveSectionEnabled ? kLiveSectionBit : 0) | (viewDirection ? kViewDirectionBit : 0));
  filer->WriteString(name);
  filer->WriteVector3d(verticalDirection);
  filer->WriteDouble(topPlane);
  filer->WriteDouble(bottomPlane);
  filer->WriteInt16(low16(indicatorTransparency));
  indicatorFillColor.dwgOutAsTrueColor(filer);
  // The clamped count is written instead of `planeVertices`, so the two counts add up to the
  // points that follow.
  const std::int32_t k = sectionLineCount();
  filer->WriteInt32(k);
  for (std::int32_t i = 0; i < k; ++i)
    filer->WritePoint3d(vertices.at(static_cast<unsigned>(i)));
  const std::int32_t stored = static_cast<std::int32_t>(vertices.size());
  filer->WriteInt32(stored - k);
  for (std::int32_t i = k; i < stored; ++i)
    filer->WritePoint3d(vertices.at(static_cast<unsigned>(i)));
  filer->WriteHardOwnershipId(settingsId);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbSectionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  vertices.clear();
  // Up to `count` points of the group code; another group ends the run.
  const auto readPoints = [&](std::int32_t count, int code) {
    // The run stops at the end of the data or at a foreign group, which goes back for the main
    // loop to read. If group 92 says 3 and two points follow, two are stored while `planeVertices`
    // stays 3, and completeAfterRead builds no back line.
    for (std::int32_t i = 0; i < count && !filer->atEOF(); ++i) {
      if (filer->nextItem() != code) {
        filer->pushBackItem();
        return;
      }
      QVGePoint3d point;
      filer->ReadPoint3d(point);
      vertices.push_back(point);
    }
  };
  while (!filer->atEOF()) {
    // The order of groups is free, except that points directly follow their count and 92 has to
    // precede 93, since both append to `vertices`.
    switch (filer->nextItem()) {
      case 1: name = filer->ReadString(); break;
      case 10: filer->ReadVector3d(verticalDirection); break;
      case 40: topPlane = filer->ReadDouble(); break;
      case 41: bottomPlane = filer->ReadDouble(); break;
      case 62:
        // The colour reads its own group, so the item goes back first.
        filer->pushBackItem();
        indicatorFillColor.dxfIn(filer, 0, true);
        break;
      case 70: indicatorTransparency = filer->ReadInt16(); break;
      case 90: state = filer->ReadInt32(); break;
      case 91: {
        const std::int32_t flags = filer->ReadInt32();
        liveSectionEnabled = (flags & kLiveSectionBit) != 0;
        viewDirection = (flags & kViewDirectionBit) != 0;
        break;
      }
      case 92:
        planeVertices = filer->ReadInt32();
        readPoints(planeVertices, 11);
        break;
      case 93: readPoints(filer->ReadInt32(), 12); break;
      case 360: settingsId = filer->ReadObjectId(); break;
      default: break;
    }
  }
  // Waits for the end of the loop because group 90, which sets `state`, may follow the points.
  completeAfterRead();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteInt32(90, state);
  filer->WriteInt32(91, (liveSectionEnabled ? kLiveSectionBit : 0) | (viewDirection ? kViewDirectionBit : 0));
  filer->WriteString(1, name);
  filer->WriteVector3d(10, verticalDirection);
  filer->WriteDouble(40, topPlane);
  filer->WriteDouble(41, bottomPlane);
  filer->WriteInt16(70, low16(indicatorTransparency));
  indicatorFillColor.dxfOut(filer, 0);
  const std::int32_t k = sectionLineCount();
  const std::int32_t stored = static_cast<std::int32_t>(vertices.size());
  // The reader looks for points right behind their count, so nothing may be written between the
  // two.
  filer->WriteInt32(92, k);
  for (std::int32_t i = 0; i < k; ++i)
    filer->WritePoint3d(11, vertices.at(static_cast<unsigned>(i)));
  filer->WriteInt32(93, stored - k);
  for (std::int32_t i = k; i < stored; ++i)
    filer->WritePoint3d(12, vertices.at(static_cast<unsigned>(i)));
  filer->WriteObjectId(360, settingsId);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbSectionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSection::desc();
  // The literal name serves when desc() gives no class.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  filer.WriteInt32(state, L"State", kNoCode, false);
  filer.WriteBool(liveSectionEnabled, L"LiveSectionEnabled", kNoCode, false);
  filer.WriteBool(viewDirection, L"ViewDirection", kNoCode, false);
  filer.WriteString(name.c_str(), L"Name", kNoCode, false);
  QVDB::WriteXmlDump(filer, verticalDirection, L"VerticalDirection", kNoCode);
  // Both heights go under one name; their order tells them apart.
  filer.WriteDouble(topPlane, L"Height", kNoCode, false);
  filer.WriteDouble(bottomPlane, L"Height", kNoCode, false);
  std::int16_t transparency = low16(indicatorTransparency);
  filer.WriteInt16(transparency, L"IndicatorTransparency", kNoCode, false);
  indicatorFillColor.xmlOut(filer, 0, L"IndicatorFillColor");
  std::int32_t k = sectionLineCount();
  const std::int32_t stored = static_cast<std::int32_t>(vertices.size());
  filer.WriteInt32(k, L"PlaneVertices", kNoCode, false);
  for (std::int32_t i = 0; i < k; ++i)
    QVDB::WriteXmlDump(filer, vertices.at(static_cast<unsigned>(i)), L"Vertex", kNoCode);
  const std::uint32_t back = static_cast<std::uint32_t>(stored - k);
  filer.WriteUInt32(back, L"Vertices", kNoCode, false);
  for (std::int32_t i = k; i < stored; ++i)
    QVDB::WriteXmlDump(filer, vertices.at(static_cast<unsigned>(i)), L"Vertex", kNoCode);
  // In the flat form, or with a null id, the id alone is dumped; the structured form nests the
  // settings' own dump in a child element.
  if (!filer.IsStructuredForm() || settingsId.isNull()) {
    QVDB::WriteXmlDump(filer, settingsId, L"SettingsId", kNoCode);
    return;
  }
  const QVRxClass* settingsClass = QVDbSectionSettings::desc();
  // The child is added before the settings are opened, so settings that fail to open or are of
  // another class leave it with nothing written to it.
  IQVXmlDBFiler* child = filer.AddChildFiler(settingsClass ? settingsClass->xmlName().c_str() : kSettingsXmlName);
  if (child == nullptr)
    return;
  if (auto* settings = dynamic_cast<QVDbSectionSettings*>(settingsId.openObject(QVDB::kForRead)))
    settings->WriteXmlDump(*child);
}
