// The attribute in DWG (the single-line record of every version and the
// multi-line one of R2018), in DXF with its embedded multi-line text, and in
// the XML dump.
#include "Blocks/DbAttributeImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Text/DbMTextImpl.h"

namespace {

// Group 100 marker for the attribute's own DXF groups. The writer and the reader share it, so the
// reader finds exactly the section the writer opened.
constexpr wchar_t kSubclass[] = L"AcDbAttribute";
constexpr wchar_t kXmlName[] = L"QvDbAttribute";
// The versions the record grows at: the lock flag, the version byte, the
// attribute type with the multi-line layout.
constexpr int kLastWithoutLock = 25;
// These limits are inclusive and tested with a plain greater-than: a version 27 record has no
// version byte, a version 28 record has one. The reader and the writer must test the same limits,
// because DWG fields carry no tags and one extra or missing byte shifts everything after it.
constexpr int kLastWithoutVersionByte = 27;
constexpr int kLastSingleLineOnly = 31;

// The binary extended data "AnnotativeData" { 70 1, 70 1 } an annotative
// multi-line attribute files beside its registered application.
constexpr unsigned char kAnnotativeData[] = {
    0x00, 0x0E, 0x00, 'A', 0, 'n', 0, 'n', 0, 'o', 0, 't', 0, 'a', 0, 't', 0, 'i', 0, 'v', 0, 'e', 0,
    'D',  0,    'a',  0,   't', 0, 'a', 0, 0x02, 0x00, 0x46, 0x01, 0x00, 0x46, 0x01, 0x00, 0x02, 0x01};
// The DWG writer files sizeof of this array as a 16-bit count and then that many bytes, so a
// changed length would alter the record itself.
static_assert(sizeof(kAnnotativeData) == 41, "the annotative data block is 41 bytes");

bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

}  // namespace

// ============================================================ DWG

QVDB::ErrorStatus QVDbAttributeImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The text fields come first in the record. If they fail, the attribute part is not tried, since
  // the filer's position would mean nothing.
  const QVDB::ErrorStatus status = QVDbTextImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgInAttribute(filer);
}

QVDB::ErrorStatus QVDbAttributeImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbTextImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  dwgOutAttribute(filer);
  return QVDB::eOk;
}

// Mirrors dwgOutAttribute field by field. A version 26 record has the single-line layout with a
// lock flag, version 28 adds the version byte in front, and version 32 adds a type byte after it
// that picks the layout.
QVDB::ErrorStatus QVDbAttributeImpl::dwgInAttribute(QVDbDwgFiler* filer) {
  if (filer->DwgVersion() > kLastWithoutVersionByte)
    m_version = filer->ReadUInt8();
  bool multiLine = false;
  if (filer->DwgVersion() > kLastSingleLineOnly)
    multiLine = filer->ReadUInt8() != 1;
  if (!multiLine) {
    // Drops any multi-line text left from earlier use of this object, so that later writes choose
    // the single-line layout again.
    adoptMText(nullptr);
    m_tag = filer->ReadString();
    m_fieldLength = filer->ReadInt16();
    disassembleFlags(filer->ReadUInt8());
    if (filer->DwgVersion() > kLastWithoutLock)
      setFlag(kLockPosition, filer->ReadBool());
    return QVDB::eOk;
  }

  // The new text is attached and given the filer's database before its fields are read. A failed
  // read returns with it still attached.
  auto* text = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
  adoptMText(text);
  QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(text);
  impl->setDatabase(filer->database());
  const QVDB::ErrorStatus status = impl->dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const short size = filer->ReadInt16();
  if (size != 0) {
    // The size comes from the file, so it is checked before it sizes the buffer. A negative count
    // or one the filer cannot cover ends the read.
    if (size < 0 || !filer->bitsCover(static_cast<std::uint64_t>(size), 8))
      return QVDB::eDwgObjectImproperlyRead;
    // The block's content is not kept, but its bytes must be consumed to reach the id behind it.
    // With a size of 41, 41 bytes are passed over, then the id and one more short are read.
    std::vector<unsigned char> skipped(static_cast<std::size_t>(size));
    filer->ReadBytes(skipped.data(), static_cast<unsigned>(size));
    m_regAppId = filer->ReadHardPointerId();
    filer->ReadInt16();
  }
  m_tag = filer->ReadString();
  // This short stands where the single-line layout has the field length. The multi-line layout
  // files 0 there, so the value is dropped and the member reset.
  filer->ReadInt16();
  m_fieldLength = 0;
  disassembleFlags(filer->ReadUInt8());
  // No version test is needed here: the multi-line layout exists only above version 31, where the
  // lock flag is always present.
  setFlag(kLockPosition, filer->ReadBool());
  return QVDB::eOk;
}

