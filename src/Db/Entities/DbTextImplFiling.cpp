// The filing of texts: the DWG record in its two layouts, the DXF groups of
// its two "AcDbText" sections, the XML dump and the conversion after a load.
#include "Entities/DbTextImpl.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Text/DbMTextImpl.h"

#include <cmath>
#include <exception>

namespace {

namespace Msg = QVDB::DbMessages;

// Both DXF sections carry this same marker, so reading and writing tell them apart by their order
// alone.
constexpr wchar_t kSubclass[] = L"AcDbText";
constexpr wchar_t kXmlName[] = L"QvDbText";
constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kMattHeight[] = L"ACAD_MATT_HEIGHT";
constexpr int kNormalPrecision = 16;
// The record with data flags: a file's bit stream from this version on.
constexpr int kFirstFlaggedVersion = 22;
// Up to this version records hold 8-bit text in the drawing's code page.
constexpr int kLastAnsiVersion = 26;
// Big fonts are re-read in their own code page up to this version.
constexpr int kLastBigFontVersion = 25;
// Largest difference at which a stored round-trip checksum still counts as equal to the computed
// one.
constexpr double kEpsilon = 1e-10;
constexpr double kRotationLimit = 1e16;

// The data-flag bits of the flagged record: each leaves out one field.
enum DataFlag : unsigned {
  // A set bit means that the field is absent from the record. A text at elevation 0 with alignment
  // (0, 0), no oblique angle, rotation or mirroring, a width factor of 1 and both modes 0 gives
  // 0xFF; after the flag byte its record holds just position, normal, thickness, height and
  // string.
  kNoElevation = 0x01,
  kNoAlignment = 0x02,
  kNoOblique = 0x04,
  kNoRotation = 0x08,
  kUnitWidthFactor = 0x10,
  kNoGenerationFlags = 0x20,
  kLeftMode = 0x40,
  kBaselineMode = 0x80,
};

// A field is left out only when the reader's default gives back the very
// same bits: a value merely close to it (0.99999999999999989 for a width
// factor of 1, or -0) is written.
bool isExactly(double value, double fileDefault) {
  // The comparison alone would take -0.0 for 0.0, since the two compare equal; the sign bit tells
  // them apart. A NaN equals nothing, so it is written out as well.
  return value == fileDefault && std::signbit(value) == std::signbit(fileDefault);
}

// Both DWG layouts and the DXF reader pass their rotation through here. A value above the limit
// becomes 0: 1e17 is read as 0, while 1.57 comes back unchanged.
double readRotation(double value) { return value > kRotationLimit ? 0.0 : value; }

// The file's own bit stream of a version that flags the record's fields.
QVDwgStream* flaggedStream(QVDbDwgFiler* filer) {
  // Reading and writing both choose their layout through this function, so a changed condition
  // moves both sides together. Null selects the plain layout, also for a file filer that is not a
  // QVDwgStream.
  if (!filer->versionFrom(kFirstFlaggedVersion) || filer->filerType() != QVDB::kFileFiler)
    return nullptr;
  return dynamic_cast<QVDwgStream*>(filer);
}

QVDB::code_page_id codePageOf(const QVDbDatabase* db) {
  // Without a database there is no drawing code page to ask for, so a fixed page stands in and the
  // conversions still have one to work with.
  return db != nullptr ? db->getDWGCODEPAGE() : static_cast<QVDB::code_page_id>(46);
}

}  // namespace

// ============================================================ DWG

QVDB::ErrorStatus QVDbTextImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The common entity data lead the record, then come the text's fields in one of the two layouts,
  // then the style id. When the common part fails, nothing further is read and the text's own
  // members keep their values.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (QVDwgStream* stream = flaggedStream(filer))
    dwgInR2000(stream);
  else
    dwgInR13(filer);
  // The style id follows the fields in either layout, so it is read after the branch. Reading it
  // earlier would take the bits of another field for an id.
  readStyleId(filer);
  return QVDB::eOk;
}

// Mirrors dwgInFields step by step: common data, fields in the layout the filer calls for, style
// id last. The two must change together.
QVDB::ErrorStatus QVDbTextImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (QVDwgStream* stream = flaggedStream(filer))
    dwgOutR2000(stream);
  else
    dwgOutR13(filer);
  filer->WriteHardPointerId(textStyleId());
  return QVDB::eOk;
}

