/*
 * Builds a drawing table in the active view from parameters the converter has filled. The grid is
 * added first, then each cell gets its text, borders and sizes, then ranges are merged, and the
 * angle and the final Update come last. Source rows may run bottom to top, so cells and merged
 * ranges are both converted to table rows on the way.
 */
#include "TAPI/TAPI_Tables.h"

#include "TAPI/TAPILoader.h"

namespace tAPI {
namespace {

// Each step from document to view may come back empty, and the result is then null, which ends
// CreateTarvenTable before anything is added.
tvapi::IDrawingTablesPtr tablesOfActiveView() {
  tvapi::ITarvenDocument2DPtr document(TAPILoader::instance()->GetDocument());
  if (!document)
    return nullptr;
  tvapi::IViewsAndLayersManagerPtr manager = document->GetViewsAndLayersManager();
  tvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  tvapi::ISymbols2DContainerPtr symbols(views ? views->GetActiveView() : nullptr);
  return symbols ? symbols->GetDrawingTables() : nullptr;
}

// Any value other than normal or thick counts as thin.
tvapi::tvCurveStyleEnum lineStyle(BoundariesThickness thickness) {
  switch (thickness) {
    case t_Normal:
      return tvapi::tvCSNormal;
    case t_Thick:
      return tvapi::tvCSThick;
    default:
      return tvapi::tvCSThin;
  }
}

void fillText(const tvapi::ITableCellPtr& cell, const CellInfo& info) {
  tvapi::ITextPtr text = cell->GetText();
  if (!text)
    return;
  text->SetTextStyle(info.textStyle);
  // The unsigned cast turns a negative value into a large one, so one comparison covers both ends:
  // 0 to 2 pass through, while -1 and 3 become the default alignment.
  const int align = unsigned(info.alignment) < 3 ? int(info.alignment) : int(tvapi::tvAlignDefault);
  tvapi::ITextPtr target = text;
  // Vertical text is a line with a text of its own inside, and the strings go into that inner
  // text. If the line or its inner text cannot be had, target stays the cell's own text and the
  // strings are still written, horizontally.
  if (info.vertical) {
    if (tvapi::ITextLinePtr line = text->AddLine(tvapi::tvTLVerticalText)) {
      line->SetString(std::wstring());
      line->SetAlign(align);
      if (tvapi::ITextPtr inner = line->GetText()) {
        inner->SetTextStyle(info.textStyle);
        target = inner;
      }
    }
  }
  for (const std::wstring& string : info.cellText)
    if (tvapi::ITextLinePtr line = target->AddLine(tvapi::tvTLNormalText)) {
      line->SetString(string);
      line->SetAlign(align);
    }
  // A text cell without strings still gets one line, to carry the alignment.
  if (info.cellText.empty())
    if (tvapi::ITextLinePtr line = text->AddLine(tvapi::tvTLNormalText))
      line->SetAlign(align);
  if (tvapi::ICellFormatPtr format = cell->GetFormat()) {
    if (info.locked)
      format->SetLocked(1);
    format->SetTextHorizontalFormat(tvapi::tvHFormatDivision);
  }
}

void setBorders(const tvapi::ITablePtr& table, int r, int c, const CellInfo& info) {
  tvapi::ITableRangePtr range = table->GetRange(r, c, r, c);
  if (tvapi::ICellBoundariesPtr borders = range ? range->GetBoundaries() : nullptr) {
    const std::pair<tvapi::tvCellBoundariesEnum, bool> shown[] = {{tvapi::tvCBTop, info.boundaries.top},
                                                                  {tvapi::tvCBBottom, info.boundaries.bottom},
                                                                  {tvapi::tvCBLeft, info.boundaries.left},
                                                                  {tvapi::tvCBRight, info.boundaries.right}};
    // Only sides that are not drawn are touched; the others stay as the table made them.
    for (const auto& [side, drawn] : shown)
      if (!drawn)
        borders->SetBoundary(side, 0);
  }
  range = table->GetRange(r, c, r, c);
  if (tvapi::ICellBoundariesPtr borders = range ? range->GetBoundaries() : nullptr) {
    const CellBoundariesThickness& t = info.boundariesThickness;
    const std::pair<tvapi::tvCellBoundariesEnum, BoundariesThickness> styles[] = {
        {tvapi::tvCBTop, t.topType}, {tvapi::tvCBBottom, t.bottomType}, {tvapi::tvCBLeft, t.leftType},
        {tvapi::tvCBRight, t.rightType}};
    // A thin side sends no call, so only normal and thick sides change the style the table came
    // with.
    for (const auto& [side, thickness] : styles)
      if (lineStyle(thickness) != tvapi::tvCSThin)
        borders->SetLineStyle(side, lineStyle(thickness));
  }
}

}  // namespace

tvapi::SmartPtr<tvapi::IAPIObject> CreateTarvenTable(const TbTransflParam& tblParam) {
  tvapi::IDrawingTablesPtr tables = tablesOfActiveView();
  if (!tables)
    return nullptr;
  const int64_t rows = tblParam.rowsCount;
  const int64_t columns = tblParam.columnsCount;
  // Two or more merged ranges need a spare row and column while they are made.
  const int clMrgAdjust = tblParam.mergCells.size() > 1 ? 1 : 0;
  // With two merged ranges a 3 by 4 table is added as 4 by 5 and brought back to 3 by 4 after
  // merging; with one range or none it is added at its own size.
  tvapi::IDrawingTablePtr drawing = tables->Add(int(rows + clMrgAdjust), int(columns + clMrgAdjust),
                                                tvapi::tvTTLNotCreate, tblParam.rowHeigh, tblParam.columnsWidth);
  if (!drawing)
    return nullptr;
  drawing->SetX(tblParam.x);
  drawing->SetY(tblParam.y);
  if (tvapi::ITablePtr table{drawing}) {
    static const CellInfo kEmptyCell;
    for (int64_t n = 0; n < rows; ++n) {
      const bool rowThere = n < int64_t(tblParam.cells.size());
      for (int64_t c = 0; c < columns; ++c) {
        // `n` counts source rows and `r` table rows. Upside down with 3 rows, source row 0 goes to
        // table row 2 and source row 2 to table row 0.
        const int r = int(tblParam.upSideDown ? rows - 1 - n : n);
        tvapi::ITableCellPtr cell = table->GetCell(r, int(c));
        if (!cell)
          continue;
        // The converter may give fewer cells than the grid holds: those stay empty.
        const bool cellThere = rowThere && c < int64_t(tblParam.cells[n].size());
        // The shared empty cell gives the reference something to bind to where the source is
        // short; `cellThere` keeps it from being written.
        const CellInfo& info = cellThere ? tblParam.cells[n][c] : kEmptyCell;
        if (cellThere && info.dataType == t_Text)
          fillText(cell, info);
        if (cellThere)
          setBorders(table, r, int(c), info);
        if (tvapi::ICellFormatPtr format = cell->GetFormat()) {
          // A column's width is set once, through its cell in source row 0, and a row's height
          // once, through its cell in column 0. Heights are indexed by source row, so they follow
          // their row when the table is flipped.
          if (n == 0 && c < int64_t(tblParam.columnWidthArr.size()))
            format->SetColumnWidth(tblParam.columnWidthArr[c]);
          if (c == 0 && n < int64_t(tblParam.rowHeighArr.size()))
            format->SetRowHeight(tblParam.rowHeighArr[n]);
        }
      }
    }
    for (const MergedRange& m : tblParam.mergCells) {
      int64_t from = m.rowFrom, to = m.rowTo;
      if (tblParam.upSideDown) {
        // Flipping also swaps the ends, so `from` stays the smaller one: with 5 rows, source rows
        // 1 to 2 become table rows 2 to 3.
        from = rows - 1 - m.rowTo;
        to = rows - 1 - m.rowFrom;
      }
      if (tvapi::ITableRangePtr range = table->GetRange(int(from), int(m.columnFrom), int(to), int(m.columnTo)))
        range->Combine();
    }
    if (clMrgAdjust == 1) {
      // The spare row and column are the last ones, so the merged ranges must stay within the
      // source's own rows and columns. They go only after every range is combined.
      table->DeleteRow(table->GetRowsCount() - 1);
      table->DeleteColumn(table->GetColumnsCount() - 1);
    }
    drawing->SetAngle(tblParam.angle);
  }
  // Runs even when the table interface could not be had; the drawing is then returned with its
  // position but no cells filled.
  drawing->Update();
  return tvapi::IAPIObjectPtr(drawing);
}

}  // namespace tAPI