void QVDbAttributeImpl::dwgOutAttribute(QVDbDwgFiler* filer) const {
  if (filer->DwgVersion() > kLastWithoutVersionByte)
    filer->WriteUInt8(m_version);
  // An attribute with a multi-line text still goes out in the single-line layout up to version 31.
  // Above that, type 1 tells the reader that no embedded text follows.
  const bool multiLine = filer->DwgVersion() > kLastSingleLineOnly && m_mtext != nullptr;
  if (filer->DwgVersion() > kLastSingleLineOnly)
    filer->WriteUInt8(static_cast<unsigned char>(multiLine ? getTypeAttribute() : 1));
  if (!multiLine) {
    filer->WriteString(m_tag);
    filer->WriteInt16(m_fieldLength);
    filer->WriteUInt8(assembleFlags());
    if (filer->DwgVersion() > kLastWithoutLock)
      filer->WriteBool(hasFlag(kLockPosition));
    return;
  }
  mtextImpl()->dwgOutFields(filer);
  if (isAnnotative()) {
    filer->WriteInt16(static_cast<short>(sizeof(kAnnotativeData)));
    filer->WriteBytes(kAnnotativeData, sizeof(kAnnotativeData));
    filer->WriteHardPointerId(m_regAppId);
    filer->WriteInt16(0);
  } else {
    // A zero size stands alone. The reader then skips the bytes, the id and the closing short
    // together, so none of them may be written here.
    filer->WriteInt16(0);
  }
  filer->WriteString(m_tag);
  filer->WriteInt16(0);
  filer->WriteUInt8(assembleFlags());
  filer->WriteBool(hasFlag(kLockPosition));
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbAttributeImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Calls the entity base directly and then writes the text groups itself, while dxfInFields goes
  // through the text class for both.
  QVDbEntityImpl::dxfOutFields(filer);
  dxfOutTextFieldsData(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteName(2, m_tag);
  filer->WriteInt16(70, assembleFlags());
  // The field length is filed in DWG; without it a DXF file would lose it.
  filer->WriteInt16Opt(73, m_fieldLength, 0);
  filer->WriteInt16Opt(74, static_cast<short>(verticalMode()), 0);
  if (filer->DwgVersion() > kLastWithoutLock)
    filer->WriteUInt8(280, hasFlag(kLockPosition) ? 1 : 0);
  dxfOutEmbeddedMText(filer);
  return QVDB::eOk;
}

void QVDbAttributeImpl::dxfOutEmbeddedMText(QVDbDxfFiler* filer) const {
  if (!isFileFiler(filer) || filer->DwgVersion() <= kLastSingleLineOnly)
    return;
  filer->WriteInt16(71, static_cast<short>(getTypeAttribute()));
  filer->WriteInt16(72, 0);
  filer->WritePoint3d(11, ocsAlignmentPoint(), -1);
  // Groups 71, 72 and 11 are written even without a multi-line text; only the embedded object
  // depends on it.
  if (QVDbMTextImpl* impl = mtextImpl()) {
    filer->WriteEmbeddedObjectStart();
    impl->dxfOutFieldsBase(filer);
  }
}

QVDB::ErrorStatus QVDbAttributeImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbTextImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the attribute's members keep their values, the embedded text is not looked
  // for, and the read still counts as a success.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2:
        m_tag = filer->ReadString();
        break;
      case 7:
        setTextStyleWithCheck(filer->ReadString(), filer);
        break;
      case 11: {
        // From R2018 on the alignment point comes again here, where the
        // text's groups leave it out for a text of neither mode.
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        // The point is read for every version to consume the group, but stored only above version
        // 31. Its z gives way to the text's elevation: (5, 7, 3) at elevation 2 is stored as (5,
        // 7, 2).
        if (filer->DwgVersion() > kLastSingleLineOnly)
          setOcsAlignmentPoint(QVGePoint3d(point.x, point.y, elevation()));
        break;
      }
      case 41:
        setWidthFactor(filer->ReadDouble());
        break;
      case 50:
        setRotation(filer->ReadAngle());
        break;
      case 51:
        setOblique(filer->ReadAngle());
        break;
      case 70:
        disassembleFlags(static_cast<unsigned char>(filer->ReadInt16()));
        break;
      case 71: {
        const short value = filer->ReadInt16();
        // From R2018 on the group holds the attribute type.
        if (filer->DwgVersion() <= kLastSingleLineOnly)
          setGenerationFlags(static_cast<unsigned>(value));
        break;
      }
      case 72: {
        const unsigned short value = static_cast<unsigned short>(filer->ReadInt16());
        // Only the low byte counts, so 0x0102 gives mode 2. Above version 31 the value is read and
        // dropped, matching the constant 0 the writer files.
        if (filer->DwgVersion() <= kLastSingleLineOnly)
          setHorizontalMode(value & 0xFF);
        break;
      }
      case 73:
        m_fieldLength = filer->ReadInt16();
        break;
      case 74:
        setVerticalMode(static_cast<unsigned short>(filer->ReadInt16()) & 0xFF);
        break;
      case 101:
        filer->ReadString();
        break;
      case 210: {
        // The vector is read only to move past its group; the attribute's normal is not changed
        // from here.
        QVGeVector3d ignored;
        filer->ReadVector3d(ignored);
        break;
      }
      case 280:
        setFlag(kLockPosition, filer->ReadUInt8() != 0);
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  // Must follow the loop, which has to consume the attribute's own groups before the filer can
  // stand at the embedded object.
  dxfInEmbeddedMText(filer);
  return QVDB::eOk;
}