// The plain layout has no flags: each field is present and the sequence alone identifies it, so
// the order here must stay that of dwgOutR13.
void QVDbTextImpl::dwgInR13(QVDbDwgFiler* filer) {
  m_elevation = filer->ReadDouble();
  QVGePoint3d point;
  // The point is only a carrier for x and y. The elevation, read once before, serves both points,
  // so no z is taken from here.
  FilerHelper::read3DPointAs2D(filer, point);
  m_position.set(point.x, point.y);
  FilerHelper::read3DPointAs2D(filer, point);
  m_alignment.set(point.x, point.y);
  m_normal = checkNormal(filer->ReadExtrusion());
  setThickness(filer->ReadThickness());
  m_oblique = filer->ReadDouble();
  m_rotation = readRotation(filer->ReadDouble());
  m_height = filer->ReadDouble();
  m_widthFactor = filer->ReadDouble();
  m_text = filer->ReadString();
  // The whole byte is kept, though the writers file only bits 2 and 4: a value of 7 read here is
  // written back as 6.
  m_generationFlags = static_cast<std::uint8_t>(filer->ReadInt16());
  m_horizontalMode = static_cast<std::uint8_t>(filer->ReadInt16());
  m_verticalMode = static_cast<std::uint8_t>(filer->ReadInt16());
}

void QVDbTextImpl::dwgOutR13(QVDbDwgFiler* filer) const {
  filer->WriteDouble(m_elevation);
  filer->WritePoint2d(m_position);
  filer->WritePoint2d(m_alignment);
  filer->WriteExtrusion(m_normal);
  filer->WriteThickness(thickness());
  filer->WriteDouble(m_oblique);
  filer->WriteDouble(m_rotation);
  filer->WriteDouble(m_height);
  filer->WriteDouble(m_widthFactor);
  // The string depends on the filer's version and kind, unlike the numbers around it; filedText
  // decides its form.
  filer->WriteString(filedText(filer));
  filer->WriteInt16(getGenerationFlags());
  filer->WriteInt16(m_horizontalMode);
  filer->WriteInt16(m_verticalMode);
}

// The flag byte comes first and tells which fields follow. A missing elevation or width factor is
// set to its default here, but a missing alignment, oblique angle, rotation, generation flag field
// or mode leaves the member as it is. The reader therefore counts on an object that still has its
// initial values.
QVDB::ErrorStatus QVDbTextImpl::dwgInR2000(QVDwgStream* stream) {
  const unsigned flags = stream->ReadUInt8();
  m_elevation = (flags & kNoElevation) ? 0.0 : stream->readRawDouble();
  m_position.x = stream->readRawDouble();
  m_position.y = stream->readRawDouble();
  if (!(flags & kNoAlignment)) {
    // The position is the default the alignment point is coded against, so it has to be read
    // before. dwgOutR2000 passes the same defaults; another value on either side would give a
    // different point.
    m_alignment.x = stream->ReadDoubleWithDefault(m_position.x);
    m_alignment.y = stream->ReadDoubleWithDefault(m_position.y);
  }
  m_normal = checkNormal(stream->ReadExtrusion());
  setThickness(stream->ReadThickness());
  if (!(flags & kNoOblique))
    m_oblique = stream->readRawDouble();
  if (!(flags & kNoRotation))
    m_rotation = readRotation(stream->readRawDouble());
  m_height = stream->readRawDouble();
  // The default here is 1 and not 0, matching the test in dwgOutR2000; a factor of 0 would be a
  // different value and is filed in full.
  m_widthFactor = (flags & kUnitWidthFactor) ? 1.0 : stream->readRawDouble();
  m_text = stream->ReadString();
  if (!(flags & kNoGenerationFlags))
    m_generationFlags = static_cast<std::uint8_t>(stream->ReadInt16());
  if (!(flags & kLeftMode))
    m_horizontalMode = static_cast<std::uint8_t>(stream->ReadInt16());
  if (!(flags & kBaselineMode))
    m_verticalMode = static_cast<std::uint8_t>(stream->ReadInt16());
  return QVDB::eOk;
}

