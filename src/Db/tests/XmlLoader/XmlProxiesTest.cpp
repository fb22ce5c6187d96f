// Proxy objects and proxy entities in the XML form: the data and string data
// with their bit sizes (a bit size cut to the bytes that came, one whose
// bytes 32 bits cannot count refusing the proxy), the referenced ids in
// order, the class record found by name or made and filed under a free
// number, data of DXF form listed group by group, and the list of proxies
// whose owners may be of any kind.
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/ProxyClass.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::entityHandles;
using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The named-objects dictionary (0xC) holding `items`, then `more` objects.
std::string namedObjects(const std::string& items, const std::string& more = std::string()) {
  return objectElement("QvDbDictionary", 0xC, 0, items) + more;
}

// The key goes into the attribute as it stands, so it must hold no quote, ampersand or angle
// bracket; the keys used here are plain letters.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

std::string proxyList(const std::string& proxies) { return "<QvDbProxyObjects>" + proxies + "</QvDbProxyObjects>\n"; }

// The payload stands as base64 text, so a case pairs that text with the bytes expected from it:
// AQID stands for 1, 2, 3.
std::string cdata(const char* name, const char* base64) {
  return std::string("<") + name + "><![CDATA[" + base64 + "]]></" + name + ">";
}

// Both proxy kinds keep their data in a QVProxyStuff beside the object's own implementation class,
// so one cast from the implementation serves entity and object alike. Null means that no object
// has the handle or that the object is no proxy; tests assert on it before they read the data.
QVProxyStuff* stuffAt(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObject* object = objectAt(db, handle);
  return object != nullptr ? dynamic_cast<QVProxyStuff*>(QVDbObjectImpl::getImpl(object)) : nullptr;
}

// Copies whole bytes. The bit size is not looked at, so unused low bits of the last byte and spare
// bytes past the bit size take part in a comparison.
std::vector<unsigned char> bytesOf(const QVDB::BinaryData& data) {
  return std::vector<unsigned char>(data.data(), data.data() + data.size());
}

// The map is keyed by class number and runs in ascending order, which the test of taken numbers
// relies on when it lists the records.
const std::map<short, QVProxyClass*>& classesOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->classes(); }

// A proxy of either kind with `children`: an entity of model space or an
// object of the named-objects dictionary, both of handle 0x30.
enum class Kind { kEntity, kObject };

// The two kinds sit in different places, the entity owned by block record 0x1F and the object
// filed under the key P of dictionary 0xC, but share the handle. The same children can therefore
// be checked by the same code for both.
std::string proxyDrawing(Kind kind, const std::string& children) {
  if (kind == Kind::kEntity)
    return xmlDrawing(objectElement("QvDbProxyEntity", 0x30, 0x1F, children));
  return xmlDrawing("", "", namedObjects(item("P", objectElement("QvDbProxyObject", 0x30, 0xC, children))));
}

// Goes into the test names, so it must stay letters and digits and differ between the kinds.
const char* kindName(Kind kind) { return kind == Kind::kEntity ? "Entity" : "Object"; }

// ---------------------------------------------------------------- data and bit sizes

struct DataCase {
  // The tail of the test name, after the kind: letters and digits, with no two cases alike.
  const char* name;
  // The XML inside the proxy element, the same text for both kinds.
  std::string children;
  // The bytes expected after the read, spare ones included.
  std::vector<unsigned char> data;
  // The bit size expected after the read, which may be smaller than the one in the XML: 100 bits
  // with a block of three bytes end as 24.
  std::uint64_t bits;
  // Expected string data, kept apart from the data above with a block and a bit size of their own.
  std::vector<unsigned char> strings;
  std::uint64_t stringBits;
};

