// The table styles of the shared drawings: each is read as a table style (no
// proxy stands for one), and every field the saved format holds comes back
// after DWG and DXF saves.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Table/DbTableStyleImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a style holds, the ids by whether they open (handles change with a
// save). The older layouts (DWG up to AC1021 and DXF) keep the three rows'
// older values only: a style saved so is compared on those.
std::vector<std::string> describe(const QVDbTableStyle& style, bool everything) {
  // The result is a list of text lines, so that a mismatch names the field that differs. The first
  // line covers the style itself, and each cell style adds at least one more.
  const QVDbTableStyleImpl* data = QVDbTableStyleImpl::getImpl(&style);
  std::ostringstream head;
  head << "description " << QVDB::String(data->m_description).ToUtf8().c_str() << " flow " << data->m_flowDirection
       << " margins " << data->m_horzCellMargin << " " << data->m_vertCellMargin << " rows "
       << data->m_tableRows.size();
  std::vector<std::string> out = {head.str()};
  const auto add = [&](const QVCellStyle& cell, const std::string& path) {
    const QVContentFormat& f = cell.m_contentFormat;
    std::ostringstream row;
    // The first line of a cell style says whether its text style opens, not which one it is, since
    // the handle may be another after a save.
    row << path << " text style opens " << (f.m_textStyleId.openObject(QVDB::kForRead) != nullptr) << " height "
        << f.m_textHeight << " align " << f.m_textAlignment << " color " << f.m_textColor.color() << " filled "
        << cell.m_isFilled << " type " << f.m_dataType << " " << f.m_unitType << " format "
        << QVDB::String(f.m_formatString).ToUtf8().c_str();
    // A fill colour is described only for a filled cell. The colour an unfilled cell happens to
    // hold does not count as a difference here.
    if (cell.m_isFilled)
      row << " fill " << cell.m_fillColor.color();
    for (const QVTableGridLine& line : cell.m_gridLines)
      row << " line " << line.m_lineWeight << " " << line.m_visibility << " " << line.m_color.color();
    out.push_back(row.str());
    if (!everything)
      return;
    // The full description is made from a copy with its ids set to null, because the style itself
    // is const and its text style and linetype ids may differ between the two drawings.
    QVCellStyle copy = cell;
    copy.m_contentFormat.m_textStyleId = QVDbObjectId();
    for (QVTableGridLine& line : copy.m_gridLines)
      line.m_linetypeId = QVDbObjectId();
    // Margins without the flag that marks them present are not filed.
    if (copy.m_marginFlag == 0)
      for (double& margin : copy.m_margins)
        margin = 0.0;
    for (const std::string& line : qvtest::describe(copy, path))
      out.push_back(line);
  };
  if (everything)
    add(data->m_tableCellStyle, "table");
  // The short form stops after the third row: a style with four rows gives row0, row1 and row2,
  // and the table's own cell style is left out as well.
  for (unsigned i = 0; i < data->m_tableRows.size() && (everything || i < 3); ++i)
    add(data->m_tableRows[i], "row" + std::to_string(i));
  return out;
}

using Styles = std::map<std::uint64_t, std::vector<std::string>>;

// Walks the handle tree of the drawing and keys each table style by its handle, by which the
// styles of two drawings are later paired. A proxy that stands for a table style fails the running
// test, but the walk goes on.
Styles stylesOf(QVDbDatabase& db, bool everything) {
  Styles found;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    // An object that does not open gives a null pointer here. Both casts below then give null too,
    // so its handle is passed over.
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    const auto handle = static_cast<std::uint64_t>(id.handle());
    if (auto* proxy = dynamic_cast<QVDbProxyObject*>(object)) {
      const QVDB::String name(proxy->originalClassName() != nullptr ? proxy->originalClassName() : L"");
      EXPECT_NE(name, QVDB::String(L"AcDbTableStyle")) << "a proxy, handle " << std::hex << handle;
    }
    if (auto* style = dynamic_cast<QVDbTableStyle*>(object))
      found[handle] = describe(*style, everything);
  }
  return found;
}

// Returns an empty text when both sides agree, so a caller can compare with "" and have the
// differences printed on failure. Handles appear in decimal here, but in hex in the proxy message
// of stylesOf.
std::string differencesOf(const Styles& actual, const Styles& expected) {
  std::string out;
  for (const auto& [handle, lines] : expected) {
    const auto theirs = actual.find(handle);
    if (theirs == actual.end()) {
      out += "style " + std::to_string(handle) + " missing\n";
      continue;
    }
    const std::string differs = qvtest::differences(theirs->second, lines);
    if (!differs.empty())
      out += "style " + std::to_string(handle) + ":\n" + differs;
  }
  // The loop goes over the expected styles only, so a surplus style shows up in the counts alone.
  // With 1 and 2 expected and 1, 2 and 3 read, the text is "3 styles, not 2".
  if (actual.size() != expected.size())
    out += std::to_string(actual.size()) + " styles, not " + std::to_string(expected.size()) + "\n";
  return out;
}

class TableStyleDrawings : public qvtest::DrawingSaves {
 protected:
  TableStyleDrawings() : DrawingSaves("qv_tablestyles") {}
};

TEST_P(TableStyleDrawings, EveryStyleIsReadWrittenAsTheFileHoldsItAndSurvivesTheSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  // Without a single style in the source, the comparisons below would agree on nothing and pass.
  ASSERT_FALSE(stylesOf(source, true).empty());

  for (const int version : saveVersions(source)) {
    QVDbDatabase fromDwg(false, true);
    saveAndReadBack(source, version, fromDwg);
    // Versions up to 27 file the three-row layout, so they are compared in the short form; 29, for
    // example, is compared in full. The source is described anew after each save, in the same form
    // as the style read back.
    const bool everything = version > 27;
    EXPECT_EQ(differencesOf(stylesOf(fromDwg, everything), stylesOf(source, everything)), "")
        << "after a DWG save as " << version;
  }
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  qvtest::DxfRead fromDxf = qvtest::readDxfFile(saved.string());
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  // The DXF save names a newer version, yet the comparison uses the short form, since DXF keeps
  // only the older values of the three rows.
  EXPECT_EQ(differencesOf(stylesOf(*fromDxf.db, false), stylesOf(source, false)), "") << "after a DXF save";
}

// Paths are matched as whole strings against the path of a shared drawing. An entry that matches
// none of the drawings offered adds no test case.
const std::set<std::string> kFiles = {
    "examples_dxf/acad_table_simple.dxf", "examples_dxf/acad_table_with_blk_ref.dxf",
    "test/test-data/example_2000.dxf",    "test/test-data/example_2004.dxf",
    "test/test-data/example_2007.dxf",    "test/test-data/example_2010.dxf",
    "test/test-data/example_2013.dxf",    "test/test-data/example_2018.dxf",
    "test/test-data/example_2000.dwg",    "test/test-data/example_2004.dwg",
    "test/test-data/example_2007.dwg",    "test/test-data/example_2010.dwg",
    "test/test-data/example_2013.dwg",    "test/test-data/example_2018.dwg",
    "test/test-data/2000/TS1.dwg",        "test/test-data/2000/TS1.dxf",
    "test/test-data/2018/TS1.dxf",
};

INSTANTIATE_TEST_SUITE_P(Shared, TableStyleDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
