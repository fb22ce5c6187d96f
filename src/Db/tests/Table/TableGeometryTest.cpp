// The table geometry object: its registration, the grid of cell records in
// DWG, DXF and XML (row order, cells with contents, groups of a cell in any
// order), DXF records whose counts come after their grid or that lack it,
// damaged counts in both forms, and its copy, which takes only the object
// base.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbTableGeometry.h>

#include "QvRecordingXmlFiler.h"
#include "Table/DbTableGeometryImpl.h"
#include "support/DatabaseObjects.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// The recording DXF filer's text form of the subclass marker. Lines after it are the class's own
// groups, so the tests can index them from 0 whatever the object base wrote before.
const char kMarker[] = "100 String AcDbTableGeometry";

QVDbTableGeometryImpl* implOf(const QVDbTableGeometry* geometry) { return QVDbTableGeometryImpl::getImpl(geometry); }

// Gives the four size fields values that differ from each other for the seeds used here, so two
// swapped fields show. Seed 2 gives a content of 3.0 by 5.0, width 12, height 22 and m_uknInt32 6.
QVCellGeometryData sampleContent(int seed) {
  QVCellGeometryData data;
  data.m_distToTopLeft = QVGeVector3d(seed, seed + 0.5, 0.25);
  data.m_distToAttachmentPoint = QVGeVector3d(-seed, 2.0, 1.0);
  data.m_widthContent = seed * 1.5;
  data.m_heightContent = seed * 2.5;
  data.m_width = seed + 10.0;
  data.m_height = seed + 20.0;
  data.m_uknInt32 = seed * 3;
  return data;
}

// Every line of the grid: the counts, then each cell's fields and contents.
Lines describe(const QVDbTableGeometry& geometry) {
  const QVDbTableGeometryImpl* impl = implOf(&geometry);
  // The held counts and the real number of rows are listed apart, so a grid that no longer matches
  // its counts shows as a difference.
  Lines lines = {"rows " + std::to_string(impl->m_numRows), "columns " + std::to_string(impl->m_numColumns),
                 "grid rows " + std::to_string(impl->m_cells.size())};
  for (unsigned r = 0; r < impl->m_cells.size(); ++r) {
    lines.push_back("row " + std::to_string(r) + " cells " + std::to_string(impl->m_cells[r].size()));
    for (unsigned c = 0; c < impl->m_cells[r].size(); ++c) {
      const QVCellGeometry& cell = impl->m_cells[r][c];
      const std::string at = "cell " + std::to_string(r) + "," + std::to_string(c) + " ";
      lines.push_back(at + "flag " + std::to_string(cell.m_cellFlag));
      lines.push_back(at + "width " + std::to_string(cell.m_widthWithGap));
      lines.push_back(at + "height " + std::to_string(cell.m_heightWithGap));
      lines.push_back(at + "id " + std::to_string(static_cast<std::uint64_t>(cell.m_objectId.handle())));
      // The stored count stands beside the real number of contents; a cell that got one without
      // the other would read, say, 2 of 0.
      lines.push_back(at + "count " + std::to_string(cell.m_contentCount) + " of " +
                      std::to_string(cell.m_contents.size()));
      for (const QVCellGeometryData& data : cell.m_contents)
        lines.push_back(at + "content " + std::to_string(data.m_distToTopLeft.x) + " " +
                        std::to_string(data.m_distToAttachmentPoint.x) + " " + std::to_string(data.m_widthContent) +
                        " " + std::to_string(data.m_heightContent) + " " + std::to_string(data.m_width) + " " +
                        std::to_string(data.m_height) + " " + std::to_string(data.m_uknInt32));
    }
  }
  return lines;
}