// All flags are settled before anything is written, because their byte leads the record. Each
// later condition must test the same bit as dwgInR2000 does, in the same order, or the reader
// loses its place in the stream.
void QVDbTextImpl::dwgOutR2000(QVDwgStream* stream) const {
  unsigned flags = 0;
  if (isExactly(m_elevation, 0.0))
    flags |= kNoElevation;
  // Both coordinates have to be zero: an alignment of (0, 5) is written in full. The test is
  // against the origin, not against the position, so an alignment equal to a position elsewhere is
  // still filed.
  if (isExactly(m_alignment.x, 0.0) && isExactly(m_alignment.y, 0.0))
    flags |= kNoAlignment;
  if (isExactly(m_oblique, 0.0))
    flags |= kNoOblique;
  if (isExactly(m_rotation, 0.0))
    flags |= kNoRotation;
  if (isExactly(m_widthFactor, 1.0))
    flags |= kUnitWidthFactor;
  // The masked value is tested, the same one that would be written. A stored byte of 1 masks to 0,
  // so the field is left out.
  if (getGenerationFlags() == 0)
    flags |= kNoGenerationFlags;
  if (m_horizontalMode == 0)
    flags |= kLeftMode;
  if (m_verticalMode == 0)
    flags |= kBaselineMode;
  // The eight flags sum to at most 0xFF, so the cast to a byte loses nothing.
  stream->WriteUInt8(static_cast<unsigned char>(flags));
  if (!(flags & kNoElevation))
    stream->writeRawDouble(m_elevation);
  // The position has no flag and is always written, as are the normal, thickness, height and
  // string further down.
  stream->writeRawDouble(m_position.x);
  stream->writeRawDouble(m_position.y);
  if (!(flags & kNoAlignment)) {
    stream->WriteDoubleWithDefault(m_alignment.x, m_position.x);
    stream->WriteDoubleWithDefault(m_alignment.y, m_position.y);
  }
  stream->WriteExtrusion(m_normal);
  stream->WriteThickness(thickness());
  if (!(flags & kNoOblique))
    stream->writeRawDouble(m_oblique);
  if (!(flags & kNoRotation))
    stream->writeRawDouble(m_rotation);
  stream->writeRawDouble(m_height);
  if (!(flags & kUnitWidthFactor))
    stream->writeRawDouble(m_widthFactor);
  stream->WriteString(filedText(stream));
  if (!(flags & kNoGenerationFlags))
    stream->WriteInt16(getGenerationFlags());
  if (!(flags & kLeftMode))
    stream->WriteInt16(m_horizontalMode);
  if (!(flags & kBaselineMode))
    stream->WriteInt16(m_verticalMode);
}

// A file of version 27, or a filer that is not a file, gets the wide text untouched. A file of
// version 26 or lower gets the text after a trip through the drawing's code page.
QVDB::String QVDbTextImpl::filedText(const QVDbDwgFiler* filer) const {
  if (filer->DwgVersion() > kLastAnsiVersion || filer->filerType() != QVDB::kFileFiler)
    return m_text;
  try {
    return QVDB::String(getAnsiText());
  } catch (const std::exception&) {
    // Characters the drawing's code page lacks travel as their escapes, as
    // those of multi-line texts do, instead of failing the save.
    return filedContents(filer, m_text);
  }
}

void QVDbTextImpl::readStyleId(QVDbDwgFiler* filer) {
  // The id is kept whatever happens below; the rest only finds a database for the text.
  m_textStyleId = filer->ReadHardPointerId();
  // A text that already has a database keeps it, and a null id has none to offer. Otherwise the
  // text takes the database its style belongs to.
  if (database() != nullptr || m_textStyleId.isNull())
    return;
  try {
    setDatabase(m_textStyleId.database());
  } catch (const std::exception&) {
    // The failure ends in a warning, so dwgInFields still succeeds; the text then goes on with its
    // style id but without the database.
    Log::Get("core")->warn(Msg::kWrongTextStyleIdLog, static_cast<unsigned long long>(m_textStyleId.handle()));
  }
}

