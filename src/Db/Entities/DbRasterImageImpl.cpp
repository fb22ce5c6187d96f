/*
 * Holds a raster image's placement, display settings and clip boundary, and carries them through
 * DWG, DXF, XML and deep copies. The size in pixels is taken from the image definition and scales
 * the per-pixel vectors m_u and m_v, which getVertices uses to place points in the drawing. The
 * boundary is one array in pixel coordinates whose length alone decides its kind: two points are
 * opposite corners, more are a polygon. The DWG and DXF entry points run the base class first,
 * then a raster part that can be called on its own. convertOnSave and convertOnLoad form a pair
 * that carries an inverted clip through older versions.
 */
#include "Entities/DbRasterImageImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeContext.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/RoundTripSections.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRasterImage";
constexpr wchar_t kXmlName[] = L"QvDbRasterImage";
// The round-trip sections of an inverted clip, which files up to AC1021
// cannot hold: the boundary, then the boundary the file holds, so that a
// boundary changed since by a program that knows no inverted clips is not
// taken for the inverted one.
constexpr wchar_t kInvertedSection[] = L"ACAD_INVERTEDCLIP_ROUNDTRIP";
constexpr wchar_t kCompareSection[] = L"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE";
// Item code of a boundary point inside the round-trip sections: pointChain writes it and pointsOf
// accepts no other.
constexpr int kPointCode = 10;
// The last version without the inverted clip in the record.
constexpr int kNoInvertedClipUpTo = 27;
// Two raw doubles.
constexpr std::uint64_t kPointBits = 128;
// What a DXF count may reserve before the points come.
constexpr int kMaxReservedPoints = 32767;

// `end` is excluded, and a null `end` takes the rest of the chain. A section holds nothing but
// points, so an item of another code is fatal.
QVGePoint2dArray pointsOf(const resbuf* first, const resbuf* end) {
  QVGePoint2dArray points;
  for (const resbuf* rb = first; rb != end; rb = rb->next) {
    if (rb->restype != kPointCode)
      QV_FATAL();
    points.push_back(ResBufHelper::get2DPoint(rb));
  }
  return points;
}

// The items after a section's marker, up to the next marker.
const resbuf* sectionEnd(const resbuf* marker) {
  // The search starts behind the marker, which carries the section code itself and would end it at
  // once. A null result means the section runs to the end of the chain.
  const resbuf* rb = marker->next;
  while (rb != nullptr && rb->restype != QVDB::RoundTrip::kSectionCode)
    rb = rb->next;
  return rb;
}

// Points are compared pairwise in order, so the same polygon begun at another corner counts as
// different. The tolerance lets coordinates differ slightly after filing.
bool samePoints(const QVGePoint2dArray& a, const QVGePoint2dArray& b) {
  if (a.size() != b.size())
    return false;
  for (unsigned i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i], QVGeContext::gTol))
      return false;
  return true;
}

// `marker` must be the last item of its chain, because its link is overwritten. The result is the
// last item added, or `marker` itself when there are no points, so that a caller can go on
// appending there.
resbuf* pointChain(resbuf* marker, const QVGePoint2dArray& points) {
  resbuf* last = marker;
  for (const QVGePoint2d& point : points) {
    last->next = newRb(kPointCode);
    last = last->next;
    // The boundary is flat, so z is stored as 0; pointsOf reads back x and y only.
    ResBufHelper::set3DPoint(last, QVGePoint3d(point.x, point.y, 0.0));
  }
  return last;
}

resbuf* sectionMarker(const wchar_t* name) {
  resbuf* marker = newRb(QVDB::RoundTrip::kSectionCode);
  ResBufHelper::setString(marker, QVDB::String(name));
  return marker;
}

}  // namespace

// A closed square of five points gives 4, an open one of four points also 4. The size test comes
// first, so an empty array is not indexed, and a two-point rectangle keeps both corners even if
// they coincide.
unsigned polygonCorners(const QVGePoint2dArray& points) {
  const unsigned n = points.size();
  return n > 2 && points[n - 1].isEqualTo(points[0], QVGeContext::gTol) ? n - 1 : n;
}

