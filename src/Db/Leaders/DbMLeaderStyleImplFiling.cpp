// The DWG, DXF and XML forms of a multileader style, the version data that
// marks a style saved to an older file and the round-trip record that an
// older file keeps the newer fields in.
#include "Leaders/DbMLeaderStyleImpl.h"

#include "Database/DatabaseImpl.h"
#include "Entity/ColorByIndex.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <exception>
#include <memory>

namespace {

// Marks the style's part of a DXF record. dxfOutFields writes it and dxfInFields looks for it, so
// both must use the same text.
constexpr wchar_t kClassName[] = L"AcDbMLeaderStyle";
// Stands in for the class's own XML name when no class descriptor is registered.
constexpr wchar_t kXmlName[] = L"QvDbMLeaderStyle";
constexpr wchar_t kVersionApp[] = L"ACAD_MLEADERVER";
// Key of the round-trip record in the style's extension dictionary.
constexpr wchar_t kRoundTripKey[] = L"ACAD_XREC_ROUNDTRIP";
// The section names inside that record: each follows a 102 group and decides how the values after
// it are read.
constexpr wchar_t kRoundTrip2010[] = L"ACAD_ROUNDTRIP_2010_MLEADER_STYLE";
constexpr wchar_t kRoundTrip2012[] = L"ACAD_ROUNDTRIP_2012_MLEADER_STYLE";
// The field name used on both sides when a text's field is copied to the style.
constexpr wchar_t kTextField[] = L"TEXT";

// The first version whose records carry the format version and the
// attachment fields (AC1024), and the first with extend-to-text (AC1027).
constexpr int kAttachmentVersion = 28;
constexpr int kExtendVersion = 30;
// AC1021 files from this maintenance release on carry items 23 and 28.
constexpr int kR21Version = 27;
// Compared with a strict greater-than: maintenance 21 does not have the two items by itself, 22
// does.
constexpr int kR21ExtendedMaintenance = 21;
// Saves to versions below this one leave convertOnSave early, before any version data is added.
constexpr int kFirstStyleVersion = 17;
// The upper bound used by leftOutBy. Versions 17 to 21 lie between the two limits: the style gets
// version data and is then left out as well.
constexpr int kLastR14Version = 21;

constexpr std::uint32_t kModifiedBit = 0x80;

// The caller owns the item returned here and by shortItem; the code below puts it in a ResBufChain
// or links it to one.
resbuf* textItem(int code, const QVDB::String& text) { return ResBufHelper::newString(code, text); }
resbuf* shortItem(int code, short value) { return ResBufHelper::newInt16(code, value); }

// Whether the object holds version data with at least one value.
bool hasVersionData(const QVDbObject* object) {
  if (object == nullptr)
    return false;
  // The first item is the application name itself, so only a second item counts as data. A list
  // holding nothing but the name reads as unmarked.
  const ResBufChain data(object->xData(kVersionApp));
  return data && data->next != nullptr;
}

// The group is read as a signed 32-bit number but must be split as an unsigned one: the word
// 0xC2FF0000 arrives negative, and only the unsigned shift in setColorFromDxf yields 0xC2 as its
// top byte.
short readColorWord(QVDbDxfFiler* filer, QVCmColor& color) {
  QVDbMLeaderStyleImpl::setColorFromDxf(static_cast<unsigned>(filer->ReadInt32()), color);
  return 0;
}

}  // namespace

// ============================================================ DWG

bool QVDbMLeaderStyleImpl::holdsAngleAndAlign(int version, QVDB::MaintenanceReleaseVersion maintenance) const {
  // Three tests in order: version 28 or later holds the items, version 27 holds them from
  // maintenance 22, and anything else depends on the version data. So version 27 with maintenance
  // 21 answers true only for a style that carries that data.
  if (version >= kAttachmentVersion)
    return true;
  if (version == kR21Version && static_cast<int>(maintenance) > kR21ExtendedMaintenance)
    return true;
  // Saved to an older file by a newer program, which marks the style.
  return hasVersionData(publicObject());
}

