// The table content object: registration, its table style id, row heights
// and column widths, the three forms of its own part (the embedded one
// without header), its copies; and the TABLECONTENT objects of the shared
// table drawings, which become objects whose DXF form is the file's and
// which come back equal after DWG and DXF saves.
#include <QV/Base/DbStub.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "Table/DbTableContentImpl.h"
#include "support/DatabaseObjects.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfGroup;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const pointer but returns an implementation that can be changed, so tests can reach the
// internal writers and flags.
QVDbTableContentImpl* implOf(const QVDbTableContent* content) { return QVDbTableContentImpl::getImpl(content); }

class TableContent : public qvtest::DatabaseObjects {};

TEST_F(TableContent, StartUpRegistersTheClass) {
  QVRxClass* cls = QVDbTableContent::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbTableContent");
  EXPECT_EQ(cls->dxfName(), L"TABLECONTENT");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->myParent(), QVDbFormattedTableData::desc());
  EXPECT_EQ(cls->proxyFlags(), 1152);
  // Starts at a different value so that the 21 below must have been written by getClassVersion(),
  // which returns the release and passes the maintenance number through its argument.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 25);
  EXPECT_EQ(maintenance, 21);
  // create() hands over a new object, which the unique_ptr deletes. The cast checks that it is the
  // derived class and not its parent.
  std::unique_ptr<QVRxObject> made(cls->create());
  EXPECT_NE(dynamic_cast<QVDbTableContent*>(made.get()), nullptr);
  QVDbTableContent content;
  EXPECT_EQ(content.isA(), cls);
  EXPECT_EQ(content.queryX(cls), &content);
  EXPECT_EQ(content.queryX(QVDbFormattedTableData::desc()), &content);
}

