// The XML loader's driver as the database's file reading uses it: what a
// load needs to succeed, the failures (a file not there, not well-formed, of
// another root element, without header or block table, a value that does
// not convert), skipped elements, binary blocks and the parser's limits.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObject.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/XmlLoading.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/DbXmlLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The line's owner is 0x1F, and extra children follow StartPoint. A text cut at StartPoint
// therefore has the whole start tag of the line but neither its children nor its end tag.
std::string line(std::uint64_t handle, const std::string& children = std::string()) {
  return "<QvDbLine " + objectAttributes(handle, 0x1F) + "><StartPoint x=\"1\" y=\"2\" z=\"3\"/>" + children +
         "</QvDbLine>\n";
}

std::vector<std::uint64_t> modelSpaceHandles(QVDbDatabase& db) { return qvtest::entityHandles(db, 0x1F); }

TEST(XmlLoader, ReadsTheLeastDrawing) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(line(0x30))), QVDB::eOk);
  EXPECT_EQ(modelSpaceHandles(db), std::vector<std::uint64_t>{0x30});
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().objects, 3u);
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, 0u);
}

struct FailureCase {
  const char* what;
  std::string text;
  const char* logged;
};

TEST(XmlLoader, FailsWithAStatusWhereNoDrawingCameWhole) {
  const std::string good = xmlDrawing(line(0x30));
  std::string lineAsTable = good;
  lineAsTable.replace(lineAsTable.find("blocktableId=\"0x1\""), 18, "blocktableId=\"0x30\"");
  const FailureCase cases[] = {
      {"another root element", "<?xml version=\"1.0\"?><Drawing><Sections/></Drawing>", "not QVDB_DOCUMENT"},
      {"an empty file", "", "not well-formed"},
      {"not XML", "AC1015 this is no XML", "not well-formed"},
      {"cut inside an entity", good.substr(0, good.find("<StartPoint") + 5), "not well-formed"},
      {"two root elements", good + "<QVDB_DOCUMENT/>", "not well-formed"},
      {"no header", "<QVDB_DOCUMENT><Sections><QvDbObjects><QvDbBlockTable " + objectAttributes(1, 0) +
                        "/></QvDbObjects></Sections></QVDB_DOCUMENT>",
       "no header and block table"},
      {"no block table", "<QVDB_DOCUMENT><Sections><QvHeader><SysVars blocktableId=\"0x1\"/></QvHeader>"
                         "</Sections></QVDB_DOCUMENT>",
       "no header and block table"},
      {"a block table id of a line", lineAsTable, "no header and block table"},
  };
  for (const FailureCase& c : cases) {
    // Each case starts with an empty log. All cases return the same status, so the logged text is
    // what tells the reasons apart, and a line left by an earlier case must not count.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, true);
    EXPECT_EQ(readXmlText(db, c.text), QVDB::eInvalidOpenState) << c.what;
    EXPECT_TRUE(qvtest::logged("core", c.logged)) << c.what;
  }
}

TEST(XmlLoader, AnEntityCutShortStaysOutOfItsBlock) {
  const std::string good = xmlDrawing(line(0x30) + line(0x31));
  QVDbDatabase db(false, true);
  // The search for the second StartPoint begins at the handle 0x31, so the first line stays whole.
  // Five characters of the tag are kept, and the text ends inside it.
  EXPECT_EQ(readXmlText(db, good.substr(0, good.find("<StartPoint", good.find("0x31")) + 5)),
            QVDB::eInvalidOpenState);
  EXPECT_EQ(modelSpaceHandles(db), std::vector<std::uint64_t>{0x30});
  // The object was made and belongs to the database, which frees it.
  EXPECT_NE(objectAt(db, 0x31), nullptr);
}

TEST(XmlLoader, AFileThatIsNotThereIsNotRead) {
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  const qvtest::TempDir dir;
  const std::string path = dir.file("missing.xml");
  EXPECT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eInvalidOpenState);
  EXPECT_TRUE(qvtest::logged("core", "is not there"));
  // ReadFile turns the failure into a status. Driving the loader directly shows the exception
  // itself, and setFiler must also tell the filer who its controller is.
  QVDbXmlLoader loader(std::wstring(path.begin(), path.end()).c_str(), &db);
  QVDbXmlFiler filer;
  loader.setFiler(&filer);
  EXPECT_EQ(filer.controller(), &loader);
  try {
    loader.loadDrawing();
    // Without this line a load that throws nothing would pass, because the expectation stands in
    // the catch block.
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "XmlLoader: Xml Parser is NULL");
  }
}

TEST(XmlLoader, AValueThatDoesNotConvertEndsTheLoad) {
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  EXPECT_EQ(readXmlText(db, xmlDrawing(line(0x30, "<Thickness value=\"thick\"/>") + line(0x31))),
            QVDB::eInvalidOpenState);
  // The tail "stod" is the text of the standard library's conversion exception, so this
  // expectation depends on that library's wording.
  EXPECT_TRUE(qvtest::logged("core", "while loading and parsing XML: stod"));
  // The parser stopped at the error.
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
}

