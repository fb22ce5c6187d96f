// Tables: the transfer record of a Tarven drawing table from the table's
// geometry, cells, texts, borders and merged ranges.

#include "ACADRead/acadObj1.h"

#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"

#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Column widths and row heights are clamped to this range after scaling, so a column that scales
// to 0.3 is stored as 2.5.
constexpr double kMinCellSize = 2.5;
constexpr double kMaxCellSize = 1000.0;
constexpr double kMinTextHeight = 0.5;
constexpr double kMaxTextHeight = 1000.0;

// Keeps the horizontal third of the alignment alone: top, middle and bottom fall together, and
// what is neither left nor right becomes centred.
tAPI::CellAlignment alignmentOf(OdDb::CellAlignment alignment) {
  switch (alignment) {
    case OdDb::kTopLeft:
    case OdDb::kMiddleLeft:
    case OdDb::kBottomLeft: return tAPI::a_Left;
    case OdDb::kTopRight:
    case OdDb::kMiddleRight:
    case OdDb::kBottomRight: return tAPI::a_Right;
    default: return tAPI::a_Center;
  }
}

// A length along the table's direction `angle` (radians): with unequal
// scales a slanting length takes both.
double convertLength(double length, double angle, double sx, double sy, bool width) {
  // With sx 2 and sy 1, a length of 10 at 30 degrees gives sqrt(17.32² + 5²), about 18.03. With
  // equal scales or no slant one factor is enough, and `width` picks it. The test takes positive
  // angles as slanting, so callers pass angles from 0 upwards.
  if (sx != sy && angle > Math::angleEpsilon) {
    const double along = sx * std::fabs(std::cos(angle) * length);
    const double across = sy * std::fabs(std::sin(angle) * length);
    return std::sqrt(along * along + across * across);
  }
  return length * (width ? sx : sy);
}

}  // namespace

// Answers where the scan goes on. On a break the text since posFrom becomes a line and both
// positions move behind the separator: for "ab\r\ncd" at 2, "ab" is stored and both become 4.
std::size_t ProcessNewLine(std::size_t pos, std::size_t& posFrom, std::vector<std::wstring>& lines,
                           const std::wstring& text, const std::wstring& separator) {
  // A lone '\r' does not match "\r\n", so it stays in the line as a character.
  if (text.compare(pos, separator.size(), separator) != 0)
    return pos + 1;
  lines.push_back(text.substr(posFrom, pos - posFrom));
  posFrom = pos + separator.size();
  return posFrom;
}

// The weight, in hundredths of a millimetre, comes from the edge itself, the block or the layer.
// By-block without block parameters, by-layer without a valid layer, and an edge's own weight
// below 30 are thin at once.
tAPI::BoundariesThickness GetLineType(int lineWeight, const OdDbObjectId* layerId, const ParamByBlock* blockParams) {
  int weight = 0;
  if (lineWeight > 29) {
    weight = lineWeight;
  } else if (lineWeight == OdDb::kLnWtByBlock && blockParams) {
    // The quotient of the stored millimetres and 0.01 taken wider than a
    // double and truncated, as Tarven classes it: 0.30 mm comes out 29.
    weight = int(static_cast<long double>(blockParams->lineWeight) / static_cast<long double>(0.01));
  } else if (lineWeight == OdDb::kLnWtByLayer && layerId && layerId->isValid()) {
    // A layer that does not open leaves the weight at 0, which ends as thin.
    OdDbObjectPtr object = layerId->openObject(OdDb::kForRead);
    if (auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get()))
      weight = int(layer->lineWeight());
  } else {
    return tAPI::t_Thin;
  }
  // 30 to 99 is normal and 100 to 211 thick; both what lies below and what lies above that span is
  // thin.
  if (weight < 30)
    return tAPI::t_Thin;
  if (weight < 100)
    return tAPI::t_Normal;
  if (weight < 212)
    return tAPI::t_Thick;
  return tAPI::t_Thin;
}