// A bit size needs its eighth part in bytes, rounded up: 20 bits need 3, 33 need 5. With no block
// or an empty one, that many zero bytes are made and the bit size stays. With a block that is too
// short the block wins: 100 bits would need 13 bytes, 3 came, so 24 bits remain. A block longer
// than needed is kept whole, as 3 bytes with 10 bits show.
const DataCase kDataCases[] = {
    {"BlockShorterThanItsBitsNeedNot", "<DataBitSize value=\"20\"/>" + cdata("BinaryData", "AQID"), {1, 2, 3}, 20, {}, 0},
    {"NoBlockGivesZeroBytes", "<DataBitSize value=\"20\"/>", {0, 0, 0}, 20, {}, 0},
    {"TheByteCountOnlyReserves",
     "<DataBitSize value=\"80\"/><BinaryDataSize value=\"1000\"/>" + cdata("BinaryData", "AAECAwQFBgcICQ=="),
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     80,
     {},
     0},
    // Bits the bytes cannot hold are cut to those the block gave.
    {"BitsBeyondTheBlockAreCut", "<DataBitSize value=\"100\"/>" + cdata("BinaryData", "AQID"), {1, 2, 3}, 24, {}, 0},
    {"ABlockWithoutBitSizeKeepsBitSizeZero", cdata("BinaryData", "AQID"), {1, 2, 3}, 0, {}, 0},
    // A spare byte after whole-byte data stays.
    {"ASpareByteStays", "<DataBitSize value=\"16\"/>" + cdata("BinaryData", "AQID"), {1, 2, 3}, 16, {}, 0},
    {"StringDataTakeTheirOwnBlockAndBits",
     "<DataBitSize value=\"10\"/>" + cdata("BinaryData", "AQID") + "<StringDataBitSize value=\"33\"/>" +
         "<StringDataSize value=\"5\"/>" + cdata("StringData", "AQIDBAU="),
     {1, 2, 3},
     10,
     {1, 2, 3, 4, 5},
     33},
    {"StringBitsWithoutBlock", "<StringDataBitSize value=\"9\"/>", {}, 0, {0, 0}, 9},
    {"AnEmptyDataElement", "<DataBitSize value=\"8\"/><BinaryData/>", {0}, 8, {}, 0},
};

// Each parameter is a pair, so a case is written once and runs for both proxy kinds.
class XmlProxyData : public ::testing::TestWithParam<std::tuple<Kind, DataCase>> {};

TEST_P(XmlProxyData, BytesAndBitSizes) {
  const auto& [kind, c] = GetParam();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, proxyDrawing(kind, c.children)), QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  // Bytes and bit size are compared separately because neither follows from the other: 3 bytes go
  // with 24, 20, 16, 10 and 0 bits in the cases above.
  EXPECT_EQ(bytesOf(stuff->binaryData()), c.data);
  EXPECT_EQ(stuff->binaryData().getBitSize(), c.bits);
  EXPECT_EQ(bytesOf(stuff->stringData()), c.strings);
  EXPECT_EQ(stuff->stringData().getBitSize(), c.stringBits);
}

// Two kinds by nine cases give eighteen tests, with names such as EntityNoBlockGivesZeroBytes.
INSTANTIATE_TEST_SUITE_P(Cases, XmlProxyData,
                         ::testing::Combine(::testing::Values(Kind::kEntity, Kind::kObject),
                                            ::testing::ValuesIn(kDataCases)),
                         [](const auto& info) {
                           return std::string(kindName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });

class XmlProxyKinds : public ::testing::TestWithParam<Kind> {};

// 34359738369 bits are 2^35 + 1 and need 4294967297 bytes, past the 4294967295 that 32 bits can
// count. Unlike the 100 bits of the table, this size is not cut to the three bytes that came: the
// proxy is dropped, while the read of the drawing as a whole still returns eOk.
TEST_P(XmlProxyKinds, BytesThirtyTwoBitsCannotCountRefuseTheProxy) {
  // Lines logged by an earlier test could otherwise satisfy the check for the handle below.
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  // 2^32 bytes and one bit.
  ASSERT_EQ(readXmlText(db, proxyDrawing(GetParam(), "<DataBitSize value=\"34359738369\"/>" +
                                                         cdata("BinaryData", "AQID"))),
            QVDB::eOk);
  EXPECT_EQ(objectAt(db, 0x30), nullptr);
  // The refusal shows in the log, with the handle, since the status of the read does not tell of
  // it.
  EXPECT_TRUE(qvtest::logged("core", "handle 0x30"));
  EXPECT_TRUE(entityHandles(db, 0x1F).empty());
  // Only the object kind wrote the key P, and the check runs where the dictionary was read. A key
  // left behind would name an object that does not exist.
  auto* named = dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC));
  if (named != nullptr) {
    EXPECT_FALSE(named->has(L"P"));
  }
}