AnsiString QVDbTextImpl::getAnsiText() const {
  auto* style = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
  if (style == nullptr) {
    // The style is only asked about its big font, so a style that does not
    // open must not fail the save: the text goes in the drawing's code page.
    const std::uint64_t handle = objectId().isNull() ? 0 : static_cast<std::uint64_t>(objectId().handle());
    // A handle of 0 in the warning stands for a text that has no object id yet.
    Log::Get("core")->warn(Msg::kTextStyleMissingOnSaveLog, static_cast<unsigned long long>(handle));
  } else if (!style->bigFontFileName().isEmpty()) {
    Log::Get("core")->warn(Msg::kBigFontIgnoredLog, Log::wconv(style->bigFontFileName().c_str()).c_str());
  }
  // The conversion is the same whichever warning was given. It can throw for characters the page
  // lacks; that goes through to the caller, and filedText answers it with escapes.
  return AnsiString(m_text, codePageOf(database()));
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbTextImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // The points start from the current values, so a record without group 10 or 11 leaves that point
  // unchanged. They are gathered in locals and stored after the loop.
  QVGePoint3d first = ocsPosition();
  QVGePoint3d second = ocsAlignmentPoint();
  double elevation = m_elevation;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
        m_text = filer->ReadString();
        break;
      case 7:
        setTextStyleWithCheck(filer->ReadString(), filer);
        break;
      case 10:
        filer->ReadPoint3d(first);
        // The two points share one elevation, and the group read last decides it. With z = 5 in
        // group 10 and z = 7 in a later group 11 the text ends up at 7; without a group 11 it
        // stays at 5.
        elevation = second.z = first.z;
        break;
      case 11:
        filer->ReadPoint3d(second);
        elevation = first.z = second.z;
        break;
      case 39:
        setThickness(filer->ReadDouble());
        break;
      case 40:
        m_height = filer->ReadDouble();
        break;
      case 41:
        m_widthFactor = filer->ReadDouble();
        break;
      case 50:
        m_rotation = readRotation(filer->ReadAngle());
        break;
      case 51:
        m_oblique = filer->ReadAngle();
        break;
      case 71:
        // As in the DWG readers the whole byte is stored; the mask is applied when the flags are
        // asked for or written.
        m_generationFlags = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 72:
        m_horizontalMode = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 73:
        m_verticalMode = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 210: {
        QVGeVector3d normal(0.0, 0.0, 0.0);
        filer->ReadVector3d(normal);
        m_normal = checkNormal(normal);
        break;
      }
      default:
        // Groups without a case here are passed on to dxfReadData, in this section and in the
        // second one alike.
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  m_position.set(first.x, first.y);
  m_alignment.set(second.x, second.y);
  m_elevation = elevation;
  // The negated comparison catches zero, negative and NaN heights. It applies to files alone, so
  // other filers hand over such a height unchanged. The filer's database is asked before the
  // text's own; with neither, the height stays as read.
  if (!(m_height > 0.0) && filer->filerType() == QVDB::kFileFiler) {
    if (QVDbDatabase* db = filer->database() != nullptr ? filer->database() : database())
      m_height = db->textsize();
  }
  // The second section is optional. Its group 73 is read after the first section and so overrides
  // a vertical mode found there; a record without the section keeps the earlier value.
  if (filer->AtSubclassData(kSubclass)) {
    while (!filer->atEOF()) {
      const int code = filer->nextItem();
      if (code == 73)
        m_verticalMode = static_cast<std::uint8_t>(filer->ReadInt16());
      else
        dxfReadData(filer, code, nullptr);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  dxfOutTextFieldsData(filer);
  // The second marker opens the section that holds the vertical mode. It is written even when the
  // mode is 0 and group 73 may be left out, and dxfInFields looks for it after the first section.
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16Opt(73, m_verticalMode, 0);
  return QVDB::eOk;
}

// The vertical mode is missing here on purpose: dxfOutFields puts it in the second section, and
// other callers of this method have to write it themselves.
QVDB::ErrorStatus QVDbTextImpl::dxfOutTextFieldsData(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteDoubleOpt(39, thickness(), 0.0);
  filer->WritePoint3d(10, ocsPosition());
  filer->WriteDouble(40, m_height);
  filer->WriteString(1, m_text);
  filer->WriteAngleOpt(50, m_rotation, 0.0);
  filer->WriteDoubleOpt(41, m_widthFactor, 1.0);
  filer->WriteAngleOpt(51, m_oblique, 0.0);
  // A style left unnamed is the drawing's Standard, which a filer that wants defaults gets named
  // as well.
  if (filer->includesDefaultValues() || namesStyle())
    filer->WriteString(7, QVSymbolUtilities::getSymbolName(textStyleId()));
  filer->WriteInt16Opt(71, getGenerationFlags(), 0);
  filer->WriteInt16Opt(72, m_horizontalMode, 0);
  // For a text aligned left on its base line the alignment point is not written, even if one is
  // stored. One mode other than 0 is enough to write it: horizontal 0 with vertical 2 gives a
  // group 11.
  if (m_horizontalMode != 0 || m_verticalMode != 0)
    filer->WritePoint3d(11, ocsAlignmentPoint());
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  return QVDB::eOk;
}

bool QVDbTextImpl::namesStyle() const {
  QVDbDatabase* db = database();
  // The null test has to come first: without a database there is no Standard to compare with, and
  // the call on it must not be reached.
  return db == nullptr || textStyleId() != db->getTextStyleStandardId();
}

// ============================================================ XML

void QVDbTextImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  tmpUpdateRoundtrip();
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbText::desc();
  // The constant name serves only when the class has no descriptor registered.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  double thick = thickness();
  filer.WriteThickness(thick, L"Thickness", 39, false);
  QVGePoint3d position = ocsPosition();
  QVDB::WriteXmlDump(filer, position, L"Position", 10);
  QVDB::WriteXmlDump(filer, m_height, L"Height", 40);
  QVDB::WriteXmlDump(filer, m_text, L"Text", 1);
  QVDB::WriteXmlDumpAngle(filer, m_rotation, L"Angle", 50);
  QVDB::WriteXmlDumpDefault(filer, m_widthFactor, L"WidthFactor", 41, 1.0);
  QVDB::WriteXmlDumpAngle(filer, m_oblique, L"Oblique", 51);
  // The name is dumped under the same condition as in DXF, while the id at the end is dumped in
  // any case, so a text in the Standard style can still be told by its id.
  if (namesStyle()) {
    QVDB::String name = QVSymbolUtilities::getSymbolName(textStyleId());
    QVDB::WriteXmlDump(filer, name, L"TextStyleName", 7);
  }
  short generation = getGenerationFlags();
  QVDB::WriteXmlDumpDefault(filer, generation, L"GenerationFlags", 71, static_cast<short>(0));
  short horizontal = m_horizontalMode;
  QVDB::WriteXmlDumpDefault(filer, horizontal, L"HorizontalMode", 72, static_cast<short>(0));
  // A text aligned left on its base line has its alignment point too when
  // its file gave one, which an attribute's DXF form writes again.
  QVGePoint3d alignment = ocsAlignmentPoint();
  // The z is the text's elevation, so a text at elevation 5 has its point dumped even with x and y
  // at 0. The comparison is exact; -0.0 counts as 0 here, unlike in the DWG flags.
  const bool atOrigin = alignment.x == 0.0 && alignment.y == 0.0 && alignment.z == 0.0;
  if (m_horizontalMode != 0 || m_verticalMode != 0 || !atOrigin)
    QVDB::WriteXmlDump(filer, alignment, L"AlignmentPoint", 11);
  QVDB::WriteXmlDumpDefault(filer, m_normal, L"Normal", 210, QVGeVector3d(0.0, 0.0, 1.0));
  short vertical = m_verticalMode;
  QVDB::WriteXmlDumpDefault(filer, vertical, L"VerticalMode", 73, static_cast<short>(0));
  QVDbObjectId style = textStyleId();
  QVDB::WriteXmlDump(filer, style, L"TextStyleId", -1);
}

// ============================================================ save

void QVDbTextImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  TextStyleRef<QVDbEntityImpl>::convertOnSave(object, type, version);
  // This is the same test by which dxfInFields replaces a height with the drawing's text size, so
  // the two conditions belong together.
  if (type == QVDB::kDxf && !(m_height > 0.0))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}

