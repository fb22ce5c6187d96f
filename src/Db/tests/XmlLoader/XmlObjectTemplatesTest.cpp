// What every object and entity element shares: handles turned into ids in
// either order, reactors, the flag word, the entity's common children up to
// its graphics data, extended data, the extension dictionary, and the
// elements refused (handle 0 or taken, an owner that is no block record).
#include <QV/Base/SharedPtr.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// A line element with the given attributes in place of the common ones.
std::string lineWith(const std::string& attributes, const std::string& children) {
  // Both strings go in as they are, with no escaping, so the caller supplies well-formed XML: a
  // full attribute list and complete child elements. An empty children string still gives a valid
  // element.
  return "<QvDbLine " + attributes + ">" + children + "</QvDbLine>\n";
}

// A handle with no object and a handle whose object is no entity both give null, because
// dynamic_cast passes a null pointer on. Tests that go on to use the result assert on it first.
QVDbEntityImpl* entityImpl(QVDbDatabase& db, std::uint64_t handle) {
  auto* entity = dynamic_cast<QVDbEntity*>(objectAt(db, handle));
  return entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
}

TEST(XmlObjectTemplates, ReferencesMeetTheSameIdInEitherOrder) {
  // The layer table names as owner the dictionary that comes after it; the
  // line names a layer that comes after it.
  const std::string tables = "<QvDbLayerTable " + objectAttributes(0x2, 0xC) + "><QvDbLayerTableRecord " +
                             objectAttributes(0x10, 0x2) + "><Name value=\"0\"/></QvDbLayerTableRecord>" +
                             "</QvDbLayerTable>\n<QvDbDictionary " + objectAttributes(0xC, 0) + "/>\n";
  // Handle 0x77 has no element anywhere in this text, while 0x10 arrives with the tables. The pair
  // separates a reference that is merely early from one that stays without object.
  const std::string entity =
      lineWith(objectAttributes(0x30, 0x1F), "<LayerId handle=\"0x10\"/><MaterialId handle=\"0x77\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entity, "layertableId=\"0x2\"", tables)), QVDB::eOk);
  QVDbObject* table = objectAt(db, 0x2);
  ASSERT_NE(table, nullptr);
  // The handle alone would match even if the id had never been joined to the dictionary. Opening
  // the owner through the same id on the next line shows that the join took place.
  EXPECT_EQ(handleOf(table->ownerId()), 0xCu);
  EXPECT_NE(dynamic_cast<QVDbDictionary*>(table->ownerId().openObject()), nullptr);
  QVDbEntityImpl* line = entityImpl(db, 0x30);
  ASSERT_NE(line, nullptr);
  // This compares the ids themselves, not their handles: the id made when the line was read must
  // be the one the layer record later took, with no second id for handle 0x10.
  EXPECT_EQ(line->storedLayerId(), objectAt(db, 0x10)->objectId());
  // A reference to an object the file lacks is an id without object.
  EXPECT_EQ(handleOf(line->storedMaterialId()), 0x77u);
  EXPECT_EQ(line->storedMaterialId().openObject(), nullptr);
}

// The count is an upper limit. The first line announces three reactors and has two, so reading
// stops at the colour element; the second announces one and has two, so 0x42 is left out.
TEST(XmlObjectTemplates, ReactorsUpToTheCountAndTheFlagWord) {
  // The flag words contradict hasDsData on purpose. Here 0x25028 has bit 5 (0x20) set while
  // hasDsData is 0; the second line has 0x25008 with hasDsData 1. Each word must come out as the
  // other, which shows that the attribute wins over the bit.
  const std::string attributes =
      "handle=\"0x30\" objectFlags=\"0x25028\" ownerId=\"0x1F\" reactorsCount=\"3\" hasDsData=\"0\" hasXdata=\"0\" "
      "noXDictionary=\"1\"";
  const std::string entity = lineWith(attributes, "<ReactorId handle=\"0x40\"/><ReactorId handle=\"0x0\"/>"
                                                  "<EntityColor value=\"0xC3000001\"/>");
  const std::string more = lineWith(
      "handle=\"0x31\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"1\" hasDsData=\"1\" hasXdata=\"0\" "
      "noXDictionary=\"1\"",
      "<ReactorId handle=\"0x41\"/><ReactorId handle=\"0x42\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entity + more)), QVDB::eOk);
  QVDbObjectImpl* first = entityImpl(db, 0x30);
  ASSERT_NE(first, nullptr);
  // Handle 0 is dropped at the end.
  ASSERT_EQ(first->reactors().size(), 1u);
  EXPECT_EQ(handleOf(first->reactors()[0]), 0x40u);
  // Bit 5 follows "hasDsData".
  EXPECT_EQ(first->flags(), 0x25008u);
  QVDbObjectImpl* second = entityImpl(db, 0x31);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->reactors().size(), 1u);
  EXPECT_EQ(handleOf(second->reactors()[0]), 0x41u);
  EXPECT_EQ(second->flags(), 0x25028u);
}