// Zero or one point gives kInvalid, two give kRect, three or more kPoly.
QVDbRasterImage::ClipBoundaryType clipBoundaryType(const QVGePoint2dArray& points) {
  if (points.size() == 2)
    return QVDbRasterImage::kRect;
  return points.size() > 2 ? QVDbRasterImage::kPoly : QVDbRasterImage::kInvalid;
}

QVDbImageImpl::~QVDbImageImpl() = default;

QVDbRasterImageImpl::QVDbRasterImageImpl() = default;

QVDbRasterImageImpl::~QVDbRasterImageImpl() = default;

// Gives null when the implementation object is of another class. The result is not const even for
// a const image.
QVDbRasterImageImpl* QVDbRasterImageImpl::getImpl(const QVDbRasterImage* image) {
  return dynamic_cast<QVDbRasterImageImpl*>(QVDbObjectImpl::getImpl(image));
}

// The option is used as a bit mask, so the other options stay as they are: with 5 stored,
// switching 4 off leaves 1, and switching 2 on gives 7.
void QVDbRasterImageImpl::setDisplayOpt(QVDbRasterImage::ImageDisplayOpt option, bool on) {
  const auto bits = static_cast<std::uint8_t>(option);
  m_displayOptions = on ? static_cast<std::uint8_t>(m_displayOptions | bits)
                        : static_cast<std::uint8_t>(m_displayOptions & ~bits);
}

// The type argument is not used, since the kind follows from the point count. Fewer than two
// points are refused and leave the old boundary in force. Success also turns clipping on, though
// getVertices still asks for the kClip option as well.
QVDB::ErrorStatus QVDbRasterImageImpl::setClipBoundary(QVDbRasterImage::ClipBoundaryType,
                                                        const QVGePoint2dArray& points) {
  if (points.size() < 2)
    return QVDB::eInvalidInput;
  // A caller may pass the image's own boundary, which then needs no copy.
  if (&points != &m_clipBoundary)
    m_clipBoundary = points;
  m_clipped = true;
  return QVDB::eOk;
}

// `u` and `v` span the whole picture, while the fields hold the step of one pixel: a width of 8
// units over 400 pixels stores a step of 0.02. The size is therefore refreshed from the definition
// before the division.
bool QVDbRasterImageImpl::setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v) {
  if (!m_imageDefId.isNull())
    imageSize(false);
  // A size below one pixel cannot scale the vectors; the placement is then left unchanged.
  if (m_size.x < 1.0 || m_size.y < 1.0)
    return false;
  m_position = origin;
  m_u = u / m_size.x;
  m_v = v / m_size.y;
  return true;
}

// The size follows the new definition at once. A null id keeps the last known size.
QVDB::ErrorStatus QVDbRasterImageImpl::setImageDefId(const QVDbObjectId& id) {
  m_imageDefId = id;
  if (!id.isNull())
    imageSize(false);
  return QVDB::eOk;
}

// When the id does not open as an image definition, the size held so far is returned, so a missing
// definition does not reset it.
QVGeVector2d QVDbRasterImageImpl::imageSize(bool cached) {
  if (!cached)
    if (auto* definition = dynamic_cast<QVDbRasterImageDef*>(m_imageDefId.openObject(QVDB::kForRead)))
      m_size = definition->size();
  return m_size;
}

// Drops any earlier boundary together with its inversion, but leaves m_clipped as it is.
QVDB::ErrorStatus QVDbRasterImageImpl::setClipBoundaryToWholeImage(const QVGeVector2d& size) {
  m_size = size;
  m_clipInverted = false;
  m_clipBoundary.clear();
  // Whole coordinates are pixel centres, so the picture's edges lie half a pixel further out: 640
  // by 480 gives (-0.5, -0.5) to (639.5, 479.5).
  m_clipBoundary.push_back(QVGePoint2d(-0.5, -0.5));
  m_clipBoundary.push_back(QVGePoint2d(size.x - 0.5, size.y - 0.5));
  return QVDB::eOk;
}

QVDbRasterImage::ClipBoundaryType QVDbRasterImageImpl::getClipBoundaryType() const {
  return clipBoundaryType(m_clipBoundary);
}

