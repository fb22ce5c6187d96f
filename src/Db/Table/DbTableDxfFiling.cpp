// The table entity in DXF: the cell grid with its overrides, in every
// version; the content travels as an object of its own.
#include "Table/DbTableImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "SymbolTables/NamedRecordMark.h"
#include "Table/DbTableFilingKinds.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

namespace keys = QVTableKeys;
using QVTableFiling::entryOf;
using QVTableFiling::Kind;

constexpr wchar_t kSubclass[] = L"AcDbTable";
constexpr wchar_t kCellValueMarker[] = L"CELL_VALUE";

// Up to this version a cell's mask is 16-bit and a plain text cell carries
// its text; from the next one every cell carries its value and the table
// its data formats.
constexpr int kTextInRecordUpTo = 25;
// A text group holds at most this many characters.
constexpr unsigned kTextPiece = 250;
constexpr int kRowHeightPrecision = 16;

// The table's handle, then the text style name.
constexpr char kTextStyleMissingLog[] =
    "table %llX: the text style \"%s\" is not in the drawing; Standard stands in its place";

// The bit must be below 32, as a longer shift of a 32-bit value is undefined.
bool isSet(std::uint32_t mask, unsigned bit) { return (mask & (1u << bit)) != 0; }

std::string narrow(const QVDB::String& text) {
  const AnsiString bytes = text.ToUtf8();
  return std::string(bytes.c_str(), bytes.size());
}

// The text style of the name, marked as a DWG record's pointer to it marks
// it; the drawing's "Standard" with a warning for a name it lacks, so that
// one bad name does not lose the table.
QVDbObjectId textStyleOf(QVDbDatabase* db, QVDbDxfFiler* filer, const QVDB::String& name,
                         const QVDbObjectId& table) {
  // Without a drawing there is no style table to search and no Standard to fall back on: the id
  // stays null and no warning is logged.
  if (db == nullptr)
    return QVDbObjectId();
  auto* styles = db->textStyleTableId().openObject<QVDbSymbolTable>(QVDB::kForRead);
  QVDbObjectId id;
  // An empty name, a failed lookup and a null id all lead to the warning and the Standard style
  // below.
  if (styles != nullptr && !name.isEmpty() && styles->getAt(name.c_str(), id) == QVDB::eOk && !id.isNull()) {
    QVDB::markNamedRecord(filer, id);
    return id;
  }
  Log::Get("core")->warn(kTextStyleMissingLog, static_cast<unsigned long long>(table.handle()),
                         narrow(name).c_str());
  return db->getTextStyleStandardId();
}

// Reads a colour whose group code nextItem has already taken. The code goes back first, because
// the colour reads its own group; n is the code's distance from 62, so 63 comes with 1 and 69 with
// 7.
QVCmColor readColor(QVDbDxfFiler* filer, int n) {
  filer->pushBackItem();
  QVCmColor color;
  color.dxfIn(filer, n, true);
  return color;
}

// --- the table-value groups

struct TableGroup {
  int code;
  Kind kind;
  // The colour's n.
  int n;
  // The mask bits in the order the groups come.
  unsigned bits[3];
  // How many entries of `bits` count. The initializer fills the rest with zeros, which would
  // otherwise read as bit 0.
  unsigned count;
};

// Orders 1 to 23 of the table-value overrides; the data formats follow.
constexpr TableGroup kTableGroups[] = {
    {280, Kind::Bool, 0, {0}, 1},        {281, Kind::Bool, 0, {1}, 1},        {70, Kind::Short, 0, {2}, 1},
    {40, Kind::Double, 0, {3}, 1},       {41, Kind::Double, 0, {4}, 1},       {64, Kind::Color, 2, {7, 5, 6}, 3},
    {283, Kind::Bool, 0, {10, 8, 9}, 3}, {63, Kind::Color, 1, {13, 11, 12}, 3}, {170, Kind::Short, 0, {16, 14, 15}, 3},
    {7, Kind::Id, 0, {19, 17, 18}, 3},   {140, Kind::Double, 0, {22, 20, 21}, 3},
};

