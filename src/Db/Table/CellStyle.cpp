/*
 * Reads and writes table cell styles with their content format, margins and grid lines, in DWG and
 * DXF, and writes them as XML. DWG goes by position, so a reader has to take its fields in the
 * order the writer puts them out; DXF goes by group codes between begin and end markers, and the
 * same code means different things in different blocks. A cell style keeps one grid line per slot,
 * and a line is written only when its override flag is set. The flag data and the margin flag
 * decide which further parts are filed.
 */
#include <QV/Db/CellStyle.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

// The masks in slot order.
constexpr int kSlotMasks[] = {1, 2, 4, 8, 16, 32};

// The least a filed grid line takes: its type as a bit long.
constexpr unsigned kLeastGridLineBits = 2;
// The DWG methods and WriteXmlDump of the cell style compare the margin flag with exactly this
// value, not with nonzero.
constexpr unsigned kMarginsPresent = 1;

// Writers and readers share these marker texts. The readers of nested blocks return eOk with
// nothing stored when their begin text is not met, so a changed spelling would lose the data of
// existing files without an error.
constexpr wchar_t kTableFormatBegin[] = L"TABLEFORMAT_BEGIN";
constexpr wchar_t kTableFormatEnd[] = L"TABLEFORMAT_END";
constexpr wchar_t kContentFormat[] = L"CONTENTFORMAT";
constexpr wchar_t kContentFormatBegin[] = L"CONTENTFORMAT_BEGIN";
constexpr wchar_t kContentFormatEnd[] = L"CONTENTFORMAT_END";
constexpr wchar_t kMargin[] = L"MARGIN";
constexpr wchar_t kCellMarginBegin[] = L"CELLMARGIN_BEGIN";
constexpr wchar_t kCellMarginEnd[] = L"CELLMARGIN_END";
constexpr wchar_t kGridFormat[] = L"GRIDFORMAT";
constexpr wchar_t kGridFormatBegin[] = L"GRIDFORMAT_BEGIN";
constexpr wchar_t kGridFormatEnd[] = L"GRIDFORMAT_END";
constexpr wchar_t kCellStyleBegin[] = L"CELLSTYLE_BEGIN";
constexpr wchar_t kCellStyleEnd[] = L"CELLSTYLE_END";

constexpr int kColorCode = 62;

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

// Gives the place of a single mask bit: 1 is slot 0 and 8 is slot 3. A value of no slot, such as 0
// or the combination 3, gives -1, which has to be tested before indexing.
int slotOf(int mask) {
  for (int slot = 0; slot < 6; ++slot)
    if (kSlotMasks[slot] == mask)
      return slot;
  return -1;
}

// Kind 2 files the parts that the has-data and margin flags guard for the
// file filers.
bool filesEverything(const QVDbFiler* filer) { return filer->filerType() == QVDB::kUndoFiler; }

// Colours of cell styles and grid lines read from DWG keep an index the
// palette knows.
void limitColorIndex(QVCmColor& color) {
  // MaxColorIndex itself is kept; only a greater index becomes ByLayer.
  if (color.colorIndex() > QVCmColor::MaxColorIndex)
    color.setColorIndex(QVCmColor::ByLayerIndex);
}

// A colour's DXF groups from its 62 on, the item taken pushed back.
void readColor(QVDbDxfFiler* filer, QVCmColor& color) {
  // The block reader has already taken the 62 to learn its code, while the colour's own reader
  // wants to begin with that group.
  filer->pushBackItem();
  color.dxfIn(filer, 0, true);
}

QVDB::String text(const wchar_t* value) { return QVDB::String(value); }

// The properties that take a flag of their own (the "TableFormat" form).
void writeInt32(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* name, bool flag) {
  filer.WriteInt32(value, name, -1, flag);
}

void writeDouble(IQVXmlDBFiler& filer, double value, const wchar_t* name, bool flag) {
  filer.WriteDouble(value, name, -1, flag);
}