// Maps pixel (0, 0) to the centre of the top left pixel. For a height of 480 that is m_position +
// 0.5 u + 479.5 v, and the lower left edge point (-0.5, 479.5) comes out exactly at m_position.
QVGeMatrix3d QVDbRasterImageImpl::getPixelToModelTransform() const {
  // Pixel rows run down the picture, the drawing's v up it.
  const QVGePoint3d origin = m_position + m_u * 0.5 + m_v * (m_size.y - 0.5);
  QVGeMatrix3d matrix;
  matrix.setCoordSystem(origin, m_u, -m_v, m_u.crossProduct(m_v));
  return matrix;
}

// Points are appended to `vertices`, which is not cleared first.
QVDB::ErrorStatus QVDbRasterImageImpl::getVertices(const QVDbRasterImage* image, QVGePoint3dArray& vertices,
                                                    bool) const {
  const QVGeMatrix3d matrix = getPixelToModelTransform();
  auto add = [&](double x, double y) { vertices.push_back(matrix * QVGePoint3d(x, y, 0.0)); };
  const bool clipOption = image != nullptr ? image->isSetDisplayOpt(QVDbRasterImage::kClip)
                                           : (m_displayOptions & QVDbRasterImage::kClip) != 0;
  // The boundary counts only when it has two points or more, m_clipped is set and the kClip option
  // is on. If one of these fails, the whole frame is given, even though a boundary is stored.
  if (m_clipBoundary.size() >= 2 && m_clipped && clipOption) {
    if (m_clipBoundary.size() == 2) {
      const QVGePoint2d& a = m_clipBoundary[0];
      const QVGePoint2d& b = m_clipBoundary[1];
      // Two opposite corners are spread to a closed outline: (2, 3) and (10, 8) give (2, 3), (2,
      // 8), (10, 8), (10, 3), (2, 3).
      add(a.x, a.y);
      add(a.x, b.y);
      add(b.x, b.y);
      add(b.x, a.y);
      add(a.x, a.y);
    } else {
      for (const QVGePoint2d& point : m_clipBoundary)
        add(point.x, point.y);
    }
    return QVDB::eOk;
  }
  // The frame lies half a pixel outside the outer pixel centres, as in
  // setClipBoundaryToWholeImage. It starts and ends at the lower left corner, which the matrix
  // puts at m_position.
  const double right = m_size.x - 0.5;
  const double bottom = m_size.y - 0.5;
  add(-0.5, bottom);
  add(right, bottom);
  add(right, -0.5);
  add(-0.5, -0.5);
  add(-0.5, bottom);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageImpl::subClose() {
  const QVDB::ErrorStatus status = QVDbImageImpl::subClose();
  if (status != QVDB::eOk)
    return status;
  // Only an object flagged as new gets the default boundary; an image without the flag keeps a
  // missing boundary as it is.
  if (flag(kNewObject) && m_clipBoundary.size() < 2)
    return setClipBoundaryToWholeImage(m_size);
  return QVDB::eOk;
}

// The definition id is copied, so both images refer to the same definition. m_reactorId is not
// copied: it is an ownership id, and the copy keeps its own. A source of another class contributes
// just the base fields.
void QVDbRasterImageImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbImageImpl::deepCopy(source);
  const auto* image = dynamic_cast<const QVDbRasterImageImpl*>(source);
  if (image == nullptr)
    return;
  m_classVersion = image->m_classVersion;
  m_size = image->m_size;
  m_position = image->m_position;
  m_u = image->m_u;
  m_v = image->m_v;
  m_imageDefId = image->m_imageDefId;
  m_clipBoundary = image->m_clipBoundary;
  m_brightness = image->m_brightness;
  m_contrast = image->m_contrast;
  m_fade = image->m_fade;
  m_clipInverted = image->m_clipInverted;
  m_displayOptions = image->m_displayOptions;
  m_clipped = image->m_clipped;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbRasterImageImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbImageImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgInRasterFields(filer);
}