// The DWG record has no tags, so a field is known by its position alone. Each write here must keep
// its place, width and condition in step with the matching read in dwgInFields.
QVDB::ErrorStatus QVDbMLeaderStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = filer->DwgVersion(maintenance);
  // Written only where the reader looks for them: a record its own reader
  // takes apart differently would shift every field after them.
  const bool extended = holdsAngleAndAlign(version, maintenance);
  // Has to come before the other fields of the style, as the reader decides by it whether to read
  // on.
  if (version >= kAttachmentVersion)
    filer->WriteInt16(m_Version);
  filer->WriteInt16(m_contentType);
  filer->WriteInt16(m_drawMLeaderOrderType);
  filer->WriteInt16(m_drawLeaderOrderType);
  filer->WriteInt32(m_maxLeaderSegmentsPoints);
  filer->WriteDouble(m_firstSegmentAngleConstraint);
  filer->WriteDouble(m_secondSegmentAngleConstraint);
  filer->WriteInt16(m_leaderLineType);
  m_leaderLineColor.dwgOut(filer);
  filer->WriteHardPointerId(m_leaderLineTypeId);
  // The line weight enum is filed as a 32-bit integer and cast back on reading.
  filer->WriteInt32(m_leaderLineWeight);
  filer->WriteBool(m_enableLanding);
  filer->WriteDouble(m_landingGap);
  filer->WriteBool(m_enableDogleg);
  filer->WriteDouble(m_doglegLength);
  filer->WriteString(m_description);
  filer->WriteHardPointerId(m_arrowSymbolId);
  filer->WriteDouble(m_arrowSize);
  filer->WriteString(m_defaultMText);
  filer->WriteHardPointerId(m_textStyleId);
  filer->WriteInt16(m_leftAttachment);
  filer->WriteInt16(m_rightAttachment);
  // The first optional item sits between the attachments and the alignment type, not at the end of
  // the record, so a wrong decision would shift the alignment, the colour and all that follows.
  if (extended)
    filer->WriteInt16(m_textAngleType);
  filer->WriteInt16(m_textAlignmentType);
  m_textColor.dwgOut(filer);
  filer->WriteDouble(m_textHeight);
  filer->WriteBool(m_enableFrameText);
  if (extended)
    filer->WriteBool(m_textAlignAlwaysLeft);
  filer->WriteDouble(m_alignSpace);
  filer->WriteHardPointerId(m_blockId);
  m_blockColor.dwgOut(filer);
  filer->WriteDouble(m_blockScale.sx);
  filer->WriteDouble(m_blockScale.sy);
  filer->WriteDouble(m_blockScale.sz);
  filer->WriteBool(m_blockScaleEnabled);
  filer->WriteDouble(m_blockRotation);
  filer->WriteBool(m_blockRotationEnabled);
  filer->WriteInt16(m_blockConnectionType);
  filer->WriteDouble(m_scale);
  // The annotative flag precedes the override flag here, while DXF writes them the other way
  // round. In this record the order is the only thing that tells them apart.
  filer->WriteBool(m_annotative);
  filer->WriteBool(m_overwritePropChanged);
  filer->WriteDouble(m_breakSize);
  // Top goes before bottom here, the reverse of the DXF order.
  if (version >= kAttachmentVersion) {
    filer->WriteInt16(m_textAttachmentDirection);
    filer->WriteInt16(m_topAttachment);
    filer->WriteInt16(m_bottomAttachment);
  }
  // Versions 28 and 29 end with the bottom attachment; from 30 on this flag is the last item.
  if (version >= kExtendVersion)
    filer->WriteBool(m_extendLeaderToText);
  return QVDB::eOk;
}

