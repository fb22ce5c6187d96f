// The table entity in DWG and in the XML dump: the cell records, the table's
// override sections and the embedded content of the newer layout.
#include "Table/DbTableImpl.h"

#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Objects/ValueImpl.h"
#include "Table/DbLinkedDataImpl.h"
#include "Table/DbTableContentImpl.h"
#include "Table/DbTableFilingKinds.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

namespace keys = QVTableKeys;
using QVTableFiling::Kind;

constexpr wchar_t kXmlName[] = L"QvDbTable";

// The newer layout from this version; below it the cell records.
constexpr int kContentLayoutFrom = 28;
// Up to this version a plain text cell carries its text and a cell mask
// its low 18 bits; from the next one every cell carries its value.
constexpr int kTextInRecordUpTo = 25;
constexpr int kValueFrom = 26;
// From this version a 32-bit value stands where R2010 has a flag.
constexpr int kWordFrom = 30;
constexpr std::uint32_t kOlderCellMaskBits = 0x3FFFF;

// The fewest bits of what a count announces, for the counts read: a
// double, a cell record, an attribute entry (its index; the id and text
// may travel in other streams), a break height and a row range.
constexpr unsigned kLeastDoubleBits = 2;
constexpr unsigned kLeastCellBits = 16;
constexpr unsigned kLeastAttributeBits = 2;
constexpr unsigned kLeastBreakBits = 10;

// The edge shifts of a cell's records: top, right, bottom, left.
constexpr unsigned kEdgeShifts[4] = {6, 7, 8, 9};

// A count read from the file, checked against the bits the filer has left.
bool countCovered(QVDbDwgFiler* filer, std::int64_t count, unsigned leastBits) {
  // Asked before an array is resized, so that a damaged count is turned down before memory is
  // reserved for it. At 16 bits a cell, a count of 1000 needs 16000 bits left. The count is 64
  // bits wide so that rows times columns arrives whole.
  return count >= 0 && filer->bitsCover(static_cast<std::uint64_t>(count), leastBits);
}

// The mirror of readDwg. A DWG record has no group codes, so for a given kind the two must agree
// on the fields, their order and their types; a difference would shift everything read after it.
void writeDwg(QVDbDwgFiler* filer, Kind kind, const QVOverrideList& list, std::uint32_t key) {
  using namespace QVTableFiling;
  switch (kind) {
    case Kind::None:
      break;
    case Kind::Bool:
      filer->WriteBool(entryOf<bool>(list, key));
      break;
    case Kind::Short:
      filer->WriteInt16(entryOf<std::int16_t>(list, key));
      break;
    case Kind::Double:
      filer->WriteDouble(entryOf<double>(list, key));
      break;
    case Kind::Color:
      entryOf<QVCmColor>(list, key).dwgOutAsTrueColor(filer);
      break;
    case Kind::Id:
      filer->WriteHardPointerId(entryOf<QVDbObjectId>(list, key));
      break;
    case Kind::Format: {
      const QVFormatData format = entryOf<QVFormatData>(list, key);
      filer->WriteInt32(format.m_dataType);
      filer->WriteInt32(format.m_unitType);
      filer->WriteString(format.m_format);
      break;
    }
    case Kind::Visibility:
      // Filed as a 16-bit number with the sense reversed: visible is 0 and hidden is 1.
      filer->WriteInt16(entryOf<bool>(list, key) ? 0 : 1);
      break;
  }
}

QVOverrideValue readDwg(QVDbDwgFiler* filer, Kind kind) {
  switch (kind) {
    case Kind::None:
      // Nothing is taken from the filer for this kind; the value just fills the result.
      return true;
    case Kind::Bool:
      return filer->ReadBool();
    case Kind::Short:
      return static_cast<std::int16_t>(filer->ReadInt16());
    case Kind::Double:
      return filer->ReadDouble();
    case Kind::Color: {
      QVCmColor color;
      color.dwgInAsTrueColor(filer);
      return color;
    }
    case Kind::Id:
      return filer->ReadHardPointerId();
    case Kind::Format: {
      QVFormatData format;
      format.m_dataType = filer->ReadInt32();
      format.m_unitType = filer->ReadInt32();
      filer->ReadString(format.m_format);
      return format;
    }
    case Kind::Visibility:
      return filer->ReadInt16() == 0;
  }
  return true;
}

bool isSet(std::uint32_t mask, unsigned bit) { return (mask & (1u << bit)) != 0; }

// An id by the dump writer's rule: a null id only with the default values.
void xmlId(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name) {
  QVDbObjectId copy = id;
  QVDB::WriteXmlDumpDefault(filer, copy, name, -1, QVDbObjectId());
}

QVDbLinkedDataImpl* linkedDataOf(const QVDbTableContent& content) {
  // Null when the content's implementation is not linked data, which the caller has to test.
  return dynamic_cast<QVDbLinkedDataImpl*>(QVDbObjectImpl::getImpl(&content));
}

}  // namespace

// ============================================================ cell record