// DWG fields carry no tags, so the order here must match dwgOutRasterFields exactly; a field moved
// on one side alone shifts everything after it.
QVDB::ErrorStatus QVDbRasterImageImpl::dwgInRasterFields(QVDbDwgFiler* filer) {
  m_classVersion = filer->ReadInt32();
  m_position = filer->ReadPoint3d();
  m_u = filer->ReadVector3d();
  m_v = filer->ReadVector3d();
  m_size = filer->ReadVector2d();
  // The record holds 16 bits, of which the low 8 are kept.
  m_displayOptions = static_cast<std::uint8_t>(filer->ReadInt16());
  m_clipped = filer->ReadBool();
  m_brightness = filer->ReadUInt8();
  m_contrast = filer->ReadUInt8();
  m_fade = filer->ReadUInt8();
  // For versions up to 27 the flag is not in the record and m_clipInverted keeps its value;
  // convertOnLoad may set it afterwards.
  if (!filer->versionUpTo(kNoInvertedClipUpTo))
    m_clipInverted = filer->ReadBool();
  m_clipBoundary.clear();
  // The kind decides how many points follow. An unknown kind is fatal, since the start of the ids
  // behind it could not be found.
  switch (filer->ReadInt16()) {
    case QVDbRasterImage::kInvalid:
      break;
    case QVDbRasterImage::kRect:
      m_clipBoundary.push_back(filer->ReadPoint2d());
      m_clipBoundary.push_back(filer->ReadPoint2d());
      break;
    case QVDbRasterImage::kPoly: {
      // A count below one leaves the boundary empty, and reading goes on with the ids.
      const int count = filer->ReadInt32();
      if (count < 1)
        break;
      // The count comes from the file, so it is held against the data before the loop relies on
      // it: 1000 points need 128000 bits. A failure returns with the boundary empty and both ids
      // unread.
      if (!filer->bitsCover(static_cast<std::uint64_t>(count), kPointBits)) {
        Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "raster image clip boundary",
                                static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
        return QVDB::eDwgObjectImproperlyRead;
      }
      // The first point is then repeated at the end as a separate copy, because push_back may move
      // the array that a reference to its first element points into.
      for (int i = 0; i < count; ++i)
        m_clipBoundary.push_back(filer->ReadPoint2d());
      // Kept closed in memory.
      m_clipBoundary.push_back(QVGePoint2d(m_clipBoundary[0]));
      break;
    }
    default:
      QV_FATAL();
  }
  m_imageDefId = filer->ReadHardPointerId();
  m_reactorId = filer->ReadHardOwnershipId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbImageImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  dwgOutRasterFields(filer);
  return QVDB::eOk;
}

void QVDbRasterImageImpl::dwgOutRasterFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_classVersion);
  filer->WritePoint3d(m_position);
  filer->WriteVector3d(m_u);
  filer->WriteVector3d(m_v);
  filer->WriteVector2d(m_size);
  filer->WriteInt16(m_displayOptions);
  filer->WriteBool(m_clipped);
  filer->WriteUInt8(m_brightness);
  filer->WriteUInt8(m_contrast);
  filer->WriteUInt8(m_fade);
  if (!filer->versionUpTo(kNoInvertedClipUpTo))
    filer->WriteBool(m_clipInverted);
  const unsigned n = m_clipBoundary.size();
  if (n == 2) {
    filer->WriteInt16(QVDbRasterImage::kRect);
    filer->WritePoint2d(m_clipBoundary[0]);
    filer->WritePoint2d(m_clipBoundary[1]);
  } else if (n < 2) {
    // Only the kind is written, with no count or points, just as the reader expects for kInvalid.
    filer->WriteInt16(QVDbRasterImage::kInvalid);
  } else {
    // The closing point is left out because the reader adds it again: a closed square of five
    // points is filed with a count of 4.
    const unsigned count = polygonCorners(m_clipBoundary);
    filer->WriteInt16(QVDbRasterImage::kPoly);
    filer->WriteInt32(static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i)
      filer->WritePoint2d(m_clipBoundary[i]);
  }
  filer->WriteHardPointerId(m_imageDefId);
  filer->WriteHardOwnershipId(m_reactorId);
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbRasterImageImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbImageImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  dxfInRasterGroups(filer);
  return QVDB::eOk;
}