// Reads the fields in exactly the order dwgOutFields writes them. A field that the record's
// version does not hold keeps the value the object already had.
QVDB::ErrorStatus QVDbMLeaderStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = filer->DwgVersion(maintenance);
  // The version test comes first so that nothing is read from an older record, where the next item
  // is already the content type. Any number other than m_Version stops the read before a field of
  // the style is changed.
  if (version >= kAttachmentVersion && filer->ReadInt16() != m_Version)
    return QVDB::eMakeMeProxy;
  // Must give the same answer as it did when the record was written. It is asked after the base
  // class has read its part, because for an older version the answer rests on the object's
  // extended data.
  const bool extended = holdsAngleAndAlign(version, maintenance);
  m_contentType = filer->ReadInt16();
  m_drawMLeaderOrderType = filer->ReadInt16();
  m_drawLeaderOrderType = filer->ReadInt16();
  m_maxLeaderSegmentsPoints = filer->ReadInt32();
  m_firstSegmentAngleConstraint = filer->ReadDouble();
  m_secondSegmentAngleConstraint = filer->ReadDouble();
  m_leaderLineType = filer->ReadInt16();
  m_leaderLineColor.dwgIn(filer);
  m_leaderLineTypeId = filer->ReadHardPointerId();
  m_leaderLineWeight = static_cast<QVDB::LineWeight>(filer->ReadInt32());
  m_enableLanding = filer->ReadBool();
  m_landingGap = filer->ReadDouble();
  m_enableDogleg = filer->ReadBool();
  m_doglegLength = filer->ReadDouble();
  filer->ReadString(m_description);
  m_arrowSymbolId = filer->ReadHardPointerId();
  m_arrowSize = filer->ReadDouble();
  filer->ReadString(m_defaultMText);
  m_textStyleId = filer->ReadHardPointerId();
  m_leftAttachment = filer->ReadInt16();
  m_rightAttachment = filer->ReadInt16();
  // Without the item the angle type stays as it was, which is 1 in a newly constructed style.
  if (extended)
    m_textAngleType = filer->ReadInt16();
  m_textAlignmentType = filer->ReadInt16();
  m_textColor.dwgIn(filer);
  m_textHeight = filer->ReadDouble();
  m_enableFrameText = filer->ReadBool();
  if (extended)
    m_textAlignAlwaysLeft = filer->ReadBool();
  m_alignSpace = filer->ReadDouble();
  m_blockId = filer->ReadHardPointerId();
  m_blockColor.dwgIn(filer);
  // Read into named values one at a time because C++ does not fix the order in which call
  // arguments are evaluated; reads placed inside the constructor call could swap the axes.
  const double sx = filer->ReadDouble();
  const double sy = filer->ReadDouble();
  const double sz = filer->ReadDouble();
  m_blockScale = QVGeScale3d(sx, sy, sz);
  m_blockScaleEnabled = filer->ReadBool();
  m_blockRotation = filer->ReadDouble();
  m_blockRotationEnabled = filer->ReadBool();
  m_blockConnectionType = filer->ReadInt16();
  m_scale = filer->ReadDouble();
  m_annotative = filer->ReadBool();
  m_overwritePropChanged = filer->ReadBool();
  m_breakSize = filer->ReadDouble();
  // For an older record these keep their values, 0, 9 and 9 in a new style, until convertOnLoad
  // finds others in the round-trip record.
  if (version >= kAttachmentVersion) {
    m_textAttachmentDirection = filer->ReadInt16();
    m_topAttachment = filer->ReadInt16();
    m_bottomAttachment = filer->ReadInt16();
  }
  if (version >= kExtendVersion)
    m_extendLeaderToText = filer->ReadBool();
  // Only a read from a file sets the mark; with other kinds of filer it stays as it was.
  if (filer->filerType() == QVDB::kFileFiler)
    setModifiedForRecompute();
  return QVDB::eOk;
}

// ============================================================ DXF

void QVDbMLeaderStyleImpl::setColorFromDxf(unsigned word, QVCmColor& color) {
  // The top byte of the word is the colour method and the other three hold its value: 0xC2FF0000
  // gives the method 0xC2.
  const unsigned method = word >> 24;
  switch (method) {
    case QVCmEntityColor::kByLayer:
    case QVCmEntityColor::kByBlock:
    case QVCmEntityColor::kByColor:
    case QVCmEntityColor::kByACI:
    case QVCmEntityColor::kForeground:
    case QVCmEntityColor::kNone:
      try {
        // Takes the whole word, method and value together, and may throw; the return is reached
        // only if it was accepted.
        color.setColor(word);
        return;
      } catch (const std::exception&) {
        // A word its method does not allow is taken as the other methods.
      }
      break;
    default:
      break;
  }
  // Reached for an unknown method and for a refused word, so the caller gets a usable colour in
  // either case.
  color.setColorMethod(QVCmEntityColor::kByLayer);
}

