/*
 * Reads and writes one line pattern in DWG, DXF and XML form and adapts it around saves and loads.
 * The DWG file form keeps dash texts apart from the dashes: placeTexts lays them out in one area
 * and gives each dash an offset, and readTextArea turns those offsets back into strings. Other DWG
 * filers and DXF carry the text with its dash. The pattern length is cached beside the dashes with
 * a flag that tells whether it still holds. convertOnSave and convertOnLoad are a pair: the first
 * moves dash flags into a round-trip section, the second puts them back.
 */
#include "SymbolTables/DbLinetypeTableRecordImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/RoundTripSections.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Serves both as the DXF class name and as the subclass marker that dxfInFields looks for, so
// changing it changes which DXF data is accepted.
constexpr wchar_t kClassName[] = L"AcDbLinetypeTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbLinetypeTableRecord";
// convertOnSave files the section under this name and convertOnLoad cuts it out by the same name;
// the two must agree or the flags are not put back.
constexpr wchar_t kRoundTripSection[] = L"ACAD_ROUNDTRIP_2011_LINETYPE";
// A length whose absolute value is not above this counts as not given, and the dashes are summed
// instead.
constexpr double kZeroLength = 1e-10;
// Up to 2004 the texts are 8-bit in a 256-byte area that is always there;
// from the 2007 pre-release on 16-bit in 512 bytes, only with a text dash.
constexpr int kLastNarrowTexts = 25;
// Both areas hold 256 characters: 256 bytes of one each, or 512 bytes of two each.
constexpr unsigned kNarrowAreaBytes = 256;
constexpr unsigned kWideAreaBytes = 512;
// DXF up to 2010 keeps the upright flag in the round-trip xrecord.
constexpr int kLastDxfWithoutUpright = 30;
// Limits only the memory reserved from the count a file states, not the dashes read: a stated
// 65535 reserves 127, and the array grows if more follow.
constexpr unsigned kReservedDxfDashes = 127;

// True when any bit of the mask is set, so passing kText | kShape asks whether the dash has a text
// or a shape.
bool hasFlag(const QVGiLinetypeDash& dash, std::uint16_t flag) { return (dash.flags & flag) != 0; }

}  // namespace

QVDbLinetypeTableRecordImpl::~QVDbLinetypeTableRecordImpl() = default;