// The border colour groups by grid line position: group, colour n.
struct BorderColorGroup {
  unsigned position;
  int code;
  int n;
};
// The entries stand in the order in which the groups are written. A position has the same code in
// the three row types, so the code alone does not tell the row; the mask does.
constexpr BorderColorGroup kBorderColorGroups[] = {{3, 63, 1}, {0, 64, 2}, {1, 65, 3}, {2, 66, 4}, {4, 68, 6}, {5, 69, 7}};

// The cell's override groups by mask bit, with the colour's n.
struct CellGroup {
  int code;
  int n;
};
// Indexed by the cell's mask bit, and the override's key is kCellAlignment + bit: bit 6 is group
// 69 with n 7, bit 13 is group 278. Moving an entry changes which override a group is read into
// and written from.
constexpr CellGroup kCellGroups[QVTableFiling::kCellBitCount] = {
    {170, 0}, {283, 0}, {63, 1},  {64, 2},  {7, 0},   {140, 0}, {69, 7},  {65, 3},  {66, 4},
    {68, 6},  {279, 0}, {275, 0}, {276, 0}, {278, 0}, {289, 0}, {285, 0}, {286, 0}, {288, 0},
};

// The bits of a cell's mask whose values its record holds: the edges'
// where the cell holds them itself.
std::uint32_t cellFilingMask(const QVInternalCell& cell) {
  // The low six bits, 0x3F, are filed whenever they are set. The edge bits go through filingMask,
  // which also weighs the edge flags, so an edge bit set in m_flagOverrides may still be left out.
  return (cell.m_flagOverrides & 0x3F) |
         (keys::filingMask(cell.m_flagOverrides, cell.m_edgeFlags, cell.m_virtualEdgeFlags) & keys::kAllEdgeBits);
}

// The lowest bit of `bits` that the working copy still holds, cleared from
// it; -1 when none is.
int takeBit(std::uint32_t& working, const unsigned* bits, unsigned count) {
  // The search follows the order of `bits`, not the size of the numbers. For group 283 with the
  // bits {10, 8, 9} all set, three calls give 10, 8 and 9, and a fourth gives -1.
  for (unsigned i = 0; i < count; ++i)
    if (isSet(working, bits[i])) {
      working &= ~(1u << bits[i]);
      return static_cast<int>(bits[i]);
    }
  return -1;
}

void writeDxf(QVDbDxfFiler* filer, int code, Kind kind, int n, const QVOverrideList& list, std::uint32_t key) {
  switch (kind) {
    case Kind::None:
      break;
    case Kind::Bool:
      filer->WriteInt8(code, entryOf<bool>(list, key) ? 1 : 0);
      break;
    case Kind::Short:
      filer->WriteInt16(code, entryOf<std::int16_t>(list, key));
      break;
    case Kind::Double:
      filer->WriteDouble(code, entryOf<double>(list, key), QVDbDxfFiler::kDefaultPrecision);
      break;
    // The colour picks its group from n, so `code` plays no part here.
    case Kind::Color:
      entryOf<QVCmColor>(list, key).dxfOut(filer, n);
      break;
    // An id is written as the name of its symbol, and the reader turns the name back into an id
    // through textStyleOf.
    case Kind::Id:
      filer->WriteString(code, QVSymbolUtilities::getSymbolName(entryOf<QVDbObjectId>(list, key)));
      break;
    // A format needs three groups, 97, 98 and 4, which the table's dxfOutFields writes itself.
    case Kind::Format:
      break;
    // The file holds the reverse of the stored value: visible is written as 0 and hidden as 1.
    case Kind::Visibility:
      filer->WriteInt8(code, entryOf<bool>(list, key) ? 0 : 1);
      break;
  }
}

