// Tables of a view: a table record, one record per cell with its format and
// borders, the cells' text lines and the merged ranges, all saved with the
// document.
#include "Document.h"

#include <tvhost/Host.h>

#include <algorithm>

namespace tvhost::model {
namespace {

// Keeps a drawing table as separate records in the document's store: cells and merges point at
// their table, text lines at their cell or vertical line, and no record holds a list of its parts.
// The parts are looked up through partsOf when they are needed, so a change made through one
// object shows in the others. Add makes a table with its full grid of cells; cellAt then turns a
// row and column into a cell for both GetCell and the ranges. Text, range and table-list objects
// hold a Ref to a record plus at most a key or coordinates, and write through to the records.
extern const RecordType kTableType;
extern const RecordType kCellType;
extern const RecordType kLineType;
extern const RecordType kMergeType;

// Indexed by the side's enum value, so the order here must follow tvCellBoundariesEnum. The names
// must match the fields of kCellType.
const char* const kShown[] = {"showLeft", "showRight", "showTop", "showBottom"};
const char* const kStyle[] = {"styleLeft", "styleRight", "styleTop", "styleBottom"};

// Guards the two arrays above: each use of a side as an index goes through this check first.
bool validSide(tvapi::tvCellBoundariesEnum side) { return side >= tvapi::tvCBLeft && side <= tvapi::tvCBBottom; }

// The lines of a cell's text or of a vertical line's own text.
std::vector<Record*> linesOf(const Record& owner) { return partsOf(owner, kLineType, "owner"); }

class LineRecord;

// A text is its owner seen as text: the cell, or the vertical line.
class TextObject final : public Counted, public tvapi::IText {
 public:
  // `styleKey`: where the owner keeps the text's style number.
  TextObject(Record& owner, const char* styleKey) : owner_(&owner), styleKey_(styleKey) {}
  TVHOST_FACES(TextObject, tvapi::IText)

  void SetText(const std::wstring&) override { Unimplemented("IText::SetText of a document text"); }
  // A newline goes before a line once some text is gathered: lines "a", "" and "b" give "a", two
  // newlines and "b". No lines give an empty string.
  std::wstring GetText() override {
    std::wstring all;
    for (Record* line : linesOf(*owner_))
      all += (all.empty() ? L"" : L"\n") + line->text("text");
    return all;
  }
  bool EditText(tvapi::PropertyWindowHandle) override { return false; }
  // The key differs by owner: a cell keeps the number under "textStyle", a vertical line under
  // "style".
  void SetTextStyle(int style) override { owner_->setInt(styleKey_, style); }
  int GetTextStyle() override { return int(owner_->integer(styleKey_)); }
  tvapi::ITextLinePtr AddLine(int type) override;
  std::size_t GetLinesCount() override { return linesOf(*owner_).size(); }
  tvapi::ITextLinePtr GetLine(std::size_t index) override;

 private:
  Ref<Record> owner_;
  // Only the pointer is kept, so the key must outlive this object; the callers here pass string
  // literals.
  const char* styleKey_;
};

class LineRecord final : public Record, public tvapi::ITextLine {
 public:
  explicit LineRecord(Store& store) : Record(kLineType, store) {}
  TVHOST_RECORD_FACES(LineRecord, tvapi::ITextLine)