// The cast is unchecked: the record must really hold a linetype implementation.
QVDbLinetypeTableRecordImpl* QVDbLinetypeTableRecordImpl::getImpl(const QVDbLinetypeTableRecord* record) {
  return static_cast<QVDbLinetypeTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbLinetypeTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// Const for callers, yet it fills the mutable cache and sets the valid flag. Gaps count by their
// absolute value: dashes of 0.5, -0.25, 0 and -0.25 give 1.0.
double QVDbLinetypeTableRecordImpl::patternLength() const {
  if ((m_linetypeFlags & kPatternLengthValid) != 0)
    return m_patternLength;
  double sum = 0.0;
  // Runs from the last dash to the first. Rounding depends on the order of addition, so summing
  // the other way could change the last bits of the length that is written out.
  for (unsigned i = m_dashes.size(); i > 0; --i)
    sum += std::fabs(m_dashes[i - 1].length);
  m_patternLength = sum;
  m_linetypeFlags |= kPatternLengthValid;
  return sum;
}

// A zero or tiny length clears the valid flag, so the next patternLength call sums the dashes.
// That lets dwgInFields pass on a filed 0 before any dash has been read, since the sum is only
// made when asked for. A negative length beyond the threshold is kept as given.
void QVDbLinetypeTableRecordImpl::setPatternLength(double length) {
  m_patternLength = length;
  if (std::fabs(length) > kZeroLength)
    m_linetypeFlags |= kPatternLengthValid;
  else
    m_linetypeFlags &= ~kPatternLengthValid;
}

// Added dashes are default ones and surplus ones are cut from the end. Either way the cached
// length no longer belongs to the pattern, so it is marked for recomputing.
void QVDbLinetypeTableRecordImpl::setNumDashes(unsigned count) {
  m_dashes.resize(count, QVGiLinetypeDash());
  m_linetypeFlags &= ~kPatternLengthValid;
}

bool QVDbLinetypeTableRecordImpl::hasTextDash() const {
  for (const QVGiLinetypeDash& dash : m_dashes)
    if (hasFlag(dash, QVGiLinetypeDash::kText))
      return true;
  return false;
}

// A filer without a database gives CODE_PAGE_CNT in place of a drawing's code page.
QVDB::code_page_id QVDbLinetypeTableRecordImpl::textCodePage(const QVDbFiler* filer) {
  const QVDbDatabase* db = filer->database();
  return db ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_CNT;
}

// Must run after all dashes are read: it needs their flags to know whether a wide area follows at
// all, and their shapeNumber, which in the file form holds the text's offset for a text dash.
void QVDbLinetypeTableRecordImpl::readTextArea(QVDbDwgFiler* filer) {
  const bool narrow = filer->versionUpTo(kLastNarrowTexts);
  // Nothing may be consumed here: without a text dash the newer form has no area, and reading 512
  // bytes would eat into the data that follows.
  if (!narrow && !hasTextDash())
    return;
  const unsigned bytes = narrow ? kNarrowAreaBytes : kWideAreaBytes;
  std::vector<unsigned char> area(bytes, 0);
  filer->ReadBytes(area.data(), bytes);
  const QVDB::code_page_id codePage = textCodePage(filer);
  for (QVGiLinetypeDash& dash : m_dashes) {
    if (!hasFlag(dash, QVGiLinetypeDash::kText))
      continue;
    // Offsets come from the file: one outside the area gives no text.
    QVDB::String text;
    if (narrow) {
      // In the narrow form the offset counts bytes.
      const unsigned start = dash.shapeNumber;
      if (start < bytes) {
        unsigned end = start;
        // The bound comes before the byte is looked at, so a text without a terminator ends with
        // the area.
        while (end < bytes && area[end] != 0)
          ++end;
        AnsiString ansi(reinterpret_cast<const char*>(area.data() + start), end - start);
        ansi.setCodepage(codePage);
        text = QVDB::String(ansi);
      }
    } else {
      const unsigned units = bytes / 2;
      // In the wide form the offset counts 16-bit units, low byte first: an offset of 3 starts at
      // bytes 6 and 7. An offset of 256 or more skips the loop and leaves the text empty.
      for (unsigned unit = dash.shapeNumber; unit < units; ++unit) {
        const auto value = static_cast<wchar_t>(area[2 * unit] | (area[2 * unit + 1] << 8));
        if (value == 0)
          break;
        text += value;
      }
    }
    dash.textString = text;
    // The number was only an offset into the area; once the string is taken it has no meaning for
    // a text dash.
    dash.shapeNumber = 0;
  }
}

// The counterpart of readTextArea: unit size, byte order and meaning of the offsets must match it.
// Texts are packed in dash order, each followed by one zero that is already there because the area
// starts zero-filled. In the narrow form "AB" and "C" get offsets 0 and 3, and the next free place
// is 5.
std::vector<unsigned char> QVDbLinetypeTableRecordImpl::placeTexts(const QVDbDwgFiler* filer,
                                                                   QVArray<std::uint16_t>& offsets) const {
  const bool narrow = filer->versionUpTo(kLastNarrowTexts);
  const unsigned bytes = narrow ? kNarrowAreaBytes : kWideAreaBytes;
  const unsigned unitBytes = narrow ? 1 : 2;
  const unsigned capacity = bytes / unitBytes;
  std::vector<unsigned char> area(bytes, 0);
  const QVDB::code_page_id codePage = textCodePage(filer);
  unsigned next = 0;
  offsets.resize(m_dashes.size(), 0);
  for (unsigned i = 0; i < m_dashes.size(); ++i) {
    const QVGiLinetypeDash& dash = m_dashes[i];
    if (!hasFlag(dash, QVGiLinetypeDash::kText)) {
      // Without a text the same field carries the shape number, so it passes through unchanged.
      offsets[i] = dash.shapeNumber;
      continue;
    }
    offsets[i] = static_cast<std::uint16_t>(next);
    if (narrow) {
      // The length that counts is the one after conversion to the code page, as a character may
      // take more than one byte there.
      const AnsiString ansi(dash.textString, codePage);
      const unsigned length = static_cast<unsigned>(ansi.length());
      // The text and its terminator must end before the area does.
      if (next + length + 1 < capacity) {
        std::memcpy(area.data() + next, ansi.c_str(), length);
        next += length + 1;
      }
    } else {
      const unsigned length = dash.textString.length();
      if (next + length + 1 < capacity) {
        for (unsigned k = 0; k < length; ++k) {
          const auto unit = static_cast<std::uint16_t>(dash.textString[k]);
          area[2 * (next + k)] = static_cast<unsigned char>(unit & 0xFF);
          area[2 * (next + k) + 1] = static_cast<unsigned char>(unit >> 8);
        }
        next += length + 1;
      }
    }
  }
  return area;
}

// Reads fields in exactly the order dwgOutFields writes them, in one of two layouts chosen by the
// filer type. The file form gives each dash the same fixed fields and puts the texts after the
// last dash; the other form stops early for plain dashes and stores the text or shape number in
// place.
QVDB::ErrorStatus QVDbLinetypeTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_comments = filer->ReadString();
  setPatternLength(filer->ReadDouble());
  m_alignment = static_cast<char>(filer->ReadUInt8());
  const unsigned count = filer->ReadUInt8();
  m_dashes.resize(count, QVGiLinetypeDash());
  const bool fileForm = filer->filerType() == QVDB::kFileFiler;
  for (QVGiLinetypeDash& dash : m_dashes) {
    if (fileForm) {
      dash.length = filer->ReadDouble();
      dash.shapeNumber = static_cast<std::uint16_t>(filer->ReadInt16());
      dash.shapeOffset = filer->ReadVector2d();
      dash.shapeScale = filer->ReadDouble();
      dash.shapeRotation = filer->ReadDouble();
      dash.flags = static_cast<std::uint16_t>(filer->ReadInt16());
      dash.styleId = filer->ReadHardPointerId();
      continue;
    }
    dash.length = filer->ReadDouble();
    // One byte here against two in the file form.
    dash.flags = filer->ReadUInt8();
    if (!hasFlag(dash, QVGiLinetypeDash::kText | QVGiLinetypeDash::kShape))
      continue;
    dash.shapeOffset = filer->ReadVector2d();
    dash.shapeScale = filer->ReadDouble();
    dash.shapeRotation = filer->ReadDouble();
    dash.styleId = filer->ReadHardPointerId();
    // Shape is tested before text, as in dwgOutFields, so a dash with both flags is written and
    // read with a shape number.
    if (hasFlag(dash, QVGiLinetypeDash::kShape))
      dash.shapeNumber = static_cast<std::uint16_t>(filer->ReadInt16());
    else
      dash.textString = filer->ReadString();
  }
  if (!fileForm)
    return QVDB::eOk;
  readTextArea(filer);
  // An image gives back the text as the drawing held it, style or none.
  if (isDependentOnXref() && !filer->isMemoryImage())
    for (const QVGiLinetypeDash& dash : m_dashes)
      if (hasFlag(dash, QVGiLinetypeDash::kText) && dash.styleId.isNull())
        QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // Checked before the base class writes anything, so a refusal leaves no half-written record. The
  // count is cast to one byte below: 256 dashes would be filed as 0.
  if (m_dashes.size() > kMaxFiledDashes)
    return QVDB::eInvalidInput;
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(m_comments);
  filer->WriteDouble(patternLength());
  filer->WriteUInt8(static_cast<unsigned char>(m_alignment));
  filer->WriteUInt8(static_cast<unsigned char>(m_dashes.size()));
  if (filer->filerType() != QVDB::kFileFiler) {
    for (const QVGiLinetypeDash& dash : m_dashes) {
      filer->WriteDouble(dash.length);
      filer->WriteUInt8(static_cast<unsigned char>(dash.flags & 0xFF));
      if (!hasFlag(dash, QVGiLinetypeDash::kText | QVGiLinetypeDash::kShape))
        continue;
      filer->WriteVector2d(dash.shapeOffset);
      filer->WriteDouble(dash.shapeScale);
      filer->WriteDouble(dash.shapeRotation);
      filer->WriteHardPointerId(dash.styleId);
      if (hasFlag(dash, QVGiLinetypeDash::kShape))
        filer->WriteInt16(static_cast<short>(dash.shapeNumber));
      else
        filer->WriteString(dash.textString);
    }
    return QVDB::eOk;
  }
  // The dashes carry the texts' offsets: the area is laid out first.
  QVArray<std::uint16_t> offsets;
  const std::vector<unsigned char> area = placeTexts(filer, offsets);
  for (unsigned i = 0; i < m_dashes.size(); ++i) {
    const QVGiLinetypeDash& dash = m_dashes[i];
    filer->WriteDouble(dash.length);
    filer->WriteInt16(static_cast<short>(offsets[i]));
    filer->WriteVector2d(dash.shapeOffset);
    filer->WriteDouble(dash.shapeScale);
    filer->WriteDouble(dash.shapeRotation);
    filer->WriteInt16(static_cast<short>(dash.flags));
    filer->WriteHardPointerId(dash.styleId);
  }
  // The same condition as at the start of readTextArea; if the two differ, the reader loses its
  // place in the stream.
  if (filer->versionUpTo(kLastNarrowTexts) || hasTextDash())
    filer->WriteBytes(area.data(), static_cast<unsigned>(area.size()));
  return QVDB::eOk;
}