// Works on its own copy of the text in one pass: `pos` scans, `from` marks the start of the open
// line. Codes written into the text lie behind `from`, so the line start stays right while the
// text grows.
std::vector<std::wstring> OdDbTable_Dumper::BreakToLinesAndReplaceSpecSymbols(std::wstring text,
                                                                              const SymbolsReplacementList& symbols) {
  std::vector<std::wstring> lines;
  std::size_t pos = 0, from = 0;
  while (pos < text.size()) {
    const wchar_t c = text[pos];
    if (c == L'\n') {
      pos = ProcessNewLine(pos, from, lines, text, L"\n");
    } else if (c == L'\r') {
      pos = ProcessNewLine(pos, from, lines, text, L"\r\n");
    } else if (c == L'#' || c == L'$' || c == L'@') {
      // Tarven's text codes start with these.
      text.insert(pos, 1, c);
      // Steps over both characters; stepping by one would meet the inserted twin and double it
      // without end.
      pos += 2;
    } else if (text.compare(pos, 2, L"%%") == 0) {
      const std::wstring token = text.substr(pos, 3);
      const auto symbol = std::find_if(symbols.begin(), symbols.end(), [&](const SymbolsReplacementInfo& s) {
        return s.id != 0 && s.text == token;
      });
      // An unknown code moves the scan by one character, not three, so in "%%%c" the "%%c"
      // starting at the second character is still found.
      if (symbol == symbols.end()) {
        ++pos;
      } else {
        // A symbol with id 5 becomes "@5~". The scan then jumps behind the code, as its '@' would
        // otherwise be doubled like one from the drawing.
        const std::wstring code = L"@" + std::to_wstring(symbol->id) + L"~";
        text.replace(pos, token.size(), code);
        pos += code.size();
      }
    } else {
      ++pos;
    }
  }
  // A closing break adds no empty line: "a\n" gives one line, while "a\n\nb" gives three, the
  // middle one empty.
  if (from < text.size())
    lines.push_back(text.substr(from));
  return lines;
}

// Answers the number of a Tarven text style for a cell. 0 stands for no style of its own, and 1 is
// answered without a lookup when the tuning casts texts.
uint16_t OdDbTable_Dumper::FindOrCreateTxtStyle(const OdDbObjectId& styleId, double textHeight,
                                                uint32_t color) const {
  if (!styleId.isValid())
    return 0;
  OdDbObjectPtr object = styleId.openObject(OdDb::kForRead);
  auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(object.get());
  if (!style)
    return 0;
  if (!tuning || !ifcGetData)
    return 0;
  if (tuning->IsCastToT5Text())
    return 1;
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  style->font(typeface, bold, italic, charset, pitchAndFamily);
  TextStyle record;
  record.name = typeface.c_str();
  // A style without a typeface is known by its font file: the name starts as the dimension font
  // and is then handed to the cast with the file name.
  if (record.name.empty()) {
    record.name = ifcGetData->GetDimTextFont();
    RU_StorePrimitive::SHXtoTTFCast(std::wstring(style->fileName().c_str()), record.name);
  }
  record.color = color;
  record.number = 1;
  record.height = std::clamp(tuning->GetHeightKoef() * textHeight, kMinTextHeight, kMaxTextHeight);
  record.italic = style->obliquingAngle() > Math::AngleEps || italic;
  record.bold = bold;
  record.ksu = style->xScale() * tuning->GetWidthKoef();
  // A width factor of practically zero would squeeze the text to nothing, so the style then counts
  // as having factor 1.
  if (record.ksu < 1e-5)
    record.ksu = tuning->GetWidthKoef();
  // The cell holds 16 bits: a number such as 65537 would wrap to 1 and pick another style, so
  // numbers out of range give 0.
  const int number = ifcGetData->GetNumTextStyle(record);
  // No style made: the cell keeps the table's own.
  return number > 0 && number <= 0xFFFF ? uint16_t(number) : uint16_t(0);
}

