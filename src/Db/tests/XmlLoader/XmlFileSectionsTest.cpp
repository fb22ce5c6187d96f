// The file sections of the XML form besides the objects: the class list
// (entries on their own values, records the proxies made completed, numbers
// taken giving way to free ones), the summary information with its custom
// properties, and the preview's header and pictures by their exact type.
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/ProxyClass.h>

#include "Database/DatabaseImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// A drawing with `sections` after its objects; `proxies` in the list of
// proxies.
std::string drawing(const std::string& sections, const std::string& proxies = std::string()) {
  // The base drawing holds one dictionary, handle 0xC with owner 0. The proxy list goes in with
  // the objects, so a class record that a proxy makes exists before the sections are reached. With
  // no proxies the wrapping element is left out altogether rather than written empty.
  std::string text = xmlDrawing("", "",
                                objectElement("QvDbDictionary", 0xC, 0, "") +
                                    (proxies.empty() ? "" : "<QvDbProxyObjects>" + proxies + "</QvDbProxyObjects>"));
  const std::string end = "</QvDbObjects>\n";
  // The sections go directly behind the closing tag of the objects. This relies on xmlDrawing
  // writing that tag with its line break exactly as spelled in end, because the result of find is
  // used without a check.
  text.insert(text.find(end) + end.size(), sections);
  return text;
}

std::string classes(const std::string& entries) { return "<QvClasses>" + entries + "</QvClasses>\n"; }

// One listed class as the tests compare it.
struct Listed {
  // The texts are copied into wide strings of their own, so comparing two records compares
  // characters and a record stays valid without the database.
  std::wstring name;
  std::wstring dxfName;
  std::wstring appName;
  unsigned proxyFlags;
  bool wasAProxy;
  bool isAnEntity;
};

bool operator==(const Listed& a, const Listed& b) {
  return a.name == b.name && a.dxfName == b.dxfName && a.appName == b.appName && a.proxyFlags == b.proxyFlags &&
         a.wasAProxy == b.wasAProxy && a.isAnEntity == b.isAnEntity;
}

// GoogleTest finds this operator through the namespace of Listed and prints readable records when
// two maps differ. The names are narrowed character by character, which is enough for the plain
// ASCII names used in the cases.
std::ostream& operator<<(std::ostream& out, const Listed& c) {
  return out << std::string(c.name.begin(), c.name.end()) << "/" << std::string(c.dxfName.begin(), c.dxfName.end())
             << "/" << std::string(c.appName.begin(), c.appName.end()) << " flags " << c.proxyFlags << " proxy "
             << c.wasAProxy << " entity " << c.isAnEntity;
}

// Takes a snapshot keyed by class number. The ordered map makes the comparison independent of the
// order in which the database lists its classes.
std::map<short, Listed> listed(QVDbDatabase& db) {
  std::map<short, Listed> found;
  for (const auto& [number, cls] : QVDbDatabaseImpl::getImpl(&db)->classes())
    found[number] = {cls->name().c_str(),  cls->dxfName().c_str(), cls->appName().c_str(),
                     cls->proxyFlags(),    cls->wasAProxy(),       cls->isAnEntity()};
  return found;
}

// ---------------------------------------------------------------- class list

struct ClassCase {
  // Becomes part of the test's name, so it must be unique among the cases and hold nothing but
  // letters, digits and underscores.
  const char* name;
  std::string proxies;
  std::string entries;
  // The complete list expected after reading: a class too many fails the case just as a missing or
  // wrong one does.
  std::map<short, Listed> classes;
};