// Two children follow GrData, a layer and a second linetype scale. Neither may have an effect: the
// layer stays null and the scale keeps the 2.5 read before GrData instead of becoming 9.
TEST(XmlObjectTemplates, CommonChildrenEndWithTheGraphicsData) {
  const std::string entity = lineWith(objectAttributes(0x30, 0x1F),
                                      "<EntityColor value=\"0xC2102030\"/><LinetypeScale value=\"2.5\"/>"
                                      "<EntityFlags value=\"4\"/><LineweightIndex value=\"-3\"/>"
                                      "<PlotStyleNameType value=\"1\"/><Transparency value=\"33554559\"/>"
                                      "<VisualStylesId2 handle=\"0x51\"/><GrData/><LayerId handle=\"0x10\"/>"
                                      "<LinetypeScale value=\"9\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entity)), QVDB::eOk);
  QVDbEntityImpl* line = entityImpl(db, 0x30);
  ASSERT_NE(line, nullptr);
  // The values are written in both notations: this word is hexadecimal in the text, while the
  // transparency is the decimal 33554559, which is 0x0200007F. The lineweight index of -3 needs a
  // signed read.
  EXPECT_EQ(line->entityColorWord().getRGBM(), 0xC2102030u);
  EXPECT_EQ(line->linetypeScale(), 2.5);
  EXPECT_EQ(line->entityFlags(), 4);
  EXPECT_EQ(line->lineWeightIndex(), -3);
  EXPECT_EQ(line->plotStyleNameType(), 1);
  EXPECT_EQ(line->transparencyWord(), 33554559u);
  // The digit at the end of the element name VisualStylesId2 selects the slot, so the handle is
  // expected under index 2.
  EXPECT_EQ(handleOf(line->visualStyleId(2)), 0x51u);
  // After "GrData" the common children are no longer looked for.
  EXPECT_TRUE(line->storedLayerId().isNull());
}

// The items of the extended data of line 0x30, as (application handle,
// bytes); `xdata` is the "XData" element.
std::vector<std::pair<std::uint64_t, std::string>> itemsOf(QVDbDatabase& db, const std::string& xdata) {
  // hasXdata must be 1 here, since the loader passes over an XData element that the attributes do
  // not announce. No reactors and no extension dictionary are announced, so XData can be the first
  // child.
  const std::string attributes =
      "handle=\"0x30\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"0\" hasDsData=\"0\" hasXdata=\"1\" "
      "noXDictionary=\"1\"";
  std::vector<std::pair<std::uint64_t, std::string>> items;
  // A failed load, a missing line and a line without a store all return an empty list, so the size
  // assertion in the calling test catches each of them before an item is indexed.
  if (readXmlText(db, xmlDrawing(lineWith(attributes, xdata))) != QVDB::eOk)
    return items;
  QVDbObjectImpl* line = entityImpl(db, 0x30);
  if (line == nullptr || line->xDataStore() == nullptr)
    return items;
  // The position is the cursor of the walk: it starts at 0, nextItem moves it on, and a false
  // result ends the loop. It must not be reset or changed between calls.
  unsigned position = 0;
  QVXDataImpl::Item item;
  // The bytes are copied by pointer and length, not as a C string, so data with zero bytes in it
  // arrives whole.
  while (line->xDataStore()->nextItem(position, item))
    items.emplace_back(handleOf(item.m_appId), std::string(item.m_pData, item.m_pData + item.m_nSize));
  return items;
}

// The size is written as 3 whatever the data is, which fits the four base64 characters of the
// ordinary items (QUJD decodes to ABC). A null base64 leaves the Data element out altogether,
// which differs from an empty one.
std::string xitem(const char* app, const char* base64) {
  return std::string("<XItem><AppId handle=\"") + app + "\"/><Size value=\"3\"/>" +
         (base64 != nullptr ? std::string("<Data><![CDATA[") + base64 + "]]></Data>" : std::string()) + "</XItem>";
}

// An item that cannot be stored must not disturb its neighbours. In both halves a good item
// follows the bad ones, so a loader that gave up at the first problem, or left a gap in the store,
// would fail the size check.
TEST(XmlObjectTemplates, ExtendedDataItemByItem) {
  {
    QVDbDatabase db(false, true);
    const auto items = itemsOf(db, "<XData>" + xitem("0x12", "QUJD") + xitem("0x13", nullptr) +
                                       xitem("0x14", "WFla") + "</XData>");
    // The item without data writes nothing; the next one takes its place.
    ASSERT_EQ(items.size(), 2u);
    // The application handle and the bytes are compared as a pair, so a handle left over from the
    // skipped item 0x13 would show up beside the data of 0x14.
    EXPECT_EQ(items[0], std::make_pair(std::uint64_t{0x12}, std::string("ABC")));
    EXPECT_EQ(items[1], std::make_pair(std::uint64_t{0x14}, std::string("XYZ")));
  }
  {
    // Data longer than the store's 16-bit lengths, or without application,
    // is refused and logged.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, true);
    // Four base64 characters carry three bytes, so 87384 characters decode to 21846 * 3 = 65538
    // bytes, just over 65535. Four characters fewer would give exactly 65535. The declared size is
    // still 3, so the limit has to be applied to the decoded data.
    const std::string long64(87384, 'Q');
    const auto items =
        itemsOf(db, "<XData>" + xitem("0x12", long64.c_str()) + xitem("0x0", "QUJD") + xitem("0x15", "QUJD") +
                        "</XData>");
    // Of the three items the first is too long and the second has application handle 0, which
    // leaves 0x15 as the single entry.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, 0x15u);
    EXPECT_TRUE(qvtest::logged("core", "longer than 65535 bytes"));
    EXPECT_TRUE(qvtest::logged("core", "without a registered application"));
  }
}

TEST(XmlObjectTemplates, ExtensionDictionaryAndExtendedDataOnlyWhenAnnounced) {
  const std::string announced =
      "handle=\"0x30\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"0\" hasDsData=\"0\" hasXdata=\"0\" "
      "noXDictionary=\"0\" xDictId=\"0x60\"";
  // The dictionary is nested in the line it belongs to, and names that line both as owner and as
  // reactor. Both references lead back to an element that is still open while they are read.
  const std::string dictionary =
      "<QvDbDictionary handle=\"0x60\" objectFlags=\"0x25008\" ownerId=\"0x30\" reactorsCount=\"1\" "
      "hasDsData=\"0\" hasXdata=\"0\" noXDictionary=\"1\"><ReactorId handle=\"0x30\"/></QvDbDictionary>";
  const std::string unannounced = lineWith(objectAttributes(0x31, 0x1F), "<QvDbDictionary " +
                                                                             objectAttributes(0x61, 0x31) + "/>" +
                                                                             "<XData>" + xitem("0x12", "QUJD") +
                                                                             "</XData>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(lineWith(announced, dictionary) + unannounced)), QVDB::eOk);
  QVDbObject* line = objectAt(db, 0x30);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(handleOf(line->extensionDictionary()), 0x60u);
  QVDbObject* owned = objectAt(db, 0x60);
  ASSERT_NE(owned, nullptr);
  // Owner and reactor are compared with the line's own id, so the references back to the enclosing
  // element must share its id and not just its handle.
  EXPECT_EQ(owned->ownerId(), line->objectId());
  const QVDbObjectImpl* ownedImpl = QVDbObjectImpl::getImpl(owned);
  ASSERT_EQ(ownedImpl->reactors().size(), 1u);
  EXPECT_EQ(ownedImpl->reactors()[0], line->objectId());
  // The unannounced dictionary must not become an object at all; one created but left unlinked
  // would still be found under 0x61.
  EXPECT_EQ(objectAt(db, 0x61), nullptr);
  QVDbObjectImpl* other = entityImpl(db, 0x31);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->hasXDataStore());
}

// A refused element costs only itself: the load still returns eOk and the entities around it are
// kept. The log gives the reason and the database counts the refusals.
TEST(XmlObjectTemplates, RefusesElementsThatCannotBeBound) {
  qvtest::clearLoggedLines();
  // Handle 0; a handle another object took; an owner that is no block record.
  const std::string entities = lineWith(objectAttributes(0x0, 0x1F), "") +
                               lineWith(objectAttributes(0x30, 0x1F), "") +
                               lineWith(objectAttributes(0x30, 0x1F), "<Thickness value=\"7\"/>") +
                               lineWith(objectAttributes(0x31, 0x1), "") + lineWith(objectAttributes(0x32, 0x99), "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
  // The first element with handle 0x30 keeps it. The duplicate, told apart in the text by its
  // Thickness, must not appear as a second entry in the block's list.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
  EXPECT_EQ(objectAt(db, 0x32), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "no handle"));
  EXPECT_TRUE(qvtest::logged("core", "its handle belongs to another object"));
  EXPECT_TRUE(qvtest::logged("core", "its owner is no block table record"));
  // Five lines go in and one stays. The refused four are handle 0, the second 0x30, and the two
  // with owners 0x1 and 0x99.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, 4u);
}

// An item may name its application instead of its record's handle: the
// name is looked up once the document is in, the record registered when
// the drawing has none.
TEST(XmlObjectTemplates, AnItemMayNameItsApplication) {
  // Both items use AppName in place of AppId. ACAD has a record in the text and NOT_THERE has
  // none, so one name is found and the other has to be registered by the loader.
  const std::string attributes =
      "handle=\"0x30\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"0\" hasDsData=\"0\" hasXdata=\"1\" "
      "noXDictionary=\"1\"";
  const std::string xdata = "<XData><XItem><AppName value=\"ACAD\"/><Size value=\"3\"/>"
                            "<Data><![CDATA[QUJD]]></Data></XItem><XItem><AppName value=\"NOT_THERE\"/>"
                            "<Size value=\"3\"/><Data><![CDATA[WFla]]></Data></XItem></XData>";
  // The application table comes after the entities.
  const std::string tables = "<QvDbRegAppTable " + objectAttributes(0x9, 0) + "><QvDbRegAppTableRecord " +
                             objectAttributes(0x12, 0x9) + "><Name value=\"ACAD\"/></QvDbRegAppTableRecord>" +
                             "</QvDbRegAppTable>";
  // The log is shared between tests, and the refusal of an item without application is logged by
  // another test in this file. Without clearing it here, the check at the end that no such line
  // exists could fail because of that test.
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(lineWith(attributes, xdata), "", tables)), QVDB::eOk);
  QVDbObjectImpl* line = entityImpl(db, 0x30);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->xDataStore(), nullptr);
  std::vector<std::pair<std::wstring, std::string>> items;
  unsigned position = 0;
  QVXDataImpl::Item item;
  while (line->xDataStore()->nextItem(position, item))
    items.emplace_back(item.getAppName().c_str(), std::string(item.m_pData, item.m_pData + item.m_nSize));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], std::make_pair(std::wstring(L"ACAD"), std::string("ABC")));
  EXPECT_EQ(items[1], std::make_pair(std::wstring(L"NOT_THERE"), std::string("XYZ")));
  // The lookup in the database shows that a record was really made for the unknown name; the
  // item's name alone could have been carried along as text.
  EXPECT_FALSE(QVSymbolUtilities::getRegAppId(QVDB::String(L"NOT_THERE"), &db).isNull());
  EXPECT_FALSE(qvtest::logged("core", "without a registered application"));
}