// Group 49 opens a dash and the codes after it fill that dash, so a dash is complete only when the
// next 49 or the end of the data arrives. With 49, 74, 49 the first dash is stored at the second
// 49 and the last one after the loop.
QVDB::ErrorStatus QVDbLinetypeTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the dashes held so far stay as they are, because the clearing comes only
  // afterwards.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  m_dashes.clear();
  QVGiLinetypeDash current;
  bool haveDash = false;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 3:
        m_comments = filer->ReadString();
        break;
      case 9:
        current.textString = filer->ReadString();
        break;
      case 40:
        setPatternLength(filer->ReadDouble());
        break;
      case 44:
        current.shapeOffset.x = filer->ReadDouble();
        break;
      case 45:
        current.shapeOffset.y = filer->ReadDouble();
        break;
      case 46:
        current.shapeScale = filer->ReadDouble();
        break;
      case 49:
        if (haveDash)
          m_dashes.push_back(current);
        // Starts from defaults so that nothing of the previous dash leaks into this one. It also
        // drops dash codes that came before the first 49.
        current = QVGiLinetypeDash();
        current.length = filer->ReadDouble();
        haveDash = true;
        break;
      case 50:
        current.shapeRotation = filer->ReadAngle();
        break;
      case 70:
        setFlags(static_cast<unsigned short>(filer->ReadInt16()) & 0xFF);
        break;
      case 72:
        m_alignment = static_cast<char>(filer->ReadInt16());
        break;
      case 73:
        // The stated count is only a hint for memory. The number of dashes follows from the 49
        // groups, so a count of 3 with two such groups gives two dashes.
        m_dashes.reserve(std::min<unsigned>(filer->ReadUInt16(), kReservedDxfDashes));
        break;
      case 74:
        current.flags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 75:
        current.shapeNumber = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 340:
        current.styleId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  // Waits until the loop has taken in both name and flags, in whatever order the file gave them.
  verifyXrefDepFlagFromDXF();
  if (haveDash)
    m_dashes.push_back(current);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Dashes past the twelfth are left out, and group 73 states the reduced number so that it
  // matches the groups that follow. Group 40 still gives the length of the whole pattern.
  const unsigned count = std::min(m_dashes.size(), kMaxDxfDashes);
  filer->WriteString(3, m_comments);
  filer->WriteInt16(72, static_cast<short>(m_alignment));
  filer->WriteInt16(73, static_cast<short>(count));
  filer->WriteDouble(40, patternLength());
  for (unsigned i = 0; i < count; ++i) {
    const QVGiLinetypeDash& dash = m_dashes[i];
    filer->WriteDouble(49, dash.length);
    filer->WriteInt16(74, static_cast<short>(dash.flags));
    // A plain dash ends after its flags; the reader's defaults stand for the rest.
    if (dash.flags == 0)
      continue;
    // A text dash gives 0 here, since its string follows in group 9.
    filer->WriteInt16(75, hasFlag(dash, QVGiLinetypeDash::kText) ? 0 : static_cast<short>(dash.shapeNumber));
    filer->WriteObjectId(340, dash.styleId);
    filer->WriteDouble(46, dash.shapeScale);
    filer->WriteAngle(50, dash.shapeRotation);
    filer->WriteDouble(44, dash.shapeOffset.x);
    filer->WriteDouble(45, dash.shapeOffset.y);
    if (hasFlag(dash, QVGiLinetypeDash::kText))
      filer->WriteString(9, dash.textString);
  }
  return QVDB::eOk;
}

void QVDbLinetypeTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLinetypeTableRecord::desc();
  // Falls back to the fixed name when the class is not registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteString(std::wstring(m_comments.c_str()), L"DescText", -1, false);
  auto alignment = static_cast<std::uint8_t>(m_alignment);
  filer.WriteUInt8(alignment, L"AlignFlag", -1, false);
  // The length first: it marks itself known in the flags, and a dump
  // writes the same flags whether or not it was asked for before.
  double length = patternLength();
  filer.WriteUInt32(m_linetypeFlags, L"LinetypeFlags", -1, false);
  filer.WriteDouble(length, L"PatternLength", -1, false);
  const unsigned count = std::min(m_dashes.size(), kMaxDxfDashes);
  auto dashCount = static_cast<std::int16_t>(count);
  filer.WriteInt16(dashCount, L"NumDashes", -1, false);
  for (unsigned i = 0; i < count; ++i) {
    QVGiLinetypeDash& dash = m_dashes[i];
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Dash");
    // A dash without a child filer is skipped, though NumDashes has already counted it.
    if (child == nullptr)
      continue;
    child->WriteDouble(dash.length, L"Length", -1, false);
    child->WriteUInt16(dash.flags, L"Flags", -1, false);
    if (dash.flags == 0)
      continue;
    std::uint16_t number = hasFlag(dash, QVGiLinetypeDash::kText) ? 0 : dash.shapeNumber;
    child->WriteUInt16(number, L"ShapeNumber", -1, false);
    QVDB::WriteXmlDump(*child, dash.styleId, L"StyleId", -1);
    child->WriteDouble(dash.shapeScale, L"ShapeScale", -1, false);
    child->WriteDouble(dash.shapeRotation, L"ShapeRotation", -1, false);
    QVDB::WriteXmlDump(*child, dash.shapeOffset, L"ShapeOffset", -1);
    if (hasFlag(dash, QVGiLinetypeDash::kText))
      child->WriteString(std::wstring(dash.textString.c_str()), L"TextString", -1, false);
  }
}