// The cell's groups up to the next cell's 171 (taken, `more` then true) or
// the end of the object's data.
QVDB::ErrorStatus readCell(QVInternalCell& cell, QVDbDxfFiler* filer, QVDbDatabase* db, const QVDbObjectId& table,
                           bool& more) {
  more = false;
  // The 171 that opens the cell was taken by the caller, so its value, the cell type, is read
  // before the first nextItem.
  cell.m_type = filer->ReadInt16();
  QVDB::String text;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      // The code is taken but its value is left in the filer, where the next call of readCell
      // reads it as that cell's type.
      case 171:
        more = true;
        break;
      case 172:
        cell.m_edgeFlags = static_cast<std::uint16_t>(filer->ReadInt16());
        continue;
      case 173:
        cell.m_merged = filer->ReadInt16() != 0;
        continue;
      case 174:
        cell.m_autoFit = filer->ReadInt16() != 0;
        continue;
      case 175:
        cell.m_mergedWidth = static_cast<std::uint16_t>(filer->ReadInt16());
        continue;
      case 176:
        cell.m_mergedHeight = static_cast<std::uint16_t>(filer->ReadInt16());
        continue;
      case 177:
        cell.m_flagOverrides = static_cast<std::uint32_t>(static_cast<std::int32_t>(filer->ReadInt16()));
        continue;
      case 91:
        cell.m_flagOverrides = static_cast<std::uint32_t>(filer->ReadInt32());
        continue;
      case 92:
        cell.m_extendedFlag = static_cast<std::uint32_t>(filer->ReadInt32());
        continue;
      case 178:
        cell.m_virtualEdgeFlags = static_cast<std::uint8_t>(filer->ReadInt16() & 0xFF);
        continue;
      case 145:
        cell.m_rotation = filer->ReadDouble();
        continue;
      case 144:
        cell.m_blockScale = filer->ReadDouble();
        continue;
      case 340:
      case 344:
        cell.m_id = filer->ReadObjectId();
        continue;
      // Long text comes in pieces, and they are joined in file order.
      case 1:
      case 3:
        text += filer->ReadString();
        continue;
      case 2:
        filer->ReadString();
        continue;
      case 179: {
        const short count = filer->ReadInt16();
        // Kept outside the loop, so a 300 without a 331 of its own takes the definition of the
        // entry before it, or a null id when it is the first.
        QVDbObjectId definition;
        QVDB::String value;
        for (short i = 0; i < count && !filer->atEOF(); ++i) {
          const int item = filer->nextItem();
          if (item == 331) {
            definition = filer->ReadObjectId();
            if (filer->atEOF())
              break;
            if (filer->nextItem() != 300) {
              filer->pushBackItem();
              break;
            }
          } else if (item != 300) {
            // A code that belongs to neither part of an entry goes back to the outer loop. With a
            // count of 3 but two pairs in the file, the group after them is still read as the
            // cell's own.
            filer->pushBackItem();
            break;
          }
          value = filer->ReadString();
          QVTableAttrDef attribute;
          attribute.m_attDefId = definition;
          attribute.m_text = value;
          cell.m_blockAttribs.push_back(attribute);
        }
        continue;
      }
      case 301: {
        // The string is just a marker; the value's own groups follow it and are read by the value
        // itself.
        filer->ReadString();
        const QVDB::ErrorStatus status = cell.m_value.dxfInFields(filer);
        if (status != QVDB::eOk)
          return status;
        continue;
      }
      case 7:
        cell.setValue(keys::kCellTextStyle, textStyleOf(db, filer, filer->ReadString(), table));
        continue;
      case 170:
        cell.setValue(keys::kCellAlignment, static_cast<std::int16_t>(filer->ReadInt16()));
        continue;
      case 283:
        cell.setValue(keys::kCellBackgroundFillNone, filer->ReadInt8() != 0);
        continue;
      case 140:
        cell.setValue(keys::kCellTextHeight, filer->ReadDouble());
        continue;
      // Looks the code up in kCellGroups for the colours, line weights and visibilities, since the
      // groups with a case of their own are dealt with above. Code 285 is found at bit 15 and
      // stored under kCellAlignment + 15. A code that is in no entry changes nothing in the cell.
      default: {
        bool taken = false;
        for (unsigned bit = 0; bit < QVTableFiling::kCellBitCount && !taken; ++bit) {
          if (kCellGroups[bit].code != code)
            continue;
          const Kind kind = QVTableFiling::cellKind(bit);
          const std::uint32_t key = keys::kCellAlignment + bit;
          if (kind == Kind::Color)
            cell.setValue(key, readColor(filer, kCellGroups[bit].n));
          else if (kind == Kind::Short)
            cell.setValue(key, static_cast<std::int16_t>(filer->ReadInt16()));
          else if (kind == Kind::Visibility)
            cell.setValue(key, filer->ReadInt8() == 0);
          taken = true;
        }
        continue;
      }
    }
    // Reached only by the next cell's 171, as the other cases go on with the loop or return.
    break;
  }
  // In these versions the joined text is the cell's value, and a cell without text groups gets an
  // empty string. Later versions bring the value with group 301, and the joined text is dropped.
  if (filer->versionUpTo(kTextInRecordUpTo))
    cell.m_value.set(text);
  return QVDB::eOk;
}

}  // namespace

