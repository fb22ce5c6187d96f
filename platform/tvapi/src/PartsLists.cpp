// A parts list's rows and their layout on sheets: A4 upright, a table of
// five columns (position, designation, name, quantity, note) under a
// header row, kRowsPerSheet rows a sheet. Breaking a sheet down draws its
// frame, grid and texts into a 2D document.
#include "Document.h"

#include <tvhost/Host.h>

#include <algorithm>

namespace tvhost::model {
namespace {

// Stores a parts list's rows as joined cell texts and draws them, one sheet at a time, as segments
// and texts in a view the caller passes. AddPartsListRow writes a row; drawPartsListSheet picks
// the rows of the asked sheet, splits each back into cells and places them by the constants below.
// Drawing only reads the list, and partsListSheets gives the highest sheet number it accepts.
constexpr int kRowsPerSheet = 20;
constexpr double kSheetWidth = 210, kSheetHeight = 297;
// The frame's left edge keeps the binding margin.
constexpr double kLeft = 20, kRight = 205, kBottom = 5, kTop = 292;
constexpr double kHeaderHeight = 15, kRowHeight = 8, kTextHeight = 3.5;
// Six edges bound five columns: column c runs from kColumns[c] to kColumns[c + 1], so the name
// column is 98 to 161. kHeaders must keep one entry per column.
constexpr double kColumns[] = {kLeft, 28, 98, 161, 171, kRight};
const wchar_t* const kHeaders[] = {L"Pos.", L"Designation", L"Name", L"Qty.", L"Note"};

// Declared ahead because RowRecord's constructor names the type, while the type's factory below
// makes a RowRecord.
extern const RecordType kRowType;
class RowRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit RowRecord(Store& store) : TarvenRecord(kRowType, store) {}
  TVHOST_RECORD_FACES(RowRecord, tvapi::ITarvenAPIObject)
};

// The cells parted by U+001F.
const RecordType kRowType("PartsListRow", {{"cells", Kind::Text}},
                          [](Store& store) -> Record* { return makeRecord<RowRecord>(store); });

// Empty cells are kept, so later ones stay in their columns: a text of "1", U+001F, U+001F, "Bolt"
// gives three cells, the second empty. An empty text gives one empty cell.
std::vector<std::wstring> cellsOf(const Record& row) {
  std::vector<std::wstring> cells;
  const std::wstring all = row.text("cells");
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = all.find(L'\x1F', at);
    cells.push_back(all.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
    if (end == std::wstring::npos)
      return cells;
    at = end + 1;
  }
}

void segment(Record& view, double x1, double y1, double x2, double y2) {
  tvapi::ILineSegmentPtr made = lineSegmentsOf(view)->Add();
  if (!made)
    return;
  made->SetX1(x1);
  made->SetY1(y1);
  made->SetX2(x2);
  made->SetY2(y2);
  made->Update();
}

// Empty text makes no record at all, so a blank cell leaves nothing in the view.
void text(Record& view, double x, double y, const std::wstring& chars) {
  if (chars.empty())
    return;
  tvapi::IDrawingTextPtr made = textsOf(view)->Add();
  if (!made)
    return;
  made->SetX(x);
  made->SetY(y);
  made->SetHeight(kTextHeight);
  // A line of one item, as Tarven's texts hold their characters.
  tvapi::ITextLinePtr line = tvapi::ITextPtr(made)->AddLine(tvapi::tvTLNormalText);
  tvapi::ITextItemPtr item = line ? line->AddItem() : nullptr;
  if (item) {
    item->SetChars(chars);
    tvapi::ITextFontPtr(item)->SetHeight(kTextHeight);
    item->Update();
  }
  // Updated last, once its line and item are filled in.
  made->Update();
}

// `top` is the row's upper edge; characters go 2.5 above its lower one. The first row has top 277,
// so its texts stand at 271.5. Cells beyond the fifth are not drawn, and missing ones leave their
// columns blank.
void row(Record& view, double top, const std::vector<std::wstring>& cells) {
  for (std::size_t c = 0; c + 1 < std::size(kColumns) && c < cells.size(); ++c)
    text(view, kColumns[c] + 1, top - kRowHeight + 2.5, cells[c]);
}

}  // namespace

// Rounds up, with one sheet for an empty list: 20 rows take one sheet, 21 take two.
int partsListSheets(const Store& list) {
  const int rows = int(list.ofType(kRowType).size());
  return std::max(1, (rows + kRowsPerSheet - 1) / kRowsPerSheet);
}

GkRect partsListSheetRect() { return GkRect(0, 0, kSheetWidth, kSheetHeight); }

// Sheets count from 1. A number out of range returns false before anything is drawn.
bool drawPartsListSheet(const Store& list, int sheet, Record& view) {
  if (sheet < 1 || sheet > partsListSheets(list))
    return false;
  const std::vector<Record*>& rows = list.ofType(kRowType);
  segment(view, 0, 0, kSheetWidth, 0);
  segment(view, kSheetWidth, 0, kSheetWidth, kSheetHeight);
  segment(view, kSheetWidth, kSheetHeight, 0, kSheetHeight);
  segment(view, 0, kSheetHeight, 0, 0);
  segment(view, kLeft, kBottom, kRight, kBottom);
  segment(view, kRight, kBottom, kRight, kTop);
  segment(view, kRight, kTop, kLeft, kTop);
  segment(view, kLeft, kTop, kLeft, kBottom);
  const std::size_t first = std::size_t(sheet - 1) * kRowsPerSheet;
  // The inner min keeps the unsigned subtraction from wrapping when the list has no rows. With 45
  // rows, sheet 3 starts at row index 40 and gets 5.
  const std::size_t count = std::min<std::size_t>(kRowsPerSheet, rows.size() - std::min(rows.size(), first));
  const double tableBottom = kTop - kHeaderHeight - kRowHeight * double(kRowsPerSheet);
  for (double x : kColumns)
    segment(view, x, kTop, x, tableBottom);
  segment(view, kLeft, kTop - kHeaderHeight, kRight, kTop - kHeaderHeight);
  for (std::size_t c = 0; c < std::size(kHeaders); ++c)
    text(view, kColumns[c] + 1, kTop - kHeaderHeight + 5, kHeaders[c]);
  // The grid is ruled for all twenty rows however few are filled; the last line, at 117, meets the
  // lower ends of the column lines.
  for (int r = 1; r <= kRowsPerSheet; ++r)
    segment(view, kLeft, kTop - kHeaderHeight - kRowHeight * r, kRight, kTop - kHeaderHeight - kRowHeight * r);
  for (std::size_t r = 0; r < count; ++r)
    row(view, kTop - kHeaderHeight - kRowHeight * double(r), cellsOf(*rows[first + r]));
  return true;
}

}  // namespace tvhost::model

void tvhost::AddPartsListRow(const tvapi::ITarvenDocumentPtr& list, const std::vector<std::wstring>& cells) {
  auto* document = dynamic_cast<model::DocumentObject*>(list.get());
  if (!document || document->GetDocumentType() != tvapi::tvDocumentPartsList || !document->IsValid())
    return;
  std::wstring joined;
  // The separator goes before each cell but the first, which is the form cellsOf splits.
  for (std::size_t i = 0; i < cells.size(); ++i)
    joined += (i ? L"\x1F" : L"") + cells[i];
  auto* row = model::makeRecord<model::RowRecord>(*document);
  row->setText("cells", joined);
  row->markUpdated();
}