  int GetType() override { return int(integer("type")); }
  void SetString(const std::wstring& value) override { setText("text", value); }
  std::wstring GetString() override { return text("text"); }
  void SetAlign(int align) override { setInt("align", align); }
  int GetAlign() override { return int(integer("align", tvapi::tvAlignDefault)); }
  tvapi::ITextPtr GetText() override {
    // Only a vertical line has a text of its own; the other types answer null, so callers must
    // check.
    if (GetType() != tvapi::tvTLVerticalText)
      return nullptr;
    // The line itself becomes the owner, so lines added to this text point at this line and not at
    // the cell. The text shares the key "style" with the line's own SetTextStyle: a style set
    // through either one is read back through both.
    return tvapi::ITextPtr(new TextObject(*this, "style"));
  }
  tvapi::IAPIObjectPtr GetParent() override {
    // The cell for a line of a cell's text, the vertical line for a line nested in one, null when
    // no owner is set.
    Record* owner = ref("owner");
    return owner ? tvapi::IAPIObjectPtr(owner->face()) : nullptr;
  }
  void SetTextStyle(int style) override { setInt("style", style); }
  int GetTextStyle() override { return int(integer("style")); }
  // A cell's line keeps its characters as one string; the stand-in models
  // no items of it.
  std::size_t GetItemCount() override { return 0; }
  tvapi::ITextItemPtr GetItem(std::size_t) override { return nullptr; }
  tvapi::ITextItemPtr AddItem() override {
    Unimplemented("ITextLine::AddItem of a table text");
    return nullptr;
  }
};

// "owner" names no target type, unlike the "table" references below, because it may be a cell or
// another line. The definition stands after the class because its factory needs the complete
// LineRecord, while the class constructor already uses the type through the extern declaration
// above.
const RecordType kLineType("TableTextLine",
                           {{"owner", Kind::Ref}, {"type", Kind::Int}, {"text", Kind::Text}, {"align", Kind::Int},
                            {"style", Kind::Int}},
                           [](Store& store) -> Record* { return makeRecord<LineRecord>(store); });

tvapi::ITextLinePtr TextObject::AddLine(int type) {
  // An owner without a store belongs to no document any more, so there is nowhere to make the
  // line.
  Store* store = owner_->store();
  if (!store)
    return nullptr;
  auto* line = makeRecord<LineRecord>(*store);
  line->setRef("owner", owner_.get());
  // The type is written only here and ITextLine gets no setter for it in this class; it decides
  // later whether the line's GetText returns a text or null.
  line->setInt("type", type);
  line->markUpdated();
  return tvapi::ITextLinePtr(static_cast<tvapi::ITextLine*>(line));
}

tvapi::ITextLinePtr TextObject::GetLine(std::size_t index) {
  const std::vector<Record*> lines = linesOf(*owner_);
  if (index >= lines.size())
    return nullptr;
  // Record and ITextLine are separate bases of LineRecord, so the pointer must pass through
  // LineRecord to be adjusted correctly. The first cast holds because linesOf asks only for
  // records of kLineType.
  return tvapi::ITextLinePtr(static_cast<tvapi::ITextLine*>(static_cast<LineRecord*>(lines[index])));
}

class CellRecord final : public Record, public tvapi::ITableCell, public tvapi::ICellFormat {
 public:
  explicit CellRecord(Store& store) : Record(kCellType, store) {}
  TVHOST_RECORD_FACES(CellRecord, tvapi::ITableCell, tvapi::ICellFormat)

  tvapi::ITextPtr GetText() override { return tvapi::ITextPtr(new TextObject(*this, "textStyle")); }
  // The cell is its own format: whatever is set through the returned pointer lands in this same
  // record.
  tvapi::ICellFormatPtr GetFormat() override { return tvapi::ICellFormatPtr(static_cast<tvapi::ICellFormat*>(this)); }

  void SetLocked(int locked) override { setInt("locked", locked); }
  int GetLocked() override { return int(integer("locked")); }
  void SetTextHorizontalFormat(tvapi::tvTextHorizontalFormatEnum format) override { setInt("hformat", format); }
  tvapi::tvTextHorizontalFormatEnum GetTextHorizontalFormat() override {
    return tvapi::tvTextHorizontalFormatEnum(integer("hformat"));
  }
  // Stored on this cell alone; the other cells of the column keep their own width or the table's.
  // The row height works the same way.
  void SetColumnWidth(double width) override { setReal("width", width); }
  double GetColumnWidth() override;
  void SetRowHeight(double height) override { setReal("height", height); }
  double GetRowHeight() override;