// ============================================================ cell

QVDB::ErrorStatus QVInternalCell::dxfInFields(QVDbDxfFiler* filer, QVDbDatabase* db) {
  // A cell read by itself has no table to name in a warning, hence the null id. If a further cell
  // follows, its 171 has been taken from the filer and `more` is not passed on.
  bool more = false;
  return readCell(*this, filer, db, QVDbObjectId(), more);
}

void QVInternalCell::dxfOutFields(QVDbDxfFiler* filer, QVDbObjectId) const {
  if (m_type != QVDB::kTextCell && m_type != QVDB::kBlockCell)
    QV_FATAL();
  const bool older = filer->versionUpTo(kTextInRecordUpTo);
  // This group must come first, because readCell ends one cell and begins the next at a 171.
  filer->WriteInt16(171, static_cast<short>(m_type));
  filer->WriteInt16(172, static_cast<short>(m_edgeFlags & 0xFFFF));
  filer->WriteInt16(173, m_merged ? 1 : 0);
  filer->WriteInt16(174, m_autoFit ? 1 : 0);
  filer->WriteInt16(175, static_cast<short>(m_mergedWidth & 0xFFFF));
  filer->WriteInt16(176, static_cast<short>(m_mergedHeight & 0xFFFF));
  if (older)
    filer->WriteInt16(177, static_cast<short>(m_flagOverrides & 0xFFFF));
  else
    filer->WriteInt32(91, static_cast<int>(m_flagOverrides));
  filer->WriteInt16(178, m_virtualEdgeFlags);
  filer->WriteDouble(145, m_rotation, QVDbDxfFiler::kDefaultPrecision);
  if (m_type == QVDB::kBlockCell) {
    filer->WriteObjectIdOpt(340, m_id);
    filer->WriteDouble(144, m_blockScale, QVDbDxfFiler::kDefaultPrecision);
  } else {
    filer->WriteObjectIdOpt(344, m_id);
    // The older files keep a plain cell's text here, in pieces: its
    // formatted value, so that such tables save to them.
    if (older && m_id.isNull()) {
      const QVDB::String text = getText();
      const std::wstring all(text.c_str());
      // Full pieces go out as group 3 while more text follows, and the rest as group 1. A text of
      // 600 characters gives 3-groups at 0 and 250 and then a 1 with the last 100; one of exactly
      // 250 gives a single 1.
      for (std::size_t at = 0; at + kTextPiece < all.size(); at += kTextPiece)
        filer->WriteString(3, QVDB::String(all.substr(at, kTextPiece).c_str()));
      // Taking size - 1 keeps a text of 500 characters from ending in an empty piece: 499 / 250 *
      // 250 is 250. Empty text is set apart because 0 - 1 would wrap around in an unsigned type.
      const std::size_t last = all.empty() ? 0 : (all.size() - 1) / kTextPiece * kTextPiece;
      filer->WriteString(1, QVDB::String(all.substr(last).c_str()));
    }
  }
  if (m_flagOverrides != 0) {
    const std::uint32_t mask = cellFilingMask(*this);
    for (unsigned bit = 0; bit < QVTableFiling::kCellBitCount; ++bit)
      if (isSet(mask, bit))
        writeDxf(filer, kCellGroups[bit].code, QVTableFiling::cellKind(bit), kCellGroups[bit].n, m_overrides,
                 keys::kCellAlignment + bit);
  }
  // An entry goes out as its definition id and text. m_index gets no group, so readCell leaves it
  // at its default.
  if (m_type == QVDB::kBlockCell && !m_blockAttribs.empty()) {
    filer->WriteInt16(179, static_cast<short>(m_blockAttribs.size() & 0xFFFF));
    for (const QVTableAttrDef& attribute : m_blockAttribs) {
      filer->WriteObjectId(331, attribute.m_attDefId);
      filer->WriteString(300, attribute.m_text);
    }
  }
  if (!older) {
    filer->WriteInt32(92, static_cast<int>(m_extendedFlag));
    filer->WriteString(301, QVDB::String(kCellValueMarker));
    m_value.dxfOutFields(filer);
  }
}