// Has to use the same test as the writers' loops, since the DWG reader takes as many lines as this
// count says. With overrides in slots 0 and 3 it gives 2, and two lines have to follow.
unsigned overriddenLines(const QVTableGridLine (&lines)[QVCellStyle::kGridLineCount]) {
  unsigned count = 0;
  for (const QVTableGridLine& line : lines)
    if (line.m_overrideFlag)
      ++count;
  return count;
}

}  // namespace

// ============================================================ content format

QVContentFormat::QVContentFormat() : m_textColor(colorOf(QVCmEntityColor::kByBlock)) {}

// Mirrors dwgOutFields field by field; the data has no tags, so a change of order in one method
// needs the same change in the other. The colour index is not limited here, which
// QVCellStyle::dwgInFields does after its call.
QVDB::ErrorStatus QVContentFormat::dwgInFields(QVDbDwgFiler* filer) {
  m_overrides = static_cast<std::uint32_t>(filer->ReadInt32());
  m_mixFlags = static_cast<std::uint32_t>(filer->ReadInt32());
  m_dataType = static_cast<QVValue::DataType>(filer->ReadInt32());
  m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
  filer->ReadString(m_formatString);
  m_rotation = filer->ReadDouble();
  m_blockScale = filer->ReadDouble();
  m_textAlignment = static_cast<QVDB::CellAlignment>(filer->ReadInt32());
  m_textColor.dwgInAsTrueColor(filer);
  m_textStyleId = filer->ReadHardPointerId();
  m_textHeight = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVContentFormat::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(static_cast<int>(m_overrides));
  filer->WriteInt32(static_cast<int>(m_mixFlags));
  filer->WriteInt32(m_dataType);
  filer->WriteInt32(m_unitType);
  filer->WriteString(m_formatString);
  filer->WriteDouble(m_rotation);
  filer->WriteDouble(m_blockScale);
  filer->WriteInt32(m_textAlignment);
  m_textColor.dwgOutAsTrueColor(filer);
  filer->WriteHardPointerId(m_textStyleId);
  filer->WriteDouble(m_textHeight);
  return QVDB::eOk;
}

// Takes the groups of the block in any order. A missing group leaves its field as it was and an
// unknown code is passed over. Without the begin marker nothing is stored and the result is still
// eOk.
QVDB::ErrorStatus QVContentFormat::dxfInCONTENTFORMAT(QVDbDxfFiler* filer) {
  if (!opensBlock(filer, kMarkerCode, kContentFormatBegin))
    return QVDB::eOk;
  return readBlock(filer, nullptr, [&](int code) {
    switch (code) {
      case 90:
        m_overrides = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 91:
        m_mixFlags = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 92:
        m_dataType = static_cast<QVValue::DataType>(filer->ReadInt32());
        break;
      case 93:
        m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
        break;
      case 94:
        m_textAlignment = static_cast<QVDB::CellAlignment>(filer->ReadInt32());
        break;
      case 40:
        m_rotation = filer->ReadDouble();
        break;
      case 140:
        m_blockScale = filer->ReadDouble();
        break;
      case 144:
        m_textHeight = filer->ReadDouble();
        break;
      // Within this block 300 is the format string. The 300 that announces the block has been
      // taken by dxfInTABLEFORMAT before it calls this method.
      case 300:
        m_formatString = filer->ReadString();
        break;
      case 340:
        m_textStyleId = filer->ReadObjectId();
        break;
      case kColorCode:
        readColor(filer, m_textColor);
        break;
      default:
        break;
    }
    return QVDB::eOk;
  });
}