// The expected numbers show how a free one is found. In an empty list it is 500, which is what
// 40000 gives way to, being above 32767. Once 510 is taken the next one is 511, not 500. In the
// proxy cases the record 520 exists before the list is read: an entry of the same name fills that
// record and its own number 777 appears nowhere, while a name differing in case gets a record of
// its own under 521.
const ClassCase kClassCases[] = {
    {"AnEntryTakesItsValues",
     "",
     "<ProxyClass dxfName=\"THING\" appName=\"App\" name=\"AcDbThing\" proxyFlags=\"1153\" wasAProxy=\"0\" "
     "isAnEntity=\"1\" classId=\"501\"/>",
     {{501, {L"AcDbThing", L"THING", L"App", 1153, false, true}}}},
    // Each entry from fresh values: a missing number or flag is not the
    // previous entry's.
    {"WhatAnEntryLacksIsNotThePreviousOnes",
     "",
     "<ProxyClass dxfName=\"A\" appName=\"X\" name=\"AcDbA\" proxyFlags=\"7\" wasAProxy=\"1\" isAnEntity=\"1\" "
     "classId=\"510\"/><ProxyClass dxfName=\"B\" name=\"AcDbB\" classId=\"511\"/>",
     {{510, {L"AcDbA", L"A", L"X", 7, true, true}}, {511, {L"AcDbB", L"B", L"", 0, false, false}}}},
    {"AnEntryWithoutNameListsAClassWithoutName",
     "",
     "<ProxyClass dxfName=\"A\" classId=\"510\"/>",
     {{510, {L"", L"A", L"", 0, false, false}}}},
    {"AnEntryWithoutNumberTakesTheNextFreeOne",
     "",
     "<ProxyClass name=\"AcDbA\" classId=\"510\"/><ProxyClass name=\"AcDbB\"/>",
     {{510, {L"AcDbA", L"", L"", 0, false, false}}, {511, {L"AcDbB", L"", L"", 0, false, false}}}},
    {"ANumberTakenGivesTheNextFreeOne",
     "",
     "<ProxyClass name=\"AcDbA\" classId=\"510\"/><ProxyClass name=\"AcDbB\" classId=\"510\"/>",
     {{510, {L"AcDbA", L"", L"", 0, false, false}}, {511, {L"AcDbB", L"", L"", 0, false, false}}}},
    {"ANumberOutsideSixteenSignedBitsGivesTheNextFreeOne",
     "",
     "<ProxyClass name=\"AcDbA\" classId=\"40000\"/>",
     {{500, {L"AcDbA", L"", L"", 0, false, false}}}},
    // A record a proxy made keeps its name and number and takes the rest.
    {"TheRecordOfAProxyIsCompleted",
     objectElement("QvDbProxyObject", 0x30, 0xC, "<ClassId value=\"520\"/><ProxyClassName value=\"AcDbThing\"/>"),
     "<ProxyClass dxfName=\"THING\" appName=\"App\" name=\"AcDbThing\" proxyFlags=\"3\" wasAProxy=\"1\" "
     "isAnEntity=\"1\" classId=\"777\"/>",
     {{520, {L"AcDbThing", L"THING", L"App", 3, true, true}}}},
    {"NamesCompareExactly",
     objectElement("QvDbProxyObject", 0x30, 0xC, "<ClassId value=\"520\"/><ProxyClassName value=\"AcDbThing\"/>"),
     "<ProxyClass name=\"ACDBTHING\" classId=\"521\"/>",
     {{520, {L"AcDbThing", L"", L"", 0, true, false}}, {521, {L"ACDBTHING", L"", L"", 0, false, false}}}},
};

class XmlClassList : public ::testing::TestWithParam<ClassCase> {};

TEST_P(XmlClassList, Records) {
  QVDbDatabase db(false, true);
  // A fatal check, because the class list says nothing about the rules under test once the read
  // has failed.
  ASSERT_EQ(readXmlText(db, drawing(classes(GetParam().entries), GetParam().proxies)), QVDB::eOk);
  EXPECT_EQ(listed(db), GetParam().classes);
}