// ============================================================ table

bool QVDbTableImpl::filesTrueColors() const {
  // Tells whether dxfOutFields would write a by-colour value. It walks the same masks as the
  // writer, so an override held without its mask bit does not count, nor does a missing key or a
  // value of another type.
  const auto trueColor = [](const QVOverrideList& list, std::uint32_t key) {
    QVOverrideValue value;
    return list.get(key, value) && std::holds_alternative<QVCmColor>(value) &&
           std::get<QVCmColor>(value).colorMethod() == QVCmEntityColor::kByColor;
  };
  for (unsigned bit = 0; bit < QVTableFiling::kTableValueBitCount; ++bit)
    if (QVTableFiling::tableValueKind(bit) == Kind::Color && isSet(m_tableFlags[0], bit) &&
        trueColor(m_overrides, keys::kTitleSuppressed + bit))
      return true;
  for (unsigned bit = 0; bit < QVTableFiling::kBorderBitCount; ++bit)
    if (isSet(m_tableFlags[1], bit) && trueColor(m_overrides, keys::kGridColorBase + bit))
      return true;
  for (const QVArray<QVInternalCell>& row : m_cells)
    for (const QVInternalCell& cell : row) {
      // Such a cell writes no overrides, whatever its list still holds.
      if (cell.m_flagOverrides == 0)
        continue;
      const std::uint32_t mask = cellFilingMask(cell);
      for (unsigned bit = 0; bit < QVTableFiling::kCellBitCount; ++bit)
        if (QVTableFiling::cellKind(bit) == Kind::Color && isSet(mask, bit) &&
            trueColor(cell.m_overrides, keys::kCellAlignment + bit))
          return true;
    }
  return false;
}