// Writes 300 with two meanings: first the announcement by which dxfInTABLEFORMAT knows the block,
// then the format string. The begin marker between them is what tells them apart, so this order
// has to stay.
QVDB::ErrorStatus QVContentFormat::dxfOutCONTENTFORMAT(QVDbDxfFiler* filer) const {
  filer->WriteString(300, text(kContentFormat));
  filer->WriteString(kMarkerCode, text(kContentFormatBegin));
  filer->WriteInt32(90, static_cast<int>(m_overrides));
  filer->WriteInt32(91, static_cast<int>(m_mixFlags));
  filer->WriteInt32(92, m_dataType);
  filer->WriteInt32(93, m_unitType);
  filer->WriteString(300, m_formatString);
  filer->WriteDouble(40, m_rotation);
  filer->WriteDouble(140, m_blockScale);
  filer->WriteInt32(94, m_textAlignment);
  m_textColor.dxfOut(filer, 0);
  filer->WriteObjectId(340, m_textStyleId);
  filer->WriteDouble(144, m_textHeight);
  filer->WriteString(kEndCode, text(kContentFormatEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVContentFormat::dxfInFields(QVDbDxfFiler* filer) { return dxfInCONTENTFORMAT(filer); }

QVDB::ErrorStatus QVContentFormat::dxfOutFields(QVDbDxfFiler* filer) const { return dxfOutCONTENTFORMAT(filer); }

void QVContentFormat::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"ContentFormat");
  if (child == nullptr)
    return;
  child->WriteComment(L"QvContentFormat");
  xmlUInt32(*child, m_overrides, L"Overrides");
  xmlUInt32(*child, m_mixFlags, L"MixFlags");
  xmlInt32(*child, m_dataType, L"DataType");
  xmlInt32(*child, m_unitType, L"UnitType");
  QVDB::WriteXmlDump(*child, m_formatString, L"Format", -1);
  xmlDouble(*child, m_rotation, L"Rotation");
  xmlDouble(*child, m_blockScale, L"BlockScale");
  xmlInt32(*child, m_textAlignment, L"TextAlignment");
  m_textColor.xmlOut(*child, -1, L"TextColor");
  xmlHandle(*child, m_textStyleId, L"TextStyleId");
  xmlDouble(*child, m_textHeight, L"TextHeight");
}

// ================================================================ grid line

QVTableGridLine::QVTableGridLine() : m_color(colorOf(QVCmEntityColor::kByBlock)) {}

QVDB::ErrorStatus QVTableGridLine::dwgInFields(QVDbDwgFiler* filer) {
  m_gridLineType = static_cast<QVDB::GridLineType>(filer->ReadInt32());
  // An invalid type ends the line at once: only the type has been taken from the filer, and the
  // other members keep what they had.
  if (m_gridLineType == QVDB::kInvalidGridLine)
    return QVDB::eInvalidInput;
  m_propFlag = static_cast<std::uint32_t>(filer->ReadInt32());
  m_lineStyle = static_cast<QVDB::GridLineStyle>(filer->ReadInt32());
  m_color.dwgInAsTrueColor(filer);
  limitColorIndex(m_color);
  m_lineWeight = static_cast<QVDB::LineWeight>(filer->ReadInt32());
  m_linetypeId = filer->ReadHardPointerId();
  // The filed number has the reverse sense of its name: 0 is visible and anything else invisible.
  // The writers put out 1 for a line that is not visible.
  m_visibility = filer->ReadInt32() != 0 ? QVDB::kInvisible : QVDB::kVisible;
  m_lineSpacing = filer->ReadDouble();
  return QVDB::eOk;
}

void QVTableGridLine::dwgIn(QVDbDwgFiler* filer) { dwgInFields(filer); }

QVDB::ErrorStatus QVTableGridLine::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_gridLineType);
  filer->WriteInt32(static_cast<int>(m_propFlag));
  filer->WriteInt32(m_lineStyle);
  m_color.dwgOutAsTrueColor(filer);
  filer->WriteInt32(m_lineWeight);
  filer->WriteHardPointerId(m_linetypeId);
  filer->WriteInt32(m_visibility != QVDB::kVisible ? 1 : 0);
  filer->WriteDouble(m_lineSpacing);
  return QVDB::eOk;
}

void QVTableGridLine::dwgOut(QVDbDwgFiler* filer) const { dwgOutFields(filer); }