// The generator puts the case's name in place of a running index, so a failing case can be
// recognised and selected by name.
INSTANTIATE_TEST_SUITE_P(Cases, XmlClassList, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The item class id is not part of Listed, so it is checked here on the records themselves. Two
// entries differing in isAnEntity show that the flag decides between the two ids.
TEST(XmlClassListRecords, AnEntityEntryHasTheEntityItemClassId) {
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(classes("<ProxyClass name=\"A\" isAnEntity=\"1\" classId=\"501\"/>"
                                            "<ProxyClass name=\"B\" isAnEntity=\"0\" classId=\"502\"/>"))),
            QVDB::eOk);
  const auto& records = QVDbDatabaseImpl::getImpl(&db)->classes();
  EXPECT_EQ(records.at(501)->getItemClassId(), QVProxyClass::kEntityItemClassId);
  EXPECT_EQ(records.at(502)->getItemClassId(), QVProxyClass::kObjectItemClassId);
}

// ---------------------------------------------------------------- summary information

TEST(XmlSummaryInfo, TheTextsAndTheCustomPropertiesInOrder) {
  // The custom properties come as b before a, so a list sorted by key would be noticed. The
  // escaped ampersand must arrive as a plain one. The element Other and the section QvAppInfo have
  // no counterpart among the values checked, and the read must still succeed with them present.
  const std::string summary =
      "<QvSummaryInfo><Title value=\"T\"/><Subject value=\"S\"/><Author value=\"A\"/>"
      "<Keywordlist value=\"k1 k2\"/><Comments value=\"C &amp; more\"/><LastSavedBy value=\"L\"/>"
      "<RevisionNumber value=\"R\"/><HyperlinkBase value=\"H\"/>"
      "<CustomProperty key=\"b\" val=\"2\"/><CustomProperty key=\"a\" val=\"1\"/><Other value=\"x\"/>"
      "</QvSummaryInfo>\n<QvAppInfo><Name value=\"ignored\"/></QvAppInfo>\n";
  QVDbDatabase db(false, true);
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  // Put in before the read to tell replacing from appending: if the file's properties were
  // appended, the count below would be 3 and index 0 would be the held one.
  info->addCustomSummaryInfo(L"held", L"0");
  ASSERT_EQ(readXmlText(db, drawing(summary)), QVDB::eOk);
  // The pointer is fetched again, so the checks do not depend on the read keeping the same summary
  // object.
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  QVDB::String text;
  // The getters share one signature, so a table of member pointers can pair each with its text.
  // The expected texts all differ, so a value stored in the wrong field shows up.
  const std::vector<std::pair<QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*)(QVDB::String&) const, std::wstring>>
      texts = {{&QVDbDatabaseSummaryInfo::getTitle, L"T"},          {&QVDbDatabaseSummaryInfo::getSubject, L"S"},
               {&QVDbDatabaseSummaryInfo::getAuthor, L"A"},         {&QVDbDatabaseSummaryInfo::getKeywords, L"k1 k2"},
               {&QVDbDatabaseSummaryInfo::getComments, L"C & more"}, {&QVDbDatabaseSummaryInfo::getLastSavedBy, L"L"},
               {&QVDbDatabaseSummaryInfo::getRevisionNumber, L"R"}, {&QVDbDatabaseSummaryInfo::getHyperlinkBase, L"H"}};
  // The status of the getter is not looked at. A getter that left text untouched would still fail
  // the comparison, since the text of the row before is never the one expected.
  for (const auto& [get, expected] : texts) {
    (info->*get)(text);
    EXPECT_EQ(std::wstring(text.c_str()), expected);
  }
  // The file's list replaces the one held.
  ASSERT_EQ(info->numCustomInfo(), 2);
  QVDB::String key;
  info->getCustomSummaryInfo(0, key, text);
  // Key and value are joined, so one comparison covers both and a failure prints the whole pair.
  EXPECT_EQ(std::wstring(key.c_str()) + L"=" + text.c_str(), L"b=2");
  info->getCustomSummaryInfo(1, key, text);
  EXPECT_EQ(std::wstring(key.c_str()) + L"=" + text.c_str(), L"a=1");
}