// Groups are told apart by code and may come in any order. A group that is absent leaves its field
// unchanged, except for the boundary, which starts empty.
void QVDbRasterImageImpl::dxfInRasterGroups(QVDbDxfFiler* filer) {
  m_clipBoundary.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
        filer->ReadPoint3d(m_position);
        break;
      case 11:
        filer->ReadVector3d(m_u);
        break;
      case 12:
        filer->ReadVector3d(m_v);
        break;
      case 13:
        filer->ReadVector2d(m_size);
        break;
      case 14: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        m_clipBoundary.push_back(QVGePoint2d(point.x, point.y));
        break;
      }
      case 70:
        m_displayOptions = static_cast<std::uint8_t>(filer->ReadUInt16());
        break;
      case 90:
        m_classVersion = filer->ReadInt32();
        break;
      // The count serves only to reserve room, capped at 32767; the boundary gets as many points
      // as there are 14 groups. A wrong count thus costs neither points nor a huge allocation.
      case 91: {
        const int count = filer->ReadInt32();
        if (count > 0)
          m_clipBoundary.reserve(static_cast<unsigned>(count < kMaxReservedPoints ? count : kMaxReservedPoints));
        break;
      }
      case 280:
        m_clipped = filer->ReadUInt8() != 0;
        break;
      case 281:
        m_brightness = filer->ReadUInt8();
        break;
      case 282:
        m_contrast = filer->ReadUInt8();
        break;
      case 283:
        m_fade = filer->ReadUInt8();
        break;
      case 290:
        m_clipInverted = filer->ReadBool();
        break;
      case 340:
        m_imageDefId = filer->ReadObjectId();
        break;
      case 360:
        m_reactorId = filer->ReadObjectId();
        break;
      // Group 71, the boundary kind, also ends here, since the kind is derived from the points.
      default:
        break;
    }
  }
}

QVDB::ErrorStatus QVDbRasterImageImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbImageImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dxfOutFields(filer, QVDB::String(kSubclass));
}

QVDB::ErrorStatus QVDbRasterImageImpl::dxfOutFields(QVDbDxfFiler* filer, const QVDB::String& subclass) const {
  constexpr int kPrecision = 16;
  filer->WriteSubclassMarker(subclass);
  filer->WriteInt32(90, m_classVersion);
  filer->WritePoint3d(10, m_position, kPrecision);
  filer->WriteVector3d(11, m_u, kPrecision);
  filer->WriteVector3d(12, m_v, kPrecision);
  filer->WriteVector2d(13, m_size);
  filer->WriteObjectId(340, m_imageDefId);
  filer->WriteInt16(70, m_displayOptions);
  filer->WriteUInt8(280, m_clipped ? 1 : 0);
  filer->WriteUInt8(281, m_brightness);
  filer->WriteUInt8(282, m_contrast);
  filer->WriteUInt8(283, m_fade);
  filer->WriteObjectId(360, m_reactorId);
  filer->WriteInt16(71, static_cast<short>(getClipBoundaryType()));
  // Unlike in DWG, the closing point is counted and written: a closed square gives 91 = 5 and five
  // 14 groups. The DXF reader accordingly adds no point of its own.
  filer->WriteInt32(91, static_cast<int>(m_clipBoundary.size()));
  for (const QVGePoint2d& point : m_clipBoundary)
    filer->WritePoint2d(14, point);
  // Versions up to 27 have no group for the flag; convertOnSave keeps the inversion for them.
  if (!filer->versionUpTo(kNoInvertedClipUpTo))
    filer->WriteBool(290, m_clipInverted);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbRasterImageImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbImageImpl::WriteXmlDump(filer);
  WriteXmlDump(filer, QVDB::String(kXmlName));
}