QVDB::ErrorStatus QVTableGridLine::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVTableGridLine::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }

void QVTableGridLine::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"TableGridLine");
  if (child == nullptr)
    return;
  child->WriteComment(L"QvTableGridLine");
  bool overrideFlag = m_overrideFlag;
  child->WriteBool(overrideFlag, L"OverrideFlag", -1, false);
  xmlInt32(*child, m_gridLineType, L"Type");
  xmlInt32(*child, static_cast<std::int32_t>(m_propFlag), L"PropFlag");
  xmlInt32(*child, m_lineStyle, L"LineStyle");
  m_color.xmlOut(*child, -1, L"Color");
  xmlInt32(*child, m_lineWeight, L"LineWeight");
  xmlHandle(*child, m_linetypeId, L"LinetypeId");
  xmlInt32(*child, m_visibility != QVDB::kVisible ? 1 : 0, L"Visibility");
  xmlDouble(*child, m_lineSpacing, L"LineSpacing");
}

// =============================================================== cell style

QVCellStyle::QVCellStyle() : m_fillColor(colorOf(QVCmEntityColor::kNone)) {
  // Each slot gets its own mask as its line type, so slot 3 holds type 8. getGridIndexByType
  // searches these stored types, and without them the readers would find no slot for a line.
  for (unsigned slot = 0; slot < kGridLineCount; ++slot)
    m_gridLines[slot].m_gridLineType = static_cast<QVDB::GridLineType>(kSlotMasks[slot]);
}

int QVCellStyle::gridLineIndex(int type) { return slotOf(type); }

int QVCellStyle::marginIndex(int margin) { return slotOf(margin); }

// Searches the types stored in the lines, where gridLineIndex uses the mask table. The two agree
// as long as a line is put only into the slot of its own type, as dwgInFields does.
int QVCellStyle::getGridIndexByType(QVDB::GridLineType type) const {
  for (unsigned slot = 0; slot < kGridLineCount; ++slot)
    if (m_gridLines[slot].m_gridLineType == type)
      return static_cast<int>(slot);
  return -1;
}

// The pointer leads into this style's own array and is valid only as long as the style. A type of
// no slot gives null.
QVTableGridLine* QVCellStyle::getGridLine(QVDB::GridLineType type) {
  const int slot = getGridIndexByType(type);
  return slot < 0 ? nullptr : &m_gridLines[slot];
}

// With flag data of 0 a file filer stops after that field and the other members stay as they were,
// while the undo filer carries on with the full state. dwgOutFields decides by the same tests, and
// the two have to change together.
QVDB::ErrorStatus QVCellStyle::dwgInFields(QVDbDwgFiler* filer) {
  m_typeStyle = filer->ReadInt32();
  m_flagData = filer->ReadInt16();
  if (m_flagData == 0 && !filesEverything(filer))
    return QVDB::eOk;
  m_cellOverrides = static_cast<std::uint32_t>(filer->ReadInt32());
  m_mergedFlag = static_cast<std::uint32_t>(filer->ReadInt32());
  m_fillColor.dwgInAsTrueColor(filer);
  // The fill state is not filed by itself but follows from the colour method. The method is looked
  // at as it was read, before the index limit may change the colour.
  if (m_fillColor.colorMethod() != QVCmEntityColor::kNone)
    m_isFilled = true;
  limitColorIndex(m_fillColor);
  m_contentLayout = static_cast<QVDB::CellContentLayout>(filer->ReadInt32());
  m_contentFormat.dwgInFields(filer);
  limitColorIndex(m_contentFormat.m_textColor);
  m_marginFlag = filer->ReadInt16();
  // Margins follow under a flag of exactly 1, or under any flag with the undo filer. A condition
  // that differs from the writer's would shift all later fields.
  if (m_marginFlag == static_cast<int>(kMarginsPresent) || filesEverything(filer))
    for (double& margin : m_margins)
      margin = filer->ReadDouble();
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastGridLineBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  for (unsigned i = 0; i < count; ++i) {
    // A line is read into a local first, because only the type in the data tells its slot. Type 8
    // goes to slot 3, a line of no slot is read and dropped, and of two lines with the same type
    // the later one stays.
    QVTableGridLine line;
    line.dwgInFields(filer);
    const int slot = getGridIndexByType(line.m_gridLineType);
    if (slot < 0)
      continue;
    // The flag is not in the data; being filed at all marks a line as overridden. It has to be set
    // before the copy, which replaces the whole line in the slot.
    line.m_overrideFlag = true;
    m_gridLines[slot] = line;
  }
  return QVDB::eOk;
}