// A DWG file's read refuses the linetype of an external reference with a
// text of no style, which a DXF file may give: such a text takes the
// drawing's text style, or "Standard", and the save names the linetype. The
// put-back gives the open drawing's linetype back as it was.
void QVDbLinetypeTableRecordImpl::giveTextsAStyle(QVDbObject* object) {
  QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
  // Only a linetype that has an object id, lies in a database and depends on an external reference
  // is touched.
  if (db == nullptr || objectId().isNull() || !isDependentOnXref())
    return;
  QVDbObjectId style;
  for (QVGiLinetypeDash& dash : m_dashes) {
    if (!hasFlag(dash, QVGiLinetypeDash::kText) || !dash.styleId.isNull())
      continue;
    // The style is looked up at the first text that lacks one and then reused, so a linetype
    // needing no change is neither looked up for nor reported. If no style is found, the dashes
    // stay unchanged.
    if (style.isNull()) {
      style = db->textstyle();
      if (style.isNull() || style.isErased())
        style = db->getTextStyleStandardId();
      if (style.isNull())
        return;
      QVDbDatabaseImpl::leftOutByVersionOf(object);
    }
    dash.styleId = style;
  }
}

void QVDbLinetypeTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                                QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableRecordImpl::convertOnSave(object, type, version);
  if (type == QVDB::kDwg) {
    giveTextsAStyle(object);
    return;
  }
  // From here on the save is not DWG. Versions above the limit file the upright flag directly and
  // need no section.
  if (version > kLastDxfWithoutUpright || objectId().isNull())
    return;
  bool upright = false;
  for (const QVGiLinetypeDash& dash : m_dashes)
    upright = upright || hasFlag(dash, QVGiLinetypeDash::kUpright);
  if (!upright)
    return;
  QVDB::BinaryData data;
  // The first number is the count of 32-bit numbers including itself, then one per dash, low byte
  // first. Two dashes give 3 and 12 bytes, beginning 3, 0, 0, 0.
  const std::uint32_t count = m_dashes.size() + 1;
  auto put = [&data](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<unsigned char>(value >> shift));
  };
  put(count);
  for (QVGiLinetypeDash& dash : m_dashes) {
    // The full flags are stored before the upright bit is cleared; the other way round the bit
    // would be lost.
    put(dash.flags);
    dash.flags = static_cast<std::uint16_t>(dash.flags & ~QVGiLinetypeDash::kUpright);
  }
  resbuf* section = newRb(102);
  ResBufHelper::setString(section, QVDB::String(kRoundTripSection));
  section->next = newRb(310);
  ResBufHelper::setBinaryData(section->next, data);
  // A save repeated on the same drawing replaces the section it made before.
  QVDB::RoundTrip::replaceSection(object, kRoundTripSection, section, false);
}

void QVDbLinetypeTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableRecordImpl::convertOnLoad(object, type, version);
  // Nothing is restored for an erased record.
  if (object->isErased())
    return;
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  const ResBufChain section = QVDB::RoundTrip::cutSection(chain, kRoundTripSection);
  if (!section)
    return;
  const QVDB::BinaryData* data = section->next ? ResBufHelper::getBinaryData(section->next) : nullptr;
  // Has no checks of its own: data must be non-null and hold 4 * index + 4 bytes. The condition
  // below ensures both before each call.
  auto take = [data](unsigned index) {
    std::uint32_t value = 0;
    for (unsigned k = 0; k < 4; ++k)
      value |= static_cast<std::uint32_t>((*data)[4 * index + k]) << (8 * k);
    return value;
  };
  // Only flags for exactly these dashes are taken back.
  if (data != nullptr && data->size() >= 4 && data->size() % 4 == 0 && take(0) == m_dashes.size() + 1 &&
      data->size() / 4 == m_dashes.size() + 1) {
    for (unsigned i = 0; i < m_dashes.size(); ++i)
      m_dashes[i].flags = static_cast<std::uint16_t>(take(i + 1));
  }
  // Reached whether or not the flags were accepted, so what remains of the chain after the cut is
  // handed over in both cases.
  QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}