void QVDbRasterImageImpl::WriteXmlDump(IQVXmlDBFiler& filer, const QVDB::String& xmlName) {
  filer.WriteSubclassMarker(xmlName.c_str(), L"SubclassMarker", 100, false);
  filer.WriteInt32(m_classVersion, L"ClassVersion", 90, false);
  QVDB::WriteXmlDump(filer, m_position, L"Origin", 10);
  QVDB::WriteXmlDump(filer, m_u, L"UVector", 11);
  QVDB::WriteXmlDump(filer, m_v, L"VVector", 12);
  QVDB::WriteXmlDump(filer, m_size, L"Size", 13);
  std::int16_t options = m_displayOptions;
  filer.WriteInt16(options, L"DisplayProps", 70, false);
  filer.WriteBool(m_clipped, L"Clipping", 280, false);
  filer.WriteUInt8(m_brightness, L"Brightness", 281, false);
  filer.WriteUInt8(m_contrast, L"Contrast", 282, false);
  filer.WriteUInt8(m_fade, L"Fade", 283, false);
  filer.WriteBool(m_clipInverted, L"ClipInverted", -1, false);
  std::uint16_t type = static_cast<std::uint16_t>(getClipBoundaryType());
  filer.WriteUInt16(type, L"ClipBoundaryType", 71, false);
  const unsigned n = m_clipBoundary.size();
  if (n >= 2) {
    // The closing point is left out of the dump, so a closed square lists four points.
    const unsigned count = n == 2 ? 2 : polygonCorners(m_clipBoundary);
    filer.WriteUInt32(count, L"NumClipPts", -1, false);
    for (unsigned i = 0; i < count; ++i) {
      QVGePoint2d point = m_clipBoundary[i];
      filer.WritePoint2d(point.x, point.y, L"ClipPoint", -1, false);
    }
  }
  QVDB::WriteXmlDump(filer, m_imageDefId, L"ImageDefId", -1);
  QVDbObjectId reactor = m_reactorId;
  QVDB::WriteXmlDump(filer, reactor, L"ImageReactorId", -1);
}

// ============================================================ conversions

void QVDbRasterImageImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbImageImpl::convertOnSave(object, type, version);
  // An image without an object id gets no further than the base conversion.
  if (objectId().isNull())
    return;
  // A reactor of a class the engine keeps as a proxy goes where its proxy
  // goes: a file that leaves the proxy out writes the image without it.
  if (const auto* reactor = dynamic_cast<const QVDbObject*>(m_reactorId.openObject(QVDB::kForRead));
      reactor != nullptr && reactor->isAProxy()) {
    const QVProxyStuff* proxy = QVDbObjectImpl::getImpl(reactor)->getProxyStuff();
    if (proxy != nullptr && !proxy->keptBy(type, version))
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  // Stays null when the clip is not inverted, the version can hold the flag, or there are fewer
  // than two points. The replace call below is made in these cases too.
  resbuf* sections = nullptr;
  if (m_clipInverted && version <= kNoInvertedClipUpTo && m_clipBoundary.size() >= 2) {
    sections = sectionMarker(kInvertedSection);
    // Both sections get the same points. For a closed square the chain is the first marker, five
    // points, the second marker and five points again.
    resbuf* last = pointChain(sections, m_clipBoundary);
    last->next = sectionMarker(kCompareSection);
    pointChain(last->next, m_clipBoundary);
  }
  // A save repeated on the same drawing replaces what the last one wrote.
  QVDB::RoundTrip::replaceSections(object, {kInvertedSection, kCompareSection}, sections);
}

// Runs after the fields are read, since the boundary from the record is compared with the one kept
// in the second section.
void QVDbRasterImageImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbImageImpl::convertOnLoad(object, type, version);
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  const resbuf* marker = chain.get();
  while (marker != nullptr && !QVDB::RoundTrip::opensSection(marker, kInvertedSection))
    marker = marker->next;
  // The record holds round-trip data of other kinds only.
  if (marker == nullptr)
    return;
  // The compare section must follow directly behind the inverted one. A chain that ends or opens
  // another section there is fatal.
  const resbuf* compare = sectionEnd(marker);
  if (compare == nullptr || !QVDB::RoundTrip::opensSection(compare, kCompareSection))
    QV_FATAL();
  // Both lists are copied out before the sections are cut, because `marker` and `compare` point
  // into the chain.
  const QVGePoint2dArray candidate = pointsOf(marker->next, compare);
  const QVGePoint2dArray stored = pointsOf(compare->next, sectionEnd(compare));
  // The inversion comes back only if the file's boundary still equals the one saved beside it. If
  // another program moved a corner, the boundary just read stays and m_clipInverted is not
  // touched.
  if (!candidate.empty() && samePoints(stored, m_clipBoundary)) {
    m_clipBoundary = candidate;
    m_clipInverted = true;
  }
  // The sections are cut whether or not they were used, so stale points cannot be matched on a
  // later load. What remains of the chain is handed over to be stored again.
  QVDB::RoundTrip::cutSection(chain, kInvertedSection);
  QVDB::RoundTrip::cutSection(chain, kCompareSection);
  QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}