void QVCellStyle::dwgIn(QVDbDwgFiler* filer) { dwgInFields(filer); }

QVDB::ErrorStatus QVCellStyle::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_typeStyle);
  filer->WriteInt16(static_cast<short>(m_flagData));
  if (m_flagData == 0 && !filesEverything(filer))
    return QVDB::eOk;
  filer->WriteInt32(static_cast<int>(m_cellOverrides));
  filer->WriteInt32(static_cast<int>(m_mergedFlag));
  m_fillColor.dwgOutAsTrueColor(filer);
  filer->WriteInt32(m_contentLayout);
  m_contentFormat.dwgOutFields(filer);
  filer->WriteInt16(static_cast<short>(m_marginFlag));
  if (m_marginFlag == static_cast<int>(kMarginsPresent) || filesEverything(filer))
    for (double margin : m_margins)
      filer->WriteDouble(margin);
  filer->WriteInt32(static_cast<int>(overriddenLines(m_gridLines)));
  for (const QVTableGridLine& line : m_gridLines)
    if (line.m_overrideFlag)
      line.dwgOutFields(filer);
  return QVDB::eOk;
}

void QVCellStyle::dwgOut(QVDbDwgFiler* filer) const { dwgOutFields(filer); }

// Hands nested blocks to their own readers when the announcing text matches: 300 for the content
// format, 301 for the margins, 302 for a grid line. The written line count, group 94, is not
// needed, as each 302 brings one line.
QVDB::ErrorStatus QVCellStyle::dxfInTABLEFORMAT(QVDbDxfFiler* filer) {
  // Keeps the last 95, since a grid line's block does not hold its own type. After a 95 of 8, the
  // next 302 fills slot 3.
  int gridType = 0;
  return readBlock(filer, nullptr, [&](int code) {
    switch (code) {
      case kMarkerCode:
        // The caller may have taken the begin marker already.
        filer->ReadString();
        break;
      case 90:
        m_typeStyle = filer->ReadInt32();
        break;
      case 91:
        m_cellOverrides = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 92:
        m_mergedFlag = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 93:
        m_contentLayout = static_cast<QVDB::CellContentLayout>(filer->ReadInt32());
        break;
      case 95:
        gridType = filer->ReadInt32();
        break;
      case 170:
        m_flagData = filer->ReadInt16();
        break;
      case 171:
        m_marginFlag = filer->ReadInt16();
        break;
      case kColorCode:
        readColor(filer, m_fillColor);
        if (m_fillColor.colorMethod() != QVCmEntityColor::kNone)
          m_isFilled = true;
        break;
      case 300:
        if (isText(filer, kContentFormat))
          m_contentFormat.dxfInCONTENTFORMAT(filer);
        break;
      case 301:
        if (isText(filer, kMargin))
          dxfInCELLMARGIN(filer);
        break;
      case 302:
        if (isText(filer, kGridFormat)) {
          QVTableGridLine* line = getGridLine(static_cast<QVDB::GridLineType>(gridType));
          // Before any 95, or of a type of no slot: read and dropped.
          QVTableGridLine scratch;
          if (line != nullptr)
            line->m_overrideFlag = true;
          // The block has to be read even when no slot takes it. Its groups 90 to 93 would
          // otherwise reach this switch and overwrite the type style, cell overrides, merged flag
          // and content layout.
          dxfInGRIDFORMAT(filer, line != nullptr ? *line : scratch);
        }
        break;
      default:
        break;
    }
    return QVDB::eOk;
  });
}