  int row() const { return int(integer("row")); }
  int column() const { return int(integer("column")); }
};

// The field names are used as plain strings elsewhere: the show and style names in kShown and
// kStyle, "row" and "column" in TableRecord::cut, "table" in the partsOf lookups. Renaming one
// means changing those places too.
const RecordType kCellType("TableCell",
                           {{"table", Kind::Ref, "Table"},
                            {"row", Kind::Int},
                            {"column", Kind::Int},
                            {"textStyle", Kind::Int},
                            {"locked", Kind::Int},
                            {"hformat", Kind::Int},
                            {"width", Kind::Real},
                            {"height", Kind::Real},
                            {"showLeft", Kind::Int},
                            {"showRight", Kind::Int},
                            {"showTop", Kind::Int},
                            {"showBottom", Kind::Int},
                            {"styleLeft", Kind::Int},
                            {"styleRight", Kind::Int},
                            {"styleTop", Kind::Int},
                            {"styleBottom", Kind::Int}},
                           [](Store& store) -> Record* { return makeRecord<CellRecord>(store); });

// A merged range is only this record with its two corner cells; the cells it covers stay in the
// store as they were.
class MergeRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit MergeRecord(Store& store) : TarvenRecord(kMergeType, store) {}
  TVHOST_RECORD_FACES(MergeRecord, tvapi::ITarvenAPIObject)
};

const RecordType kMergeType("TableMerge",
                            {{"table", Kind::Ref, "Table"},
                             {"row1", Kind::Int},
                             {"column1", Kind::Int},
                             {"row2", Kind::Int},
                             {"column2", Kind::Int}},
                            [](Store& store) -> Record* { return makeRecord<MergeRecord>(store); });

class TableRecord;

// The cells of a range; their borders are set on each cell.
class RangeObject final : public Counted, public tvapi::ITableRange, public tvapi::ICellBoundaries {
 public:
  RangeObject(TableRecord& table, int row1, int column1, int row2, int column2);
  TVHOST_FACES(RangeObject, tvapi::ITableRange, tvapi::ICellBoundaries)

  tvapi::ICellBoundariesPtr GetBoundaries() override {
    // The range also serves as its boundaries, so borders set there go to exactly the cells of
    // this range.
    return tvapi::ICellBoundariesPtr(static_cast<tvapi::ICellBoundaries*>(this));
  }
  bool Combine() override;
  // Sets the side on every cell of the range, inner cells included, not just along its outer edge.
  // For a 2 by 2 range, tvCBLeft changes four cells. An unknown side changes nothing.
  void SetBoundary(tvapi::tvCellBoundariesEnum side, int shown) override {
    if (validSide(side))
      for (Record* cell : cells())
        cell->setInt(kShown[side], shown);
  }
  // The first cell found speaks for the whole range, even when the others differ. A border never
  // set counts as shown (1); an unknown side or a range without cells gives 0.
  int GetBoundary(tvapi::tvCellBoundariesEnum side) override {
    const std::vector<Record*> all = cells();
    return validSide(side) && !all.empty() ? int(all.front()->integer(kShown[side], 1)) : 0;
  }
  void SetLineStyle(tvapi::tvCellBoundariesEnum side, tvapi::tvCurveStyleEnum style) override {
    if (validSide(side))
      for (Record* cell : cells())
        cell->setInt(kStyle[side], style);
  }
  // Reads the first cell too; thin is the answer for a style never set, an unknown side and a
  // range without cells.
  tvapi::tvCurveStyleEnum GetLineStyle(tvapi::tvCellBoundariesEnum side) override {
    const std::vector<Record*> all = cells();
    return validSide(side) && !all.empty() ? tvapi::tvCurveStyleEnum(all.front()->integer(kStyle[side], tvapi::tvCSThin))
                                           : tvapi::tvCSThin;
  }

 private:
  std::vector<Record*> cells();

  // The range holds the table, not its cells, and looks the cells up at each use. Its coordinates
  // do not follow later cuts: after row 0 is deleted, a range over rows 1 to 2 covers what were
  // rows 2 to 3.
  Ref<Record> table_;
  // Zero-based, with both ends included. The constructor does not check them; GetRange does that
  // before it makes the object.
  int row1_, column1_, row2_, column2_;
};

class TableRecord final : public DrawingRecord<tvapi::IDrawingTable>, public tvapi::ITable {
 public:
  explicit TableRecord(Store& store) : DrawingRecord(kTableType, store) {}
  TVHOST_RECORD_FACES(TableRecord, tvapi::IDrawingTable, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::ITable)

  double GetX() override { return real("x"); }
  void SetX(double x) override { setReal("x", x); }
  double GetY() override { return real("y"); }
  void SetY(double y) override { setReal("y", y); }
  double GetAngle() override { return real("angle"); }
  void SetAngle(double angle) override { setReal("angle", angle); }