// Extended data a reader kept by its application's name is dumped with the
// handle of the application's record.
TEST(XmlObjectTemplates, ExtendedDataKeptByNameIsDumpedWithItsApplication) {
  // The store is filled by hand so that it is certain to keep its item by name. The dump then has
  // to find the application's record itself, and reading back must end with an item kept by id.
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  auto* entity = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  space->appendAcDbEntity(entity);
  auto* store = new QVXDataImpl;
  QVXDataImpl::Item named;
  // Only the name is set and the application id stays as constructed; this is what makes the store
  // keep names instead of ids.
  named.m_appName = QVDB::String(L"ACAD");
  // The values contain zero bytes, also at the end, so any step that treated them as text would
  // cut them short. The array must stay an array for sizeof to give its full length.
  const unsigned char values[] = {0x00, 0x01, 0x00, 'A', 0x00};
  named.m_nSize = sizeof values;
  named.m_pData = const_cast<unsigned char*>(values);
  unsigned position = 0;
  store->setNextItem(position, named, nullptr);
  // This is a precondition of the test: with a store that works by id, the rest would pass without
  // touching the conversion from name to handle.
  ASSERT_FALSE(store->byId());
  // The shared pointer takes over the store made with new, so nothing here deletes it.
  QVDbObjectImpl::getImpl(entity)->restoreXData(QVSharedPtr<QVXDataImpl>(store));
  const std::uint64_t handle = handleOf(entity->objectId());
  const qvtest::TempDir dir;
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(qvtest::dumpAndReadBack(db, dir.path(), loaded), QVDB::eOk);
  QVDbObjectImpl* read = entityImpl(loaded, handle);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->xDataStore(), nullptr);
  QVXDataImpl::Item item;
  unsigned at = 0;
  ASSERT_TRUE(read->xDataStore()->nextItem(at, item));
  // The expected handle is looked up in the loaded database, not in the source, so the item must
  // point to the record that belongs to the drawing it was read into.
  EXPECT_EQ(handleOf(item.m_appId), handleOf(QVSymbolUtilities::getRegAppId(QVDB::String(L"ACAD"), &loaded)));
  EXPECT_EQ(std::string(item.m_pData, item.m_pData + item.m_nSize), std::string(values, values + sizeof values));
}