// Flag data of 0 leaves only the type style and the flag itself between the markers. The kind of
// filer plays no part here, unlike in dwgOutFields.
QVDB::ErrorStatus QVCellStyle::dxfOutTABLEFORMAT(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kTableFormatBegin));
  filer->WriteInt32(90, m_typeStyle);
  filer->WriteInt16(170, static_cast<short>(m_flagData));
  if (m_flagData != 0) {
    filer->WriteInt32(91, static_cast<int>(m_cellOverrides));
    filer->WriteInt32(92, static_cast<int>(m_mergedFlag));
    m_fillColor.dxfOut(filer, 0);
    filer->WriteInt32(93, m_contentLayout);
    m_contentFormat.dxfOutCONTENTFORMAT(filer);
    filer->WriteInt16(171, static_cast<short>(m_marginFlag));
    if (m_marginFlag != 0)
      dxfOutCELLMARGIN(filer);
    filer->WriteInt32(94, static_cast<int>(overriddenLines(m_gridLines)));
    for (const QVTableGridLine& line : m_gridLines) {
      if (!line.m_overrideFlag)
        continue;
      // The type has to go ahead of the line's block, because the reader applies the last 95 it
      // has seen.
      filer->WriteInt32(95, line.m_gridLineType);
      dxfOutGRIDFORMAT(filer, line);
    }
  }
  filer->WriteString(kEndCode, text(kTableFormatEnd));
  return QVDB::eOk;
}