  int GetRowsCount() override { return int(integer("rows")); }
  int GetColumnsCount() override { return int(integer("columns")); }
  tvapi::ITableCellPtr GetCell(int row, int column) override {
    CellRecord* cell = cellAt(row, column);
    return cell ? tvapi::ITableCellPtr(static_cast<tvapi::ITableCell*>(cell)) : nullptr;
  }
  tvapi::ITableRangePtr GetRange(int row1, int column1, int row2, int column2) override {
    // Both corners must lie in the grid and be given in order, top left first. In a table of 3
    // rows and 4 columns, (0, 0, 2, 3) is the whole table and (0, 0, 3, 3) gives null. A single
    // cell is a valid range.
    if (!inside(row1, column1) || !inside(row2, column2) || row1 > row2 || column1 > column2)
      return nullptr;
    return tvapi::ITableRangePtr(static_cast<tvapi::ITableRange*>(new RangeObject(*this, row1, column1, row2, column2)));
  }
  // Rows and columns share one routine; the keys passed in choose the direction, so the two must
  // be given as matching sets.
  bool DeleteRow(int row) override { return cut(row, "row", "rows", "row1", "row2"); }
  bool DeleteColumn(int column) override { return cut(column, "column", "columns", "column1", "column2"); }
  bool InsertRow(int, bool) override {
    Unimplemented("ITable::InsertRow of a drawing table");
    return false;
  }
  bool InsertColumn(int, bool) override {
    Unimplemented("ITable::InsertColumn of a drawing table");
    return false;
  }

  bool inside(int row, int column) { return row >= 0 && column >= 0 && row < GetRowsCount() && column < GetColumnsCount(); }
  // Found among the table's own cells, not every cell of the document: a
  // drawing's tables import in time linear in their number. The cells are
  // made row by row, and a row or column cut keeps that order.
  CellRecord* cellAt(int row, int column) {
    if (!store() || !inside(row, column))
      return nullptr;
    const std::vector<Record*> cells = partsOf(*this, kCellType, "table");
    // Where the cell stands when the grid is complete and in order: with 4 columns, cell (2, 1) is
    // at 2 * 4 + 1 = 9. After column 0 is cut, the same cell is (2, 0) and stands at 2 * 3 + 0 =
    // 6, since three cells before it have gone. The casts come before the product so that it is
    // not computed in int.
    const std::size_t at = std::size_t(row) * std::size_t(GetColumnsCount()) + std::size_t(column);
    // The computed place is only a guess until the cell's own row and column confirm it.
    if (at < cells.size() && static_cast<CellRecord*>(cells[at])->row() == row &&
        static_cast<CellRecord*>(cells[at])->column() == column)
      return static_cast<CellRecord*>(cells[at]);
    // When the guess fails, a search over the table's cells still finds the cell, only more
    // slowly.
    for (Record* cell : cells)
      if (static_cast<CellRecord*>(cell)->row() == row && static_cast<CellRecord*>(cell)->column() == column)
        return static_cast<CellRecord*>(cell);
    return nullptr;
  }
  // Needs a table that is in a store, and one without cells, since earlier ones are not removed.
  // Rows must stay the outer loop: cellAt computes a cell's place from that order.
  void makeCells(int rows, int columns) {
    setInt("rows", rows);
    setInt("columns", columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        auto* cell = makeRecord<CellRecord>(*store());
        cell->setRef("table", this);
        cell->setInt("row", r);
        cell->setInt("column", c);
        cell->markUpdated();
      }
  }