// The stated count of 100000000 must not decide the length of the list: three Id elements come,
// and three ids are expected.
TEST_P(XmlProxyKinds, VersionsAndIdsInDocumentOrder) {
  const std::string children =
      "<DwgVer value=\"27\"/><MaintReleaseVer value=\"-3\"/><IdsSize value=\"100000000\"/>"
      "<Id handle=\"0x40\" refType=\"2\"/><Id handle=\"0x0\" refType=\"1\"/><Id handle=\"0x1F\"/>";
  // The dictionary 0x40 stands after the proxy that refers to it, so its id has to work although
  // the object is not yet read when the reference is met.
  const std::string later = objectElement("QvDbDictionary", 0x40, 0xC, "");
  const std::string drawing =
      GetParam() == Kind::kEntity
          ? xmlDrawing(objectElement("QvDbProxyEntity", 0x30, 0x1F, children), "", later)
          : xmlDrawing("", "", namedObjects(item("P", objectElement("QvDbProxyObject", 0x30, 0xC, children)) +
                                            item("D", later)));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing), QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  EXPECT_EQ(static_cast<int>(stuff->dataVersion()), 27);
  // A negative value shows that the sign survives the read.
  EXPECT_EQ(static_cast<int>(stuff->maintenanceVersion()), -3);
  ASSERT_EQ(stuff->ids().size(), 3u);
  EXPECT_EQ(handleOf(stuff->ids()[0]), 0x40u);
  // The reference type travels with the id itself, which is why each entry is checked for both
  // handle and type.
  EXPECT_EQ(stuff->ids()[0].getRefType(), 2);
  // The forward reference opens the very object found under 0x40, not merely an id with the same
  // handle.
  EXPECT_EQ(QVDbObjectId(stuff->ids()[0]).openObject(QVDB::kForRead), objectAt(db, 0x40));
  // Handle 0 gives a null id that still takes its place in the list and keeps its type. Were it
  // dropped, 0x1F would move from the third place to the second.
  EXPECT_TRUE(QVDbObjectId(stuff->ids()[1]).isNull());
  EXPECT_EQ(stuff->ids()[1].getRefType(), 1);
  EXPECT_EQ(handleOf(stuff->ids()[2]), 0x1Fu);
  // An Id element without refType reads as type 0.
  EXPECT_EQ(stuff->ids()[2].getRefType(), 0);
}

// The graph appears once inside an Id element and once between two of them. Neither may add an id
// or end the list, so exactly 0x50 and 0x51 are expected, in that order.
TEST_P(XmlProxyKinds, ANestedEvaluationGraphLeavesTheIdsAsTheyAre) {
  const std::string graph = objectElement("QvDbEvalGraph", 0x50, 0x30, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, proxyDrawing(GetParam(), "<Id handle=\"0x50\" refType=\"3\">" + graph + "</Id>" + graph +
                                                         "<Id handle=\"0x51\" refType=\"2\"/>")),
            QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  ASSERT_EQ(stuff->ids().size(), 2u);
  EXPECT_EQ(handleOf(stuff->ids()[0]), 0x50u);
  // No element of this drawing has the handle 0x51, yet the id keeps it.
  EXPECT_EQ(handleOf(stuff->ids()[1]), 0x51u);
}