// The helpers part what an object files into the object base's share and the class's own. Tests
// look at the latter alone, or put a made-up one behind a real base share to feed the readers.
class TableGeometry : public qvtest::DatabaseObjects {
 protected:
  // A grid whose every cell differs; cell (r, c) holds (r + c) % 3 contents
  // and, in the first column, `id`.
  static void fill(QVDbTableGeometry& geometry, int rows, int columns, const QVDbObjectId& id) {
    QVDbTableGeometryImpl* impl = implOf(&geometry);
    impl->m_numRows = rows;
    impl->m_numColumns = columns;
    // The grid must have its size before the loops index it; assigning the two counts alone makes
    // no cells.
    impl->setGridSize(rows, columns);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        QVCellGeometry& cell = impl->m_cells[static_cast<unsigned>(r)][static_cast<unsigned>(c)];
        // Unique within a grid of up to ten columns: a grid of 2 by 3 gets 1, 2, 3 in the first
        // row and 11, 12, 13 in the second, so a cell read into the wrong place is seen.
        const int seed = 10 * r + c + 1;
        cell.m_cellFlag = seed;
        cell.m_widthWithGap = seed + 0.125;
        cell.m_heightWithGap = seed + 0.75;
        if (c == 0)
          cell.m_objectId = id;
        // Runs 0, 1, 2 over the first row of a 2 by 3 grid and 1, 2, 0 over the second, six
        // contents in all. The loop below adds as many records, which keeps count and contents in
        // step.
        cell.m_contentCount = (r + c) % 3;
        for (int i = 0; i < cell.m_contentCount; ++i)
          cell.m_contents.push_back(sampleContent(seed + i));
      }
    }
  }
  // The items of the object part that every object writes first.
  static size_t objectPart() {
    QVDbTableGeometry blank;
    RecordingDwgFiler writer;
    blank.dwgOutFields(&writer);
    // A blank object files three integers of its own, the row, column and cell counts, and no
    // cells. What is left of the total is the length of the base part.
    return writer.items().size() - 3;
  }
  // Drops the base part, so item 0 is the row count, item 1 the column count and item 2 the cell
  // count. This holds as long as the base part of the given object has as many items as that of a
  // blank one.
  static std::vector<DwgItem> ownDwg(const QVDbTableGeometry& geometry) {
    RecordingDwgFiler writer;
    EXPECT_EQ(geometry.dwgOutFields(&writer), QVDB::eOk);
    return std::vector<DwgItem>(writer.items().begin() + static_cast<long>(objectPart()), writer.items().end());
  }
  static Lines dwgLines(const std::vector<DwgItem>& items) {
    Lines lines;
    for (const DwgItem& item : items)
      lines.push_back(qvtest::describe(item));
    return lines;
  }
  // The DXF groups need no counting as the DWG items do: the marker tells where the class's own
  // part begins.
  static Lines dxfLines(const QVDbTableGeometry& geometry) {
    RecordingDxfFiler writer;
    EXPECT_EQ(geometry.dxfOutFields(&writer), QVDB::eOk);
    return qvtest::after(writer.lines(), kMarker);
  }
  // The object's DWG part followed by `own`.
  static std::vector<DwgItem> withObjectPart(const std::vector<DwgItem>& own) {
    // The base part comes from a real write, so a reader gets through it and meets the damage in
    // the class's own items.
    QVDbTableGeometry blank;
    RecordingDwgFiler writer;
    blank.dwgOutFields(&writer);
    std::vector<DwgItem> items(writer.items().begin(), writer.items().begin() + static_cast<long>(objectPart()));
    items.insert(items.end(), own.begin(), own.end());
    return items;
  }
  static QVDB::ErrorStatus readDxf(QVDbTableGeometry& geometry, std::vector<DxfItem> own) {
    // The marker has to lead, as it does in a written record, and callers list only the groups
    // behind it. The list is taken by value because it is extended here. The reader's status goes
    // back unchecked, since some callers expect a refusal.
    own.insert(own.begin(), DxfItem::ofText(100, L"AcDbTableGeometry"));
    RecordingDxfFiler reader(own);
    return geometry.dxfInFields(&reader);
  }
};

DxfItem i32(int code, long value) { return DxfItem::ofInt(code, value); }
DwgItem dwgInt(std::int64_t value) { return DwgItem::ofInt(DwgItem::Int32, value); }

TEST_F(TableGeometry, StartUpRegistersTheClass) {
  QVRxClass* cls = QVDbTableGeometry::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbTableGeometry");
  EXPECT_EQ(cls->dxfName(), L"TABLEGEOMETRY");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->myParent(), QVDbObject::desc());
  EXPECT_EQ(cls->proxyFlags(), 1152);
  // Preset to another value, so the 1 expected below must have been written by getClassVersion.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 27);
  EXPECT_EQ(maintenance, 1);
  // create hands over a bare pointer; the unique_ptr owns the object, and geometry below only
  // borrows it.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* geometry = dynamic_cast<QVDbTableGeometry*>(made.get());
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(geometry->isA(), cls);
  EXPECT_EQ(geometry->queryX(cls), geometry);
  EXPECT_EQ(describe(*geometry), (Lines{"rows 0", "columns 0", "grid rows 0"}));
}