// ============================================================ load

void QVDbTextImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The common conversion runs first. A null object ends the method after it, so neither the
  // round-trip data nor the big font step is reached.
  QVDbEntityImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;

  // The entry is opened for writing, and the dictionary with it. Without a dictionary, without the
  // entry, or with an entry that is not an xrecord, the method goes straight on to the big fonts.
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  QVDbObject* entry = nullptr;
  if (dictionary != nullptr && dictionary->getAt(kRoundTripEntry, entry, QVDB::kForWrite) == QVDB::eOk) {
    if (auto* xrecord = dynamic_cast<QVDbXrecord*>(entry)) {
      // The chain is held by this local, and processRoundtrip gets a bare pointer that is valid
      // only inside this block. It copies the strings it wants and keeps no pointer.
      const ResBufChain chain = rbChainOf(*xrecord, database());
      const bool release = processRoundtrip(chain.get(), version);
      // Fields are not kept by objects yet, so no text holds any.
      if (release)
        object->releaseExtensionDictionary();
    }
  }

  // Only a DWG of version 25 or lower goes further. The step below works on the text as the
  // round-trip data left it, so the two must not change places.
  if (type != QVDB::kDwg || version > kLastBigFontVersion)
    return;
  auto* style = m_textStyleId.openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
  if (style == nullptr)
    return;
  QVDB::String typeface;
  bool bold = false;
  bool italic = false;
  Charset charset = kAnsiCharset;
  FontUtils::FontPitch pitch = FontUtils::kDefault;
  FontUtils::FontFamily family = FontUtils::kDoNotCare;
  style->font(typeface, bold, italic, charset, pitch, family);
  const QVDB::String bigFont = style->bigFontFileName();
  // The re-reading is for styles that name a big font and have no typeface. A typeface, or no big
  // font, leaves the text alone.
  if (!typeface.isEmpty() || bigFont.isEmpty())
    return;
  const QVDB::code_page_id page = QVCharMapper::getCpByBigFont(bigFont);
  if (page == QVDB::CODE_PAGE_UNDEFINED)
    return;
  // Korean drawings keep their Japanese big fonts as they are.
  if (codePageOf(database()) == static_cast<QVDB::code_page_id>(40) && page == static_cast<QVDB::code_page_id>(38))
    return;
  try {
    // The characters are turned back into bytes, the bytes are marked with the big font's page,
    // and only then decoded again. The page must be set before the string is built from them. The
    // member is assigned last, so a conversion that throws leaves the old text in place.
    AnsiString bytes = m_text.ToAnsi(static_cast<QVDB::code_page_id>(46));
    bytes.setCodepage(page);
    m_text = QVDB::String(bytes);
  } catch (const std::exception& e) {
    Log::Get("core")->warn(Msg::kConvertOnLoadErrorLog, e.what());
  }
}