// Each value carries a group code, and dxfInFields finds it by that code. A code changed here must
// change there too, whereas the order of the writes does not matter to that reader.
QVDB::ErrorStatus QVDbMLeaderStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  const int version = filer->DwgVersion();
  if (version >= kAttachmentVersion)
    filer->WriteInt16(179, m_Version);
  // Written as unsigned and cast back to short on reading, so the bits survive: a stored -1 is
  // filed as 65535 and comes back as -1.
  filer->WriteUInt16(170, static_cast<unsigned short>(m_contentType));
  filer->WriteInt16(171, m_drawMLeaderOrderType);
  filer->WriteInt16(172, m_drawLeaderOrderType);
  filer->WriteInt32(90, m_maxLeaderSegmentsPoints);
  filer->WriteDouble(40, m_firstSegmentAngleConstraint);
  filer->WriteDouble(41, m_secondSegmentAngleConstraint);
  filer->WriteInt16(173, m_leaderLineType);
  // The colour goes out as one word holding its method and value, which readColorWord takes apart
  // again.
  filer->WriteInt32(91, static_cast<int>(m_leaderLineColor.color()));
  filer->WriteObjectId(340, m_leaderLineTypeId);
  filer->WriteInt32(92, m_leaderLineWeight);
  filer->WriteBool(290, m_enableLanding);
  filer->WriteDouble(42, m_landingGap);
  filer->WriteBool(291, m_enableDogleg);
  filer->WriteDouble(43, m_doglegLength);
  filer->WriteString(3, m_description);
  filer->WriteObjectId(341, m_arrowSymbolId);
  filer->WriteDouble(44, m_arrowSize);
  filer->WriteString(300, m_defaultMText);
  filer->WriteObjectId(342, m_textStyleId);
  filer->WriteInt16(174, m_leftAttachment);
  // The right attachment has code 178, away from the 174 of the left one, because 175 to 177
  // belong to the text angle, the text alignment and the block connection.
  filer->WriteInt16(178, m_rightAttachment);
  // Written for every version, as is the align-left flag, where DWG asks holdsAngleAndAlign first:
  // an additional tagged group does not move the ones after it.
  filer->WriteInt16(175, m_textAngleType);
  filer->WriteInt16(176, m_textAlignmentType);
  filer->WriteInt32(93, static_cast<int>(m_textColor.color()));
  filer->WriteDouble(45, m_textHeight);
  filer->WriteBool(292, m_enableFrameText);
  filer->WriteBool(297, m_textAlignAlwaysLeft);
  filer->WriteDouble(46, m_alignSpace);
  filer->WriteObjectId(343, m_blockId);
  filer->WriteInt32(94, static_cast<int>(m_blockColor.color()));
  // The three axes use the codes 47, 49 and 140, which are not consecutive.
  filer->WriteDouble(47, m_blockScale.sx);
  filer->WriteDouble(49, m_blockScale.sy);
  filer->WriteDouble(140, m_blockScale.sz);
  filer->WriteBool(293, m_blockScaleEnabled);
  filer->WriteDouble(141, m_blockRotation);
  filer->WriteBool(294, m_blockRotationEnabled);
  filer->WriteInt16(177, m_blockConnectionType);
  filer->WriteDouble(142, m_scale);
  filer->WriteBool(295, m_overwritePropChanged);
  filer->WriteBool(296, m_annotative);
  filer->WriteDouble(143, m_breakSize);
  if (version >= kAttachmentVersion) {
    // 272 is the bottom and 273 the top. The round-trip record numbers the same three values one
    // higher, from 272 to 274, so codes cannot be carried over from one form to the other.
    filer->WriteInt16(271, m_textAttachmentDirection);
    filer->WriteInt16(272, m_bottomAttachment);
    filer->WriteInt16(273, m_topAttachment);
  }
  if (version >= kExtendVersion)
    filer->WriteBool(298, m_extendLeaderToText);
  return QVDB::eOk;
}