TEST_F(TableGeometry, ANewObjectFilesAnEmptyGrid) {
  QVDbTableGeometry geometry;
  // The three counts are written even when there are no cells, so a reader can expect them in an
  // empty record too.
  EXPECT_EQ(dwgLines(ownDwg(geometry)), (Lines{"Int32 0", "Int32 0", "Int32 0"}));
  EXPECT_EQ(dxfLines(geometry), (Lines{"90 Int32 0", "91 Int32 0", "92 Int32 0"}));
  qvtest::RecordingXmlFiler xml;
  QVDbObjectImpl::getImpl(&geometry)->WriteXmlDump(xml);
  // The XML form spells the class name with Qv, so kMarker does not fit here and the text is given
  // in full.
  Lines own = qvtest::after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbTableGeometry code=100");
  EXPECT_EQ(own, (Lines{"WriteInt32 Rows=0 code=-1", "WriteInt32 Cols=0 code=-1", "WriteInt32 RowsAndCols=0 code=-1"}));
}

TEST_F(TableGeometry, AGridComesBackInRowOrderWithItsContents) {
  // The object is added to the database to get an id; fill stores that id in the first column, and
  // it has to survive both round trips.
  auto* geometry = add(new QVDbTableGeometry);
  fill(*geometry, 2, 3, geometry->objectId());
  QVDbTableGeometry* fromDwg = nullptr;
  QVDbTableGeometry* fromDxf = nullptr;
  readBack(geometry, kMarker, fromDwg, fromDxf);
  EXPECT_EQ(qvtest::differences(describe(*fromDwg), describe(*geometry)), "");
  EXPECT_EQ(qvtest::differences(describe(*fromDxf), describe(*geometry)), "");

  // Row by row: the cell (0, 1) follows (0, 0), and its content count of 1
  // is followed by the content's groups, which end with 95.
  const Lines lines = dxfLines(*geometry);
  // Three counts, five groups for cell (0, 0), five for cell (0, 1) and seven for its one content
  // make 20 lines, so the indexes up to 19 below are valid.
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
            (Lines{"90 Int32 2", "91 Int32 3", "92 Int32 6", "93 Int32 1", "40 Double 1.125", "41 Double 1.75",
                   qvtest::describe(DxfItem::ofId(330, geometry->objectId())),
                   "94 Int32 0"}));
  EXPECT_EQ(lines[8], "93 Int32 2");
  EXPECT_EQ(lines[12], "94 Int32 1");
  EXPECT_EQ(lines[13].substr(0, 3), "10 ");
  // Cell (0, 1) has seed 2, and its first content takes the same seed, so m_uknInt32 is 2 * 3 = 6.
  EXPECT_EQ(lines[19], "95 Int32 6");
  // A cell of two contents writes both.
  const QVCellGeometry& two = implOf(geometry)->m_cells[0][2];
  ASSERT_EQ(two.m_contentCount, 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "94 Int32 2"), 2) << "cells (0, 2) and (1, 1)";
  // rfind with position 0 matches only at the start of the line, so this counts the closing group
  // of each content: 0 + 1 + 2 + 1 + 2 + 0.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("95 ", 0) == 0; }),
            6) << "one content per (r + c) % 3 over the grid";
  EXPECT_EQ(ownDwg(*geometry)[2].integer, 6) << "the cell count";
}

TEST_F(TableGeometry, DxfGroupsOfACellMayComeInAnyOrder) {
  // Only lends an id for group 330; the record itself is read into the other object.
  auto* geometry = add(new QVDbTableGeometry);
  QVDbTableGeometry read;
  // Group 40 precedes 93 in the first cell, so a reader cannot rely on the flag to open a cell.
  // Group 94 is what closes it: with a count of 0 no contents follow, and the next 93 belongs to
  // cell (0, 1).
  ASSERT_EQ(readDxf(read, {i32(90, 1), i32(91, 2), i32(92, 2), DxfItem::ofDouble(40, 2.5), i32(93, 7),
                           DxfItem::ofId(330, geometry->objectId()), DxfItem::ofDouble(41, 3.5), i32(94, 0),
                           i32(93, 8), i32(94, 0)}),
            QVDB::eOk);
  const QVDbTableGeometryImpl* impl = implOf(&read);
  // Three count lines, one line for the row and five for each cell; a content would have added a
  // line.
  ASSERT_EQ(describe(read).size(), 3u + 1u + 2u * 5u);
  EXPECT_EQ(impl->m_cells[0][0].m_cellFlag, 7);
  EXPECT_EQ(impl->m_cells[0][0].m_widthWithGap, 2.5);
  EXPECT_EQ(impl->m_cells[0][0].m_heightWithGap, 3.5);
  EXPECT_EQ(impl->m_cells[0][0].m_objectId, geometry->objectId());
  EXPECT_EQ(impl->m_cells[0][1].m_cellFlag, 8) << "94 ended the first cell";
  // The second cell has no group 40. A width of 2.5 here would mean that values of the first cell
  // leak into the next.
  EXPECT_EQ(impl->m_cells[0][1].m_widthWithGap, 0.0);
}