// The writer's groups of a proxy whose data came from a DXF file.
TEST_P(XmlProxyKinds, GroupsOfDxfFormArePackedAsADxfReadKeepsThem) {
  // The 310 group carries its bytes in a nested block. The 330 group has no value in its element:
  // what it refers to comes in the Id list that follows the groups.
  const std::string children =
      "<OrigDataFormatIsDxf value=\"1\"/><ItemClassId value=\"499\"/>"
      "<ProxyDxfUnknownData code=\"310\"><BinaryDataSize value=\"3\"/>" +
      cdata("BinaryData", "AQID") +
      "</ProxyDxfUnknownData>"
      "<ProxyDxfUnknownData code=\"330\"/><IdsSize value=\"1\"/><Id handle=\"0x1F\" refType=\"0\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, proxyDrawing(GetParam(), children)), QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  EXPECT_TRUE(stuff->originalDataFormatIsDxf());
  EXPECT_TRUE(stuff->unknownData().isGroupList());
  EXPECT_TRUE(stuff->unknownData().hasXmlForm());
  // The packed list has no marks between its parts, so the reads must follow the packing exactly:
  // code, value, next code, and a zero code at the end. One read of the wrong width would shift
  // all that follow.
  QVDwgStream data;
  data.OpenR(&stuff->binaryData());
  EXPECT_EQ(data.ReadInt16(), 310);
  // The length of the chunk comes before its bytes.
  EXPECT_EQ(data.ReadInt16(), 3);
  unsigned char chunk[3] = {};
  data.ReadBytes(chunk, 3);
  EXPECT_EQ(std::vector<unsigned char>(chunk, chunk + 3), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(data.ReadInt16(), 330);
  // This is the closing zero code, not a value of the 330 group, whose id is kept in ids() and
  // leaves just the code in the data.
  EXPECT_EQ(data.ReadInt16(), 0);
  // The end of the last read must be the stated bit size, so nothing follows the closing code and
  // the padding of the last byte is not counted.
  EXPECT_EQ(data.InternalTell(), stuff->binaryData().getBitSize());
  ASSERT_EQ(stuff->ids().size(), 1u);
  EXPECT_EQ(handleOf(stuff->ids()[0]), 0x1Fu);
}

// The writer lists a group list of no groups as nothing at all.
TEST_P(XmlProxyKinds, DataOfDxfFormWithoutGroupsAreAnEmptyGroupList) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, proxyDrawing(GetParam(), "<OrigDataFormatIsDxf value=\"1\"/><IdsSize value=\"0\"/>")),
            QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  // The zero code alone, a bit short 0 ("10").
  EXPECT_EQ(bytesOf(stuff->binaryData()), (std::vector<unsigned char>{0x80}));
  // Two bits are used; the other six of the byte 0x80 are padding.
  EXPECT_EQ(stuff->binaryData().getBitSize(), 2u);
  EXPECT_TRUE(stuff->unknownData().isGroupList());
}

// A group whose value the element cannot carry (a point) is left out, so
// that the list stays one a writer can walk.
TEST_P(XmlProxyKinds, GroupsWithoutTheirValueAreLeftOut) {
  // Code 10 comes without a value and 99999 does not fit the 16 bits a code is read with, so just
  // the group of code 1 is expected to remain.
  const std::string children =
      "<OrigDataFormatIsDxf value=\"1\"/><ProxyDxfUnknownData code=\"10\"/>"
      "<ProxyDxfUnknownData code=\"99999\"/><ProxyDxfUnknownData code=\"1\" value=\"abc\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, proxyDrawing(GetParam(), children)), QVDB::eOk);
  QVProxyStuff* stuff = stuffAt(db, 0x30);
  ASSERT_NE(stuff, nullptr);
  EXPECT_TRUE(stuff->unknownData().isGroupList());
  QVDwgStream data;
  data.OpenR(&stuff->binaryData());
  // Code 1 comes first, so nothing of the two dropped groups is left in the data, not even their
  // codes.
  EXPECT_EQ(data.ReadInt16(), 1);
  // The zero code follows at once because the text of group 1 lies in the string data, read below
  // through a stream of its own.
  EXPECT_EQ(data.ReadInt16(), 0);
  QVDwgR21Stream strings;
  strings.OpenR(&stuff->stringData());
  QVDB::String text;
  strings.ReadString(text);
  EXPECT_EQ(std::wstring(text.c_str()), L"abc");
}