// The counts and the four masks go out before the values, because the reader depends on them: it
// places the cells by the counts and uses the masks to tell which row type a repeated group
// belongs to.
QVDB::ErrorStatus QVDbTableImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbBlockReferenceImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  // A grid that a file gave, whose content is not made from it yet, is
  // written as read.
  if ((m_stateFlags & kGridAsRead) == 0)
    const_cast<QVDbTableImpl*>(this)->rebuildGridForFiling();
  filer->WriteObjectId(342, m_tableStyleId);
  filer->WriteObjectId(343, blockRecordId());
  filer->WriteVector3d(11, m_direction, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteInt32(90, m_flagsValue);
  filer->WriteInt32(91, static_cast<int>(m_numRows));
  filer->WriteInt32(92, static_cast<int>(m_numColumns));
  // Groups 93 to 96 are the masks of the table values, border colours, border line weights and
  // border visibilities, in that order.
  for (int k = 0; k < 4; ++k)
    filer->WriteInt32(93 + k, static_cast<int>(m_tableFlags[k]));

  const std::uint32_t values = m_tableFlags[0];
  if (values != 0) {
    // The order of the groups and of the bits inside one is what the reader's takeBit repeats.
    // With bits 8 and 10 set, the first 283 is bit 10 and the second bit 8.
    for (const TableGroup& group : kTableGroups)
      for (unsigned i = 0; i < group.count; ++i) {
        const unsigned bit = group.bits[i];
        if (isSet(values, bit))
          writeDxf(filer, group.code, group.kind, group.n, m_overrides, keys::kTitleSuppressed + bit);
      }
    if (filer->versionFrom(kTextInRecordUpTo + 1))
      for (unsigned bit = 23; bit < QVTableFiling::kTableValueBitCount; ++bit) {
        if (!isSet(values, bit))
          continue;
        const QVFormatData format = entryOf<QVFormatData>(m_overrides, keys::kTitleSuppressed + bit);
        // The 4 must be last of the three: the reader keeps 97 and 98 aside and makes the format
        // when the 4 comes.
        filer->WriteInt32(97, format.m_dataType);
        filer->WriteInt32(98, format.m_unitType);
        filer->WriteString(4, format.m_format);
      }
  }
  if (m_tableFlags[1] != 0)
    for (const BorderColorGroup& group : kBorderColorGroups)
      for (unsigned r = 0; r < 3; ++r) {
        // There are six positions to a row type, so position 3 of row type 1 is bit 9. The colours
        // go position by position through the row types, unlike the two sections below.
        const unsigned bit = 6 * r + group.position;
        if (isSet(m_tableFlags[1], bit))
          writeDxf(filer, group.code, Kind::Color, group.n, m_overrides, keys::kGridColorBase + bit);
      }
  if (m_tableFlags[2] != 0)
    for (unsigned bit = 0; bit < QVTableFiling::kBorderBitCount; ++bit)
      if (isSet(m_tableFlags[2], bit))
        writeDxf(filer, 274 + static_cast<int>(bit % 6), Kind::Short, 0, m_overrides, keys::kGridLineWeightBase + bit);
  if (m_tableFlags[3] != 0)
    for (unsigned bit = 0; bit < QVTableFiling::kBorderBitCount; ++bit)
      if (isSet(m_tableFlags[3], bit))
        writeDxf(filer, 284 + static_cast<int>(bit % 6), Kind::Visibility, 0, m_overrides,
                 keys::kGridVisibilityBase + bit);

  // Heights, widths and cells carry no index: the reader appends them in the order of the file,
  // the cells row by row.
  for (double height : m_rowHeights)
    filer->WriteDouble(141, height, kRowHeightPrecision);
  for (double width : m_columnWidths)
    filer->WriteDouble(142, width, QVDbDxfFiler::kDefaultPrecision);
  for (const QVArray<QVInternalCell>& row : m_cells)
    for (const QVInternalCell& cell : row)
      cell.dxfOutFields(filer, objectId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockReferenceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the table's own section just the block reference has been read; the grid stays as it
  // was and this is no error.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Whatever ends the read, the grid is what was read: the filers, the
  // drawing and the load conversion walk it by the counts.
  QVDB::ErrorStatus groups = QVDB::eOk;
  try {
    groups = dxfInTableGroups(filer);
  } catch (...) {
    boundGridByCells();
    throw;
  }
  const bool whole = boundGridByCells();
  // The status of the groups wins over the finding about the grid, but the grid has been cut to
  // size by then in either case.
  if (groups != QVDB::eOk)
    return groups;
  // The table has a consistent grid even when eBadDxfSequence is returned; the status says that
  // the file held fewer cells than its counts promised.
  return whole ? QVDB::eOk : QVDB::eBadDxfSequence;
}

QVDB::ErrorStatus QVDbTableImpl::dxfInTableGroups(QVDbDxfFiler* filer) {
  // kGridAsRead makes dxfOutFields write this grid without first rebuilding it from the content.
  m_stateFlags = static_cast<std::uint8_t>((m_stateFlags & ~kNewTable) | kGridAsRead);
  // The groups below append, so what an earlier read left has to go first.
  m_rowHeights.clear();
  m_columnWidths.clear();
  m_cells.clear();
  // Copies of the masks whose bits are used up as the values arrive. m_tableFlags itself keeps
  // what the file gave.
  std::uint32_t working[4] = {0, 0, 0, 0};
  std::int32_t dataType = 0;
  std::int32_t unitType = 0;
  QVDbDatabase* db = filer->database();
  // Turns a group code into the key of the next table value filed under that code. A result of 0
  // stands for no key: the mask has no bit left for the group.
  const auto tableValue = [&](int code) -> std::uint32_t {
    for (const TableGroup& group : kTableGroups) {
      if (group.code != code)
        continue;
      const int bit = takeBit(working[0], group.bits, group.count);
      return bit < 0 ? 0 : keys::kTitleSuppressed + static_cast<std::uint32_t>(bit);
    }
    return 0;
  };
  const auto borderColor = [&](int code) -> std::uint32_t {
    for (const BorderColorGroup& group : kBorderColorGroups) {
      if (group.code != code)
        continue;
      // The same position in the three row types: for position 3 the bits 3, 9 and 15.
      const unsigned bits[3] = {group.position, 6 + group.position, 12 + group.position};
      const int bit = takeBit(working[1], bits, 3);
      return bit < 0 ? 0 : keys::kGridColorBase + static_cast<std::uint32_t>(bit);
    }
    return 0;
  };
  // The first row type that still has a bit of the copy; the position's bit
  // of that row is taken.
  const auto borderRow = [&](std::uint32_t& copy, unsigned position) -> int {
    // With bits 7 and 12 in the mask, a group of position 1 takes bit 7, since row type 1 is the
    // first with a bit left. That row type is then used up, and a group of position 0 takes bit
    // 12.
    for (unsigned r = 0; r < 3; ++r) {
      if ((copy & (0x3Fu << (6 * r))) == 0)
        continue;
      const unsigned bit = 6 * r + position;
      copy &= ~(1u << bit);
      return static_cast<int>(bit);
    }
    return -1;
  };
  bool styleRead = false;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 342:
        m_tableStyleId = filer->ReadObjectId();
        styleRead = true;
        break;
      case 343:
        setBlockRecordId(filer->ReadObjectId());
        break;
      case 11:
        filer->ReadVector3d(m_direction);
        break;
      case 90:
        m_flagsValue = filer->ReadInt32();
        break;
      case 91:
        // A negative count turns into a very large one here, and boundGridByCells later cuts it
        // down to the cells that were read.
        m_numRows = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 92:
        m_numColumns = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 93:
      case 94:
      case 95:
      case 96:
        // A mask has to arrive before its values, as a repeated group finds its key through the
        // working copy.
        m_tableFlags[code - 93] = static_cast<std::uint32_t>(filer->ReadInt32());
        working[code - 93] = m_tableFlags[code - 93];
        break;
      case 280:
      case 281:
        // A 280 before the style is the table's version, no override.
        if (code == 280 && !styleRead) {
          filer->ReadInt8();
          break;
        }
        // Groups 280, 281, 70, 40 and 41 stand for one override each, so the key follows from the
        // code and the working mask is not asked.
        m_overrides.set(code == 280 ? keys::kTitleSuppressed : keys::kHeaderSuppressed, filer->ReadInt8() != 0);
        break;
      case 70:
        m_overrides.set(keys::kFlowDirection, static_cast<std::int16_t>(filer->ReadInt16()));
        break;
      case 40:
      case 41:
        m_overrides.set(code == 40 ? keys::kHorzCellMargin : keys::kVertCellMargin, filer->ReadDouble());
        break;
      case 64:
      case 63: {
        // Codes 63 and 64 serve both table values and borders. The table values are asked first
        // because they are written first: with bit 13 in the first mask and bit 3 in the second,
        // the first 63 is the table value and the next one the border.
        std::uint32_t key = tableValue(code);
        if (key == 0)
          key = borderColor(code);
        // Read even when no key was found, so that the filer moves past the colour's groups.
        const QVCmColor color = readColor(filer, code - 62);
        if (key != 0)
          m_overrides.set(key, color);
        break;
      }
      case 65:
      case 66:
      case 68:
      case 69: {
        const std::uint32_t key = borderColor(code);
        const QVCmColor color = readColor(filer, code - 62);
        if (key != 0)
          m_overrides.set(key, color);
        break;
      }
      case 283: {
        const std::uint32_t key = tableValue(code);
        const bool value = filer->ReadInt8() != 0;
        if (key != 0)
          m_overrides.set(key, value);
        break;
      }
      case 170: {
        const std::uint32_t key = tableValue(code);
        const std::int16_t value = filer->ReadInt16();
        if (key != 0)
          m_overrides.set(key, value);
        break;
      }
      case 7: {
        const std::uint32_t key = tableValue(code);
        const QVDB::String name = filer->ReadString();
        // A name without a mask bit is dropped before any lookup, so it causes no warning.
        if (key != 0)
          m_overrides.set(key, textStyleOf(db, filer, name, objectId()));
        break;
      }
      case 140: {
        const std::uint32_t key = tableValue(code);
        const double value = filer->ReadDouble();
        if (key != 0)
          m_overrides.set(key, value);
        break;
      }
      case 97:
        dataType = filer->ReadInt32();
        break;
      case 98:
        unitType = filer->ReadInt32();
        break;
      case 4: {
        const unsigned bits[3] = {23, 24, 25};
        const int bit = takeBit(working[0], bits, 3);
        QVFormatData format;
        // The two types stay from one format to the next, so a 4 without its own 97 or 98 takes
        // those read before it.
        format.m_dataType = dataType;
        format.m_unitType = unitType;
        format.m_format = filer->ReadString();
        if (bit >= 0)
          m_overrides.set(keys::kTitleSuppressed + static_cast<std::uint32_t>(bit), format);
        break;
      }
      case 141:
        m_rowHeights.push_back(filer->ReadDouble());
        break;
      case 142:
        m_columnWidths.push_back(filer->ReadDouble());
        break;
      case 171: {
        // This reads to the end of the table's data, as readCell takes whatever codes come, so the
        // table's own groups have to stand before the first 171.
        const QVDB::ErrorStatus cells = dxfInCells(filer);
        if (cells != QVDB::eOk)
          return cells;
        break;
      }
      default:
        if (code >= 274 && code <= 279) {
          const int bit = borderRow(working[2], static_cast<unsigned>(code - 274));
          const std::int16_t value = filer->ReadInt16();
          if (bit >= 0)
            m_overrides.set(keys::kGridLineWeightBase + static_cast<std::uint32_t>(bit), value);
        } else if (code >= 284 && code <= 289) {
          const int bit = borderRow(working[3], static_cast<unsigned>(code - 284));
          const bool visible = filer->ReadInt8() == 0;
          if (bit >= 0)
            m_overrides.set(keys::kGridVisibilityBase + static_cast<std::uint32_t>(bit), visible);
        }
        break;
    }
  }
  return QVDB::eOk;
}