// Whatever the order of the counts and the grid, the object ends with a
// grid of the counts it holds, which the writers walk.
TEST_F(TableGeometry, DxfCountsAfterTheirGridStillGiveAWholeGrid) {
  // The first flag shows whether cells already read outlive a later change of the counts. It is 4
  // where a grid came before the change and 0 where the record has no cell groups, which leaves
  // default cells.
  const struct {
    const char* name;
    std::vector<DxfItem> items;
    int rows;
    int columns;
    int firstFlag;
  } cases[] = {
      {"92 first", {i32(92, 6), i32(90, 2), i32(91, 3)}, 2, 3, 0},
      {"no 92", {i32(90, 2), i32(91, 3)}, 2, 3, 0},
      {"a row more after the grid", {i32(90, 1), i32(91, 2), i32(92, 2), i32(93, 4), i32(94, 0), i32(93, 5),
                                     i32(94, 0), i32(90, 2)},
       2, 2, 4},
      {"a column less after the grid", {i32(90, 1), i32(91, 2), i32(92, 2), i32(93, 4), i32(94, 0), i32(93, 5),
                                        i32(94, 0), i32(91, 1)},
       1, 1, 4},
  };
  for (const auto& c : cases) {
    QVDbTableGeometry read;
    ASSERT_EQ(readDxf(read, c.items), QVDB::eOk) << c.name;
    const QVDbTableGeometryImpl* impl = implOf(&read);
    EXPECT_EQ(impl->m_numRows, c.rows) << c.name;
    EXPECT_EQ(impl->m_numColumns, c.columns) << c.name;
    ASSERT_EQ(impl->m_cells.size(), static_cast<unsigned>(c.rows)) << c.name;
    for (const QVArray<QVCellGeometry>& row : impl->m_cells)
      EXPECT_EQ(row.size(), static_cast<unsigned>(c.columns)) << c.name;
    EXPECT_EQ(impl->m_cells[0][0].m_cellFlag, c.firstFlag) << c.name;
    const Lines written = dxfLines(read);
    // Without contents a cell takes five groups, so a grid of 2 by 2 gives 3 + 5 * 4 = 23 lines.
    // The DWG form below has the same number of items.
    EXPECT_EQ(written.size(), 3u + 5u * static_cast<unsigned>(c.rows * c.columns)) << c.name;
    EXPECT_EQ(ownDwg(read).size(), 3u + 5u * static_cast<unsigned>(c.rows * c.columns)) << c.name;
  }
}

TEST_F(TableGeometry, DxfCountsTheDataCannotHoldAreRefused) {
  // The last two cases show why the product of the counts is not enough to judge by: 100000 *
  // 100000 is 10000000000, beyond 32 bits, while 0x7FFFFFFF rows of no columns make a product of 0
  // yet would still ask for a huge list of rows.
  const struct {
    const char* name;
    std::vector<DxfItem> items;
  } cases[] = {
      {"negative rows", {i32(90, -1), i32(91, 2), i32(92, -2)}},
      {"negative columns without a grid", {i32(90, 1), i32(91, -2)}},
      {"cells the data ends before", {i32(90, 1000), i32(91, 1000), i32(92, 1000000), i32(93, 1), i32(94, 0)}},
      {"a negative content count", {i32(90, 1), i32(91, 1), i32(92, 1), i32(94, -1)}},
      {"contents the data ends before", {i32(90, 1), i32(91, 1), i32(92, 1), i32(94, 1000000), i32(95, 0)}},
      {"a made-up grid of counts alone", {i32(90, 100000), i32(91, 100000)}},
      {"rows of no columns", {i32(90, 0x7FFFFFFF), i32(91, 0)}},
  };
  for (const auto& c : cases) {
    // A grid read before: a refused record leaves it whole for the writers.
    QVDbTableGeometry read;
    fill(read, 2, 3, QVDbObjectId());
    EXPECT_EQ(readDxf(read, c.items), QVDB::eBadDxfSequence) << c.name;
    const QVDbTableGeometryImpl* impl = implOf(&read);
    // The writers go by the counts, so after a refusal the counts and the grid must still agree,
    // row by row.
    ASSERT_EQ(impl->m_cells.size(), static_cast<unsigned>(impl->m_numRows)) << c.name;
    for (const QVArray<QVCellGeometry>& row : impl->m_cells)
      EXPECT_EQ(row.size(), static_cast<unsigned>(impl->m_numColumns)) << c.name;
    EXPECT_EQ(impl->m_numRows * impl->m_numColumns, 6) << c.name << ": the counts held before";
  }
}

