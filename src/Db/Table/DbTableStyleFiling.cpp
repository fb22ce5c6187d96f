// A table style in DWG, DXF and the XML dump, and its conversions: the
// older layout of three rows (DXF and DWG up to AC1021) and the newer one
// of cell styles; what the older layout cannot hold travels in the
// extension dictionary between a save and the next load.
#include "Table/DbTableStyleImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTableTemplate.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "TableData/TableDataFiling.h"

#include <cstdint>
#include <string>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbTableStyle";
constexpr wchar_t kXmlName[] = L"QvDbTableStyle";
// Key of the xrecord in the extension dictionary. What the record holds is told by the text of its
// first item with code 102, so the key alone does not say whether it carries row formats or a cell
// style map.
constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kPre2007Kind[] = L"ACAD_ROUNDTRIP_PRE2007_TABLESTYLE";
// Serves twice: as the kind text inside the round-trip xrecord and as a dictionary key of its own.
// convertOnLoad looks for the map in both places.
constexpr wchar_t kCellStyleMapEntry[] = L"ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP";
constexpr wchar_t kTemplateEntry[] = L"ACAD_ROUNDTRIP_2008_TABLESTYLE_TEMPLATE";
// These three names are how the conversions find a standard row through getCellStyle, and what a
// row taken from a map is renamed to.
constexpr wchar_t kDataName[] = L"_DATA";
constexpr wchar_t kTitleName[] = L"_TITLE";
constexpr wchar_t kHeaderName[] = L"_HEADER";

// The style's handle, then the text style name.
constexpr char kTextStyleMissingLog[] =
    "table style %llX: the text style \"%s\" is not in the drawing; the row takes Standard";

// Opens a section of the round-trip chain. The next item with this code ends the walk through the
// section.
constexpr int kKindCode = 102;
constexpr int kMapIdCode = 360;
// The last version of the older layout, and the first whose older rows
// carry data type, unit type and format.
constexpr int kLastLegacyVersion = 27;
constexpr int kRowFormatFrom = 26;
// Up to this version a DWG save keeps the row formats in the round trip.
constexpr int kRoundTripUpTo = 25;
// Has to stay one above kLastLegacyVersion: the filing tests use the one and the conversions the
// other, and a gap would leave a version that is filed one way and converted the other.
constexpr int kNewerFrom = 28;
constexpr int kConvertFrom = 24;
constexpr int kTemplateFrom = 23;
constexpr std::uint32_t kTitleMergeFlags = 0x8000;
// Spacing for the table-wide style when the rows came from a cell style map; the two values below
// serve when they did not.
constexpr double kNewerSpacing = 0.06;
constexpr double kImperialSpacing = 0.06;
constexpr double kMetricSpacing = 0.18;
// Slots 0, 1 and 2 of the row array are data, title and header, in that order. From slot 3 on come
// the custom cell styles, which the older layout does not write.
constexpr int kRowCount = 3;
// A cell style's least DWG form (type and data flag) with id, class and
// name and the leading id.
constexpr unsigned kLeastCellStyleBits = 32 + 2 + 32 + 32 + 2 + 32;

// The ids of the standard cell styles and the rows they fill.
constexpr int kTitleId = 1;
constexpr int kHeaderId = 2;
constexpr int kDataId = 3;

// The ids run title, header, data while the slots run data, title, header, so id 3 gives slot 0,
// id 1 slot 1 and id 2 slot 2. The answer -1 marks a custom style, which the callers append.
int rowOfId(int id) {
  switch (id) {
    case kDataId:
      return 0;
    case kTitleId:
      return 1;
    case kHeaderId:
      return 2;
    default:
      return -1;
  }
}

// Works in both directions: a short array grows to the three standard slots, and a longer one
// loses its custom styles. Readers call it before they place styles, so that reading into a filled
// object does not append the custom styles a second time.
void setRowCount(QVArray<QVCellStyle>& rows) { rows.resize(static_cast<unsigned>(kRowCount)); }

// By its id a cell style replaces a standard row or is appended.
void placeStyle(QVArray<QVCellStyle>& rows, const QVCellStyle& style) {
  // Needs the three standard slots to exist, so setRowCount comes first. If a standard id occurs
  // twice the later style wins; a repeated custom id is appended again.
  const int row = rowOfId(style.m_id);
  if (row >= 0)
    rows[static_cast<unsigned>(row)] = style;
  else
    rows.push_back(style);
}

// Takes the vertical margin first, the reverse of the order in which the files hold the two
// values.
void setSides(QVCellStyle& style, double vertical, double horizontal) {
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginTop)] = vertical;
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginBottom)] = vertical;
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)] = horizontal;
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginRight)] = horizontal;
}

