// Tables: cell texts as lines with Tarven's codes, edge weights as line
// classes, and the shared table drawings as Tarven drawing tables with
// their sizes clamped and each merged range once.

#include "ACADRead/Acadstr.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbTable.h>
#include <QV/Wrapper/OdDbTable.h>

#include <QvTestData.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// Each case hands one cell text to the static splitter, so no drawing is needed. A line feed ends
// a line and takes a carriage return before it along, while a lone carriage return stays in the
// text. A break at the end opens no empty last line, but one at the start leaves an empty first
// line. The characters #, $ and @ are doubled because an inserted symbol is itself written with
// them, as @3~.
TEST(TableCellTexts, LinesAndCodesAsTarvenReadsThem) {
  // With %%c listed under both 3 and 4, the expected @3~20 holds only if the first matching entry
  // is used.
  const SymbolsReplacementList symbols = {{0, L"%%d"}, {3, L"%%c"}, {4, L"%%c"}};
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {L"A\r\nB\nC", {L"A", L"B", L"C"}},
      {L"A\n", {L"A"}},
      {L"\nA", {L"", L"A"}},
      {L"A\rB", {L"A\rB"}},
      {L"50%", {L"50%"}},
      {L"5% of 10%", {L"5% of 10%"}},
      {L"#1 $2 @3", {L"##1 $$2 @@3"}},
      {L"%%c20", {L"@3~20"}},
      // An entry of id 0 replaces nothing; no entry leaves the token.
      {L"%%d %%p", {L"%%d %%p"}},
      {L"%%", {L"%%"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdDbTable_Dumper::BreakToLinesAndReplaceSpecSymbols(c.text, symbols), c.lines) << c.text;
}

// Weights are in hundredths of a millimetre: 30 to 99 is normal, 100 to 211 is thick, and the
// listed values on either side are thin. The weight -2 takes the block's own line weight, given in
// millimetres, so 1.5 becomes about 150 and is thick. Without block parameters -2 falls back to
// thin.
TEST(TableEdges, WeightsAreClassedAsTarvenLines) {
  ParamByBlock block;
  block.lineWeight = 0.30;
  ParamByBlock thickBlock;
  thickBlock.lineWeight = 1.5;
  struct Case {
    int weight;
    const ParamByBlock* params;
    tAPI::BoundariesThickness expected;
  };
  const Case cases[] = {
      // 0.30 / 0.01 is 29.999..., truncated to 29.
      {-2, &block, tAPI::t_Thin},
      {-2, &thickBlock, tAPI::t_Thick},
      {-2, nullptr, tAPI::t_Thin},
      {-3, &block, tAPI::t_Thin},
      {0, nullptr, tAPI::t_Thin},
      {29, nullptr, tAPI::t_Thin},
      {30, nullptr, tAPI::t_Normal},
      {99, nullptr, tAPI::t_Normal},
      {100, nullptr, tAPI::t_Thick},
      {211, nullptr, tAPI::t_Thick},
      {212, nullptr, tAPI::t_Thin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetLineType(c.weight, nullptr, c.params), c.expected) << c.weight;
}

namespace {

// The type test matters later: the import test passes 3 for a DXF and 7 for everything else, which
// is right only while DWG is the sole other type let through.
std::vector<qvtest::Drawing> tableDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.path.find("acad_table") != std::string::npos && (d.type == "DXF" || d.type == "DWG");
  });
}

class TableDrawings : public imptest::ConverterTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  // The tables of the drawing's model space, the drawing kept open.
  std::vector<QVDbObjectId> readTables(const std::string& file) {
    // The ids returned here belong to this database, so they can be opened only until db_ is
    // replaced or reset.
    db_ = std::make_unique<QVDbDatabase>(false, false);
    std::vector<QVDbObjectId> tables;
    // A file that cannot be read gives an empty list, which the caller has to tell apart from a
    // drawing without tables.
    if (db_->ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
      return tables;
    auto* model = dynamic_cast<QVDbBlockTableRecord*>(db_->getModelSpaceId().openObject(QVDB::kForRead));
    if (!model)
      return tables;
    QVDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    for (; it && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      if (dynamic_cast<QVDbTable*>(id.openObject(QVDB::kForRead)))
        tables.push_back(id);
    }
    // The iterator was handed over as a raw pointer and is freed here; deleting a null one does
    // nothing.
    delete it;
    return tables;
  }
};

