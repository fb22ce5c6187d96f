// Xrecords and block representation data in the XML form: the flag byte
// and merge style, the packed bytes each xrecord takes under its own key,
// the extension dictionary an xrecord takes whatever its attributes say,
// extended data where announced, and a block named before its record.
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbXrecord.h>

#include "Blocks/DbBlockRepresentationDataImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "Objects/DbObjectImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Wraps an object element as a dictionary entry. The key is not escaped, so it must be plain text.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

// A drawing whose named-objects dictionary (0xC) holds `items`.
std::string drawing(const std::string& items, const std::string& blocks = std::string()) {
  return xmlDrawing(blocks, "", objectElement("QvDbDictionary", 0xC, 0, items));
}

// An object element whose attributes end with `more`.
std::string announced(const char* name, std::uint64_t handle, const std::string& more, const std::string& children) {
  // The standard attributes already hold hasXdata and noXDictionary. Both are cut out before
  // `more` supplies its own, because XML forbids the same attribute twice in one element. The
  // exact spelling matters: if a string were not found, erase would throw std::out_of_range.
  std::string attributes = objectAttributes(handle, 0xC);
  for (const char* key : {"hasXdata=\"0\"", "noXDictionary=\"1\""})
    attributes.erase(attributes.find(key), std::string(key).size());
  return std::string("<") + name + " " + attributes + more + ">" + children + "</" + name + ">\n";
}

// Null when the handle has no object or one of another class.
QVDbXrecordImpl* xrecordAt(QVDbDatabase& db, std::uint64_t handle) {
  auto* xrecord = dynamic_cast<QVDbXrecord*>(objectAt(db, handle));
  return xrecord != nullptr ? QVDbXrecordImpl::getImpl(xrecord) : nullptr;
}

// Copies the buffer into a vector so that it can be compared with a list of bytes; an empty buffer
// gives an empty vector.
std::vector<unsigned char> bytesOf(const QVDB::BinaryData& data) {
  return std::vector<unsigned char>(data.data(), data.data() + data.size());
}

struct FlagCase {
  const char* name;
  const char* children;
  unsigned flag;
};

// The merge style fills the low seven bits and leaves bit seven to the flag. Flag 133 is 0x85, so
// with style 2 its top bit 0x80 stays and the result is 0x82. Flag 0 with style 255 gives 0x7F,
// since the style's own top bit is cut off. With no children at all, the byte is the 0x81 of a new
// xrecord.
const FlagCase kFlagCases[] = {
    {"TheMergeStyleReplacesTheLowBitsAndKeepsBitSeven", "<Flag value=\"133\"/><MergeStyle value=\"2\"/>", 0x82},
    {"TheFlagAlone", "<Flag value=\"5\"/>", 0x05},
    {"AMergeStyleWithoutValueKeepsTheByte", "<Flag value=\"133\"/><MergeStyle/>", 0x85},
    {"AMergeStyleAboveSevenBitsKeepsBitSeven", "<Flag value=\"0\"/><MergeStyle value=\"255\"/>", 0x7F},
    {"ANewXrecordsByte", "", 0x81},
};

class XmlXrecordFlags : public ::testing::TestWithParam<FlagCase> {};

// Runs once for each row of the table, with a new database each time, so no flag byte carries over
// from one case to the next.
TEST_P(XmlXrecordFlags, TheFlagByte) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("X", objectElement("QvDbXrecord", 0x30, 0xC, GetParam().children)))),
            QVDB::eOk);
  QVDbXrecordImpl* xrecord = xrecordAt(db, 0x30);
  ASSERT_NE(xrecord, nullptr);
  EXPECT_EQ(xrecord->flag(), GetParam().flag);
}

// The row's name becomes the test's name. GoogleTest wants such names unique and made of letters,
// digits and underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Cases, XmlXrecordFlags, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes come from the Base64 text and not from the announced size: AQID gives 1, 2, 3, and B
// yields five bytes although its size says 99999999. C has a size but no data and must stay empty,
// even though two xrecords with bytes were read just before it.
TEST(XmlXrecord, EachXrecordTakesItsOwnBytes) {
  const std::string items =
      item("A", objectElement("QvDbXrecord", 0x30, 0xC,
                              "<BinaryDataSize value=\"3\"/><BinaryData><![CDATA[AQID]]></BinaryData>")) +
      item("B", objectElement("QvDbXrecord", 0x31, 0xC,
                              "<BinaryDataSize value=\"99999999\"/><BinaryData><![CDATA[AQIDBAU=]]></BinaryData>")) +
      item("C", objectElement("QvDbXrecord", 0x32, 0xC, "<BinaryDataSize value=\"3\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  EXPECT_EQ(bytesOf(xrecordAt(db, 0x30)->binaryData()), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(bytesOf(xrecordAt(db, 0x31)->binaryData()), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(xrecordAt(db, 0x32)->binaryData().empty());
  auto* named = dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->numEntries(), 3u);
}

// The helper's attributes say noXDictionary="1", yet the nested dictionary 0x40 is taken. Both
// directions of the link are checked: the xrecord's reference to the dictionary and the
// dictionary's owner.
TEST(XmlXrecord, TheExtensionDictionaryWhateverTheAttributesSay) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("X", objectElement("QvDbXrecord", 0x30, 0xC,
                                                            objectElement("QvDbDictionary", 0x40, 0x30, ""))))),
            QVDB::eOk);
  EXPECT_EQ(handleOf(objectAt(db, 0x30)->extensionDictionary()), 0x40u);
  EXPECT_EQ(handleOf(objectAt(db, 0x40)->ownerId()), 0x30u);
}