void setSpacing(QVCellStyle& style, double spacing) {
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginHorzSpacing)] = spacing;
  style.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginVertSpacing)] = spacing;
}

double margin(const QVCellStyle& style, QVDB::CellMargin which) {
  return style.m_margins[QVCellStyle::marginIndex(which)];
}

std::string narrow(const QVDB::String& text) {
  const AnsiString bytes = text.ToUtf8();
  return std::string(bytes.c_str(), bytes.size());
}

// The log format prints the handle with %llX, which needs exactly an unsigned long long argument.
unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// The text style of the name; "Standard" with a warning for a name the
// drawing lacks, so that one bad row does not lose the style.
QVDbObjectId textStyleOf(QVDbDatabase* db, const QVDB::String& name, const QVDbObjectId& style) {
  // Without a drawing there is no Standard to fall back on, so the id stays null and nothing is
  // logged.
  if (db == nullptr)
    return QVDbObjectId();
  auto* table = db->textStyleTableId().openObject<QVDbSymbolTable>(QVDB::kForRead);
  QVDbObjectId id;
  // An empty name, a table that does not open, a failed lookup and a null id all end at the same
  // warning and the Standard style.
  if (table != nullptr && !name.isEmpty() && table->getAt(name.c_str(), id) == QVDB::eOk && !id.isNull())
    return id;
  Log::Get("core")->warn(kTextStyleMissingLog, handleOf(style), narrow(name).c_str());
  return db->getTextStyleStandardId();
}

// The record has no tags, so the order and width of these reads are the format. A change here has
// to be made in writeLegacyRow as well, or what follows in the record is read out of place.
void readLegacyRow(QVDbDwgFiler* filer, QVCellStyle& row) {
  QVContentFormat& format = row.m_contentFormat;
  format.m_textStyleId = filer->ReadHardPointerId();
  format.m_textHeight = filer->ReadDouble();
  format.m_textAlignment = static_cast<QVDB::CellAlignment>(static_cast<int>(filer->ReadInt16()));
  format.m_textColor.dwgInAsTrueColor(filer);
  row.m_fillColor.dwgInAsTrueColor(filer);
  row.m_isFilled = filer->ReadBool();
  for (QVTableGridLine& line : row.m_gridLines) {
    line.m_lineWeight = static_cast<QVDB::LineWeight>(static_cast<int>(filer->ReadInt16()));
    line.m_visibility = filer->ReadBool() ? QVDB::kVisible : QVDB::kInvisible;
    line.m_color.dwgInAsTrueColor(filer);
  }
  // The version test must match the one in writeLegacyRow. For version 25 the row ends after its
  // grid lines, and the formats come from the round-trip xrecord instead.
  if (filer->versionFrom(kRowFormatFrom)) {
    format.m_dataType = static_cast<QVValue::DataType>(filer->ReadInt32());
    format.m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
    filer->ReadString(format.m_formatString);
  }
}

void writeLegacyRow(QVDbDwgFiler* filer, const QVCellStyle& row) {
  const QVContentFormat& format = row.m_contentFormat;
  filer->WriteHardPointerId(format.m_textStyleId);
  filer->WriteDouble(format.m_textHeight);
  filer->WriteInt16(static_cast<short>(format.m_textAlignment));
  format.m_textColor.dwgOutAsTrueColor(filer);
  row.m_fillColor.dwgOutAsTrueColor(filer);
  filer->WriteBool(row.m_isFilled);
  for (const QVTableGridLine& line : row.m_gridLines) {
    filer->WriteInt16(static_cast<short>(line.m_lineWeight));
    filer->WriteBool(line.m_visibility == QVDB::kVisible);
    line.m_color.dwgOutAsTrueColor(filer);
  }
  if (filer->versionFrom(kRowFormatFrom)) {
    filer->WriteInt32(format.m_dataType);
    filer->WriteInt32(format.m_unitType);
    filer->WriteString(format.m_formatString);
  }
}

void writeNamedStyle(QVDbDwgFiler* filer, const QVCellStyle& style) {
  style.dwgOut(filer);
  filer->WriteInt32(style.m_id);
  filer->WriteInt32(style.m_class);
  filer->WriteString(style.m_name);
}

// On a failure the id, class and name are not read, since the position in the record is no longer
// known; the callers give up the whole record for the same reason.
QVDB::ErrorStatus readNamedStyle(QVDbDwgFiler* filer, QVCellStyle& style) {
  const QVDB::ErrorStatus status = style.dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  style.m_id = filer->ReadInt32();
  style.m_class = filer->ReadInt32();
  filer->ReadString(style.m_name);
  return QVDB::eOk;
}