// Order alone tells the margins apart: the first 40 goes to slot 0, the second to slot 1. With
// fewer groups the remaining margins stay as they were, and groups beyond kMarginCount are not
// stored.
QVDB::ErrorStatus QVCellStyle::dxfInCELLMARGIN(QVDbDxfFiler* filer) {
  if (!opensBlock(filer, kMarkerCode, kCellMarginBegin))
    return QVDB::eOk;
  unsigned read = 0;
  return readBlock(filer, nullptr, [&](int code) {
    if (code == 40 && read < kMarginCount)
      m_margins[read++] = filer->ReadDouble();
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVCellStyle::dxfOutCELLMARGIN(QVDbDxfFiler* filer) const {
  filer->WriteString(301, text(kMargin));
  filer->WriteString(kMarkerCode, text(kCellMarginBegin));
  for (double margin : m_margins)
    filer->WriteDouble(40, margin);
  filer->WriteString(kEndCode, text(kCellMarginEnd));
  return QVDB::eOk;
}

// Fills the line except for its type and override flag, which dxfInTABLEFORMAT settles from the 95
// and from the block being there.
QVDB::ErrorStatus QVCellStyle::dxfInGRIDFORMAT(QVDbDxfFiler* filer, QVTableGridLine& line) {
  if (!opensBlock(filer, kMarkerCode, kGridFormatBegin))
    return QVDB::eOk;
  return readBlock(filer, nullptr, [&](int code) {
    switch (code) {
      case 40:
        line.m_lineSpacing = filer->ReadDouble();
        break;
      case 90:
        line.m_propFlag = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 91:
        line.m_lineStyle = static_cast<QVDB::GridLineStyle>(filer->ReadInt32());
        break;
      case 92:
        line.m_lineWeight = static_cast<QVDB::LineWeight>(filer->ReadInt32());
        break;
      case 93:
        line.m_visibility = filer->ReadInt32() != 0 ? QVDB::kInvisible : QVDB::kVisible;
        break;
      case 340:
        line.m_linetypeId = filer->ReadObjectId();
        break;
      case kColorCode:
        readColor(filer, line.m_color);
        break;
      default:
        break;
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVCellStyle::dxfOutGRIDFORMAT(QVDbDxfFiler* filer, const QVTableGridLine& line) const {
  filer->WriteString(302, text(kGridFormat));
  filer->WriteString(kMarkerCode, text(kGridFormatBegin));
  filer->WriteInt32(90, static_cast<int>(line.m_propFlag));
  filer->WriteInt32(91, line.m_lineStyle);
  line.m_color.dxfOut(filer, 0);
  filer->WriteInt32(92, line.m_lineWeight);
  filer->WriteObjectId(340, line.m_linetypeId);
  filer->WriteInt32(93, line.m_visibility != QVDB::kVisible ? 1 : 0);
  filer->WriteDouble(40, line.m_lineSpacing);
  filer->WriteString(kEndCode, text(kGridFormatEnd));
  return QVDB::eOk;
}

// Reads only the id, class and name; the formatting belongs to dxfInTABLEFORMAT. There 90 and 91
// mean the type style and the cell overrides, so neither method can read the other's block.
QVDB::ErrorStatus QVCellStyle::dxfIn(QVDbDxfFiler* filer) {
  return readBlock(filer, nullptr, [&](int code) {
    if (code == 90)
      m_id = filer->ReadInt32();
    else if (code == 91)
      m_class = filer->ReadInt32();
    else if (code == 300)
      m_name = filer->ReadString();
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVCellStyle::dxfInFields(QVDbDxfFiler* filer) { return dxfIn(filer); }

QVDB::ErrorStatus QVCellStyle::dxfOut(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kCellStyleBegin));
  filer->WriteInt32(90, m_id);
  filer->WriteInt32(91, m_class);
  filer->WriteString(300, m_name);
  filer->WriteString(kEndCode, text(kCellStyleEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellStyle::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }

// Writes the content format's values directly into the style's element and not through
// QVContentFormat::WriteXmlDump, so a new content format field has to be added in both. With flag
// data of 0 the dump ends after that flag, ahead of the id, class and name that xmlOut adds last.
void QVCellStyle::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"CellStyle");
  if (child == nullptr)
    return;
  child->WriteComment(L"QvCellStyle");
  xmlUInt32(*child, static_cast<std::uint32_t>(m_typeStyle), L"TypeStyle");
  xmlUInt32(*child, static_cast<std::uint32_t>(m_flagData), L"FlagData");
  if (m_flagData == 0)
    return;
  xmlInt32(*child, static_cast<std::int32_t>(m_cellOverrides), L"CellOverrides");
  xmlInt32(*child, static_cast<std::int32_t>(m_mergedFlag), L"MergedFlag");
  m_fillColor.xmlOut(*child, -1, L"FillColor");
  xmlInt32(*child, m_contentLayout, L"ContentLayout");
  QVContentFormat& format = m_contentFormat;
  xmlInt32(*child, static_cast<std::int32_t>(format.m_overrides), L"Overrides");
  xmlInt32(*child, static_cast<std::int32_t>(format.m_mixFlags), L"MixFlags");
  xmlInt32(*child, format.m_dataType, L"DataType");
  xmlInt32(*child, format.m_unitType, L"UnitType");
  QVDB::WriteXmlDump(*child, format.m_formatString, L"StrFormat", -1);
  xmlDouble(*child, format.m_rotation, L"Rotation");
  xmlDouble(*child, format.m_blockScale, L"BlockScale");
  xmlInt32(*child, format.m_textAlignment, L"TextAlignment");
  format.m_textColor.xmlOut(*child, -1, L"TextColor");
  xmlHandle(*child, format.m_textStyleId, L"TextStyleId");
  xmlDouble(*child, format.m_textHeight, L"TextHeight");
  std::int16_t marginFlag = static_cast<std::int16_t>(m_marginFlag);
  child->WriteInt16(marginFlag, L"MarginFlag", -1, false);
  if (m_marginFlag == static_cast<int>(kMarginsPresent)) {
    xmlUInt32(*child, kMarginCount, L"GridMarginsSize");
    for (double margin : m_margins)
      xmlDouble(*child, margin, L"GridMargin");
  }
  xmlInt32(*child, static_cast<std::int32_t>(overriddenLines(m_gridLines)), L"AmGrLines");
  for (QVTableGridLine& line : m_gridLines)
    if (line.m_overrideFlag)
      line.WriteXmlDump(*child);
  xmlOut(child);
}

// Writes into the element it is given and makes no child of its own, so the filer must not be
// null.
void QVCellStyle::xmlOut(IQVXmlDBFiler* filer) {
  xmlInt32(*filer, m_id, L"Id");
  xmlInt32(*filer, m_class, L"Class");
  QVDB::WriteXmlDump(*filer, m_name, L"Name", -1);
}

// Nests its parts as dxfOutTABLEFORMAT does, with a child element each for the content format, the
// margins and every overridden line. Margins are written for any nonzero flag, where WriteXmlDump
// asks for exactly 1.
void QVCellStyle::xmlOutTABLEFORMAT(IQVXmlDBFiler* filer) {
  IQVXmlDBFiler* child = filer->AddChildFiler(L"TableFormat");
  if (child == nullptr)
    return;
  xmlUInt32(*child, static_cast<std::uint32_t>(m_typeStyle), L"TypeStyle");
  xmlUInt32(*child, static_cast<std::uint32_t>(m_flagData), L"FlagData");
  if (m_flagData == 0)
    return;
  xmlUInt32(*child, m_cellOverrides, L"CellOverrides");
  xmlUInt32(*child, m_mergedFlag, L"MergedFlag");
  child->WriteColor(m_fillColor.color(), L"FillColor", -1, false);
  xmlInt32(*child, m_contentLayout, L"ContentLayout");
  m_contentFormat.WriteXmlDump(*child);
  std::int16_t marginFlag = static_cast<std::int16_t>(m_marginFlag);
  child->WriteInt16(marginFlag, L"MarginFlag", -1, false);
  if (m_marginFlag != 0)
    xmlOutCELLMARGIN(child);
  xmlInt32(*child, static_cast<std::int32_t>(overriddenLines(m_gridLines)), L"GridLines");
  for (const QVTableGridLine& line : m_gridLines) {
    if (!line.m_overrideFlag)
      continue;
    // The type stands beside the GridFormat element and not inside it, so the order of the two is
    // what ties them together, like the 95 ahead of a grid block in DXF.
    xmlInt32(*child, line.m_gridLineType, L"GridLineType");
    xmlOutGRIDFORMAT(child, line);
  }
}

void QVCellStyle::xmlOutGRIDFORMAT(IQVXmlDBFiler* filer, const QVTableGridLine& line) {
  IQVXmlDBFiler* child = filer->AddChildFiler(L"GridFormat");
  if (child == nullptr)
    return;
  writeInt32(*child, static_cast<std::int32_t>(line.m_propFlag), L"propFlag", true);
  writeInt32(*child, line.m_lineStyle, L"lineStyle", true);
  child->WriteColor(line.m_color.color(), L"color", -1, true);
  // A null linetype id is written as handle 0, without asking the id for its handle.
  std::uint64_t handle = line.m_linetypeId.isNull() ? 0 : static_cast<std::uint64_t>(line.m_linetypeId.handle());
  child->WriteDbHandle(handle, L"linetypeId", -1, true);
  // True means visible here, the reverse of the number in DWG, DXF and the line's WriteXmlDump,
  // where 1 stands for not visible.
  bool visible = line.m_visibility == QVDB::kVisible;
  child->WriteBool(visible, L"visibility", -1, true);
  writeDouble(*child, line.m_lineSpacing, L"lineSpacing", true);
}

void QVCellStyle::xmlOutCELLMARGIN(IQVXmlDBFiler* filer) {
  IQVXmlDBFiler* child = filer->AddChildFiler(L"CellMargin");
  if (child == nullptr)
    return;
  // The margins share one name and no count goes ahead of them, so a margin is known only by its
  // place in slot order.
  for (double margin : m_margins)
    xmlDouble(*child, margin, L"Margin");
}