TEST(XmlLoader, SkipsElementsNoProcessorKnows) {
  QVDbDatabase db(false, true);
  const std::string unknown = "<QvDbSomethingNew " + objectAttributes(0x40, 0x1F) + "><QvDbLine " +
                              objectAttributes(0x41, 0x1F) + "/></QvDbSomethingNew>\n";
  const std::string deep = line(0x30, "<Extra><QvDbLine " + objectAttributes(0x42, 0x1F) + "/></Extra>");
  const std::string text = xmlDrawing(unknown + deep + line(0x31), "", "<Unknown><Deeper/></Unknown>");
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  EXPECT_EQ(modelSpaceHandles(db), (std::vector<std::uint64_t>{0x30, 0x31}));
  EXPECT_EQ(objectAt(db, 0x41), nullptr);
  EXPECT_EQ(objectAt(db, 0x42), nullptr);
}

// The graphics data of line 0x30, after `grData` as the children that carry it.
QVDB::BinaryData graphicsOf(const std::string& grData) {
  QVDbDatabase db(false, true);
  const std::string text = xmlDrawing(line(0x30, grData));
  EXPECT_EQ(readXmlText(db, text), QVDB::eOk);
  // A missing object or one that is no entity gives empty data, the same as a dropped section. The
  // status check above keeps a failed load from passing as an expected empty result.
  auto* entity = dynamic_cast<QVDbEntity*>(objectAt(db, 0x30));
  return entity != nullptr ? QVDbEntityImpl::getImpl(entity)->getGraphicData() : QVDB::BinaryData();
}

std::string bytesOf(const QVDB::BinaryData& data) { return std::string(data.begin(), data.end()); }

TEST(XmlLoader, KeepsBinaryBlocksOfTheElementThatAskedForThem) {
  // The section is Base64: QUJD gives ABC and REVG gives DEF, and the line break between them does
  // not disturb the decoding.
  EXPECT_EQ(bytesOf(graphicsOf("<GrData><![CDATA[QUJD\nREVG]]></GrData>")), "ABCDEF");
  // The first section under a key stays.
  EXPECT_EQ(bytesOf(graphicsOf("<GrData><![CDATA[QUJD]]><![CDATA[WFla]]></GrData>")), "ABC");
  // Sections where no key was set, or deeper than the element, are dropped.
  EXPECT_EQ(bytesOf(graphicsOf("<Thickness value=\"0\"><![CDATA[QUJD]]></Thickness>")), "");
  EXPECT_EQ(bytesOf(graphicsOf("<GrData><Inner><![CDATA[QUJD]]></Inner></GrData>")), "");
  // The empty GrData sets the key and ends at once. The key must not outlive its element, or the
  // section in the next sibling would be taken as graphics.
  EXPECT_EQ(bytesOf(graphicsOf("<GrData/><Normal x=\"0\" y=\"0\" z=\"1\"><![CDATA[QUJD]]></Normal>")), "");
  // The size only reserves.
  EXPECT_EQ(bytesOf(graphicsOf("<GrDataSize value=\"4000000000\"/><GrData><![CDATA[QQ==]]></GrData>")), "A");
}

TEST(XmlLoader, ReadsCharacterReferencesAndNoEntities) {
  QVDbDatabase plain(false, true);
  std::string references = xmlDrawing("");
  // The name is 12 characters long and is replaced by named, hexadecimal and decimal references.
  // For instance, #x41 becomes A and #38 becomes an ampersand.
  references.replace(references.find("*Model_Space"), 12, "A&amp;B&lt;&quot;&#x41;&#38;");
  ASSERT_EQ(readXmlText(plain, references), QVDB::eOk);
  auto* record = dynamic_cast<QVDbBlockTableRecord*>(objectAt(plain, 0x1F));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::wstring(record->getName().c_str()), L"A&B<\"A&");

  // Entities the document declares are not taken.
  std::string declared = xmlDrawing("");
  // A document type must stand before the root element, so it goes in right after the first line
  // break.
  declared.insert(declared.find('\n') + 1, "<!DOCTYPE QVDB_DOCUMENT [<!ENTITY word \"expanded\">]>\n");
  declared.replace(declared.find("*Model_Space"), 12, "*Model_Space&word;");
  QVDbDatabase db(false, true);
  // The status is not checked. A refused document passes as well as a loaded one, provided that
  // the declared text did not reach the name.
  readXmlText(db, declared);
  if (auto* named = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, 0x1F))) {
    EXPECT_EQ(std::wstring(named->getName().c_str()).find(L"expanded"), std::wstring::npos);
  }
}

TEST(XmlLoader, NestedEntitiesAreNotExpanded) {
  std::string declarations = "<!DOCTYPE QVDB_DOCUMENT [<!ENTITY a \"aaaaaaaaaa\">";
  // Each entity repeats the one before it ten times. With a at 10 characters, b would give 100 and
  // k, ten steps on, 100 billion.
  for (char name = 'b'; name <= 'k'; ++name) {
    std::string value;
    for (int i = 0; i < 10; ++i)
      value += std::string("&") + static_cast<char>(name - 1) + ";";
    declarations += std::string("<!ENTITY ") + name + " \"" + value + "\">";
  }
  declarations += "]>\n";
  std::string text = xmlDrawing("");
  text.insert(text.find('\n') + 1, declarations);
  text.replace(text.find("*Model_Space"), 12, "&k;");
  QVDbDatabase db(false, true);
  const auto start = std::chrono::steady_clock::now();
  readXmlText(db, text);
  // The time limit catches an expansion whose result is thrown away, which the length of the name
  // alone would not show.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  if (auto* named = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, 0x1F))) {
    EXPECT_LT(named->getName().length(), 100u);
  }
}

}  // namespace