// Title, header, data, then the others in order: the order of the newer
// layouts.
template <class Visit>
void inNewerOrder(const QVArray<QVCellStyle>& rows, Visit visit) {
  // The visitor gets the id that belongs to the slot, not the one stored in the row: slots 1, 2, 0
  // pass ids 1, 2, 3. Slots the array does not have are passed over.
  for (unsigned index : {1u, 2u, 0u})
    if (index < rows.size())
      visit(rows[index], static_cast<int>(index == 1 ? kTitleId : index == 2 ? kHeaderId : kDataId));
  // Custom styles have no slot of their own meaning, so here the stored id is passed on.
  for (unsigned index = kRowCount; index < rows.size(); ++index)
    visit(rows[index], rows[index].m_id);
}

// Gives null alike for a null dictionary and for a key that is not found. Callers that erase the
// entry or change its owner have to ask for it with kForWrite.
QVDbObject* entryOf(QVDbDictionary* dictionary, const wchar_t* key, QVDB::OpenMode mode) {
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(key, entry, mode) != QVDB::eOk)
    return nullptr;
  return entry;
}

bool isRecomposed(QVDbDatabase* db, const QVDbObjectId& id) {
  return db != nullptr && QVDbDatabaseImpl::getImpl(db)->isRecomposed(id);
}

}  // namespace