// Groups may come in any order. One that is absent leaves its field unchanged, and of a repeated
// one the last value stands.
QVDB::ErrorStatus QVDbMLeaderStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without the style's marker is accepted with its fields and its recompute mark
  // untouched.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 179:
        // The number is checked where it turns up, so fields read before it are already set when
        // the style becomes a proxy. A record without this group, as written for versions below
        // 28, passes.
        if (filer->ReadInt16() != m_Version)
          return QVDB::eMakeMeProxy;
        break;
      case 170: m_contentType = static_cast<short>(filer->ReadUInt16()); break;
      case 171: m_drawMLeaderOrderType = filer->ReadInt16(); break;
      case 172: m_drawLeaderOrderType = filer->ReadInt16(); break;
      case 90: m_maxLeaderSegmentsPoints = filer->ReadInt32(); break;
      case 40: m_firstSegmentAngleConstraint = filer->ReadDouble(); break;
      case 41: m_secondSegmentAngleConstraint = filer->ReadDouble(); break;
      case 173: m_leaderLineType = filer->ReadInt16(); break;
      case 91: readColorWord(filer, m_leaderLineColor); break;
      case 340: m_leaderLineTypeId = filer->ReadObjectId(); break;
      case 92: m_leaderLineWeight = static_cast<QVDB::LineWeight>(filer->ReadInt32()); break;
      case 290: m_enableLanding = filer->ReadBool(); break;
      case 42: m_landingGap = filer->ReadDouble(); break;
      case 291: m_enableDogleg = filer->ReadBool(); break;
      case 43: m_doglegLength = filer->ReadDouble(); break;
      case 3: m_description = filer->ReadString(); break;
      case 341: m_arrowSymbolId = filer->ReadObjectId(); break;
      case 44: m_arrowSize = filer->ReadDouble(); break;
      case 300: m_defaultMText = filer->ReadString(); break;
      case 342: m_textStyleId = filer->ReadObjectId(); break;
      case 174: m_leftAttachment = static_cast<short>(filer->ReadUInt16()); break;
      case 178: m_rightAttachment = static_cast<short>(filer->ReadUInt16()); break;
      case 175: m_textAngleType = static_cast<short>(filer->ReadUInt16()); break;
      case 176: m_textAlignmentType = filer->ReadInt16(); break;
      case 93: readColorWord(filer, m_textColor); break;
      case 45: m_textHeight = filer->ReadDouble(); break;
      case 292: m_enableFrameText = filer->ReadBool(); break;
      case 297: m_textAlignAlwaysLeft = filer->ReadBool(); break;
      case 46: m_alignSpace = filer->ReadDouble(); break;
      case 343: m_blockId = filer->ReadObjectId(); break;
      case 94: readColorWord(filer, m_blockColor); break;
      // Each axis is set on its own, so a record with only group 47 changes sx and keeps the other
      // two.
      case 47: m_blockScale.sx = filer->ReadDouble(); break;
      case 49: m_blockScale.sy = filer->ReadDouble(); break;
      case 140: m_blockScale.sz = filer->ReadDouble(); break;
      case 293: m_blockScaleEnabled = filer->ReadBool(); break;
      case 141: m_blockRotation = filer->ReadDouble(); break;
      case 294: m_blockRotationEnabled = filer->ReadBool(); break;
      case 177: m_blockConnectionType = filer->ReadInt16(); break;
      case 142: m_scale = filer->ReadDouble(); break;
      case 295: m_overwritePropChanged = filer->ReadBool(); break;
      case 296: m_annotative = filer->ReadBool(); break;
      case 143: m_breakSize = filer->ReadDouble(); break;
      case 271: m_textAttachmentDirection = filer->ReadInt16(); break;
      case 272: m_bottomAttachment = filer->ReadInt16(); break;
      case 273: m_topAttachment = filer->ReadInt16(); break;
      case 298: m_extendLeaderToText = filer->ReadBool(); break;
      // Unknown groups are passed over, and the next call of nextItem moves on.
      default: break;
    }
  }
  // Set after every complete read, whatever the filer, unlike the DWG read.
  setModifiedForRecompute();
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMLeaderStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMLeaderStyle::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt16(m_Version, L"Version", -1, false);
  // Shows a short as its unsigned bits, so a -1 would be dumped as 65535.
  auto unsignedOf = [](short value) { return static_cast<std::uint16_t>(value); };
  std::uint16_t contentType = unsignedOf(m_contentType);
  filer.WriteUInt16(contentType, L"ContentType", -1, false);
  std::uint16_t drawMLeaderOrder = unsignedOf(m_drawMLeaderOrderType);
  filer.WriteUInt16(drawMLeaderOrder, L"DrawMLeaderOrder", -1, false);
  std::uint16_t drawLeaderOrder = unsignedOf(m_drawLeaderOrderType);
  filer.WriteUInt16(drawLeaderOrder, L"DrawLeaderOrder", -1, false);
  filer.WriteInt32(m_maxLeaderSegmentsPoints, L"LeaderMaxPoints", -1, false);
  filer.WriteDouble(m_firstSegmentAngleConstraint, L"SegmentFirstAngle", -1, false);
  filer.WriteDouble(m_secondSegmentAngleConstraint, L"SegmentSecondAngle", -1, false);
  filer.WriteInt16(m_leaderLineType, L"LeaderLineType", -1, false);
  m_leaderLineColor.xmlOut(filer, 0, L"LeaderLineColor");
  QVDB::WriteXmlDump(filer, m_leaderLineTypeId, L"LeaderLineTypeId", -1);
  std::int32_t weight = m_leaderLineWeight;
  filer.WriteInt32(weight, L"LeaderLineWeight", -1, false);
  filer.WriteBool(m_enableLanding, L"LandingEnabled", -1, false);
  filer.WriteDouble(m_landingGap, L"LandingGap", -1, false);
  filer.WriteBool(m_enableDogleg, L"DoglegEnabled", -1, false);
  filer.WriteDouble(m_doglegLength, L"LandingDistance", -1, false);
  filer.WriteString(m_description.c_str(), L"StyleDescription", -1, false);
  QVDB::WriteXmlDump(filer, m_arrowSymbolId, L"ArrowHeadId", -1);
  filer.WriteDouble(m_arrowSize, L"ArrowHeadSize", -1, false);
  filer.WriteString(m_defaultMText.c_str(), L"TextDefault", -1, false);
  QVDB::WriteXmlDump(filer, m_textStyleId, L"TextStyleId", -1);
  std::uint16_t left = unsignedOf(m_leftAttachment);
  filer.WriteUInt16(left, L"LeftAttachment", -1, false);
  std::uint16_t right = unsignedOf(m_rightAttachment);
  filer.WriteUInt16(right, L"RightAttachment", -1, false);
  std::uint16_t angleType = unsignedOf(m_textAngleType);
  filer.WriteUInt16(angleType, L"TextAngleType", -1, false);
  filer.WriteInt16(m_textAlignmentType, L"TextAlignmentType", -1, false);
  m_textColor.xmlOut(filer, 0, L"TextColor");
  filer.WriteDouble(m_textHeight, L"TextHeight", -1, false);
  filer.WriteBool(m_enableFrameText, L"TextFrameEnabled", -1, false);
  filer.WriteBool(m_textAlignAlwaysLeft, L"TextAlignLeftAlways", -1, false);
  filer.WriteDouble(m_alignSpace, L"AlignSpace", -1, false);
  QVDB::WriteXmlDump(filer, m_blockId, L"BlockId", -1);
  m_blockColor.xmlOut(filer, 0, L"BlockColor");
  QVDB::WriteXmlDump(filer, m_blockScale, L"BlockScale", -1);
  filer.WriteBool(m_blockScaleEnabled, L"BlockScaleEnabled", -1, false);
  filer.WriteDouble(m_blockRotation, L"BlockRotation", -1, false);
  filer.WriteBool(m_blockRotationEnabled, L"BlockRotationEnabled", -1, false);
  std::uint16_t connection = unsignedOf(m_blockConnectionType);
  filer.WriteUInt16(connection, L"BlockConnectionType", -1, false);
  filer.WriteDouble(m_scale, L"Scale", -1, false);
  filer.WriteBool(m_annotative, L"Anotative", -1, false);
  filer.WriteBool(m_overwritePropChanged, L"PropChanged", -1, false);
  filer.WriteDouble(m_breakSize, L"BreakSize", -1, false);
  filer.WriteInt16(m_textAttachmentDirection, L"AttachmentDirection", -1, false);
  // Bottom comes before top, as in the DXF form.
  filer.WriteInt16(m_bottomAttachment, L"BottomAttachment", -1, false);
  filer.WriteInt16(m_topAttachment, L"TopAttachment", -1, false);
  filer.WriteBool(m_extendLeaderToText, L"ExtendLeaderToText", -1, false);
}