// Reads libtool's current transform, so it has to run between the prepare and end steps of
// SetToModel. Without tuning or libtool the record stays as constructed.
tAPI::TbTransflParam OdDbTable_Dumper::FillTableTransferParam(const OdDbTable& table) {
  tAPI::TbTransflParam param;
  if (!tuning || !libtool)
    return param;
  param.upSideDown = table.flowDirection() == OdDb::kBtoT;

  const GkVector3D direction = libtool->ConvertVector3D(table.direction(), false);
  double a = 0;
  if (std::fabs(direction.x) >= 1e-30 || std::fabs(direction.y) >= 1e-30) {
    a = std::atan2(direction.y, direction.x);
    // Noise such as -1e-17 would become nearly a full turn in the next step, and convertLength
    // would then treat a level table as slanting.
    if (std::fabs(a) < 1e-15)
      a = 0;
    if (a < 0)
      a += 2 * Math::PI;
  }
  // `a` stays the table's own direction, along which lengths are scaled; `turned` adds the current
  // transform and serves the stored angle and the shift of the position.
  double turned = a;
  libtool->TransformRadAngleWLT(turned);
  param.angle = turned * Math::RADDEG;

  // Lengths of 1 sent through the transform come back as the scale factors of the two axes.
  double sx = 1, sy = 1;
  libtool->ScaleWLT(sx, true);
  libtool->ScaleWLT(sy, false);

  const double height = convertLength(table.height(), a + Math::PI / 2, sx, sy, false);
  GkCartPoint3D position = libtool->ConvertPoint3D(table.position(), false);
  libtool->TransformPointWLT(position);
  if (param.upSideDown) {
    // Tarven's table hangs from its top-left corner.
    if (std::fabs(param.angle) > Math::AngleEps) {
      // Moves by the height at right angles to the rows: at 90 degrees and height 10 the position
      // goes 10 to the left and keeps its y.
      position.x -= height * std::sin(turned);
      position.y += height * std::cos(turned);
    } else {
      position.y += height;
    }
  }
  param.x = position.x;
  param.y = position.y;

  const unsigned rows = table.numRows(), columns = table.numColumns();
  param.rowsCount = rows;
  param.columnsCount = columns;
  for (unsigned c = 0; c < columns; ++c) {
    const double width =
        std::clamp(convertLength(table.columnWidth(c), a, sx, sy, true), kMinCellSize, kMaxCellSize);
    param.columnWidthArr.push_back(width);
    // Ends as the widest column, not as the sum of the widths; rowHeigh below does the same for
    // the rows.
    param.columnsWidth = std::max(param.columnsWidth, width);
  }
  for (unsigned r = 0; r < rows; ++r) {
    const double rowHeight =
        std::clamp(convertLength(table.rowHeight(r), a + Math::PI / 2, sx, sy, false), kMinCellSize, kMaxCellSize);
    param.rowHeighArr.push_back(rowHeight);
    param.rowHeigh = std::max(param.rowHeigh, rowHeight);
  }

  const OdDbObjectId layerId = table.layerId();
  const ParamByBlock* blockParams = acadReading ? acadReading->GetParamByCurrentBlock() : nullptr;
  // Rows keep their index order in both flow directions, so for a bottom-to-top table the edges
  // change names instead. Visibility and line weight must both use these masks to stay in step.
  const OdDb::CellEdgeMask topMask = param.upSideDown ? OdDb::kBottomMask : OdDb::kTopMask;
  const OdDb::CellEdgeMask bottomMask = param.upSideDown ? OdDb::kTopMask : OdDb::kBottomMask;
  // Positions covered by ranges already recorded. A range over rows 0 to 1 and columns 0 to 2 is
  // stored once, at its first cell, and its other five cells are passed over.
  std::set<std::pair<unsigned, unsigned>> merged;
  param.cells.resize(rows);
  for (unsigned r = 0; r < rows; ++r) {
    param.cells[r].resize(columns);
    for (unsigned c = 0; c < columns; ++c) {
      tAPI::CellInfo& cell = param.cells[r][c];
      cell.alignment = alignmentOf(table.alignment(r, c));
      cell.locked = !table.isContentEditable(r, c) || !table.isFormatEditable(r, c);
      if (table.cellType(r, c) == OdDb::kTextCell) {
        cell.dataType = tAPI::t_Text;
        // Fresh copies for each cell, so a colour found for one cell does not leak into the next
        // or into the converter's members.
        uint32_t rgb = m_rgbColor, byLayer = m_colorByLayer, byBlock = m_colorByBlock;
        GetColors<QVCmColor>(table.contentColor(r, c), layerId, rgb, byLayer, byBlock);
        const OdString text = table.textString(int(r), int(c), OdValue::kIgnoreMtextFormat);
        if (ifcGetData)
          cell.textStyle = FindOrCreateTxtStyle(table.textStyle(r, c), table.textHeight(r, c), rgb);
        const std::wstring value(text.c_str());
        if (!value.empty())
          cell.cellText = BreakToLinesAndReplaceSpecSymbols(value, tuning->GetSpecSymArr());
      }
      cell.vertical = table.textRotation(r, c) == OdDb::kDegrees090;
      if (!merged.count({r, c})) {
        unsigned minRow = r, maxRow = r, minColumn = c, maxColumn = c;
        // A range of one single cell is no merge and is left out.
        if (table.isMergedCell(r, c, &minRow, &maxRow, &minColumn, &maxColumn) &&
            (maxRow > minRow || maxColumn > minColumn)) {
          param.mergCells.push_back({minRow, minColumn, maxRow, maxColumn});
          for (unsigned mr = minRow; mr <= maxRow; ++mr)
            for (unsigned mc = minColumn; mc <= maxColumn; ++mc)
              merged.insert({mr, mc});
        }
      }
      cell.boundaries.left = table.gridVisibility(r, c, OdDb::kLeftMask) == OdDb::kVisible;
      cell.boundaries.right = table.gridVisibility(r, c, OdDb::kRightMask) == OdDb::kVisible;
      cell.boundaries.top = table.gridVisibility(r, c, topMask) == OdDb::kVisible;
      cell.boundaries.bottom = table.gridVisibility(r, c, bottomMask) == OdDb::kVisible;
      cell.boundariesThickness.leftType = GetLineType(table.gridLineWeight(r, c, OdDb::kLeftMask), &layerId, blockParams);
      cell.boundariesThickness.rightType =
          GetLineType(table.gridLineWeight(r, c, OdDb::kRightMask), &layerId, blockParams);
      cell.boundariesThickness.topType = GetLineType(table.gridLineWeight(r, c, topMask), &layerId, blockParams);
      cell.boundariesThickness.bottomType =
          GetLineType(table.gridLineWeight(r, c, bottomMask), &layerId, blockParams);
    }
  }
  return param;
}

tvapi::IAPIObjectPtr OdDbTable_Dumper::ConvertToTtable(OdDbEntity& ent, bool) {
  auto* table = dynamic_cast<OdDbTable*>(&ent);
  if (!table)
    return nullptr;
  return tAPI::CreateTarvenTable(FillTableTransferParam(*table));
}

tvapi::IAPIObjectPtr OdDbTable_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!dynamic_cast<OdDbBlockReference*>(&ent))
    return nullptr;
  // Stands before both branches because the conversion reads the current block's parameters for
  // by-block line weights.
  const BlockParamsScope block(acadReading, ent);
  tvapi::IAPIObjectPtr made;
  if (tuning && tuning->GetImportTypeObject(ot_tableObj) == imp_asMacro) {
    // The base conversion does its own prepare and end, so this branch calls neither.
    made = OdDbEntity_Dumper::SetToModel(ent, transform);
  } else {
    if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && libtool) {
      record(ent, transform, false);
      made = ConvertToTtable(ent, false);
    }
    // Runs after a failed prepare too, then with an empty result.
    EndSetToModel(made, ent, true);
  }
  return made;
}