QVDB::ErrorStatus QVDbTableStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->ReadString(m_description);
    // Read as unsigned so that one comparison covers both ends of the range: a stored -1 becomes
    // 65535 and is refused just like 2.
    const auto direction = static_cast<std::uint16_t>(filer->ReadInt16());
    if (direction > 1)
      return QVDB::eInvalidInput;
    m_flowDirection = static_cast<QVDB::FlowDirection>(direction);
    // The direction is kept twice, as m_flowDirection and as a bit of the table-wide style. The
    // older layouts file the first and the newer one the second, so both have to be set together.
    std::uint32_t& flags = m_tableCellStyle.m_mergedFlag;
    flags = direction != 0 ? (flags | QVCellStyle::kFlowBottomToTop) : (flags & ~QVCellStyle::kFlowBottomToTop);
    m_bitFlags = static_cast<std::uint16_t>(filer->ReadInt16());
    m_horzCellMargin = filer->ReadDouble();
    m_vertCellMargin = filer->ReadDouble();
    m_titleSuppressed = filer->ReadBool();
    m_headerSuppressed = filer->ReadBool();
    // The older record has exactly three rows and no count, so the array is brought to that size
    // before the rows are filled in slot order: data, title, header.
    setRowCount(m_tableRows);
    for (unsigned i = 0; i < static_cast<unsigned>(kRowCount); ++i)
      readLegacyRow(filer, m_tableRows[i]);
    return QVDB::eOk;
  }
  m_Ac24Unk1 = static_cast<std::uint8_t>(filer->ReadInt8());
  filer->ReadString(m_description);
  m_Ac24Unk2 = static_cast<std::uint32_t>(filer->ReadInt32());
  m_Ac24Unk3 = static_cast<std::uint32_t>(filer->ReadInt32());
  // In the newer layout the style itself owns the template. In DXF the template travels through
  // the extension dictionary instead, see convertOnSave.
  m_templateId = filer->ReadHardOwnershipId();
  const QVDB::ErrorStatus own = readNamedStyle(filer, m_tableCellStyle);
  if (own != QVDB::eOk)
    return own;
  // The newer record has no direction field, so the direction is derived from the flow bit of the
  // table-wide style just read.
  m_flowDirection = (m_tableCellStyle.m_mergedFlag & QVCellStyle::kFlowBottomToTop) != 0 ? QVDB::kBtoT : QVDB::kTtoB;
  setRowCount(m_tableRows);
  unsigned count = 0;
  // One entry needs at least 132 bits by the sum above (32+2+32+32+2+32). A count that is refused
  // on that ground ends the load before any style is read.
  if (!QVTableDataFiling::readDwgCount(filer, kLeastCellStyleBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  for (unsigned i = 0; i < count; ++i) {
    // The leading id is read only to move past it; the style is placed by the id filed after its
    // fields.
    filer->ReadInt32();
    // A new style for each entry, so that nothing of the previous entry remains in fields the next
    // one does not fill.
    QVCellStyle style;
    const QVDB::ErrorStatus read = readNamedStyle(filer, style);
    if (read != QVDB::eOk)
      return read;
    placeStyle(m_tableRows, style);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->WriteString(m_description);
    filer->WriteInt16(static_cast<short>(m_flowDirection));
    filer->WriteInt16(static_cast<short>(m_bitFlags));
    filer->WriteDouble(m_horzCellMargin);
    filer->WriteDouble(m_vertCellMargin);
    filer->WriteBool(m_titleSuppressed);
    filer->WriteBool(m_headerSuppressed);
    // A style always has its three rows; one cut short is written with
    // defaults so that the record keeps its layout.
    for (unsigned i = 0; i < static_cast<unsigned>(kRowCount); ++i)
      writeLegacyRow(filer, i < m_tableRows.size() ? m_tableRows[i] : QVCellStyle());
    return QVDB::eOk;
  }
  filer->WriteInt8(static_cast<signed char>(m_Ac24Unk1));
  filer->WriteString(m_description);
  filer->WriteInt32(static_cast<int>(m_Ac24Unk2));
  filer->WriteInt32(static_cast<int>(m_Ac24Unk3));
  filer->WriteHardOwnershipId(m_templateId);
  writeNamedStyle(filer, m_tableCellStyle);
  // The count agrees with what inNewerOrder visits even for an array shorter than three: with two
  // rows it visits slots 1 and 0 and writes two entries.
  filer->WriteInt32(static_cast<int>(m_tableRows.size()));
  inNewerOrder(m_tableRows, [filer](const QVCellStyle& style, int leading) {
    filer->WriteInt32(leading);
    writeNamedStyle(filer, style);
  });
  return QVDB::eOk;
}

// DXF gets the three older rows whatever the version; the version decides only about data type,
// unit type and format. Custom cell styles and the template id are not among these groups.
QVDB::ErrorStatus QVDbTableStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(3, m_description);
  filer->WriteInt16(70, static_cast<short>(m_flowDirection));
  filer->WriteInt16(71, static_cast<short>(m_bitFlags));
  filer->WriteDouble(40, m_horzCellMargin);
  filer->WriteDouble(41, m_vertCellMargin);
  filer->WriteUInt8(280, m_titleSuppressed ? 1 : 0);
  filer->WriteUInt8(281, m_headerSuppressed ? 1 : 0);
  const bool rowFormats = filer->versionFrom(kRowFormatFrom);
  for (unsigned i = 0; i < static_cast<unsigned>(kRowCount); ++i) {
    const QVCellStyle row = i < m_tableRows.size() ? m_tableRows[i] : QVCellStyle();
    const QVContentFormat& format = row.m_contentFormat;
    // Code 7 must be the first group of a row, because the reader moves on to the next row when it
    // meets it.
    filer->WriteString(7, QVSymbolUtilities::getSymbolName(format.m_textStyleId));
    filer->WriteDouble(140, format.m_textHeight);
    filer->WriteInt16(170, static_cast<short>(format.m_textAlignment));
    // The second argument selects the colour group: 0 for the text, 1 for the fill and 2 + k for
    // grid line k. The reader meets them as codes 62, 63 and 64 + k.
    format.m_textColor.dxfOut(filer, 0);
    row.m_fillColor.dxfOut(filer, 1);
    filer->WriteUInt8(283, row.m_isFilled ? 1 : 0);
    if (rowFormats) {
      filer->WriteInt32(90, format.m_dataType);
      filer->WriteInt32(91, format.m_unitType);
      filer->WriteString(1, format.m_formatString);
    }
    for (int k = 0; k < static_cast<int>(QVCellStyle::kGridLineCount); ++k) {
      const QVTableGridLine& line = row.m_gridLines[k];
      filer->WriteInt16(274 + k, static_cast<short>(line.m_lineWeight));
      filer->WriteUInt8(284 + k, line.m_visibility == QVDB::kVisible ? 1 : 0);
      line.m_color.dxfOut(filer, 2 + k);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass data the style keeps the values it had, and this does not count as an
  // error.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups of a row beyond those held are read into a scratch row.
  QVCellStyle scratch;
  // Until the first code 7 the row groups go to slot 0, so the pointer is valid from the start,
  // even with no rows held.
  QVCellStyle* row = m_tableRows.empty() ? &scratch : &m_tableRows[0];
  unsigned rowsBegun = 0;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 3:
        m_description = filer->ReadString();
        break;
      case 70: {
        const short direction = filer->ReadInt16();
        m_flowDirection = static_cast<QVDB::FlowDirection>(direction);
        // Keeps the flow bit in step with m_flowDirection, as the DWG read does.
        std::uint32_t& flags = m_tableCellStyle.m_mergedFlag;
        flags = direction != 0 ? (flags | QVCellStyle::kFlowBottomToTop) : (flags & ~QVCellStyle::kFlowBottomToTop);
        break;
      }
      case 71:
        m_bitFlags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 40:
        m_horzCellMargin = filer->ReadDouble();
        break;
      case 41:
        m_vertCellMargin = filer->ReadDouble();
        break;
      case 280:
        m_titleSuppressed = filer->ReadInt8() != 0;
        break;
      case 281:
        m_headerSuppressed = filer->ReadInt8() != 0;
        break;
      case 7: {
        const QVDB::String name = filer->ReadString();
        // The first three codes 7 select slots 0, 1 and 2. A fourth turns to the scratch row, so
        // its groups are consumed without touching a custom style that may sit in slot 3.
        row = rowsBegun < m_tableRows.size() && rowsBegun < static_cast<unsigned>(kRowCount) ? &m_tableRows[rowsBegun]
                                                                                             : &scratch;
        ++rowsBegun;
        // The name is looked up only for a row that is kept, so a surplus row does not cause a
        // warning about its text style.
        if (row != &scratch)
          row->m_contentFormat.m_textStyleId = textStyleOf(filer->database(), name, objectId());
        break;
      }
      case 140:
        row->m_contentFormat.m_textHeight = filer->ReadDouble();
        break;
      case 170:
        row->m_contentFormat.m_textAlignment = static_cast<QVDB::CellAlignment>(static_cast<int>(filer->ReadInt16()));
        break;
      case 62:
        // The colour reads its groups itself, starting with this one, so the item has to be put
        // back first. The same holds for the fill and the grid lines.
        filer->pushBackItem();
        row->m_contentFormat.m_textColor.dxfIn(filer, 0, false);
        break;
      case 63:
        filer->pushBackItem();
        row->m_fillColor.dxfIn(filer, 1, false);
        break;
      case 64:
      case 65:
      case 66:
      case 67:
      case 68:
      case 69:
        filer->pushBackItem();
        row->m_gridLines[code - 64].m_color.dxfIn(filer, 2 + (code - 64), false);
        break;
      case 283:
        row->m_isFilled = filer->ReadInt8() != 0;
        break;
      case 90:
        row->m_contentFormat.m_dataType = static_cast<QVValue::DataType>(filer->ReadInt32());
        break;
      case 91:
        row->m_contentFormat.m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
        break;
      case 1:
        row->m_contentFormat.m_formatString = filer->ReadString();
        break;
      case 274:
      case 275:
      case 276:
      case 277:
      case 278:
      case 279:
        row->m_gridLines[code - 274].m_lineWeight = static_cast<QVDB::LineWeight>(static_cast<int>(filer->ReadInt16()));
        break;
      case 284:
      case 285:
      case 286:
      case 287:
      case 288:
      case 289:
        row->m_gridLines[code - 284].m_visibility = filer->ReadInt8() != 0 ? QVDB::kVisible : QVDB::kInvisible;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

void QVDbTableStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVRxClass* cls = isA();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt8(m_Ac24Unk1, L"Ac24Unk1", -1, false);
  QVDB::WriteXmlDump(filer, m_description, L"Description", -1);
  filer.WriteUInt32(m_Ac24Unk2, L"Ac24Unk2", -1, false);
  filer.WriteUInt32(m_Ac24Unk3, L"Ac24Unk3", -1, false);
  QVDB::WriteXmlDumpDefault(filer, m_templateId, L"TableTemplateID", -1, QVDbObjectId());
  m_tableCellStyle.WriteXmlDump(filer);
  filer.WriteUInt32(m_tableRows.size(), L"TableRowsSize", -1, false);
  // Without a child filer the dump ends here, with the size of the rows already written.
  IQVXmlDBFiler* rows = filer.AddChildFiler(L"TableRows");
  if (rows == nullptr)
    return;
  // Title, header, data, then the custom styles: the order in which inNewerOrder files them, not
  // the order of the slots.
  for (unsigned index : {1u, 2u, 0u})
    if (index < m_tableRows.size())
      m_tableRows[index].WriteXmlDump(*rows);
  for (unsigned index = kRowCount; index < m_tableRows.size(); ++index)
    m_tableRows[index].WriteXmlDump(*rows);
}

// Serves two occasions. After convertOnSave it takes back what the save put in the dictionary;
// after a real load it moves the dictionary's contents into the style. m_convertedForSave tells
// the two apart and is cleared here.
void QVDbTableStyleImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  auto* dictionary =
      object != nullptr ? object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite) : nullptr;
  if (dictionary == nullptr) {
    // After a save the style in memory is still complete, and correctDefaultValue would cut its
    // custom styles and reset its spacing. It therefore runs only after a load.
    if (!m_convertedForSave)
      correctDefaultValue(type, version);
    m_convertedForSave = false;
    return;
  }
  QVDbDatabase* db = database();
  if (m_convertedForSave) {
    m_convertedForSave = false;
    // The entries the save added go in the reverse order they came and take
    // their slots along, so that the next save writes the dictionary as it
    // was before: a cleared slot would be filed as an entry without a name.
    QVDbDictionaryImpl* entries = QVDbDictionaryImpl::getImpl(dictionary);
    if (entryOf(dictionary, kTemplateEntry, QVDB::kForRead) != nullptr) {
      entries->removeWithSlot(kTemplateEntry);
      // The save listed the template in the dictionary; with that entry gone, the style is made
      // its owner again.
      if (auto* tableTemplate = m_templateId.openObject<QVDbObject>(QVDB::kForWrite))
        tableTemplate->setOwnerId(objectId());
    }
    if (auto* record = dynamic_cast<QVDbXrecord*>(entryOf(dictionary, kRoundTripEntry, QVDB::kForWrite))) {
      resbuf* chain = nullptr;
      record->rbChain(&chain, db);
      const QVSharedPtr<resbuf> holder = ResBufHelper::getHolder(chain);
      // Only the head of the chain is examined, since convertOnSave puts the kind there. A
      // round-trip record of another kind was not added by that save and stays.
      const QVDB::String* kind = chain != nullptr && chain->restype == kKindCode ? ResBufHelper::getString(chain) : nullptr;
      if (kind != nullptr && *kind == QVDB::String(kPre2007Kind)) {
        record->erase(true);
        entries->removeWithSlot(kRoundTripEntry);
      }
    }
    object->releaseExtensionDictionary();
    return;
  }
  // Set when a cell style map is the source of the rows. Row formats from the pre-2007 record do
  // not set it, so the defaults are still corrected after them.
  bool converted = false;
  if (auto* record = dynamic_cast<QVDbXrecord*>(entryOf(dictionary, kRoundTripEntry, QVDB::kForWrite))) {
    resbuf* chain = nullptr;
    record->rbChain(&chain, db);
    const QVSharedPtr<resbuf> holder = ResBufHelper::getHolder(chain);
    resbuf* kind = chain;
    // Goes to the first item with code 102 or, if there is none, stops at the last item. That is
    // why the code is tested once more below.
    while (kind != nullptr && kind->restype != kKindCode && kind->next != nullptr)
      kind = kind->next;
    const QVDB::String* name = kind != nullptr ? ResBufHelper::getString(kind) : nullptr;
    const bool isKind = kind != nullptr && kind->restype == kKindCode && name != nullptr;
    if (isKind && *name == QVDB::String(kPre2007Kind)) {
      // getCellStyle may answer with the table-wide style. That answer is turned down here, so
      // that the format of a row that is not found does not overwrite the format of the whole
      // table.
      const auto formatOf = [this](const wchar_t* row) -> QVContentFormat* {
        QVCellStyle* style = getCellStyle(row);
        return style != nullptr && style != &m_tableCellStyle ? &style->m_contentFormat : nullptr;
      };
      // Within the section the codes name the row: 90, 91 and 1 are data, 92, 93 and 2 title, 94,
      // 95 and 3 header. The order of the items does not matter.
      for (const resbuf* item = kind->next; item != nullptr && item->restype != kKindCode; item = item->next) {
        const int code = item->restype;
        const wchar_t* rowName = nullptr;
        switch (code) {
          case 1:
          case 90:
          case 91:
            rowName = kDataName;
            break;
          case 2:
          case 92:
          case 93:
            rowName = kTitleName;
            break;
          case 3:
          case 94:
          case 95:
            rowName = kHeaderName;
            break;
          default:
            QV_FATAL();
        }
        QVContentFormat* format = formatOf(rowName);
        if (format == nullptr)
          continue;
        // Codes 1 to 3 are format strings. Of the others, an even distance from 90 is a data type
        // and an odd one a unit type: 92 gives 2, the title's data type, and 95 gives 5, the
        // header's unit type.
        if (code <= 3) {
          const QVDB::String* text = ResBufHelper::getString(item);
          format->m_formatString = text != nullptr ? *text : QVDB::String();
        } else if ((code - 90) % 2 == 0) {
          format->m_dataType = static_cast<QVValue::DataType>(ResBufHelper::getInt32(item));
        } else {
          format->m_unitType = static_cast<QVValue::UnitType>(ResBufHelper::getInt32(item));
        }
      }
      // The formats now live in the rows, so the record goes; a later load would otherwise put
      // these values over newer ones.
      record->erase(true);
      dictionary->remove(kRoundTripEntry);
    } else if (isKind && *name == QVDB::String(kCellStyleMapEntry) && isRecomposed(db, objectId())) {
      converted = true;
      for (const resbuf* item = kind->next; item != nullptr && item->restype != kKindCode; item = item->next) {
        if (item->restype != kMapIdCode)
          continue;
        auto* map = ResBufHelper::getObjectId(item, db).openObject<QVDbCellStyleMap>(QVDB::kForRead);
        if (map == nullptr)
          continue;
        // Starts again from the three slots for each map, so custom styles of an earlier map in
        // the chain do not remain beside those of the next.
        setRowCount(m_tableRows);
        for (const QVCellStyle& style : QVDbCellStyleMapImpl::getImpl(map)->m_cellStyles)
          placeStyle(m_tableRows, style);
      }
      record->erase(true);
      dictionary->remove(kRoundTripEntry);
    }
  }
  if (auto* map = dynamic_cast<QVDbCellStyleMap*>(entryOf(dictionary, kCellStyleMapEntry, QVDB::kForRead));
      map != nullptr && isRecomposed(db, objectId())) {
    converted = true;
    // Drops custom styles already present, including those a map in the xrecord may have supplied
    // above, before the styles of this map are added.
    setRowCount(m_tableRows);
    // In DXF and in the older DWG layout the rows were read from the file's own groups, and their
    // text style, height, alignment and colour take precedence over the map. A newer DWG has no
    // such rows, and the map's values stand.
    const bool keepLegacy = type == QVDB::kDxf || version < kNewerFrom;
    for (const QVCellStyle& style : QVDbCellStyleMapImpl::getImpl(map)->m_cellStyles) {
      const int row = rowOfId(style.m_id);
      if (row < 0) {
        m_tableRows.push_back(style);
        continue;
      }
      QVCellStyle& target = m_tableRows[static_cast<unsigned>(row)];
      // Copied before the assignment below replaces the whole row, format included.
      const QVContentFormat kept = target.m_contentFormat;
      target = style;
      // The standard name is restored by slot, because the round trip of a later save finds the
      // rows by these names.
      target.m_name = row == 0 ? kDataName : row == 1 ? kTitleName : kHeaderName;
      if (keepLegacy) {
        target.m_contentFormat.m_textStyleId = kept.m_textStyleId;
        target.m_contentFormat.m_textHeight = kept.m_textHeight;
        target.m_contentFormat.m_textAlignment = kept.m_textAlignment;
        target.m_contentFormat.m_textColor = kept.m_textColor;
      }
    }
    // The map stays in the dictionary: taken out, it would be saved without
    // an owner that lists it, and the later saves and loads of the drawing
    // could not carry it again.
  }
  // Rows from a map bring their own margins and spacing, which correctDefaultValue would
  // overwrite; it would also cut the custom styles. It is left for styles without a map.
  if (!converted) {
    correctDefaultValue(type, version);
  } else if (type == QVDB::kDxf || version <= kLastLegacyVersion) {
    // The older layout files just two margins for the whole table. They are carried over to the
    // table-wide style, while the rows keep what the map gave them.
    setSides(m_tableCellStyle, m_vertCellMargin, m_horzCellMargin);
    setSpacing(m_tableCellStyle, kNewerSpacing);
  }
  // The way back from convertOnSave: the style becomes the owner and takes the id, and the entry
  // is removed so that the dictionary does not list an object that belongs to the style.
  if (auto* tableTemplate = dynamic_cast<QVDbTableTemplate*>(entryOf(dictionary, kTemplateEntry, QVDB::kForWrite))) {
    tableTemplate->setOwnerId(objectId());
    m_templateId = tableTemplate->objectId();
    dictionary->remove(kTemplateEntry);
  }
  object->releaseExtensionDictionary();
}