 private:
  // The cells of one row or column leave; those after it move up; merged
  // ranges shrink with the grid.
  bool cut(int index, const char* key, const char* countKey, const char* fromKey, const char* toKey) {
    const int count = int(integer(countKey));
    // The last row or column cannot be cut, so a table never shrinks to an empty grid this way.
    if (!store() || index < 0 || index >= count || count == 1)
      return false;
    std::vector<Record*> gone;
    for (Record* cell : partsOf(*this, kCellType, "table")) {
      // Cutting row 1 of 4 collects the cells of row 1, turns row 2 into 1 and row 3 into 2, and
      // leaves row 0 alone.
      const int at = int(cell->integer(key));
      if (at == index)
        gone.push_back(cell);
      else if (at > index)
        cell->setInt(key, at - 1);
    }
    for (Record* merge : partsOf(*this, kMergeType, "table")) {
      auto shift = [&](const char* k) {
        const int at = int(merge->integer(k));
        if (at > index)
          merge->setInt(k, at - 1);
      };
      shift(fromKey);
      shift(toKey);
    }
    // The cells are erased together, after the loops have finished with the records.
    store()->erase(gone);
    setInt(countKey, count - 1);
    return true;
  }
};

// Cells and merges are not listed here, as they refer to the table and not the other way round.
// "rowHeight" and "columnWidth" are the sizes for cells that have none of their own.
const RecordType kTableType("Table",
                            {{"layer", Kind::Ref, "Layer"},
                             {"param", Kind::Int},
                             {"group", Kind::Ref, "Group"},
                             {"x", Kind::Real},
                             {"y", Kind::Real},
                             {"angle", Kind::Real},
                             {"rows", Kind::Int},
                             {"columns", Kind::Int},
                             {"title", Kind::Int},
                             {"rowHeight", Kind::Real},
                             {"columnWidth", Kind::Real}},
                            [](Store& store) -> Record* { return makeRecord<TableRecord>(store); });

// A cell without a size of its own has the table's.
double CellRecord::GetColumnWidth() {
  Record* table = ref("table");
  // With a table width of 20, a cell without a width gives 20, and one set to 35 gives 35. Without
  // a table the fallback is 0.
  return real("width", table ? table->real("columnWidth") : 0);
}
double CellRecord::GetRowHeight() {
  Record* table = ref("table");
  return real("height", table ? table->real("rowHeight") : 0);
}

RangeObject::RangeObject(TableRecord& table, int row1, int column1, int row2, int column2)
    : table_(&table), row1_(row1), column1_(column1), row2_(row2), column2_(column2) {}

std::vector<Record*> RangeObject::cells() {
  std::vector<Record*> found;
  // The cast holds because the constructor accepts only a TableRecord, though the Ref is to a
  // plain Record.
  auto* table = static_cast<TableRecord*>(table_.get());
  for (int r = row1_; r <= row2_; ++r)
    for (int c = column1_; c <= column2_; ++c)
      if (CellRecord* cell = table->cellAt(r, c))
        found.push_back(cell);
  return found;
}

bool RangeObject::Combine() {
  Store* store = table_->store();
  // One cell has nothing to merge with, so it makes no record and returns false.
  if (!store || (row1_ == row2_ && column1_ == column2_))
    return false;
  auto* merge = makeRecord<MergeRecord>(*store);
  merge->setRef("table", table_.get());
  merge->setInt("row1", row1_);
  merge->setInt("column1", column1_);
  merge->setInt("row2", row2_);
  merge->setInt("column2", column2_);
  merge->markUpdated();
  return true;
}

// Holds the view, not a list of tables: count and items are worked out at each call, so an index
// may mean another table once tables were added or removed.
class TablesObject final : public Counted, public tvapi::IDrawingTables {
 public:
  explicit TablesObject(Record& view) : view_(&view) {}
  TVHOST_FACES(TablesObject, tvapi::IDrawingTables, tvapi::ITarvenAPIObject)
  bool IsValid() override { return view_->store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  std::size_t GetCount() override { return items().size(); }
  tvapi::IDrawingTablePtr GetItem(std::size_t index) override {
    const auto all = items();
    return index < all.size() ? tvapi::IDrawingTablePtr(static_cast<tvapi::IDrawingTable*>(all[index])) : nullptr;
  }
  tvapi::IDrawingTablePtr Add(int rows, int columns, tvapi::tvTableTileLayoutEnum title, double rowHeight,
                              double columnWidth) override {
    Record* layer = view_->store() ? currentLayer(*view_) : nullptr;
    // Checked before anything is made, so a refused call leaves no half-built table in the
    // document.
    if (!layer || rows <= 0 || columns <= 0)
      return nullptr;
    auto* table = makeRecord<TableRecord>(*view_->store());
    table->setRef("layer", layer);
    joinOpenGroup(*table);
    table->setInt("title", title);
    table->setReal("rowHeight", rowHeight);
    table->setReal("columnWidth", columnWidth);
    // The new cells get no width or height of their own and so read the table's, set just above.
    table->makeCells(rows, columns);
    return tvapi::IDrawingTablePtr(static_cast<tvapi::IDrawingTable*>(table));
  }

 private:
  std::vector<TableRecord*> items() {
    std::vector<TableRecord*> found;
    if (Store* store = view_->store())
      for (TableRecord* table : recordsOf<TableRecord>(*store, kTableType))
        if (viewOf(*table) == view_.get())
          found.push_back(table);
    return found;
  }

  Ref<Record> view_;
};

}  // namespace

// Each call makes a new object, but all of those for one view read the same records.
tvapi::IDrawingTablesPtr tablesOf(Record& view) { return new TablesObject(view); }

}  // namespace tvhost::model