void QVDbAttributeImpl::dxfInEmbeddedMText(QVDbDxfFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler && filer->filerType() != QVDB::kBagFiler)
    return;
  if (!filer->atEmbeddedObjectStart())
    return;
  // Runs before mtextImpl() is dereferenced below, since an attribute read as single-line so far
  // has no text to fill.
  updateMTextAttribute(nullptr, publicObject());
  // The embedded groups carry no subclass marker: the text's own reader of
  // its groups takes them.
  mtextImpl()->dxfInFields(filer, m_mtext);
}

// ============================================================ XML

void QVDbAttributeImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbTextImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbAttribute::desc();
  // The literal name serves only when the class descriptor is not available.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  writeXmlAttribute(filer);
}

void QVDbAttributeImpl::writeXmlAttribute(IQVXmlDBFiler& filer) {
  filer.WriteUInt8(m_version, L"AttributeVersion", -1, false);
  std::uint8_t type = static_cast<std::uint8_t>(getTypeAttribute());
  std::uint8_t flags = assembleFlags();
  bool locked = hasFlag(kLockPosition);
  // The layout depends on the text alone, not on a file version as in DWG. The type is forced to
  // 1, the value the DWG record uses for a single-line attribute.
  if (m_mtext == nullptr) {
    type = 1;
    filer.WriteUInt8(type, L"TypeAttribute", -1, false);
    QVDB::WriteXmlDump(filer, m_tag, L"Tag", -1);
    filer.WriteInt16(m_fieldLength, L"FieldLength", -1, false);
    filer.WriteUInt8(flags, L"AssembleFlags", -1, false);
    filer.WriteBool(locked, L"Lock", -1, false);
    return;
  }
  filer.WriteUInt8(type, L"TypeAttribute", -1, false);
  // If no child filer is given, only the nested text is left out; the attribute's remaining values
  // are still dumped.
  if (IQVXmlDBFiler* child = filer.AddChildFiler(L"MultiLineAttrDefinition"))
    mtextImpl()->WriteXmlDump(*child);
  if (isAnnotative()) {
    std::int32_t size = static_cast<std::int32_t>(sizeof(kAnnotativeData));
    filer.WriteInt32(size, L"AnnoDataSize", -1, false);
    filer.WriteBytes(kAnnotativeData, sizeof(kAnnotativeData), L"AnnoData", -1, false);
    QVDB::WriteXmlDump(filer, m_regAppId, L"IdRegAppTableRec", -1);
  }
  // No field length is dumped in this branch, as the multi-line DWG record files only a zero in
  // its place.
  QVDB::WriteXmlDump(filer, m_tag, L"Tag", -1);
  filer.WriteUInt8(flags, L"AssembleFlags", -1, false);
  filer.WriteBool(locked, L"Lock", -1, false);
}