INSTANTIATE_TEST_SUITE_P(Kinds, XmlProxyKinds, ::testing::Values(Kind::kEntity, Kind::kObject),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// ---------------------------------------------------------------- class records

TEST(XmlProxyClasses, TheFirstProxyOfAClassFilesItsRecordAndTheNextFindsIt) {
  // Two entities share this name and number, so the second must find the record that the first one
  // filed.
  const std::string entity = "<ClassId value=\"510\"/><ProxyClassName value=\"AcDbThing\"/>";
  const std::string entities =
      objectElement("QvDbProxyEntity", 0x30, 0x1F, entity) + objectElement("QvDbProxyEntity", 0x31, 0x1F, entity);
  const std::string object = "<ClassId value=\"511\"/><ProxyClassName value=\"AcDbStuff\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities, "",
                                       namedObjects(item("O", objectElement("QvDbProxyObject", 0x32, 0xC, object))))),
            QVDB::eOk);
  // Three proxies, two class names, two records.
  ASSERT_EQ(classesOf(db).size(), 2u);
  QVProxyClass* thing = classesOf(db).at(510);
  EXPECT_EQ(std::wstring(thing->name().c_str()), L"AcDbThing");
  EXPECT_TRUE(thing->isAnEntity());
  // The XML gives no item class id, so the number follows from the kind of proxy: 498 for an
  // entity, 499 for an object.
  EXPECT_EQ(thing->getItemClassId(), 498);
  // Pointers are compared, since an equal copy of the record would not do: both proxies must share
  // the one the database lists.
  EXPECT_EQ(stuffAt(db, 0x30)->originalClass(), thing);
  EXPECT_EQ(stuffAt(db, 0x31)->originalClass(), thing);
  QVProxyClass* stuff = classesOf(db).at(511);
  EXPECT_FALSE(stuff->isAnEntity());
  EXPECT_EQ(stuff->getItemClassId(), 499);
  EXPECT_EQ(stuffAt(db, 0x32)->originalClass(), stuff);
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31}));
}

TEST(XmlProxyClasses, AClassListedEarlierIsTakenAndTheNumberIgnored) {
  const std::string classes = "<QvClasses><ProxyClass name=\"AcDbThing\" classId=\"600\" isAnEntity=\"1\"/></QvClasses>\n";
  std::string drawing = xmlDrawing(objectElement("QvDbProxyEntity", 0x30, 0x1F,
                                                 "<ClassId value=\"510\"/><ProxyClassName value=\"AcDbThing\"/>"));
  // The class list goes in before the objects, so that the record is there when the proxy looks
  // for its name. The marker must occur in the drawing text, because insert throws when find
  // returns npos.
  drawing.insert(drawing.find("<QvDbObjects>"), classes);
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing), QVDB::eOk);
  // A single record shows that nothing was filed under 510: the name decided, and the proxy's own
  // number was not used.
  ASSERT_EQ(classesOf(db).size(), 1u);
  EXPECT_EQ(stuffAt(db, 0x30)->originalClass(), classesOf(db).at(600));
}

// A number another class holds: the next free one, the database owning
// the record (the sanitizer build finds a record no one owns).
TEST(XmlProxyClasses, ANumberTakenGivesTheNextFreeOne) {
  // In document order, A takes 500, B asks for 500 and gets 501, C has no number and takes 0, and
  // D finds 0 taken and gets 502. D does not get 1, so the search for a free number does not
  // simply go up from the one that was taken.
  const std::string proxies = proxyList(
      objectElement("QvDbProxyObject", 0x30, 0xC, "<ClassId value=\"500\"/><ProxyClassName value=\"A\"/>") +
      objectElement("QvDbProxyObject", 0x31, 0xC, "<ClassId value=\"500\"/><ProxyClassName value=\"B\"/>") +
      objectElement("QvDbProxyObject", 0x32, 0xC, "<ProxyClassName value=\"C\"/>") +
      objectElement("QvDbProxyObject", 0x33, 0xC, "<ProxyClassName value=\"D\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", namedObjects("") + proxies)), QVDB::eOk);
  // The names are copied into plain pairs so that one comparison covers numbers, names and the
  // count of records.
  std::vector<std::pair<short, std::wstring>> listed;
  for (const auto& [number, cls] : classesOf(db))
    listed.emplace_back(number, cls->name().c_str());
  // Without a number a class takes 0 while that is free.
  EXPECT_EQ(listed, (std::vector<std::pair<short, std::wstring>>{{0, L"C"}, {500, L"A"}, {501, L"B"}, {502, L"D"}}));
  // B must point to the record filed under 501, not to the one of A that holds the number it asked
  // for.
  EXPECT_EQ(stuffAt(db, 0x31)->originalClass(), classesOf(db).at(501));
}

TEST(XmlProxyClasses, TheChildNameReplacesTheAttribute) {
  // This proxy has the name in both places and the next one in the attribute alone, so the test
  // covers both the replacement and the fallback.
  const std::string proxy =
      "<QvDbProxyObject " + objectAttributes(0x30, 0xC) +
      " proxyClassName=\"Old\"><ClassId value=\"520\"/><ProxyClassName value=\"New\"/></QvDbProxyObject>";
  const std::string bare =
      "<QvDbProxyObject " + objectAttributes(0x31, 0xC) + " proxyClassName=\"Bare\"><ClassId value=\"521\"/></QvDbProxyObject>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", namedObjects(item("A", proxy) + item("B", bare)))), QVDB::eOk);
  EXPECT_EQ(std::wstring(classesOf(db).at(520)->name().c_str()), L"New");
  EXPECT_EQ(std::wstring(classesOf(db).at(521)->name().c_str()), L"Bare");
}