TEST_P(TableDrawings, EachTableIsOneDrawingTableOfItsCells) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::vector<QVDbObjectId> tables = readTables(d.fullPath());
  ASSERT_FALSE(tables.empty());
  OdDbTable_Dumper converter;
  // The converter is made by hand instead of through the reader's dispatch, so it needs its data
  // source, settings, reading and libtool set before the first table.
  converter.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  converter.libtool = reader_->GetLibtool();
  for (const QVDbObjectId& id : tables) {
    auto* table = dynamic_cast<OdDbTable*>(open(id));
    ASSERT_NE(table, nullptr);
    const tAPI::TbTransflParam param = converter.FillTableTransferParam(*table);
    ASSERT_EQ(param.rowsCount, int64_t(table->numRows()));
    ASSERT_EQ(param.columnsCount, int64_t(table->numColumns()));
    ASSERT_EQ(param.cells.size(), std::size_t(param.rowsCount));
    // Sizes are clamped to 2.5 at the least and 1000 at the most, so a row of height 0 has to
    // arrive as 2.5.
    for (double size : param.rowHeighArr) {
      EXPECT_GE(size, 2.5);
      EXPECT_LE(size, 1000);
    }
    for (double size : param.columnWidthArr) {
      EXPECT_GE(size, 2.5);
      EXPECT_LE(size, 1000);
    }
    // Each cell lies in one merged range at most, and a range is named once.
    std::set<std::pair<int64_t, int64_t>> covered;
    for (const tAPI::MergedRange& range : param.mergCells) {
      // A range must span two cells or more; one from (0, 0) to (0, 0) would merge nothing.
      EXPECT_TRUE(range.rowTo > range.rowFrom || range.columnTo > range.columnFrom);
      // Inserting a cell twice fails, which catches both overlaps and repeats: ranges (0, 0)-(0,
      // 1) and (0, 1)-(1, 1) would collide at 0,1.
      for (int64_t r = range.rowFrom; r <= range.rowTo; ++r)
        for (int64_t c = range.columnFrom; c <= range.columnTo; ++c)
          EXPECT_TRUE(covered.insert({r, c}).second) << r << "," << c;
    }
    int texts = 0;
    for (unsigned r = 0; r < table->numRows(); ++r)
      for (unsigned c = 0; c < table->numColumns(); ++c) {
        const tAPI::CellInfo& cell = param.cells[r][c];
        if (table->cellType(r, c) != OdDb::kTextCell) {
          EXPECT_TRUE(cell.cellText.empty());
          continue;
        }
        EXPECT_EQ(cell.dataType, tAPI::t_Text);
        texts += cell.cellText.empty() ? 0 : 1;
      }
    // Without this count a conversion that lost all the texts would still pass, since empty text
    // cells are allowed above.
    EXPECT_GT(texts, 0);

    // Up to here only the parameters were filled; this call builds the table from the same entity,
    // and its grid must have the same size.
    const tvapi::IDrawingTablePtr made(converter.SetToModel(*table, false));
    ASSERT_TRUE(made);
    EXPECT_EQ(tvapi::ITablePtr(made)->GetRowsCount(), int(param.rowsCount));
    EXPECT_EQ(tvapi::ITablePtr(made)->GetColumnsCount(), int(param.columnsCount));
  }
}

TEST_P(TableDrawings, TheImportMakesOneTarvenTablePerTable) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  const std::size_t tables = readTables(file).size();
  // Only the count is kept from the first reading, so the drawing can be closed before the import
  // opens the same file.
  db_.reset();
  int result = -1;
  {
    // The inner scope ends the converter's life before the output file is read.
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  std::size_t made = 0;
  // The space after "Table" in the marker keeps the "TableMerge" lines of the dump out of the
  // count.
  std::stringstream in(readBytes(path("out.frw")));
  for (std::string line; std::getline(in, line);)
    made += line.find(" Table U") != std::string::npos ? 1 : 0;
  EXPECT_EQ(made, tables);
}

// The list is built while the tests are registered, before any fixture is set up, so it must not
// depend on fixture state.
INSTANTIATE_TEST_SUITE_P(Shared, TableDrawings, ::testing::ValuesIn(tableDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