// ============================================================ conversions

void QVDbMLeaderStyleImpl::clearVersionXData(QVDbObject* object) {
  if (object == nullptr)
    return;
  // A list with only the application name carries no values, and setting it takes away whatever
  // was stored under that name. hasVersionData then answers false.
  const ResBufChain name(textItem(1001, kVersionApp));
  object->setXData(name.get());
}

// Leaves the object marked with version data, whether it had some before or not. Data that is
// already there is never added to, only corrected.
void QVDbMLeaderStyleImpl::fixVersionXData(QVDbObject* object) {
  if (object == nullptr)
    return;
  const ResBufChain data(object->xData(kVersionApp));
  if (data) {
    resbuf* value = data->next;
    // Only a first value of type 1070 that equals 1 is raised, here to 2. A 2, another number or
    // another type stays as found.
    if (value != nullptr && value->restype == 1070 && ResBufHelper::getInt16(value) == 1) {
      ResBufHelper::setInt16(value, m_Version);
      object->setXData(data.get());
    }
    return;
  }
  // Builds the pair of name and number; linking the number to the name makes both part of one
  // chain.
  const ResBufChain fresh(textItem(1001, kVersionApp));
  fresh->next = shortItem(1070, m_Version);
  // The name has to be registered in the drawing before data is stored under it. An object outside
  // a database has nowhere to register it, so that step is skipped.
  if (QVDbDatabase* db = object->database())
    db->registerApp(kVersionApp);
  object->setXData(fresh.get());
}

