// The subentity path of dimension associativity in its three forms: ids,
// subentity type, index and external-reference handles, nothing after an
// empty id list, the intersection entity's codes shifted by one, counts the
// data cannot hold refused.
#include <QV/Db/DbXRefFullSubentPath.h>

#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// The drawing has to stay the first member, because the initialisers of both ids add objects to
// it. full() builds a new path on each call, so a test can change its copy freely.
struct Paths {
  qvtest::TableDrawing drawing;
  QVDbObjectId first = drawing.addObject();
  QVDbObjectId second = drawing.addObject();

  // Two ids, subentity type -1, index 7 and the handle 0x1A2B (6,699).
  QVDbXRefFullSubentPath full() const {
    QVDbXRefFullSubentPath path;
    path.getObjectsIds().push_back(first);
    path.getObjectsIds().push_back(second);
    path.setSubentType(-1);
    path.setIndex(7);
    path.getXRefHandles().push_back(QVDbHandle(6699));
    return path;
  }
};

// Handle as upper-case hex without padding, the form in which the recorded lines show ids. The
// cast makes the argument match %llX.
std::string hex(const QVDbObjectId& id) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

TEST(XRefFullSubentPath, DwgCarriesIdsTypeIndexAndHandleTexts) {
  Paths paths;
  RecordingDwgFiler out;
  ASSERT_EQ(paths.full().dwgOut(&out), QVDB::eOk);
  // Both lists are preceded by their count, with type and index between them: two ids, -1, 7, then
  // one handle. The handle travels as hex text, 6699 as "1A2B", and not as an id.
  const std::vector<std::string> expected = {
      "Int32 2", "SoftPointerId " + hex(paths.first), "SoftPointerId " + hex(paths.second),
      "Int32 -1", "Int32 7", "Int32 1", "String 1A2B",
  };
  EXPECT_EQ(out.lines(), expected);

  // The recorded items become the input, so reader and writer are held to the same order; nothing
  // remaining means the reader took every item.
  RecordingDwgFiler in(out.items());
  QVDbXRefFullSubentPath read;
  ASSERT_EQ(read.dwgIn(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(read.getObjectsIds().size(), 2u);
  EXPECT_EQ(read.getObjectsIds()[0], paths.first);
  EXPECT_EQ(read.getObjectsIds()[1], paths.second);
  EXPECT_EQ(read.subentType(), -1);
  EXPECT_EQ(read.index(), 7);
  ASSERT_EQ(read.getXRefHandles().size(), 1u);
  EXPECT_EQ(static_cast<std::uint64_t>(read.getXRefHandles()[0]), 6699u);
}

// The list already holds one id and the data adds another, so reading into a used path mixes old
// and new. Of the type 0x12345 only 0x2345 stays, whereas the index keeps its full value. The -1
// of the round trip survives the same cut: its low bits 0xFFFF read as a signed 16-bit number are
// -1 again.
TEST(XRefFullSubentPath, ReadingAppendsAndTakesTheLowSixteenBitsOfTheType) {
  Paths paths;
  const std::vector<DwgItem> items = {
      DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofId(DwgItem::SoftPointerId, paths.second),
      DwgItem::ofInt(DwgItem::Int32, 0x12345), DwgItem::ofInt(DwgItem::Int32, -3),
      DwgItem::ofInt(DwgItem::Int32, 0),
  };
  RecordingDwgFiler in(items);
  QVDbXRefFullSubentPath path;
  path.getObjectsIds().push_back(paths.first);
  ASSERT_EQ(path.dwgIn(&in), QVDB::eOk);
  ASSERT_EQ(path.getObjectsIds().size(), 2u);
  EXPECT_EQ(path.getObjectsIds()[1], paths.second);
  EXPECT_EQ(path.subentType(), 0x2345);
  EXPECT_EQ(path.index(), -3);
}

// With no ids the writers stop early: DWG gets the count 0 and no handle count after it, DXF gets
// nothing, and the XML dump shows the size without type or index.
TEST(XRefFullSubentPath, AnEmptyPathIsOnlyItsCount) {
  QVDbXRefFullSubentPath empty;
  RecordingDwgFiler out;
  ASSERT_EQ(empty.dwgOut(&out), QVDB::eOk);
  EXPECT_EQ(out.lines(), std::vector<std::string>{"Int32 0"});
  RecordingDxfFiler dxf;
  ASSERT_EQ(empty.dxfOut(&dxf, 0), QVDB::eOk);
  EXPECT_TRUE(dxf.items().empty());
  qvtest::RecordingXmlFiler xml;
  empty.WriteXmlDump(xml);
  std::string written;
  for (const std::string& line : xml.lines())
    written += line + "\n";
  EXPECT_NE(written.find("ObjectIdsSize=0"), std::string::npos) << written;
  EXPECT_EQ(written.find("SubentType"), std::string::npos) << written;

  // A count of 0 read leaves what the path held.
  RecordingDwgFiler in(out.items());
  QVDbXRefFullSubentPath kept;
  kept.setSubentType(5);
  kept.setIndex(9);
  kept.getXRefHandles().push_back(QVDbHandle(1));
  ASSERT_EQ(kept.dwgIn(&in), QVDB::eOk);
  EXPECT_EQ(kept.subentType(), 5);
  EXPECT_EQ(kept.index(), 9);
  EXPECT_EQ(kept.getXRefHandles().size(), 1u);
}

// The base is added to every code alike: with base 1, 331 becomes 332, 73 becomes 74, 91 becomes
// 92 and 301 becomes 302.
TEST(XRefFullSubentPath, DxfCodesAreShiftedByTheBase) {
  Paths paths;
  const struct {
    int base;
    int id, type, index, handle;
  } cases[] = {{0, 331, 73, 91, 301}, {1, 332, 74, 92, 302}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    RecordingDxfFiler out;
    ASSERT_EQ(paths.full().dxfOut(&out, c.base), QVDB::eOk);
    const std::vector<qvtest::DxfItem>& items = out.items();
    // Five items against seven in DWG: the DXF form writes no counts, and the two ids simply
    // repeat their code.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].code, c.id);
    EXPECT_EQ(items[0].id, paths.first);
    EXPECT_EQ(items[1].code, c.id);
    EXPECT_EQ(items[1].id, paths.second);
    EXPECT_EQ(items[2].code, c.type);
    EXPECT_EQ(items[2].integer, -1);
    EXPECT_EQ(items[3].code, c.index);
    EXPECT_EQ(items[3].integer, 7);
    EXPECT_EQ(items[4].code, c.handle);
    EXPECT_EQ(items[4].text, QVDB::String(L"1A2B"));
  }
}

TEST(XRefFullSubentPath, CountsBeyondTheDataAreRefused) {
  Paths paths;
  // Both counts are covered. The first two cases fail at the id count, 1000 with nothing behind it
  // and -2. The third gets through one id, type 0 and index 0 and fails at the handle count of 1
  // << 30, or 1,073,741,824.
  const struct {
    const char* name;
    std::vector<DwgItem> items;
  } cases[] = {
      {"ids beyond the data", {DwgItem::ofInt(DwgItem::Int32, 1000)}},
      {"a negative id count", {DwgItem::ofInt(DwgItem::Int32, -2)}},
      {"handles beyond the data",
       {DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofId(DwgItem::SoftPointerId, paths.first),
        DwgItem::ofInt(DwgItem::Int32, 0), DwgItem::ofInt(DwgItem::Int32, 0), DwgItem::ofInt(DwgItem::Int32, 1 << 30)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDwgFiler in(c.items);
    QVDbXRefFullSubentPath path;
    EXPECT_EQ(path.dwgIn(&in), QVDB::eDwgObjectImproperlyRead);
  }
}

TEST(XRefFullSubentPath, XmlNamesEachValue) {
  Paths paths;
  QVDbXRefFullSubentPath path = paths.full();
  qvtest::RecordingXmlFiler xml;
  path.WriteXmlDump(xml);
  std::string all;
  for (const std::string& line : xml.lines())
    all += line + "\n";
  // Only fragments are looked for, so layout and order of the dump may change, but the names and
  // the values given here may not.
  for (const char* part : {"QvDbXRefFullSubentPath", "ObjectIdsSize=2", "ObjectId", "SubentType=-1", "Index=7",
                           "XRefHandlesSize=1", "XRefHandle="})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
}

}  // namespace