// Gives the two margins of the older layout their values after a newer DWG was read, which does
// not file them. The table-wide style decides if its margin flag is set, otherwise the data row.
void QVDbTableStyleImpl::marginsFromCellStyles() {
  if (m_tableCellStyle.m_marginFlag != 0) {
    m_horzCellMargin = margin(m_tableCellStyle, QVDB::kCellMarginLeft);
    m_vertCellMargin = margin(m_tableCellStyle, QVDB::kCellMarginTop);
  } else if (!m_tableRows.empty()) {
    const QVCellStyle& data = m_tableRows[0];
    m_vertCellMargin = margin(data, QVDB::kCellMarginTop);
    m_horzCellMargin = margin(data, QVDB::kCellMarginLeft);
    // Needed for the next save: convertOnSave takes both margins from the table-wide style and
    // would otherwise lose those found in the data row.
    setSides(m_tableCellStyle, m_vertCellMargin, m_horzCellMargin);
  }
}

void QVDbTableStyleImpl::correctDefaultValue(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (type == QVDB::kDwg && version >= kNewerFrom) {
    marginsFromCellStyles();
    return;
  }
  // The older layouts have no custom cell styles, so exactly three rows are right here, and the
  // fixed indices below rely on it.
  setRowCount(m_tableRows);
  QVDbDatabase* db = database();
  // A drawing in English units, or a style without a drawing, gets 0.06; with any other
  // measurement the spacing is 0.18.
  const double spacing = db != nullptr && db->getMEASUREMENT() != QVDB::kEnglish ? kMetricSpacing : kImperialSpacing;
  setSides(m_tableCellStyle, m_vertCellMargin, m_horzCellMargin);
  setSpacing(m_tableCellStyle, spacing);
  for (unsigned index : {1u, 2u, 0u}) {
    QVCellStyle& row = m_tableRows[index];
    // The older layout has no margins per row, so each standard row repeats the pair held for the
    // table.
    setSides(row, m_vertCellMargin, m_horzCellMargin);
    row.m_marginFlag = 1;
    setSpacing(row, spacing);
    // The fill flag and the fill colour are filed separately, so an unfilled row may arrive with a
    // colour. It is set to none; a filled row keeps its own.
    if (!row.m_isFilled)
      row.m_fillColor.setColorMethod(QVCmEntityColor::kNone);
  }
  // Replaces all the flags of the title row instead of adding to them. Data and header keep
  // theirs.
  m_tableRows[1].m_mergedFlag = kTitleMergeFlags;
}

void QVDbTableStyleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (object == nullptr)
    return;
  // Tells the next convertOnLoad on this object that it follows a save and has to undo it. It is
  // set before the early return below, so that path is covered too.
  m_convertedForSave = true;
  if (type != QVDB::kDwg && version < kConvertFrom) {
    // Such a file holds no row's data type, unit type or format: the read
    // gives the rows those of a new style.
    const QVDbTableStyleImpl fresh;
    for (unsigned i = 0; i < static_cast<unsigned>(kRowCount); ++i) {
      // A slot the array lacks is compared as a default format, just as dxfOutFields writes a
      // default row for it.
      const QVContentFormat format = i < m_tableRows.size() ? m_tableRows[i].m_contentFormat : QVContentFormat();
      const QVContentFormat& held = fresh.m_tableRows[i].m_contentFormat;
      if (format.m_dataType != held.m_dataType || format.m_unitType != held.m_unitType ||
          format.m_formatString != held.m_formatString) {
        // One row that differs is enough to report the object, so the loop ends here.
        QVDbDatabaseImpl::leftOutByVersionOf(object);
        break;
      }
    }
    return;
  }
  // A newer DWG record holds no bit flags: the read gives a new style's.
  if (type == QVDB::kDwg && version >= kNewerFrom && m_bitFlags != QVDbTableStyleImpl().m_bitFlags)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // The older layout files these two members, not the table-wide style, so they are brought up to
  // date before the fields are written. The left and top margins stand for their opposite sides
  // too.
  m_horzCellMargin = margin(m_tableCellStyle, QVDB::kCellMarginLeft);
  m_vertCellMargin = margin(m_tableCellStyle, QVDB::kCellMarginTop);
  // From version 26 on the rows file these values themselves, so the xrecord is needed only up to
  // 25.
  if (version <= kRoundTripUpTo) {
    const ResBufChain head(ResBufHelper::newString(kKindCode, QVDB::String(kPre2007Kind)));
    resbuf* tail = head.get();
    // Appends an item and moves the tail to it, so each call continues the chain. The head stays
    // with its holder, which hands the chain to the record at the end.
    const auto add = [&tail](int code) {
      tail = ResBufHelper::setNext(tail, newRb(code));
      return tail;
    };
    struct Row {
      const wchar_t* name;
      int typeCode;
      int formatCode;
    };
    // The unit type takes the code after the data type: the title is written as 92, 93 and 2.
    // convertOnLoad sorts the codes back by the same scheme, so both sides have to change
    // together.
    for (const Row& row : {Row{kDataName, 90, 1}, Row{kTitleName, 92, 2}, Row{kHeaderName, 94, 3}}) {
      // A row a newer file renamed leaves the defaults of a new row.
      const QVCellStyle* style = getCellStyle(row.name);
      const QVContentFormat format = style != nullptr ? style->m_contentFormat : QVContentFormat();
      ResBufHelper::setInt32(add(row.typeCode), format.m_dataType);
      ResBufHelper::setInt32(add(row.typeCode + 1), format.m_unitType);
      ResBufHelper::setString(add(row.formatCode), format.m_formatString);
    }
    if (QVDbXrecord* record =
            object->createXrecord(QVDB::String(kRoundTripEntry), static_cast<QVDB::DuplicateRecordCloning>(1)))
      record->setFromRbChain(*head);
  }
  // The DXF groups of the style have no place for the template id, so the template is listed in
  // the extension dictionary. A newer DWG files the id directly and needs no entry.
  if (!m_templateId.isNull() && type == QVDB::kDxf && version >= kTemplateFrom) {
    // Has to come before the dictionary is opened, since the style may not have one yet.
    object->createExtensionDictionary();
    auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    auto* tableTemplate = m_templateId.safeOpenObject<QVDbObject>(QVDB::kForWrite);
    if (dictionary != nullptr) {
      dictionary->setAt(kTemplateEntry, tableTemplate);
      if (QVDbDatabase* db = database())
        QVDbDatabaseImpl::getImpl(db)->addToRecompose(m_templateId);
    }
  }
}