// Cuts the counts to the whole rows that were read and makes the arrays match them; false means
// that something was cut. With counts of 4 rows by 3 columns and 8 cells read, 8 / 3 leaves 2
// rows, and the two cells of the third row are dropped.
bool QVDbTableImpl::boundGridByCells() {
  // The cells fill the grid row by row: the rows before the last one read
  // are whole.
  std::uint64_t held = 0;
  for (unsigned r = 0; r < m_cells.size() && r < m_numRows; ++r)
    held += std::min<std::uint64_t>(m_cells[r].size(), m_numColumns);
  // Rows without columns, or columns without rows, hold no cell either.
  const bool whole = held >= static_cast<std::uint64_t>(m_numRows) * m_numColumns &&
                     (m_numRows == 0) == (m_numColumns == 0);
  if (!whole) {
    m_numRows = m_numColumns != 0 ? static_cast<std::uint32_t>(held / m_numColumns) : 0;
    if (m_numRows == 0)
      m_numColumns = 0;
  }
  // Heights and widths beyond the counts are dropped, and missing ones become 0.0.
  m_rowHeights.resize(m_numRows, 0.0);
  m_columnWidths.resize(m_numColumns, 0.0);
  m_cells.resize(m_numRows);
  for (QVArray<QVInternalCell>& row : m_cells)
    row.resize(m_numColumns);
  return whole;
}