TEST_F(TableContent, RowsAndColumnsKeepTheirSizes) {
  QVDbTableContent content;
  EXPECT_EQ(content.tableStyleId(), QVDbObjectId());
  // Without a table style the result is a null pointer. With a style set but no cell style given,
  // as at the end of this test, it is an empty string, so callers must tell the two apart.
  EXPECT_EQ(content.cellStyle(0, 0), nullptr);
  EXPECT_EQ(content.rowHeight(0), 0.0);
  EXPECT_EQ(content.columnWidth(0), 1.0);
  // A new content already answers for index 0, so -1 and 1 are the nearest indices outside. The
  // getters throw for them, while the setters report eInvalidIndex.
  for (int bad : {-1, 1}) {
    // Written out as a try block because the text of the exception is checked as well as its type.
    try {
      content.rowHeight(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Out of range");
    }
    EXPECT_THROW(content.columnWidth(bad), std::out_of_range);
  }
  EXPECT_EQ(content.setRowHeight(1, 2.0), QVDB::eInvalidIndex);
  // A negative height is stored as given; the index is what gets checked here.
  EXPECT_EQ(content.setRowHeight(0, -2.0), QVDB::eOk);
  EXPECT_EQ(content.rowHeight(0), -2.0);
  EXPECT_EQ(content.setColumnWidth(-1, 2.0), QVDB::eInvalidIndex);
  EXPECT_EQ(content.setColumnWidth(0, 3.5), QVDB::eOk);
  EXPECT_EQ(content.columnWidth(0), 3.5);
  const QVDbObjectId style = add(new QVDbTableStyle)->objectId();
  EXPECT_EQ(content.setTableStyleId(style), QVDB::eOk);
  ASSERT_NE(content.cellStyle(0, 0), nullptr);
  EXPECT_STREQ(content.cellStyle(0, 0), L"");
}

TEST_F(TableContent, ItsPartFilesTheTableStyleId) {
  auto* content = add(new QVDbTableContent);
  content->setSize(2, 2);
  content->setValue(1, 1, QVValue(L"x"));
  const QVDbObjectId style = add(new QVDbTableStyle)->objectId();
  content->setTableStyleId(style);
  QVDbTableContent* fromDwg = nullptr;
  QVDbTableContent* fromDxf = nullptr;
  // Gives one copy read through DWG and one through DXF, so the loop below holds both forms to the
  // same result.
  readBack(content, "100 String AcDbLinkedData", fromDwg, fromDxf);
  for (QVDbTableContent* back : {fromDwg, fromDxf}) {
    EXPECT_EQ(back->tableStyleId(), style);
    EXPECT_EQ(back->getText(1, 1, 0), QVDB::String(L"x"));
  }
  RecordingDxfFiler writer;
  ASSERT_EQ(content->dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  ASSERT_GE(lines.size(), 2u);
  // The marker is the last group but one, so the class adds a single group after it: the style id.
  EXPECT_EQ(lines[lines.size() - 2], "100 String AcDbTableContent");

  RecordingDwgFiler embedded;
  // With false, dwgOut() leaves out the inherited data and writes the style id alone, as a hard
  // pointer. With true it writes the whole object.
  ASSERT_EQ(implOf(content)->dwgOut(&embedded, false), QVDB::eOk);
  ASSERT_EQ(embedded.items().size(), 1u) << "only the hard pointer";
  EXPECT_EQ(embedded.items()[0].kind, DwgItem::HardPointerId);
  RecordingDwgFiler whole;
  ASSERT_EQ(implOf(content)->dwgOut(&whole, true), QVDB::eOk);
  auto* back = add(new QVDbTableContent);
  // These items come from dwgOut() directly. With the flag off, dwgInFields() takes exactly what
  // was written, which the count of zero remaining items confirms.
  implOf(back)->m_readObjectHeader = false;
  RecordingDwgFiler reader(whole.items());
  ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(back->tableStyleId(), style);
}

TEST_F(TableContent, ANullStyleIsWrittenAndAnotherGroupLeavesTheStyle) {
  auto* content = add(new QVDbTableContent);
  RecordingDxfFiler writer;
  ASSERT_EQ(content->dxfOutFields(&writer), QVDB::eOk);
  // A null id still gets its group 340, so the written form has the same groups with or without a
  // style.
  EXPECT_EQ(writer.lines().back(), "340 ObjectId null");
  std::vector<DxfItem> items = qvtest::itemsFrom(writer, "100 String AcDbLinkedData", true);
  const QVDbObjectId kept = add(new QVDbTableStyle)->objectId();
  // The last group becomes a 330 where the reader looks for a 340. Reading still succeeds, and the
  // style set beforehand is kept and not reset to null.
  items.back() = DxfItem::ofId(330, kept);
  auto* back = add(new QVDbTableContent);
  back->setTableStyleId(kept);
  RecordingDxfFiler reader(items);
  EXPECT_EQ(back->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->tableStyleId(), kept);
}

TEST_F(TableContent, CopiesTakeTheStyleOnlyFromAnotherContent) {
  QVDbTableContent source;
  source.setSize(3, 2);
  const QVDbObjectId style = add(new QVDbTableStyle)->objectId();
  source.setTableStyleId(style);
  QVDbTableContent copy;
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&source));
  EXPECT_EQ(copy.numRows(), 3);
  EXPECT_EQ(copy.tableStyleId(), style);
  // A source of the parent class has no table style to give. The copy takes its size, four
  // columns, and keeps the style it got from the first source.
  QVDbFormattedTableData plain;
  plain.setSize(1, 4);
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&plain));
  EXPECT_EQ(copy.numColumns(), 4);
  EXPECT_EQ(copy.tableStyleId(), style);
}

TEST_F(TableContent, TheXmlFormEndsWithTheTableStyle) {
  QVDbTableContent content;
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(&content)->WriteXmlDump(filer);
  // The lines are joined so that a failure can print the whole dump next to the missing marker.
  // Each of the three class levels has to contribute its own.
  std::string all;
  for (const std::string& line : filer.lines())
    all += line + "\n";
  for (const char* part : {"SubclassMarker=QvDbLinkedTableData", "SubclassMarker=QvDbFormattedTableData",
                           "SubclassMarker=QvDbTableContent"})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
}

}  // namespace
