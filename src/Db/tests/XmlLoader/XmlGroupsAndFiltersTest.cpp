// Draw-order tables, groups, spatial filters, layer indexes with their id
// buffers, and layer filters in the XML form.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>

#include "Dictionaries/DbGroupImpl.h"
#include "Objects/DbIdBufferImpl.h"
#include "Objects/DbLayerFilterImpl.h"
#include "Objects/DbLayerIndexImpl.h"
#include "Objects/DbSortentsTableImpl.h"
#include "Objects/DbSpatialFilterImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;

// One entry of a dictionary, with the object it names written inside it. Nesting does not set the
// owner: the element passed in must already carry the dictionary's handle as its owner.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

// A drawing whose named-objects dictionary (0xC) holds `items` and whose
// model space holds `entities`.
std::string drawing(const std::string& items, const std::string& entities = std::string()) {
  // Items may be empty or several entries in a row. Objects nested deeper bring their own
  // dictionary, whose owner is then 0xC.
  return qvtest::xmlDrawing(entities, "", objectElement("QvDbDictionary", 0xC, 0, items));
}

// The owner 0x1F is the same block that the draw-order test names as the owner of its table's
// entries.
std::string line(std::uint64_t handle) { return objectElement("QvDbLine", handle, 0x1F, ""); }

template <class T>
T* at(QVDbDatabase& db, std::uint64_t handle) {
  // An object of another class gives null just as a null pointer does, so one check for null in a
  // test covers both the presence and the class.
  return dynamic_cast<T*>(objectAt(db, handle));
}

// Keeps order and repetitions, since both are part of what the tests compare.
std::vector<std::uint64_t> handles(const QVDbObjectIdArray& ids) {
  std::vector<std::uint64_t> found;
  for (const QVDbObjectId& id : ids)
    found.push_back(handleOf(id));
  return found;
}

// ---------------------------------------------------------------- groups