TEST_F(TableGeometry, DwgCountsTheDataCannotHoldAreRefused) {
  // Items stand in file order: rows, columns, cell count, then for a cell its flag, width, height,
  // id and content count. In the last two cases the damage is the eighth item, the content count.
  // In the third and fourth a cell count of 0 does not excuse the size that rows and columns ask
  // for.
  const struct {
    const char* name;
    std::vector<DwgItem> items;
  } cases[] = {
      {"negative rows", {dwgInt(-1), dwgInt(1), dwgInt(-1)}},
      {"negative columns", {dwgInt(1), dwgInt(-1), dwgInt(-1)}},
      {"cells beyond the data", {dwgInt(100000), dwgInt(100000), dwgInt(0), dwgInt(0)}},
      {"rows of no columns beyond the data", {dwgInt(0x7FFFFFFF), dwgInt(0), dwgInt(0)}},
      {"contents beyond the data",
       {dwgInt(1), dwgInt(1), dwgInt(1), dwgInt(0), DwgItem::ofDoubles(DwgItem::Double, 1.0),
        DwgItem::ofDoubles(DwgItem::Double, 2.0), DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()),
        dwgInt(1000000)}},
      {"a negative content count",
       {dwgInt(1), dwgInt(1), dwgInt(1), dwgInt(0), DwgItem::ofDoubles(DwgItem::Double, 1.0),
        DwgItem::ofDoubles(DwgItem::Double, 2.0), DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()),
        dwgInt(-1)}},
  };
  for (const auto& c : cases) {
    QVDbTableGeometry read;
    RecordingDwgFiler reader(withObjectPart(c.items));
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << c.name;
    // The content cases describe a grid of one row, which may remain. A larger number would mean
    // that rows were made from counts the data cannot back.
    EXPECT_LE(implOf(&read)->m_cells.size(), 1u) << c.name;
  }
}

TEST_F(TableGeometry, TheXmlFormListsEveryCellInTheObjectsNode) {
  QVDbTableGeometry geometry;
  // The three cells hold 0, 1 and 2 contents, hence the three content records counted below.
  fill(geometry, 1, 3, QVDbObjectId());
  qvtest::RecordingXmlFiler xml;
  QVDbObjectImpl::getImpl(&geometry)->WriteXmlDump(xml);
  const Lines own = qvtest::after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbTableGeometry code=100");
  ASSERT_GE(own.size(), 3u);
  EXPECT_EQ(Lines(own.begin(), own.begin() + 3),
            (Lines{"WriteInt32 Rows=1 code=-1", "WriteInt32 Cols=3 code=-1", "WriteInt32 RowsAndCols=3 code=-1"}));
  const auto count = [&own](const std::string& start) {
    return std::count_if(own.begin(), own.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  // The search is by prefix, and QvCellGeometry is also the start of QvCellGeometryData, so the
  // three content comments are counted here as well.
  EXPECT_EQ(count("WriteComment QvCellGeometry"), 3 + 3) << "three cells and their three contents";
  EXPECT_EQ(count("WriteComment QvCellGeometryData"), 3);
  EXPECT_EQ(count("WriteDouble HeigthWithGap="), 3);
  EXPECT_EQ(count("WriteInt32 AmContents="), 3);
  // Flag 2 is the seed of cell (0, 1), 10 * 0 + 1 + 1.
  EXPECT_EQ(count("WriteInt32 Flag=2 code=-1"), 1);
  for (const std::string& line : own)
    EXPECT_EQ(line.rfind("Write", 0), 0u) << "no child node: " << line;
}

TEST_F(TableGeometry, ACopyTakesOnlyTheObjectBase) {
  QVDbTableGeometry source;
  fill(source, 2, 3, QVDbObjectId());
  QVDbTableGeometry copy;
  // The copy starts blank and the source holds 2 by 3 cells, so counts or rows carried across
  // would show in the description.
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&source));
  EXPECT_EQ(describe(copy), (Lines{"rows 0", "columns 0", "grid rows 0"}));
}

}  // namespace
