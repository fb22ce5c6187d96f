// The TABLECONTENT records of the shared table drawings read into a table
// content through the DXF filer: the linked table data layer gives the
// table's rows, columns, cell texts and block cell, the formatted layer its
// merged ranges, and the content written back is the file's groups.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTableContent.h>

#include "QvTestData.h"
#include "Table/DbTableContentImpl.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qvtest::DxfGroup;

struct TableFile {
  const char* path;
  int rows;
  int columns;
  // Some cell texts, as row, column, text.
  std::vector<std::tuple<int, int, std::string>> texts;
  // The number of entries expected in the content's m_mergedRanges after reading. The test
  // compares the count alone, not the ranges themselves.
  size_t merges;
  // The block cell: row, column and the block record's handle; row -1 for
  // none.
  int blockRow;
  int blockColumn;
  std::uint64_t blockHandle;
};

// Each wide character is cut to one char, so this suits plain ASCII. A new expected text with
// other characters would not compare correctly.
std::string narrow(const QVDB::String& text) {
  const std::wstring wide(text.c_str());
  return std::string(wide.begin(), wide.end());
}

// The groups of the first TABLECONTENT object from its linked data marker
// to its end.
std::vector<DxfGroup> contentGroups(const std::vector<DxfGroup>& groups) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "TABLECONTENT")
      continue;
    size_t begin = i + 1;
    while (begin < groups.size() && !(groups[begin].code == 100 && groups[begin].value == "AcDbLinkedData"))
      ++begin;
    // The range is half open: group code 0 starts the next object, so the copy stops just before
    // it. If no marker is found, begin reaches the end of the groups and the result is empty,
    // which the test's ASSERT_FALSE on groups catches.
    size_t end = begin;
    while (end < groups.size() && groups[end].code != 0)
      ++end;
    return std::vector<DxfGroup>(groups.begin() + static_cast<long>(begin), groups.begin() + static_cast<long>(end));
  }
  return {};
}

class LinkedDataDrawings : public ::testing::TestWithParam<TableFile> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_P(LinkedDataDrawings, TheLinkedLayersReadAndWriteAsTheFileHoldsThem) {
  const TableFile& file = GetParam();
  const std::string path = qvtest::drawingsDir() + "/ezdxf/examples_dxf/" + file.path;
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "no shared drawings under CI";
    GTEST_SKIP() << "no shared drawings";
  }
  qvtest::DxfRead drawing = qvtest::readDxfFile(path);
  ASSERT_EQ(drawing.status, QVDB::eOk);
  QVDbDatabase& db = *drawing.db;
  const std::vector<DxfGroup> groups = contentGroups(qvtest::fileGroups(path));
  ASSERT_FALSE(groups.empty());
  // Reading and writing use this same version. The written groups are compared with the ones read,
  // so a different version on one side could make the layers differ for that reason alone.
  const int version = 33;

  // The content is made inside the drawing just read, so the handles in its groups can be found
  // again there. The checks on the block record's handle and on the table style id rest on this.
  auto* data = new QVDbTableContent;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, data), QVDB::eOk);
  std::vector<DxfGroup> text = groups;
  // A closing group with code 0 gives the reader something to stop at. After dxfInFields the next
  // group must be this one, so nextItem answers 0; a group left over from the layers would answer
  // with its own code.
  text.push_back({0, "EOF"});
  {
    qvtest::DxfMemory in(version, qvtest::dxfLines(text));
    in.setDatabase(&db);
    ASSERT_EQ(data->dxfInFields(&in.filer()), QVDB::eOk);
    EXPECT_EQ(in.filer().nextItem(), 0) << "every group of the layers read";
    in.setDatabase(nullptr);
  }
  EXPECT_EQ(data->numRows(), file.rows);
  EXPECT_EQ(data->numColumns(), file.columns);
  for (const auto& [row, column, expected] : file.texts)
    EXPECT_EQ(narrow(data->getText(row, column, 0, QVValue::kFormatPlainText)), expected) << row << "," << column;
  int blocks = 0;
  for (int row = 0; row < data->numRows(); ++row) {
    for (int column = 0; column < data->numColumns(); ++column) {
      if (data->contentType(row, column) != kCellContentTypeBlock)
        continue;
      // In a file with blockRow -1 a block cell fails here on its row and again in the count
      // below. In the other file the count also catches a block cell that was not found at all.
      ++blocks;
      EXPECT_EQ(row, file.blockRow);
      EXPECT_EQ(column, file.blockColumn);
      EXPECT_EQ(static_cast<std::uint64_t>(data->getBlockTableRecordId(row, column).handle()), file.blockHandle);
    }
  }
  EXPECT_EQ(blocks, file.blockRow < 0 ? 0 : 1);
  EXPECT_EQ(QVDbTableContentImpl::getImpl(data)->m_mergedRanges.size(), file.merges);
  EXPECT_FALSE(data->tableStyleId().isNull());

  qvtest::DxfMemory out(version);
  out.setDatabase(&db);
  ASSERT_EQ(data->dxfOutFields(&out.filer()), QVDB::eOk);
  out.setDatabase(nullptr);
  std::vector<DxfGroup> written = qvtest::dxfGroups(out.text());
  // The written groups are cut to begin at the same marker as contentGroups. If the marker was not
  // written, everything is erased and the comparison with the file's groups fails.
  size_t marker = 0;
  while (marker < written.size() && !(written[marker].code == 100 && written[marker].value == "AcDbLinkedData"))
    ++marker;
  written.erase(written.begin(), written.begin() + static_cast<long>(marker));
  EXPECT_EQ(qvtest::groupDifferences(written, groups), "");
}

const TableFile kFiles[] = {
    {"acad_table_simple.dxf", 3, 3, {{0, 0, "Title"}, {0, 1, ""}, {1, 0, "1"}, {1, 2, "3"}, {2, 2, "6"}}, 1, -1, -1, 0},
    {"acad_table_with_blk_ref.dxf",
     10,
     5,
     {{0, 0, "Title"}, {1, 0, "1"}, {1, 1, "10"}, {3, 2, "merge merge merge merge merge merge merge merge"},
      {9, 0, "9"}, {9, 1, "line"}},
     2,
     4,
     4,
     0x10B},
};

INSTANTIATE_TEST_SUITE_P(Shared, LinkedDataDrawings, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<TableFile>& info) {
                           // Index 0 becomes Simple and any other index WithBlockReference. Test
                           // names in a suite must be unique, so a third entry in kFiles needs a
                           // name of its own here.
                           return std::string(info.index == 0 ? "Simple" : "WithBlockReference");
                         });

}  // namespace