// Extended data as every dictionary object takes it: only when announced.
TEST(XmlXrecord, ExtendedDataWhereAnnounced) {
  const std::string xdata = "<XData/>";
  // A and B have the same empty XData child and differ in the hasXdata attribute alone, so that
  // attribute must decide whether a store is made. For B the element is passed over and the read
  // still ends with eOk.
  const std::string items = item("A", announced("QvDbXrecord", 0x30, " hasXdata=\"1\" noXDictionary=\"1\"", xdata)) +
                            item("B", announced("QvDbXrecord", 0x31, " hasXdata=\"0\" noXDictionary=\"1\"", xdata));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  EXPECT_TRUE(QVDbObjectImpl::getImpl(objectAt(db, 0x30))->hasXDataStore());
  EXPECT_FALSE(QVDbObjectImpl::getImpl(objectAt(db, 0x31))->hasXDataStore());
}

// ---------------------------------------------------------------- block representation data

TEST(XmlBlockRepresentationData, TheBlockNamedBeforeItsRecordIsRead) {
  const std::string block = "<QvDbBlockTableRecord " + objectAttributes(0x50, 0x1) + "><Name value=\"B\"/></QvDbBlockTableRecord>";
  // The drawing is assembled by inserting into finished text. The space after the opening tag's
  // name and the bracket closing the end tag keep the searches from stopping at a
  // QvDbBlockTableRecord, whose name starts the same way. Each search runs on the current text, so
  // the first insertion does not upset the second.
  std::string text = xmlDrawing("");
  // The dictionary before the block table, the record in it.
  text.insert(text.find("</QvDbBlockTable>"), block);
  text.insert(text.find("<QvDbBlockTable "),
              objectElement("QvDbDictionary", 0xC, 0,
                            item("AcDbRepData", objectElement("QvDbBlockRepresentationData", 0x30, 0xC,
                                                              "<Version value=\"-2\"/><Id handle=\"0x50\"/>"))));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  auto* data = dynamic_cast<QVDbBlockRepresentationData*>(objectAt(db, 0x30));
  ASSERT_NE(data, nullptr);
  QVDbBlockRepresentationDataImpl* impl = QVDbBlockRepresentationDataImpl::getImpl(data);
  EXPECT_EQ(impl->m_nVersion, -2);
  EXPECT_EQ(handleOf(impl->m_blockId), 0x50u);
  // The reference was read when record 0x50 did not exist yet. Opening the id must now give the
  // very record read later, so the handle alone would not be enough.
  EXPECT_EQ(impl->m_blockId.openObject(QVDB::kForRead), objectAt(db, 0x50));
}

TEST(XmlBlockRepresentationData, ExtensionDictionaryAndExtendedDataWhereAnnounced) {
  const std::string children = objectElement("QvDbDictionary", 0x40, 0x30, "") + "<XData/>";
  // A announces both an extension dictionary and extended data and gets both. B contains the same
  // kinds of children but announces neither. This differs from an xrecord, which takes its nested
  // dictionary whatever the attribute says.
  const std::string items =
      item("A", announced("QvDbBlockRepresentationData", 0x30, " hasXdata=\"1\" noXDictionary=\"0\"", children)) +
      item("B", announced("QvDbBlockRepresentationData", 0x31, " hasXdata=\"0\" noXDictionary=\"1\"",
                          objectElement("QvDbDictionary", 0x41, 0x31, "") + "<XData/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  EXPECT_EQ(handleOf(objectAt(db, 0x30)->extensionDictionary()), 0x40u);
  EXPECT_TRUE(QVDbObjectImpl::getImpl(objectAt(db, 0x30))->hasXDataStore());
  EXPECT_TRUE(objectAt(db, 0x31)->extensionDictionary().isNull());
  // The dictionary that was not announced is skipped whole: besides leaving no reference on its
  // owner, it must not turn up in the database as an object.
  EXPECT_EQ(objectAt(db, 0x41), nullptr);
  EXPECT_FALSE(QVDbObjectImpl::getImpl(objectAt(db, 0x31))->hasXDataStore());
}

}  // namespace