// ---------------------------------------------------------------- the list of proxies

TEST(XmlProxyList, ProxiesOfTheListKeepOwnersOfAnyKind) {
  qvtest::clearLoggedLines();
  // The owners are mixed on purpose: an object owned by a block record, one by the dictionary, an
  // entity of a block record and an entity owned by another proxy. The unknown element at the end
  // must be passed over without a log line.
  const std::string proxies = proxyList(
      objectElement("QvDbProxyObject", 0x30, 0x1F, "<ProxyClassName value=\"A\"/>") +
      objectElement("QvDbProxyObject", 0x31, 0xC, "<ProxyClassName value=\"A\"/>") +
      objectElement("QvDbProxyEntity", 0x32, 0x1F, "<ProxyClassName value=\"E\"/>") +
      objectElement("QvDbProxyEntity", 0x33, 0x30, "<ProxyClassName value=\"E\"/>") + "<QvDbSomethingElse/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", namedObjects("") + proxies)), QVDB::eOk);
  // The existence of all four is asserted first, as the lines below dereference what objectAt
  // returns.
  for (std::uint64_t handle : {0x30, 0x31, 0x32, 0x33})
    ASSERT_NE(objectAt(db, handle), nullptr) << handle;
  EXPECT_EQ(handleOf(objectAt(db, 0x30)->ownerId()), 0x1Fu);
  EXPECT_EQ(handleOf(objectAt(db, 0x31)->ownerId()), 0xCu);
  // Owner 0xC alone makes no entry: 0x31 came through the list and has no key, so the dictionary
  // stays empty.
  EXPECT_EQ(dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC))->numEntries(), 0u);
  // An entity of a block record joins it; one another object owns does not.
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x32}));
  EXPECT_EQ(handleOf(objectAt(db, 0x33)->ownerId()), 0x30u);
  EXPECT_TRUE(qvtest::loggedLines("core").empty());
}

TEST(XmlProxyList, AProxyEntityADictionaryHoldsIsEnteredUnderItsKey) {
  qvtest::clearLoggedLines();
  // A reactor and graphics data come before the proxy's own elements, so the byte 7 checked below
  // also shows that the read got past them.
  const std::string entity =
      "<ReactorId handle=\"0xC\"/><GrDataSize value=\"8\"/><GrData><![CDATA[CAAAAAAAAAA=]]></GrData>"
      "<ProxyClassName value=\"E\"/><DataBitSize value=\"8\"/><BinaryData><![CDATA[Bw==]]></BinaryData>";
  std::string element = objectElement("QvDbProxyEntity", 0x30, 0xC, entity);
  // The attribute text is 17 characters long, and the count is raised to 1 to agree with the one
  // ReactorId added above. The replacement relies on objectElement writing the attribute in just
  // this form, as replace throws when find returns npos.
  element.replace(element.find("reactorsCount=\"0\""), 17, "reactorsCount=\"1\"");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", namedObjects(item("CONFIG", element)))), QVDB::eOk);
  auto* named = dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC));
  ASSERT_NE(named, nullptr);
  QVDbObjectId held;
  ASSERT_EQ(named->getAt(L"CONFIG", held), QVDB::eOk);
  EXPECT_EQ(handleOf(held), 0x30u);
  EXPECT_EQ(handleOf(objectAt(db, 0x30)->ownerId()), 0xCu);
  // Although it is an entity, its owner is the dictionary, so it must not turn up in the block
  // record 0x1F.
  EXPECT_TRUE(entityHandles(db, 0x1F).empty());
  EXPECT_EQ(bytesOf(stuffAt(db, 0x30)->binaryData()), (std::vector<unsigned char>{7}));
  EXPECT_EQ(QVDbObjectImpl::getImpl(objectAt(db, 0x30))->reactors().size(), 1u);
  EXPECT_TRUE(qvtest::loggedLines("core").empty());
}

}  // namespace