TEST(XmlGroups, MembersComeInDocumentOrderAndMeetEntitiesReadLater) {
  // The announced size is 1 for three members, 4000000000 for one member, or absent. In each case
  // the members are exactly the ids listed, so the size can be no more than a hint; a list really
  // sized by the largest one would ask for billions of entries. A repeated id is kept twice.
  const struct {
    const char* name;
    std::string children;
    std::vector<std::uint64_t> members;
  } cases[] = {
      {"a later entity", "<EntitiesSize value=\"1\"/><EntityId handle=\"0x40\"/>", {0x40}},
      {"more members than announced",
       "<EntitiesSize value=\"1\"/><EntityId handle=\"0x40\"/><EntityId handle=\"0x41\"/><EntityId handle=\"0x42\"/>",
       {0x40, 0x41, 0x42}},
      {"a member repeated", "<EntityId handle=\"0x41\"/><EntityId handle=\"0x41\"/>", {0x41, 0x41}},
      {"a count far beyond the input", "<EntitiesSize value=\"4000000000\"/><EntityId handle=\"0x42\"/>", {0x42}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, so that the same handles can be used again.
    QVDbDatabase db(false, false);
    const std::string group = objectElement("QvDbGroup", 0x30, 0x2F,
                                            "<Description value=\"doors\"/><Flags value=\"1\"/>"
                                            "<Selectable value=\"0\"/>" +
                                                c.children);
    // The chain of owners is 0xC, then the group dictionary 0x2F, then the group 0x30. The owner
    // check at the end of the loop follows the last link.
    const std::string groups = item("ACAD_GROUP", objectElement("QvDbDictionary", 0x2F, 0xC, item("G1", group)));
    // The three lines are in the drawing for every case, also when the group names just one of
    // them, so a member too many cannot go unnoticed for want of an entity.
    ASSERT_EQ(qvtest::readXmlText(db, drawing(groups, line(0x40) + line(0x41) + line(0x42))), QVDB::eOk);
    auto* read = at<QVDbGroup>(db, 0x30);
    ASSERT_NE(read, nullptr);
    const QVDbGroupImpl* impl = QVDbGroupImpl::getImpl(read);
    EXPECT_EQ(std::wstring(impl->m_description.c_str()), L"doors");
    EXPECT_EQ(impl->m_flags, 1);
    EXPECT_FALSE(impl->m_selectable);
    EXPECT_EQ(handles(impl->m_entityIds), c.members);
    // The second list comes through the group's own method instead of the stored field. Both must
    // agree here because every member names a line that is in the drawing.
    QVDbObjectIdArray live;
    impl->allEntityIds(live);
    EXPECT_EQ(handles(live), c.members);
    EXPECT_EQ(handleOf(read->ownerId()), 0x2Fu);
  }
}

// ---------------------------------------------------------------- draw order

TEST(XmlSortentsTables, TheFirstSortHandleOfAnEntityStays) {
  QVDbDatabase db(false, false);
  // Seven pairs are announced and three follow, two of them for entity 0x41. Its first sort handle
  // 0x90 stays and the later 0x92 is dropped, which leaves two entries.
  const std::string table = objectElement("QvDbSortentsTable", 0x31, 0xC,
                                          "<OwnerBlockId handle=\"0x1F\"/><IdHandleMapSize value=\"7\"/>"
                                          "<IdHandleMap first=\"0x41\" second=\"0x90\"/>"
                                          "<IdHandleMap first=\"0x40\" second=\"0x91\"/>"
                                          "<IdHandleMap first=\"0x41\" second=\"0x92\"/>");
  ASSERT_EQ(qvtest::readXmlText(db, drawing(item("ACAD_SORTENTS", table), line(0x40) + line(0x41))), QVDB::eOk);
  auto* read = at<QVDbSortentsTable>(db, 0x31);
  ASSERT_NE(read, nullptr);
  const QVDbSortentsTableImpl* impl = QVDbSortentsTableImpl::getImpl(read);
  EXPECT_EQ(handleOf(impl->getOwnerBlockId()), 0x1Fu);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
  for (const auto& entry : impl->entityMap())
    entries.emplace_back(handleOf(entry.first), static_cast<std::uint64_t>(entry.second));
  // Ascending by entity handle, although the file names 0x41 first: the entries are expected in
  // the order of the map and not in that of the document.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {{0x40, 0x91}, {0x41, 0x90}};
  EXPECT_EQ(entries, expected);
  // The draw order itself follows the same entries.
  ASSERT_EQ(impl->sortHandleMap().size(), 2u);
  // This map runs the other way, from a sort handle to the entities that have it. Its size of 2
  // shows that the dropped 0x92 left no key behind.
  EXPECT_EQ(handleOf(impl->sortHandleMap().at(0x90).front()), 0x41u);
}

// ---------------------------------------------------------------- spatial filters

std::string values(const char* element, int from, int count) {
  // Numbers the elements consecutively, so each place of a matrix expects a value of its own and a
  // swapped row or column is noticed. A count of 0 gives an empty text.
  std::string text;
  for (int k = 0; k < count; ++k)
    text += std::string("<") + element + " value=\"" + std::to_string(from + k) + "\"/>";
  return text;
}

// Null stands for a failed read as well as for a missing filter, so callers check the pointer
// before using it. The result belongs to an object of db and must not be used after db is gone.
QVDbSpatialFilterImpl* loadFilter(QVDbDatabase& db, const std::string& children) {
  const std::string filter = objectElement("QvDbSpatialFilter", 0x33, 0x32, children);
  const std::string filters =
      item("ACAD_FILTER", objectElement("QvDbDictionary", 0x32, 0xC, item("SPATIAL", filter)));
  if (qvtest::readXmlText(db, drawing(filters)) != QVDB::eOk)
    return nullptr;
  auto* read = at<QVDbSpatialFilter>(db, 0x33);
  return read != nullptr ? QVDbSpatialFilterImpl::getImpl(read) : nullptr;
}

TEST(XmlSpatialFilters, BoundaryPlanesAndTransformsAreRead) {
  QVDbDatabase db(false, false);
  // One point is announced and three are given; all three must arrive. The back plane is switched
  // off and has no distance in the file, so its field is expected to hold kNoClipPlane.
  QVDbSpatialFilterImpl* filter =
      loadFilter(db,
                 "<PointsSize value=\"1\"/><Point x=\"0\" y=\"0\"/><Point x=\"4\" y=\"0\"/><Point x=\"4\" y=\"3\"/>"
                 "<Normal x=\"0\" y=\"0\" z=\"1\"/><BasePoint x=\"1\" y=\"2\" z=\"3\"/><Enabled value=\"0\"/>"
                 "<ClippingFront value=\"1\"/><FrontClipZ value=\"2.5\"/><ClippingBack value=\"0\"/>" +
                     values("InverseBlockRefXForm", 1, 12) + values("ToClipSpace", 21, 12) +
                     "<InvertedClip value=\"1\"/><InvertedClipPointsSize value=\"2\"/>"
                     "<InvertedClipPoint x=\"-1\" y=\"-1\"/><InvertedClipPoint x=\"5\" y=\"-1\"/>");
  ASSERT_NE(filter, nullptr);
  // Fatal, because the next line indexes the third point.
  ASSERT_EQ(filter->m_points.size(), 3u);
  EXPECT_EQ(filter->m_points[2], QVGePoint2d(4, 3));
  EXPECT_EQ(filter->m_normal, QVGeVector3d(0, 0, 1));
  EXPECT_EQ(filter->m_origin, QVGePoint3d(1, 2, 3));
  EXPECT_FALSE(filter->m_enabled);
  EXPECT_TRUE(filter->m_clippingFront);
  EXPECT_DOUBLE_EQ(filter->m_frontClip, 2.5);
  EXPECT_FALSE(filter->m_clippingBack);
  EXPECT_EQ(filter->m_backClip, QVDbSpatialFilterImpl::kNoClipPlane);
  // Twelve numbers fill the upper three rows, row by row. Row 1, column 2 is the seventh place, so
  // it holds 1 + 4 + 2 = 7 in the first matrix and 27 in the second. The last row is not in the
  // file and stays 0 0 0 1.
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned col = 0; col < 4; ++col) {
      const double identity = row == col ? 1.0 : 0.0;
      EXPECT_EQ(filter->m_inverseBlock(row, col), row < 3 ? 1.0 + row * 4 + col : identity) << row << col;
      EXPECT_EQ(filter->m_clipSpace(row, col), row < 3 ? 21.0 + row * 4 + col : identity) << row << col;
    }
  EXPECT_TRUE(filter->m_inverted);
  ASSERT_EQ(filter->m_invertedPoints.size(), 2u);
  EXPECT_EQ(filter->m_invertedPoints[1], QVGePoint2d(5, -1));
}