// Version 21 gives true and version 22 gives false.
bool QVDbMLeaderStyleImpl::leftOutBy(int version) { return version <= kLastR14Version; }

// Prepares the style for a file of the given version. Besides adding the version data, it reports
// the object to the database whenever that file would lose something of it, even if the style
// itself is still written.
void QVDbMLeaderStyleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (object == nullptr)
    return;
  // Older files know no such style; the save's put-back brings it back.
  // Only marked erased: an erase of the object would drop it from the
  // drawing for good.
  if (version < kFirstStyleVersion) {
    setErased(true);
    QVDbDatabaseImpl::leftOutByVersionOf(object);
    return;
  }
  // Covers versions 17 to 27. The data added here is what makes holdsAngleAndAlign answer true for
  // them, so the angle type and the align-left flag are written to those files too.
  if (version < kAttachmentVersion)
    fixVersionXData(object);
  // Files before AC1024 hold no text attachment direction and attachments
  // of the top and bottom, those before AC1027 no extension of the leader
  // to the text: their read gives a new style's.
  const QVDbMLeaderStyleImpl fresh;
  const bool attachmentsLost = version < kAttachmentVersion &&
                               (m_textAttachmentDirection != fresh.m_textAttachmentDirection ||
                                m_bottomAttachment != fresh.m_bottomAttachment || m_topAttachment != fresh.m_topAttachment);
  // An older DWG record holds its colours as their indexes alone.
  const bool coloursLost = type == QVDB::kDwg && (QVDB::colorLostBy(version, m_leaderLineColor) ||
                                                  QVDB::colorLostBy(version, m_textColor) ||
                                                  QVDB::colorLostBy(version, m_blockColor));
  // The extend flag is tested against its own, later limit: a style that has it on loses it in
  // version 28 although its attachments are kept there.
  if (attachmentsLost || coloursLost ||
      (version < kExtendVersion && m_extendLeaderToText != fresh.m_extendLeaderToText))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Reached only for versions from 17 up, so here it catches 17 to 21. The object may have been
  // reported just above and is then reported a second time.
  if (leftOutBy(version)) {
    setErased(true);
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
}