QVDB::ErrorStatus QVDbTableImpl::dxfInCells(QVDbDxfFiler* filer) {
  // The product is taken in 64 bits, since two large 32-bit counts would wrap.
  const std::uint64_t cells = static_cast<std::uint64_t>(m_numRows) * m_numColumns;
  // The grid grows with the cells the file holds, never ahead of them: a
  // damaged count reserves nothing.
  if (m_cells.size() > m_numRows)
    m_cells.resize(m_numRows);
  QVDbDatabase* db = filer->database();
  bool more = true;
  // The caller has taken the first 171, so at least one cell is read, even with counts of zero.
  for (std::uint64_t n = 0; more; ++n) {
    QVInternalCell scratch;
    QVInternalCell* cell = &scratch;
    if (n < cells) {
      // n is below `cells` here, so m_numColumns cannot be zero. With 3 columns, cell 7 falls in
      // row 2, column 1.
      const unsigned r = static_cast<unsigned>(n / m_numColumns);
      const unsigned c = static_cast<unsigned>(n % m_numColumns);
      while (m_cells.size() <= r)
        m_cells.push_back(QVArray<QVInternalCell>());
      QVArray<QVInternalCell>& row = m_cells[r];
      if (row.size() > m_numColumns)
        row.resize(m_numColumns);
      while (row.size() <= c)
        row.push_back(QVInternalCell());
      // The address is taken after both arrays have grown, because growing them may move the
      // cells.
      cell = &row[c];
    }
    // Cells beyond the counts are read and dropped, so that their groups
    // stay theirs.
    const QVDB::ErrorStatus status = readCell(*cell, filer, db, objectId(), more);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}