// One walk over the chain gathers the text and its checksum, erases the entities it refers to and
// notes whether the dictionary must stay; the text is compared and replaced only after that. A
// null chain gives false, so the caller releases nothing.
bool QVDbTextImpl::processRoundtrip(const resbuf* chain, QVDB::AcDbDwgVersion version) {
  if (chain == nullptr)
    return false;
  bool release = true;
  // Kept wide: a pass through the process's 8-bit encoding would lose what
  // the locale cannot hold, and these data exist for such texts.
  QVDB::String accumulated;
  double checksum = 0.0;
  for (const resbuf* item = chain; item != nullptr; item = item->next) {
    switch (item->restype) {
      case 1:
        // A long text may be spread over several items, which are joined in chain order: "AB" and
        // "CD" give "ABCD". An item without a string adds nothing.
        if (const QVDB::String* text = ResBufHelper::getString(item))
          accumulated += *text;
        break;
      case 40:
        checksum = ResBufHelper::getDouble(item);
        break;
      case 102:
        // This marker alone turns the release off; the other items leave it on. It does not stop
        // the walk, and the text may still be replaced.
        if (const QVDB::String* text = ResBufHelper::getString(item); text != nullptr && *text == kMattHeight)
          release = false;
        break;
      case 340: {
        const QVDbObjectId id = ResBufHelper::getObjectId(item, database());
        // The entity is erased as soon as its item is met, before the checksum is compared, so it
        // goes even when the text is kept. An id that does not open is passed over.
        if (auto* entity = id.openObject<QVDbEntity>(QVDB::kForWrite))
          entity->erase(true);
        break;
      }
      default:
        break;
    }
  }
  // Without any text there is nothing to compare, but the answer about the dictionary still holds.
  if (accumulated.isEmpty())
    return release;
  try {
    // The checksum is taken over the form the file's version stores: the wide text from version 27
    // on, the bytes in the drawing's code page before. If the stored value is 1234 and the current
    // text gives 1300, the text has changed since and stays; at 1234 the kept text replaces it.
    if (version > kLastAnsiVersion) {
      if (std::fabs(QVCharMapper::getCheckSumUnicode(m_text) - checksum) <= kEpsilon)
        m_text = accumulated;
    } else if (std::fabs(QVCharMapper::getCheckSumAnsi(AnsiString(m_text, codePageOf(database()))) - checksum) <=
               kEpsilon) {
      // The text is replaced before correctTextCoding is called, so that the call finds the new
      // one; the branch for wide text does without it.
      m_text = accumulated;
      correctTextCoding();
    }
  } catch (const std::exception& e) {
    // A text the drawing's code page cannot hold matches no 8-bit checksum.
    Log::Get("core")->warn(Msg::kConvertOnLoadErrorLog, e.what());
  }
  // The result does not depend on the checksum: the dictionary may go even when the text was kept
  // or the comparison threw.
  return release;
}