// Walks the record as a sequence of named sections and stores the values straight into the fields.
// The result tells the caller whether everything was understood, and so whether the record may be
// erased; an empty record counts as understood.
bool QVDbMLeaderStyleImpl::readRoundTrip(QVDbXrecord* xrecord) {
  std::unique_ptr<QVDbXrecordIterator> it(xrecord->newIterator());
  // Starts outside any section, so a value placed before the first 102 group matches none of the
  // branches below and ends the read with false.
  enum { kNoSection, k2010, k2012 } section = kNoSection;
  for (it->start(); !it->done(); it->next()) {
    const ResBufChain item(it->getCurResbuf());
    const int code = it->curRestype();
    if (code == 102) {
      // A 102 group without a string gives a null name and is treated like an unknown section.
      const QVDB::String* name = item ? ResBufHelper::getString(item.get()) : nullptr;
      if (name != nullptr && *name == kRoundTrip2010) {
        section = k2010;
      } else if (name != nullptr && *name == kRoundTrip2012) {
        section = k2012;
      } else {
        // A section of a later release: the record stays for it.
        return false;
      }
      continue;
    }
    if (!item)
      return false;
    // The section and the code are tested together, since the numbers mean something else
    // elsewhere: 272 is the attachment direction here but the bottom attachment in DXF.
    if (section == k2010 && code == 272) {
      m_textAttachmentDirection = ResBufHelper::getInt16(item.get());
    } else if (section == k2010 && code == 273) {
      m_bottomAttachment = ResBufHelper::getInt16(item.get());
    } else if (section == k2010 && code == 274) {
      m_topAttachment = ResBufHelper::getInt16(item.get());
    } else if (section == k2012 && code == 298) {
      m_extendLeaderToText = ResBufHelper::getBool(item.get());
    } else {
      Log::Get("core")->warn("multileader style: round-trip group %d out of place, the record is kept", code);
      // Values stored before this point stay in the style; the false only keeps the record from
      // being erased.
      return false;
    }
  }
  return true;
}

void QVDbMLeaderStyleImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  // The version data matters only while an older record is being read, so it can go once the
  // fields are in. A later save to an older version adds it afresh.
  clearVersionXData(object);
  // Comes after the version data is emptied, so the bit ends up clear even if that step had set
  // it.
  setFlag(kModifiedBit, false);
  // Opened for writing because the record inside may be erased below. The cast gives null when
  // there is no dictionary to open, and the style then keeps what the file gave it.
  auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  if (extension == nullptr)
    return;
  QVDbObject* found = nullptr;
  if (extension->getAt(kRoundTripKey, found, QVDB::kForWrite) != QVDB::eOk)
    return;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(found);
  if (xrecord == nullptr)
    return;
  // With content that was not understood, both the record and the dictionary stay in the drawing.
  if (!readRoundTrip(xrecord))
    return;
  // The record goes first, since a dictionary that still holds it would not be empty when it is
  // released.
  xrecord->erase(true);
  object->releaseExtensionDictionary();
}

// ============================================================ default text

QVDB::ErrorStatus QVDbMLeaderStyleImpl::setDefaultMText(const QVDbMText* mtext) {
  if (mtext == nullptr)
    return QVDB::eInvalidInput;
  setModifiedForRecompute();
  m_textStyleId = mtext->textStyle();
  m_textColor = mtext->color();
  m_textHeight = mtext->textHeight();
  m_defaultMText = mtext->contents();
  QVDbObject* style = publicObject();
  // A style without its public object has nothing to attach a field to, and a text without fields
  // has none to give; the properties above are taken in both cases.
  if (style == nullptr || !mtext->hasFields())
    return QVDB::eOk;
  QVDbObjectId removed;
  // The style's own field is removed before the new one is set under the same name.
  if (style->hasFields())
    style->removeField(QVDB::String(kTextField), removed);
  QVDbField* source = mtext->getField(QVDB::String(kTextField), QVDB::kForRead);
  if (source == nullptr)
    return QVDB::eOk;
  // The style gets a field of its own with the text's code: a field has one
  // owner, and the text keeps its own.
  const QVDB::String code = source->getFieldCode(QVDbField::kFieldCodeRaw);
  // Held by the unique_ptr so that it is deleted on each path where the style does not accept it.
  auto field = std::make_unique<QVDbField>();
  if (field->setFieldCode(code.c_str(), QVDbField::kTextField) != QVDB::eOk)
    return QVDB::eOk;
  QVDbObjectId fieldId;
  // The pointer is given up only after setField succeeds, as the style then has the field.
  // Releasing it earlier would leak it on failure, and keeping it would delete a field still in
  // use.
  if (style->setField(kTextField, field.get(), fieldId) == QVDB::eOk)
    field.release();
  return QVDB::eOk;
}