QVDB::ErrorStatus QVInternalCell::dwgInFields(QVDbDwgFiler* filer) {
  // The fields have no codes, so what has been read decides what comes next: the type selects the
  // text or block part, and later a flag announces the overrides. dwgOutFields must be changed
  // together with this.
  m_type = filer->ReadInt16();
  m_edgeFlags = filer->ReadUInt8();
  m_merged = filer->ReadBool();
  m_autoFit = filer->ReadBool();
  m_mergedWidth = static_cast<std::uint32_t>(filer->ReadInt32());
  m_mergedHeight = static_cast<std::uint32_t>(filer->ReadInt32());
  m_rotation = filer->ReadDouble();
  if (m_type == QVDB::kTextCell) {
    m_id = filer->ReadHardPointerId();
    // A null id marks a plain text cell. Its text stands right after the id up to
    // kTextInRecordUpTo; in later versions it comes as the value at the end of the record.
    if (m_id.isNull() && filer->versionUpTo(kTextInRecordUpTo))
      m_value.set(filer->ReadString());
  } else if (m_type == QVDB::kBlockCell) {
    m_id = filer->ReadHardPointerId();
    m_blockScale = filer->ReadDouble();
    if (filer->ReadBool()) {
      const short count = filer->ReadInt16();
      // The count is a signed 16-bit number, so a negative one is refused here as well, before the
      // cast to unsigned would make it huge.
      if (!countCovered(filer, count, kLeastAttributeBits))
        return QVDB::eDwgObjectImproperlyRead;
      m_blockAttribs.resize(static_cast<unsigned>(count));
      for (QVTableAttrDef& attribute : m_blockAttribs) {
        attribute.m_attDefId = filer->ReadSoftPointerId();
        attribute.m_index = filer->ReadInt16();
        filer->ReadString(attribute.m_text);
      }
    }
  }
  // Without this flag the record goes straight on to the value, and the override fields keep what
  // the cell had; dwgInGrid therefore hands over new cells.
  if (filer->ReadBool()) {
    m_flagOverrides = static_cast<std::uint32_t>(filer->ReadInt32());
    m_virtualEdgeFlags = filer->ReadUInt8();
    for (unsigned bit = 0; bit < 6; ++bit)
      if (isSet(m_flagOverrides, bit))
        setValue(keys::kCellAlignment + bit, readDwg(filer, QVTableFiling::cellKind(bit)));
    // filingMask needs the override mask and both sets of edge flags, so it can be asked only now
    // that the virtual edge flags have been read.
    const std::uint32_t mask = keys::filingMask(m_flagOverrides, m_edgeFlags, m_virtualEdgeFlags);
    // The edge values are filed edge by edge and not by rising bit: 6, 10, 14, then 7, 11, 15, and
    // so on. The writer uses the same table of shifts.
    for (unsigned shift : kEdgeShifts)
      dwgInEdgeProperty(filer, mask, shift);
  }
  // Later versions give the value for a cell of any type, block cells included.
  if (filer->versionFrom(kValueFrom)) {
    m_extendedFlag = static_cast<std::uint32_t>(filer->ReadInt32());
    const QVDB::ErrorStatus status = m_value.dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVInternalCell::dwgOutFields(QVDbDwgFiler* filer, QVDbDatabase*, const QVDbObjectId&) const {
  filer->WriteInt16(static_cast<short>(m_type));
  // The record has one byte for the edge flags, so the higher bits are not filed.
  filer->WriteUInt8(static_cast<unsigned char>(m_edgeFlags & 0xFF));
  filer->WriteBool(m_merged);
  filer->WriteBool(m_autoFit);
  filer->WriteInt32(static_cast<int>(m_mergedWidth));
  filer->WriteInt32(static_cast<int>(m_mergedHeight));
  filer->WriteDouble(m_rotation);
  if (m_type == QVDB::kBlockCell) {
    filer->WriteHardPointerId(m_id);
    filer->WriteDouble(m_blockScale);
    filer->WriteBool(!m_blockAttribs.empty());
    if (!m_blockAttribs.empty()) {
      filer->WriteInt16(static_cast<short>(m_blockAttribs.size() & 0xFFFF));
      for (const QVTableAttrDef& attribute : m_blockAttribs) {
        filer->WriteSoftPointerId(attribute.m_attDefId);
        filer->WriteInt16(attribute.m_index);
        filer->WriteString(attribute.m_text);
      }
    }
  } else if (m_type == QVDB::kTextCell) {
    filer->WriteHardPointerId(m_id);
    // The older files keep a plain cell's text here: its formatted value,
    // whatever the filer, so that such tables save to them.
    if (m_id.isNull() && filer->versionUpTo(kTextInRecordUpTo))
      filer->WriteString(getText());
  }
  filer->WriteBool(m_flagOverrides != 0);
  if (m_flagOverrides != 0) {
    const bool older = filer->versionUpTo(kTextInRecordUpTo);
    filer->WriteInt32(static_cast<int>(older ? m_flagOverrides & kOlderCellMaskBits : m_flagOverrides));
    filer->WriteUInt8(m_virtualEdgeFlags);
    // The loops ask for bits 0 to 17 alone, and the cut to kOlderCellMaskBits leaves those as they
    // are.
    for (unsigned bit = 0; bit < 6; ++bit)
      if (isSet(m_flagOverrides, bit))
        writeDwg(filer, QVTableFiling::cellKind(bit), m_overrides, keys::kCellAlignment + bit);
    // This has to give the mask that dwgInFields works out from the flags just written; otherwise
    // the reader would take a different number of edge values than were filed.
    const std::uint32_t mask = keys::filingMask(m_flagOverrides, m_edgeFlags, m_virtualEdgeFlags);
    for (unsigned shift : kEdgeShifts)
      dwgOutEdgeProperty(filer, mask, shift);
  }
  if (filer->versionFrom(kValueFrom)) {
    filer->WriteInt32(static_cast<int>(m_extendedFlag));
    m_value.dwgOutFields(filer);
  }
  return QVDB::eOk;
}

void QVInternalCell::dwgInEdgeProperty(QVDbDwgFiler* filer, unsigned mask, unsigned shift) {
  // One edge has its three values four bits apart. The top edge, shift 6, takes bit 6 for the
  // colour, 10 for the line weight and 14 for the visibility.
  for (unsigned bit : {shift, shift + 4, shift + 8})
    if (isSet(mask, bit))
      setValue(keys::kCellAlignment + bit, readDwg(filer, QVTableFiling::cellKind(bit)));
}

void QVInternalCell::dwgOutEdgeProperty(QVDbDwgFiler* filer, unsigned mask, unsigned shift) const {
  for (unsigned bit : {shift, shift + 4, shift + 8})
    if (isSet(mask, bit))
      writeDwg(filer, QVTableFiling::cellKind(bit), m_overrides, keys::kCellAlignment + bit);
}

// ============================================================ override sections

QVDB::ErrorStatus QVDbTableImpl::dwgInTableOverrides(QVDbDwgFiler* filer) {
  if (!filer->ReadBool()) {
    // A record without table values empties the override list and the four masks, the border ones
    // too. The border sections must therefore be read after this one, or their overrides would be
    // lost.
    m_overrides = QVOverrideList();
    for (std::uint32_t& mask : m_tableFlags)
      mask = 0;
    return QVDB::eOk;
  }
  m_tableFlags[0] = static_cast<std::uint32_t>(filer->ReadInt32());
  const bool formats = filer->versionFrom(kValueFrom);
  for (unsigned bit = 0; bit < QVTableFiling::kTableValueBitCount; ++bit) {
    const Kind kind = QVTableFiling::tableValueKind(bit);
    // Below kValueFrom a format's bit can stand in the mask with no value behind it in the record.
    // Reading one would take the bytes of the next section.
    if (!isSet(m_tableFlags[0], bit) || (kind == Kind::Format && !formats))
      continue;
    m_overrides.set(keys::kTitleSuppressed + bit, readDwg(filer, kind));
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::dwgOutTableOverrides(QVDbDwgFiler* filer) const {
  // An empty mask is filed as a single false flag, with no mask after it.
  const std::uint32_t mask = m_tableFlags[0];
  filer->WriteBool(mask != 0);
  if (mask == 0)
    return QVDB::eOk;
  filer->WriteInt32(static_cast<int>(mask));
  const bool formats = filer->versionFrom(kValueFrom);
  for (unsigned bit = 0; bit < QVTableFiling::kTableValueBitCount; ++bit) {
    const Kind kind = QVTableFiling::tableValueKind(bit);
    // The mask goes out whole even when its formats are held back, and dwgInTableOverrides leaves
    // out the same bits.
    if (!isSet(mask, bit) || (kind == Kind::Format && !formats))
      continue;
    writeDwg(filer, kind, m_overrides, keys::kTitleSuppressed + bit);
  }
  return QVDB::eOk;
}

namespace {

// A border section: the mask of `slot` and a value of `kind` for each of
// its bits under base + bit.
QVDB::ErrorStatus readBorders(QVDbDwgFiler* filer, std::uint32_t& mask, QVOverrideList& list, std::uint32_t base,
                              Kind kind) {
  if (!filer->ReadBool())
    return QVDB::eOk;
  mask = static_cast<std::uint32_t>(filer->ReadInt32());
  // A mask of 0x201 has bits 0 and 9, so two values follow and are stored under base + 0 and base
  // + 9.
  for (unsigned bit = 0; bit < QVTableFiling::kBorderBitCount; ++bit)
    if (isSet(mask, bit))
      list.set(base + bit, readDwg(filer, kind));
  return QVDB::eOk;
}

QVDB::ErrorStatus writeBorders(QVDbDwgFiler* filer, std::uint32_t mask, const QVOverrideList& list,
                               std::uint32_t base, Kind kind) {
  // The flag, the mask and the values by rising bit, as readBorders takes them; an empty mask ends
  // the section after the flag.
  filer->WriteBool(mask != 0);
  if (mask == 0)
    return QVDB::eOk;
  filer->WriteInt32(static_cast<int>(mask));
  for (unsigned bit = 0; bit < QVTableFiling::kBorderBitCount; ++bit)
    if (isSet(mask, bit))
      writeDwg(filer, kind, list, base + bit);
  return QVDB::eOk;
}

}  // namespace

// The border sections differ in mask slot, key base and kind: slot 1 for colours, 2 for line
// weights and 3 for visibilities. The DXF side files the same slots as groups 94, 95 and 96.
QVDB::ErrorStatus QVDbTableImpl::dwgInBorderColorOverrides(QVDbDwgFiler* filer) {
  return readBorders(filer, m_tableFlags[1], m_overrides, keys::kGridColorBase, Kind::Color);
}

QVDB::ErrorStatus QVDbTableImpl::dwgInBorderLWOverrides(QVDbDwgFiler* filer) {
  return readBorders(filer, m_tableFlags[2], m_overrides, keys::kGridLineWeightBase, Kind::Short);
}

QVDB::ErrorStatus QVDbTableImpl::dwgInBorderVisibilityOverrides(QVDbDwgFiler* filer) {
  return readBorders(filer, m_tableFlags[3], m_overrides, keys::kGridVisibilityBase, Kind::Visibility);
}

QVDB::ErrorStatus QVDbTableImpl::dwgOutBorderColorOverrides(QVDbDwgFiler* filer) const {
  return writeBorders(filer, m_tableFlags[1], m_overrides, keys::kGridColorBase, Kind::Color);
}

QVDB::ErrorStatus QVDbTableImpl::dwgOutBorderLWOverrides(QVDbDwgFiler* filer) const {
  return writeBorders(filer, m_tableFlags[2], m_overrides, keys::kGridLineWeightBase, Kind::Short);
}

QVDB::ErrorStatus QVDbTableImpl::dwgOutBorderVisibilityOverrides(QVDbDwgFiler* filer) const {
  return writeBorders(filer, m_tableFlags[3], m_overrides, keys::kGridVisibilityBase, Kind::Visibility);
}

// ============================================================ table

namespace {

// Whether two values hold the same content of one type; a type a cell's
// value does not take compares unequal.
bool sameContent(const QVValue& a, const QVValue& b) {
  // The types must match before the contents are compared, so a long 1 and a double 1.0 are not
  // the same.
  if (a.dataType() != b.dataType())
    return false;
  switch (a.dataType()) {
    // Two values without a type have no content that could differ.
    case QVValue::kUnknown:
      return true;
    case QVValue::kLong: {
      int x = 0;
      int y = 0;
      // Both reads must succeed; a value that cannot be read as its own type does not equal
      // anything.
      return a.get(x) && b.get(y) && x == y;
    }
    case QVValue::kDouble: {
      double x = 0.0;
      double y = 0.0;
      // Compared exactly, without a tolerance: a small change is a change that a file would show.
      return a.get(x) && b.get(y) && x == y;
    }
    case QVValue::kString: {
      QVDB::String x;
      QVDB::String y;
      return a.get(x) && b.get(y) && x == y;
    }
    case QVValue::kPoint: {
      QVGePoint2d x;
      QVGePoint2d y;
      return a.get(x) && b.get(y) && x == y;
    }
    case QVValue::k3dPoint: {
      QVGePoint3d x;
      QVGePoint3d y;
      return a.get(x) && b.get(y) && x == y;
    }
    case QVValue::kObjectId: {
      QVDbObjectId x;
      QVDbObjectId y;
      return a.get(x) && b.get(y) && x == y;
    }
    default:
      return false;
  }
}

// The same content under the same format and unit.
bool sameValue(const QVValue& a, const QVValue& b) {
  // getFormat may give null, which counts as an empty format in the comparison below.
  const wchar_t* first = a.getFormat();
  const wchar_t* second = b.getFormat();
  return sameContent(a, b) && a.unitType() == b.unitType() &&
         QVDB::String(first != nullptr ? first : L"") == QVDB::String(second != nullptr ? second : L"");
}

// Whether two values are alike in everything a file writes of them, their
// flags and display text included.
bool identicalValue(const QVValue& a, const QVValue& b) {
  const QVValueImpl* first = QVValueImpl::getImpl(&a);
  const QVValueImpl* second = QVValueImpl::getImpl(&b);
  // Stricter than sameValue: two numbers of 5 with the same format pass there, but fail here when
  // their flags, declared types or value strings differ.
  return first->flags() == second->flags() && first->declaredType() == second->declaredType() &&
         first->valueString() == second->valueString() && sameValue(a, b);
}

}  // namespace

// Makes the grid anew from the content, then gives back to single cells what the content cannot
// supply. The const writers of DWG and DXF call it through a const_cast, so writing a table can
// change its grid in memory.
void QVDbTableImpl::rebuildGridForFiling() {
  // The rebuild also settles the content's own formats (its text styles):
  // kept aside, the content is put back as it was.
  QVDbTableContent kept;
  kept.copyFrom(&m_content);
  // Copied before setFromContent replaces the cells, as the loop below compares old and new.
  const QVArray<QVArray<QVInternalCell>> before = m_cells;
  setFromContent(false);
  m_content.copyFrom(&kept);
  // A value the content gives unchanged stays the grid's, with its flags
  // (a file writes a cell's value apart from its content's). A cell a merge
  // covers, or that its file marked covered, for which the content holds no
  // value, keeps its own value and mark: the content makes none for it.
  for (unsigned r = 0; r < m_cells.size() && r < before.size(); ++r)
    for (unsigned c = 0; c < m_cells[r].size() && c < before[r].size(); ++c) {
      QVInternalCell& cell = m_cells[r][c];
      const QVInternalCell& was = before[r][c];
      // Either grid may know the cell as merged. The other two tests make sure that the rebuild
      // gave no value and that the content holds none, so no value of the content is overwritten.
      const bool covered = (cell.m_merged || was.m_merged) && !cell.m_value.isValid() &&
                           m_content.numContents(static_cast<int>(r), static_cast<int>(c)) == 0;
      if (covered)
        cell.m_merged = true;
      // If the content gives 12.5 and the cell held 12.5, the old value returns with its flags and
      // text. If the content gives 13, the new value stays.
      if (covered || sameValue(cell.m_value, was.m_value))
        cell.m_value = was.m_value;
    }
}

// Reads one of two layouts. From kContentLayoutFrom the record holds the table content with the
// break data, and just a memory image adds the grid. Below it the record is the grid itself, and
// kGridAsRead notes that the content has not been made from it.
QVDB::ErrorStatus QVDbTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbBlockReferenceImpl::dwgInFields(filer);
  m_stateFlags = static_cast<std::uint8_t>(m_stateFlags & ~kNewTable);
  if (filer->versionFrom(kContentLayoutFrom)) {
    m_stateFlags = static_cast<std::uint8_t>(m_stateFlags & ~kGridAsRead);
    m_unknownR21I8 = filer->ReadUInt8();
    m_tableTemplateId = filer->ReadSoftPointerId();
    m_unknownR24I32_1 = static_cast<std::uint32_t>(filer->ReadInt32());
    if (filer->versionFrom(kWordFrom))
      m_unknownI32_2 = static_cast<std::uint32_t>(filer->ReadInt32());
    else
      m_r2010Flag = filer->ReadBool();
    // The content embedded here comes without an object header, so this must be set before its
    // read begins.
    if (QVDbLinkedDataImpl* linked = linkedDataOf(m_content))
      linked->m_readObjectHeader = false;
    const QVDB::ErrorStatus content = m_content.dwgInFields(filer);
    if (content != QVDB::eOk)
      return content;
    m_unknownR24I16 = filer->ReadInt16();
    m_direction = filer->ReadVector3d();
    // Reset first, so that a record without break data leaves none from an earlier read.
    m_breakData = QVBreakData();
    // The number serves as a flag: zero means that the options and heights are missing. The row
    // ranges below follow in both cases.
    if (filer->ReadInt32() != 0) {
      m_breakData.m_option = static_cast<std::uint32_t>(filer->ReadInt32());
      m_breakData.m_flowDirection = static_cast<std::uint32_t>(filer->ReadInt32());
      m_breakData.m_spacing = filer->ReadDouble();
      m_breakData.m_reserved1 = static_cast<std::uint32_t>(filer->ReadInt32());
      m_breakData.m_reserved2 = static_cast<std::uint32_t>(filer->ReadInt32());
      const int count = filer->ReadInt32();
      // The heights are counted against the bits left before the array is sized, and a negative
      // count fails too.
      if (!countCovered(filer, count, kLeastBreakBits))
        return QVDB::eDwgObjectImproperlyRead;
      m_breakData.m_breakHeights.resize(static_cast<unsigned>(count));
      for (QVBreakHeight& height : m_breakData.m_breakHeights) {
        height.m_offset = filer->ReadVector3d();
        height.m_height = filer->ReadDouble();
        height.m_flag = filer->ReadInt32();
      }
    }
    const int ranges = filer->ReadInt32();
    if (!countCovered(filer, ranges, kLeastBreakBits))
      return QVDB::eDwgObjectImproperlyRead;
    m_breakData.m_rowRanges.resize(static_cast<unsigned>(ranges));
    for (QVBreakRowRange& range : m_breakData.m_rowRanges) {
      range.m_offset = filer->ReadVector3d();
      range.m_startRow = filer->ReadInt32();
      range.m_endRow = filer->ReadInt32();
    }
    if (filer->isMemoryImage()) {
      // An image carries the grid after the content, with the state byte in front, just as
      // dwgOutFields writes them. The state comes from the image and not from the flags set above.
      const auto state = filer->ReadUInt8();
      const QVDB::ErrorStatus grid = dwgInGrid(filer);
      m_stateFlags = state;
      if (grid != QVDB::eOk)
        return grid;
    }
    switch (filer->filerType()) {
      case QVDB::kCopyFiler:
        QV_NOT_IMPLEMENTED("dwgInFields");
      case QVDB::kIdXlateFiler:
      case QVDB::kDeepCloneFiler:
      case QVDB::kWblockCloneFiler:
        m_copied = true;
        break;
      default:
        break;
    }
    return QVDB::eOk;
  }

  // Set before the read, so the mark is there even if the grid turns out damaged.
  m_stateFlags = static_cast<std::uint8_t>(m_stateFlags | kGridAsRead);
  return dwgInGrid(filer);
}

// Reads what dwgOutGrid writes, in the same order, with the column count ahead of the row count.
// Older files have this as the whole table record, and a memory image has it behind the content.
QVDB::ErrorStatus QVDbTableImpl::dwgInGrid(QVDbDwgFiler* filer) {
  m_flagsValue = filer->ReadInt16();
  m_tableStyleId = filer->ReadHardPointerId();
  m_direction = filer->ReadVector3d();
  const int columns = filer->ReadInt32();
  const int rows = filer->ReadInt32();
  // Each count is tested by itself before the product, as two negative counts would multiply to a
  // positive one: -2 times -3 is 6. The product is taken in 64 bits, since 70000 by 70000 does not
  // fit in 32.
  if (!countCovered(filer, columns, kLeastDoubleBits) || !countCovered(filer, rows, kLeastDoubleBits) ||
      !countCovered(filer, static_cast<std::int64_t>(rows) * columns, kLeastCellBits))
    return QVDB::eDwgObjectImproperlyRead;
  m_numColumns = static_cast<std::uint32_t>(columns);
  m_numRows = static_cast<std::uint32_t>(rows);
  m_columnWidths.resize(m_numColumns, 0.0);
  for (double& width : m_columnWidths)
    width = filer->ReadDouble();
  m_rowHeights.resize(m_numRows, 0.0);
  for (double& height : m_rowHeights)
    height = filer->ReadDouble();
  // Each cell as read: an image read over a table keeps nothing it had.
  m_cells.clear();
  m_cells.resize(m_numRows);
  for (QVArray<QVInternalCell>& row : m_cells) {
    row.resize(m_numColumns);
    for (QVInternalCell& cell : row) {
      const QVDB::ErrorStatus status = cell.dwgInFields(filer);
      if (status != QVDB::eOk)
        return status;
    }
  }
  const QVDB::ErrorStatus overrides = dwgInTableOverrides(filer);
  if (overrides != QVDB::eOk)
    return overrides;
  dwgInBorderColorOverrides(filer);
  dwgInBorderLWOverrides(filer);
  dwgInBorderVisibilityOverrides(filer);
  return QVDB::eOk;
}

void QVDbTableImpl::dwgOutGrid(QVDbDwgFiler* filer) const {
  filer->WriteInt16(static_cast<short>(m_flagsValue));
  filer->WriteHardPointerId(m_tableStyleId);
  filer->WriteVector3d(m_direction);
  filer->WriteInt32(static_cast<int>(m_numColumns));
  filer->WriteInt32(static_cast<int>(m_numRows));
  // As many widths go out as the count says, whatever the array holds: 3 columns with two widths
  // give 0.0 for the third. The reader takes exactly that many, so a shorter list would shift the
  // rest of the record.
  for (unsigned c = 0; c < m_numColumns; ++c)
    filer->WriteDouble(c < m_columnWidths.size() ? m_columnWidths[c] : 0.0);
  for (unsigned r = 0; r < m_numRows; ++r)
    filer->WriteDouble(r < m_rowHeights.size() ? m_rowHeights[r] : 0.0);
  // Stands in for a cell the grid does not have, for the same reason.
  const QVInternalCell blank;
  for (unsigned r = 0; r < m_numRows; ++r)
    for (unsigned c = 0; c < m_numColumns; ++c) {
      const QVInternalCell* cell = getCell(r, c);
      (cell != nullptr ? *cell : blank).dwgOutFields(filer, nullptr, QVDbObjectId());
    }
  dwgOutTableOverrides(filer);
  dwgOutBorderColorOverrides(filer);
  dwgOutBorderLWOverrides(filer);
  dwgOutBorderVisibilityOverrides(filer);
}

QVDB::ErrorStatus QVDbTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbBlockReferenceImpl::dwgOutFields(filer);
  if (filer->versionFrom(kContentLayoutFrom)) {
    // A failure of the content or of the filer leaves the record part
    // written: its status goes back, and a file save fails with it.
    QVDB::ErrorStatus status = QVDB::eOk;
    try {
      filer->WriteUInt8(m_unknownR21I8);
      filer->WriteSoftPointerId(m_tableTemplateId);
      filer->WriteInt32(static_cast<int>(m_unknownR24I32_1));
      if (filer->versionFrom(kWordFrom))
        filer->WriteInt32(static_cast<int>(m_unknownI32_2));
      else
        filer->WriteBool(m_r2010Flag);
      const QVDbTableContentImpl* content = QVDbTableContentImpl::getImpl(&m_content);
      // The bases go out without an object header, which is what dwgInFields expects. On a failure
      // nothing more is written behind the content.
      status = content != nullptr ? content->dwgOut(filer, true) : QVDB::eNullObjectPointer;
      if (status == QVDB::eOk) {
        filer->WriteInt16(m_unknownR24I16);
        filer->WriteVector3d(m_direction);
        // An option of 0 means that the table is not broken up; heights and ranges still held are
        // then not filed.
        if (m_breakData.m_option != 0) {
          filer->WriteInt32(1);
          filer->WriteInt32(static_cast<int>(m_breakData.m_option));
          filer->WriteInt32(static_cast<int>(m_breakData.m_flowDirection));
          filer->WriteDouble(m_breakData.m_spacing);
          filer->WriteInt32(static_cast<int>(m_breakData.m_reserved1));
          filer->WriteInt32(static_cast<int>(m_breakData.m_reserved2));
          filer->WriteInt32(static_cast<int>(m_breakData.m_breakHeights.size()));
          for (const QVBreakHeight& height : m_breakData.m_breakHeights) {
            filer->WriteVector3d(height.m_offset);
            filer->WriteDouble(height.m_height);
            filer->WriteInt32(height.m_flag);
          }
          filer->WriteInt32(static_cast<int>(m_breakData.m_rowRanges.size()));
          for (const QVBreakRowRange& range : m_breakData.m_rowRanges) {
            filer->WriteVector3d(range.m_offset);
            filer->WriteInt32(range.m_startRow);
            filer->WriteInt32(range.m_endRow);
          }
        } else {
          // No break data, but one range over the whole table: for 5 rows the numbers are 0, 1, a
          // zero offset, then 0 and 4.
          filer->WriteInt32(0);
          filer->WriteInt32(1);
          filer->WriteVector3d(QVGeVector3d(0.0, 0.0, 0.0));
          filer->WriteInt32(0);
          filer->WriteInt32(m_content.numRows() - 1);
        }
        // A save rebuilds the grid from the content for the older layouts
        // and DXF: the image keeps the grid, and its state, as they are.
        if (filer->isMemoryImage()) {
          filer->WriteUInt8(m_stateFlags);
          dwgOutGrid(filer);
        }
      }
    } catch (const QVError& error) {
      // An exception is a failure even if it carries eOk as its code, so that code is replaced.
      status = error.code() != QVDB::eOk ? error.code() : QVDB::eInvalidInput;
    } catch (const std::exception&) {
      status = QVDB::eInvalidInput;
    }
    // Thrown outside the try block, so the handlers above do not catch it. Other filers get the
    // status as the return value.
    if (status != QVDB::eOk && filer->filerType() == QVDB::kFileFiler)
      throw QVError(status);
    return status;
  }

  // A grid that the content no longer matches is rebuilt from it, unless
  // the grid is what a file gave and the content is not made from it yet.
  const bool asRead = (m_stateFlags & kGridAsRead) != 0;
  // The counts alone decide: a content of 4 by 3 over a grid of 4 by 3 leaves the grid as it is.
  if (!asRead && (static_cast<std::uint32_t>(m_content.numRows()) != m_numRows ||
                  static_cast<std::uint32_t>(m_content.numColumns()) != m_numColumns))
    const_cast<QVDbTableImpl*>(this)->rebuildGridForFiling();
  dwgOutGrid(filer);
  if (filer->filerType() == QVDB::kFileFiler && filer->controller() != nullptr) {
    // dwgOutGrid writes neither of these ids into the record, so the filer is told of the
    // references here.
    if (!m_contentId.isNull())
      filer->addReference(m_contentId, QVDB::kHardPointerRef);
    if (!m_geometryId.isNull())
      filer->addReference(m_geometryId, QVDB::kHardPointerRef);
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // Dumps the fields of the newer layout: the table's own values, then the embedded content, then
  // the direction. The grid values come last and are left out when the content alone can give them
  // back.
  QVDbBlockReferenceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbTable::desc();
  // The name comes from the class description, with kXmlName for the case that there is none.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  std::int8_t unknown8 = static_cast<std::int8_t>(m_unknownR21I8);
  filer.WriteInt8(unknown8, L"Unknown_R21_I8", -1, false);
  // An erased template is dumped as a null id.
  xmlId(filer, m_tableTemplateId.isErased() ? QVDbObjectId() : m_tableTemplateId, L"TableTemplateID");
  std::int32_t unknown1 = static_cast<std::int32_t>(m_unknownR24I32_1);
  filer.WriteInt32(unknown1, L"Unknown_R24_I32_1", -1, false);
  std::int32_t unknown2 = static_cast<std::int32_t>(m_unknownI32_2);
  filer.WriteInt32(unknown2, L"Unknown_I32_2", -1, false);
  if (QVDbObjectImpl* content = QVDbObjectImpl::getImpl(&m_content))
    content->WriteXmlDump(filer);
  std::int16_t unknown16 = m_unknownR24I16;
  filer.WriteInt16(unknown16, L"Unknown_R24_I16", -1, false);
  filer.WriteVector3d(m_direction.x, m_direction.y, m_direction.z, L"VDir", -1, false);
  WriteXmlGridCellValues(filer);
}

bool QVDbTableImpl::gridValuesFromContent() const {
  // The content holds no value for a cell without content (an empty cell,
  // or one a merge covers) nor for a block, and of another cell the same
  // value, but not always its flags and display text. A grid made from it
  // takes a value the content holds as set, and leaves a new cell's
  // otherwise.
  const int rows = m_content.numRows();
  const int columns = m_content.numColumns();
  // What a cell made from the content would hold if the content gave it nothing.
  const QVValue fresh;
  for (unsigned r = 0; r < m_cells.size() && static_cast<int>(r) < rows; ++r)
    for (unsigned c = 0; c < m_cells[r].size() && static_cast<int>(c) < columns; ++c) {
      const int row = static_cast<int>(r);
      const int column = static_cast<int>(c);
      QVValue given;
      const bool held = m_content.numContents(row, column) != 0;
      // A value that the content holds but cannot hand out is passed over; it does not count as a
      // difference.
      if (held && m_content.getValue(row, column, given) != QVDB::eOk)
        continue;
      const CellContentType type = m_content.contentType(row, column);
      // A cell under a merge has no contents, so its value is compared with a fresh one, and a
      // text left in the grid makes the answer false. For a cell with a valid value or field, the
      // content's value is the measure.
      const bool taken = held && given.isValid() && (type == kCellContentTypeValue || type == kCellContentTypeField);
      if (!identicalValue(m_cells[r][c].m_value, taken ? given : fresh))
        return false;
    }
  return true;
}

// Compares the cells that both grids have. A 2 by 2 grid against a 3 by 3 one is judged by four
// cells, so a difference in size does not show in the answer.
bool QVDbTableImpl::sameFiledValues(const QVArray<QVArray<QVInternalCell>>& a,
                                    const QVArray<QVArray<QVInternalCell>>& b) {
  for (unsigned r = 0; r < a.size() && r < b.size(); ++r)
    for (unsigned c = 0; c < a[r].size() && c < b[r].size(); ++c)
      if (!identicalValue(a[r][c].m_value, b[r][c].m_value))
        return false;
  return true;
}

void QVDbTableImpl::WriteXmlGridCellValues(IQVXmlDBFiler& filer) {
  // A save writes the grid's value of each cell, as a file gave it. A grid
  // made from the content would not give back what the content does not
  // hold: once one cell's value is not the content's, every cell's is kept
  // here, as the grid made from the content may differ in more.
  if (gridValuesFromContent())
    return;
  const int rows = m_content.numRows();
  const int columns = m_content.numColumns();
  // The cells that lie both in the grid and in the content, the same ones that
  // gridValuesFromContent has compared.
  const auto within = [&](unsigned r, unsigned c) {
    return r < m_cells.size() && static_cast<int>(r) < rows && c < m_cells[r].size() && static_cast<int>(c) < columns;
  };
  // The node is made only after the test above, so its absence from a dump says that the content
  // is enough.
  IQVXmlDBFiler* list = filer.AddChildFiler(L"GridCellValues");
  if (list == nullptr)
    return;
  // Beyond the content's rows the inner loop ends at once, so such rows add nothing to the list.
  for (unsigned r = 0; r < m_cells.size(); ++r)
    for (unsigned c = 0; within(r, c); ++c) {
      IQVXmlDBFiler* item = list->AddChildFiler(L"GridCell");
      if (item == nullptr)
        continue;
      // The position is written with the value, so an entry can be placed without regard to the
      // order or to entries left out.
      std::int32_t row = static_cast<std::int32_t>(r);
      std::int32_t column = static_cast<std::int32_t>(c);
      item->WriteInt32(row, L"Row", -1, false);
      item->WriteInt32(column, L"Column", -1, false);
      if (IQVXmlDBFiler* value = item->AddChildFiler(L"Value"))
        QVValueImpl::getImpl(&m_cells[r][c].m_value)->WriteXmlDump(*value);
    }
}

// Puts single values, given by row and column, into a grid that must already have its size: an
// entry outside m_cells is passed over and the grid does not grow.
void QVDbTableImpl::applyGridCellValues(const std::vector<GridCellValue>& values) {
  for (const GridCellValue& item : values) {
    if (item.row < 0 || item.column < 0 || static_cast<unsigned>(item.row) >= m_cells.size() ||
        static_cast<unsigned>(item.column) >= m_cells[static_cast<unsigned>(item.row)].size())
      continue;
    QVInternalCell& cell = m_cells[static_cast<unsigned>(item.row)][static_cast<unsigned>(item.column)];
    // The content stays the measure of a value it holds: of that only the
    // flags and display text are taken.
    const bool valued = m_content.numContents(item.row, item.column) != 0 &&
                        m_content.contentType(item.row, item.column, 0) == kCellContentTypeValue;
    // If the content holds 5, an entry of 5 replaces the cell's value and brings its flags and
    // text, while an entry of 7 is dropped. A cell whose content is not a plain value, such as one
    // under a merge, takes the entry as it is.
    if (!valued || sameValue(cell.m_value, item.value))
      cell.m_value = item.value;
  }
}

namespace {

// Indexed by the cell's mask bit: bits 0 to 5 belong to the cell as a whole, then come colours,
// line weights and visibilities, four at a time for the top, right, bottom and left edges. Bit 11
// is the right edge's line weight. The names go into the dump as they stand.
const wchar_t* const kCellXmlNames[18] = {
    L"CellAlignment",           L"CellBackgroundFillNone",   L"CellBackgroundColor",
    L"CellContentColor",        L"CellTextStyle",            L"CellTextHeight",
    L"CellTopGridColor",        L"CellRightGridColor",       L"CellBottomGridColor",
    L"CellLeftGridColor",       L"CellTopGridLineWeight",    L"CellRightGridLineWeight",
    L"CellBottomGridLineWeight", L"CellLeftGridLineWeight",  L"CellTopVisibility",
    L"CellRightVisibility",     L"CellBottomVisibility",     L"kCellLeftVisibility",
};

}  // namespace

// Dumps one cell under a node of its own. The fields come in much the same order as in the DWG
// record, but the edge flags and the override mask are written in full whatever the version.
void QVInternalCell::WriteXmlDump(IQVXmlDBFiler& filer, QVDbObjectId) const {
  using QVTableFiling::entryOf;
  IQVXmlDBFiler* node = filer.AddChildFiler(L"InternalCell");
  if (node == nullptr)
    return;
  std::int16_t type = static_cast<std::int16_t>(m_type);
  node->WriteInt16(type, L"Type", -1, false);
  std::uint32_t edges = m_edgeFlags;
  node->WriteUInt32(edges, L"EdgeFlags", -1, false);
  bool merged = m_merged;
  node->WriteBool(merged, L"Merged", -1, false);
  bool autoFit = m_autoFit;
  node->WriteBool(autoFit, L"AutoFit", -1, false);
  std::uint32_t width = m_mergedWidth;
  node->WriteUInt32(width, L"MergedWidth", -1, false);
  std::uint32_t height = m_mergedHeight;
  node->WriteUInt32(height, L"MergedHeight", -1, false);
  std::uint32_t mask = m_flagOverrides;
  node->WriteUInt32(mask, L"FlagOverrides", -1, false);
  const bool block = m_type == QVDB::kBlockCell;
  // Cells of other types have no id to dump.
  if (m_type == QVDB::kTextCell || block) {
    xmlId(*node, m_id, L"ObjectId");
  }
  if (block) {
    double scale = m_blockScale;
    node->WriteDouble(scale, L"BlockScale", -1, false);
  }
  if (m_flagOverrides != 0) {
    // The mask that cellFilingMask gives on the DXF side: the low six bits as set, the edge bits
    // by way of filingMask.
    const std::uint32_t filing =
        (m_flagOverrides & 0x3F) | (keys::filingMask(m_flagOverrides, m_edgeFlags, m_virtualEdgeFlags) & keys::kAllEdgeBits);
    for (unsigned bit = 0; bit < 18; ++bit) {
      if (!isSet(filing, bit))
        continue;
      const std::uint32_t key = keys::kCellAlignment + bit;
      const wchar_t* name = kCellXmlNames[bit];
      switch (QVTableFiling::cellKind(bit)) {
        case Kind::Short: {
          std::int16_t value = entryOf<std::int16_t>(m_overrides, key);
          node->WriteInt16(value, name, -1, false);
          break;
        }
        case Kind::Bool:
        case Kind::Visibility: {
          // The stored value goes out as it is, so true means visible here, while the DWG and DXF
          // writers reverse it.
          bool value = entryOf<bool>(m_overrides, key);
          node->WriteBool(value, name, -1, false);
          break;
        }
        case Kind::Color:
          entryOf<QVCmColor>(m_overrides, key).xmlOut(*node, -1, name);
          break;
        case Kind::Id:
          // The dump holds the name of the symbol and not its handle, as the DXF groups do.
          node->WriteString(
              std::wstring(QVSymbolUtilities::getSymbolName(entryOf<QVDbObjectId>(m_overrides, key)).c_str()), name,
              -1, false);
          break;
        case Kind::Double: {
          double value = entryOf<double>(m_overrides, key);
          node->WriteDouble(value, name, -1, false);
          break;
        }
        default:
          break;
      }
    }
  }
  // The attribute entries are dumped as definition id and text; m_index is not among them.
  if (block && !m_blockAttribs.empty()) {
    std::int16_t count = static_cast<std::int16_t>(m_blockAttribs.size());
    node->WriteInt16(count, L"BlockAttribsSize", -1, false);
    for (const QVTableAttrDef& attribute : m_blockAttribs) {
      xmlId(*node, attribute.m_attDefId, L"AttrDefId");
      node->WriteString(std::wstring(attribute.m_text.c_str()), L"AttrText", -1, false);
    }
  }
  std::uint32_t extended = m_extendedFlag;
  node->WriteUInt32(extended, L"ExtendedFlag", -1, false);
  // The value has a node of its own, so its fields do not mix with those of the cell.
  if (IQVXmlDBFiler* value = node->AddChildFiler(L"CellValue"))
    const_cast<QVValue&>(m_value).WriteXmlDump(*value);
}