TEST(XmlSpatialFilters, ShortOrLongTransformListsFillOnlyWhatTheyReach) {
  const struct {
    // How many numbers the list holds, counted from the value 1: none, a part, exactly the twelve
    // that fit, and four too many.
    int count;
    int rowsSet;  // whole rows taken from the list
  } cases[] = {{0, 0}, {5, 1}, {12, 3}, {16, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    QVDbDatabase db(false, false);
    QVDbSpatialFilterImpl* filter = loadFilter(db, values("InverseBlockRefXForm", 1, c.count));
    ASSERT_NE(filter, nullptr);
    for (unsigned k = 0; k < 16; ++k) {
      const unsigned row = k / 4;
      const unsigned col = k % 4;
      // A place takes its number if the list reaches it and it lies in the first three rows;
      // otherwise it keeps the identity's value. With a count of 5, place 4 (row 1, column 0)
      // holds 5 while place 5 on the diagonal is still 1. With 16, the numbers 13 to 16 are
      // ignored.
      const double expected = k < static_cast<unsigned>(c.count) && k < 12 ? 1.0 + k : (row == col ? 1.0 : 0.0);
      EXPECT_EQ(filter->m_inverseBlock(row, col), expected) << k;
    }
    // The file gives nothing for the second matrix, so it must remain the identity whatever the
    // first list holds.
    EXPECT_TRUE(filter->m_clipSpace.isEqualTo(QVGeMatrix3d::kIdentity));
  }
}

// ---------------------------------------------------------------- layer indexes

TEST(XmlLayerIndexes, EntriesTakeTheirIdBuffersAndTheBuffersTheirEntities) {
  QVDbDatabase db(false, false);
  // The buffer is written inside the index entry that refers to it, with the index 0x35 as its
  // owner. Its pointers are in descending order, so sorting them would be noticed.
  const std::string buffer =
      "<QvDbIdBuffer " + qvtest::objectAttributes(0x36, 0x35) +
      "><UnkU8 value=\"3\"/><SoftPointer handle=\"0x41\"/><SoftPointer handle=\"0x40\"/></QvDbIdBuffer>";
  // Nine entries are announced and two follow. The first names its buffer by handle before the
  // buffer element itself appears; the second has no Id at all. The loose SoftPointer after the
  // entries must neither add an item nor reach the buffer's list.
  const std::string index = objectElement("QvDbLayerIndex", 0x35, 0x34,
                                          "<UpdatedAt value=\"2459000.5\"/><EntriesSize value=\"9\"/>"
                                          "<Entry><Name value=\"0\"/><Id handle=\"0x36\"/><Entries value=\"2\"/>" +
                                              buffer +
                                              "</Entry>"
                                              "<Entry><Name value=\"WALLS\"/><Entries value=\"0\"/></Entry>"
                                              "<SoftPointer handle=\"0x40\"/>");
  const std::string indexes =
      item("ACAD_INDEX", objectElement("QvDbDictionary", 0x34, 0xC, item("ACAD_LAYER", index)));
  ASSERT_EQ(qvtest::readXmlText(db, drawing(indexes, line(0x40) + line(0x41))), QVDB::eOk);
  auto* read = at<QVDbLayerIndex>(db, 0x35);
  ASSERT_NE(read, nullptr);
  const QVDbLayerIndexImpl* impl = QVDbLayerIndexImpl::getImpl(read);
  // Only the whole days of 2459000.5 are compared here.
  EXPECT_EQ(impl->lastUpdated().julianDay(), 2459000u);
  ASSERT_EQ(impl->items().size(), 2u);
  EXPECT_EQ(std::wstring(impl->items()[0].name.c_str()), L"0");
  EXPECT_EQ(impl->items()[0].count, 2);
  EXPECT_EQ(handleOf(impl->items()[0].idBuffer), 0x36u);
  EXPECT_EQ(std::wstring(impl->items()[1].name.c_str()), L"WALLS");
  // An entry without an Id element keeps a null id and does not take over the buffer of the entry
  // before it.
  EXPECT_TRUE(impl->items()[1].idBuffer.isNull());
  auto* buffer0 = at<QVDbIdBuffer>(db, 0x36);
  ASSERT_NE(buffer0, nullptr);
  const QVDbIdBufferImpl* ids = QVDbIdBufferImpl::getImpl(buffer0);
  EXPECT_EQ(ids->leadingByte(), 3);
  // Exactly the two pointers written inside the buffer, in document order.
  EXPECT_EQ(handles(ids->ids()), (std::vector<std::uint64_t>{0x41, 0x40}));
  EXPECT_EQ(handleOf(buffer0->ownerId()), 0x35u);
}

// ---------------------------------------------------------------- layer filters

TEST(XmlLayerFilters, NamesGrowBeyondTheirAnnouncedCount) {
  QVDbDatabase db(false, false);
  // The announced count is 0, so both names have to be added beyond it.
  const std::string filter = objectElement(
      "QvDbLayerFilter", 0x38, 0x37,
      "<LayersFilterSize value=\"0\"/><LayerFilter value=\"WALLS\"/><LayerFilter value=\"DOORS\"/>");
  const std::string filters =
      item("ACAD_FILTER", objectElement("QvDbDictionary", 0x37, 0xC, item("LAYER", filter)));
  ASSERT_EQ(qvtest::readXmlText(db, drawing(filters)), QVDB::eOk);
  auto* read = at<QVDbLayerFilter>(db, 0x38);
  ASSERT_NE(read, nullptr);
  // A reference into the filter's own data, valid as long as db keeps the object.
  const QVArray<QVDB::String>& layers = QVDbLayerFilterImpl::getImpl(read)->layers();
  // Fatal, since the second name is indexed next.
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(std::wstring(layers[1].c_str()), L"DOORS");
}

}  // namespace