// The counterpart of the test above: the section is present and sets a title, but without a
// CustomProperty element the list held before the read is left as it was.
TEST(XmlSummaryInfo, ASectionWithoutCustomPropertiesKeepsTheHeldOnes) {
  QVDbDatabase db(false, true);
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  info->addCustomSummaryInfo(L"held", L"0");
  ASSERT_EQ(readXmlText(db, drawing("<QvSummaryInfo><Title value=\"T\"/></QvSummaryInfo>\n")), QVDB::eOk);
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  EXPECT_EQ(info->numCustomInfo(), 1);
}

// ---------------------------------------------------------------- preview

std::string picture(const std::string& children) { return "<ThumbnailImage>" + children + "</ThumbnailImage>"; }
std::string bytes(const char* base64) { return std::string("<BinaryData><![CDATA[") + base64 + "]]></BinaryData>"; }

// Copies the data into a vector, which GoogleTest can compare and print byte by byte. Data of size
// 0 give an empty vector, the value the cases use for a picture that was not stored.
std::vector<unsigned char> of(const QVDB::BinaryData& data) {
  return std::vector<unsigned char>(data.data(), data.data() + data.size());
}

using Bytes = std::vector<unsigned char>;

struct PreviewCase {
  const char* name;
  std::string children;
  // An empty list means that nothing may be stored in that place, so each case also states where
  // its data must not end up.
  Bytes header, bmp, wmf, png;
};

// The first case ties each base64 text to its bytes, and the later ones reuse those texts. In the
// case with the GIF type, the BMP picture after it has no data of its own, so any byte found in
// bmp would have come from the discarded picture.
const PreviewCase kPreviewCases[] = {
    {"HeaderAndEachType",
     "<PreviewHeader><BinaryDataSize value=\"3\"/>" + bytes("AQID") + "</PreviewHeader>" +
         picture("<Type value=\"BMP\"/>" + bytes("BAU=")) + picture("<Type value=\"WMF\"/>" + bytes("Bg==")) +
         picture("<Type value=\"PNG\"/>" + bytes("Bwg=")),
     {1, 2, 3},
     {4, 5},
     {6},
     {7, 8}},
    {"ASizeBeforeTheTypeStillStoresTheData",
     picture("<BinaryDataSize value=\"2\"/><Type value=\"PNG\"/>" + bytes("Bwg=")),
     {},
     {},
     {},
     {7, 8}},
    {"TypesCompareExactly", picture("<Type value=\"png\"/>" + bytes("Bwg=")), {}, {}, {}, {}},
    {"ASecondPictureOfATypeReplacesTheFirst",
     picture("<Type value=\"PNG\"/>" + bytes("AQID")) + picture("<Type value=\"PNG\"/>" + bytes("Bwg=")),
     {},
     {},
     {},
     {7, 8}},
    // A discarded picture's data do not reach the next one.
    {"ADiscardedPicturesDataStayItsOwn",
     picture("<Type value=\"GIF\"/>" + bytes("AQID")) + picture("<Type value=\"BMP\"/>"),
     {},
     {},
     {},
     {}},
    {"APictureWithoutTypeStoresNothing", picture(bytes("AQID")), {}, {}, {}, {}},
};

class XmlPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(XmlPreview, Pictures) {
  QVDbDatabase db(false, true);
  // The announced number of entries is 9 in all cases though none holds nine pictures, so the read
  // has to go by the elements present and not by the count.
  ASSERT_EQ(readXmlText(db, drawing("<QvPreview numEntries=\"9\">" + GetParam().children + "</QvPreview>\n")),
            QVDB::eOk);
  const QVDB::QVThumbnailImage& image = QVDbDatabaseImpl::getImpl(&db)->thumbnailImage();
  // All four places are compared in every case, which also catches a picture that was stored under
  // a wrong type.
  EXPECT_EQ(of(image.header()), GetParam().header);
  EXPECT_EQ(of(image.bmp()), GetParam().bmp);
  EXPECT_EQ(of(image.wmf()), GetParam().wmf);
  EXPECT_EQ(of(image.png()), GetParam().png);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlPreview, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