TEST(XmlObjectTemplates, ALayerReferenceToNoLayerIsRefused) {
  const std::string layers = "<QvDbLayerTable " + objectAttributes(0x2, 0) + "><QvDbLayerTableRecord " +
                             objectAttributes(0x10, 0x2) + "><Name value=\"0\"/></QvDbLayerTableRecord>" +
                             "</QvDbLayerTable>";
  const std::string entities = lineWith(objectAttributes(0x30, 0x1F), "<LayerId handle=\"0x31\"/>") +
                               "<QvDbCircle " + objectAttributes(0x31, 0x1F) + "/>" +
                               lineWith(objectAttributes(0x32, 0x1F), "<LayerId handle=\"0x99\"/>") +
                               lineWith(objectAttributes(0x33, 0x1F), "<LayerId handle=\"0x10\"/>");
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities, "", layers)), QVDB::eOk);
  EXPECT_TRUE(entityImpl(db, 0x30)->storedLayerId().isNull());
  EXPECT_TRUE(entityImpl(db, 0x32)->storedLayerId().isNull());
  EXPECT_EQ(handleOf(entityImpl(db, 0x33)->storedLayerId()), 0x10u);
  // The matching lines are counted because a plain search of the log could not tell one message
  // from two. The two checks after the count make sure that each message names its own element.
  std::size_t refused = 0;
  for (const std::string& line : qvtest::loggedLines("core"))
    refused += line.find("names no layer table record") != std::string::npos ? 1 : 0;
  EXPECT_EQ(refused, 2u);
  EXPECT_TRUE(qvtest::logged("core", "element QvDbLine, handle 0x30"));
  EXPECT_TRUE(qvtest::logged("core", "element QvDbLine, handle 0x32"));
}

}  // namespace
