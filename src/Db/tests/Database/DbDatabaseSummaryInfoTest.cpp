// Summary information: the eight texts, the ordered custom list with its
// index and name rules, the XML form and the runtime class.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfoImpl.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include <QvLogCapture.h>
#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Info = QVDbDatabaseSummaryInfoImpl;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

Pairs pairsOf(const Info& info) {
  Pairs out;
  for (int i = 0; i < info.numCustomInfo(); ++i) {
    QVDB::String name, value;
    EXPECT_EQ(info.getCustomSummaryInfo(i, name, value), QVDB::eOk);
    out.emplace_back(name.c_str(), value.c_str());
  }
  return out;
}

Info withPairs(const Pairs& pairs) {
  Info info;
  for (const auto& [name, value] : pairs)
    EXPECT_EQ(info.addCustomSummaryInfo(name.c_str(), value.c_str()), QVDB::eOk);
  return info;
}

struct TextField {
  const char* name;
  QVDB::ErrorStatus (Info::*set)(const wchar_t*);
  QVDB::ErrorStatus (Info::*get)(QVDB::String&) const;
};

const TextField kTextFields[] = {
    {"Title", &Info::setTitle, &Info::getTitle},
    {"Subject", &Info::setSubject, &Info::getSubject},
    {"Author", &Info::setAuthor, &Info::getAuthor},
    {"Keywords", &Info::setKeywords, &Info::getKeywords},
    {"Comments", &Info::setComments, &Info::getComments},
    {"LastSavedBy", &Info::setLastSavedBy, &Info::getLastSavedBy},
    {"RevisionNumber", &Info::setRevisionNumber, &Info::getRevisionNumber},
    {"HyperlinkBase", &Info::setHyperlinkBase, &Info::getHyperlinkBase},
};

TEST(SummaryInfo, NewObjectIsEmpty) {
  Info info;
  for (const TextField& field : kTextFields) {
    QVDB::String text(L"stale");
    EXPECT_EQ((info.*field.get)(text), QVDB::eOk);
    EXPECT_TRUE(text.isEmpty()) << field.name;
  }
  EXPECT_EQ(info.numCustomInfo(), 0);
  EXPECT_EQ(info.database(), nullptr);
}

TEST(SummaryInfo, EachTextKeepsItsOwnValue) {
  Info info;
  int n = 0;
  for (const TextField& field : kTextFields) {
    const std::wstring text = L"text " + std::to_wstring(n++) + L" \u00e9";
    EXPECT_EQ((info.*field.set)(text.c_str()), QVDB::eOk);
  }
  n = 0;
  for (const TextField& field : kTextFields) {
    QVDB::String text;
    (info.*field.get)(text);
    EXPECT_EQ(std::wstring(text.c_str()), L"text " + std::to_wstring(n++) + L" \u00e9") << field.name;
  }
}

TEST(SummaryInfo, NullTextIsRefusedAndKeepsTheField) {
  Info info;
  for (const TextField& field : kTextFields) {
    (info.*field.set)(L"kept");
    EXPECT_EQ((info.*field.set)(nullptr), QVDB::eNullPtr) << field.name;
    QVDB::String text;
    (info.*field.get)(text);
    EXPECT_EQ(text, L"kept") << field.name;
  }
  EXPECT_EQ(info.addCustomSummaryInfo(nullptr, L"v"), QVDB::eNullPtr);
  EXPECT_EQ(info.addCustomSummaryInfo(L"n", nullptr), QVDB::eNullPtr);
  EXPECT_EQ(info.setCustomSummaryInfo(2, nullptr, L"v"), QVDB::eNullPtr);
  EXPECT_EQ(info.numCustomInfo(), 0);
  EXPECT_EQ(info.deleteCustomSummaryInfo(static_cast<const wchar_t*>(nullptr)), QVDB::eKeyNotFound);
}

TEST(SummaryInfo, AddAppendsInOrderWithoutCheckingNames) {
  Info info = withPairs({{L"a", L"1"}, {L"", L""}, {L"a", L"2"}});
  EXPECT_EQ(pairsOf(info), (Pairs{{L"a", L"1"}, {L"", L""}, {L"a", L"2"}}));
}

TEST(SummaryInfo, SetByIndexGrowsWithEmptyPairs) {
  Info info;
  EXPECT_EQ(info.setCustomSummaryInfo(3, L"A", L"B"), QVDB::eOk);
  EXPECT_EQ(pairsOf(info), (Pairs{{L"", L""}, {L"", L""}, {L"", L""}, {L"A", L"B"}}));
  EXPECT_EQ(info.setCustomSummaryInfo(1, L"x", L"y"), QVDB::eOk);
  EXPECT_EQ(info.setCustomSummaryInfo(4, L"end", L"e"), QVDB::eOk);
  EXPECT_EQ(pairsOf(info), (Pairs{{L"", L""}, {L"x", L"y"}, {L"", L""}, {L"A", L"B"}, {L"end", L"e"}}));
  EXPECT_EQ(info.setCustomSummaryInfo(-1, L"n", L"v"), QVDB::eInvalidIndex);
  EXPECT_EQ(info.numCustomInfo(), 5);
}

struct IndexCase {
  int index;
  QVDB::ErrorStatus status;
  Pairs left;
};

TEST(SummaryInfo, DeleteAndGetByIndexCheckTheRange) {
  const IndexCase cases[] = {
      {0, QVDB::eOk, {{L"b", L"2"}, {L"c", L"3"}}},
      {1, QVDB::eOk, {{L"a", L"1"}, {L"c", L"3"}}},
      {2, QVDB::eOk, {{L"a", L"1"}, {L"b", L"2"}}},
      {3, QVDB::eInvalidIndex, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}},
      {-1, QVDB::eInvalidIndex, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}},
  };
  for (const IndexCase& c : cases) {
    Info info = withPairs({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    QVDB::String name(L"n"), value(L"v");
    EXPECT_EQ(info.getCustomSummaryInfo(c.index, name, value), c.status) << c.index;
    if (c.status != QVDB::eOk) {
      EXPECT_EQ(name, L"n");
      EXPECT_EQ(value, L"v");
    }
    EXPECT_EQ(info.deleteCustomSummaryInfo(c.index), c.status) << c.index;
    EXPECT_EQ(pairsOf(info), c.left) << c.index;
  }
}

TEST(SummaryInfo, NameLookupsTakeTheFirstExactMatch) {
  Info info = withPairs({{L"X", L"first"}, {L"Y", L"y"}, {L"X", L"second"}});
  QVDB::String value(L"untouched");
  EXPECT_EQ(info.getCustomSummaryInfo(L"X", value), QVDB::eOk);
  EXPECT_EQ(value, L"first");

  value = L"untouched";
  EXPECT_EQ(info.getCustomSummaryInfo(L"x", value), QVDB::eKeyNotFound);
  EXPECT_EQ(value, L"untouched");
  EXPECT_EQ(info.deleteCustomSummaryInfo(L"x"), QVDB::eKeyNotFound);
  EXPECT_EQ(info.setCustomSummaryInfo(L"Z", L"z"), QVDB::eKeyNotFound);
  EXPECT_EQ(info.numCustomInfo(), 3);

  EXPECT_EQ(info.setCustomSummaryInfo(L"X", L"changed"), QVDB::eOk);
  EXPECT_EQ(info.deleteCustomSummaryInfo(L"Y"), QVDB::eOk);
  EXPECT_EQ(pairsOf(info), (Pairs{{L"X", L"changed"}, {L"X", L"second"}}));
  EXPECT_EQ(info.deleteCustomSummaryInfo(L"X"), QVDB::eOk);
  EXPECT_EQ(pairsOf(info), (Pairs{{L"X", L"second"}}));

  Info empty;
  EXPECT_EQ(empty.deleteCustomSummaryInfo(L""), QVDB::eKeyNotFound);
}

TEST(SummaryInfo, CopyTakesEveryTextAndTheWholeList) {
  Info source = withPairs({{L"k", L"v"}});
  source.setAuthor(L"me");
  Info target = withPairs({{L"old", L"1"}, {L"older", L"2"}});
  target.setTitle(L"old title");
  target = source;
  QVDB::String text;
  target.getAuthor(text);
  EXPECT_EQ(text, L"me");
  target.getTitle(text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(pairsOf(target), (Pairs{{L"k", L"v"}}));
}

TEST(SummaryInfoXml, WritesTheEightTextsAndOnePropertyPerPair) {
  Info info = withPairs({{L"Client", L"A & B"}, {L"", L""}});
  info.setTitle(L"Plan");
  info.setKeywords(L"k1 k2");
  info.setHyperlinkBase(L"http://x/");
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { info.WriteXmlDump(*writer.AddChildFiler(L"Header")); });
  EXPECT_EQ(text, qvtest::document("  <Header>\n"
                                   "    <QvSummaryInfo>\n"
                                   "      <Title value=\"Plan\"/>\n"
                                   "      <Subject/>\n"
                                   "      <Author/>\n"
                                   "      <Keywordlist value=\"k1 k2\"/>\n"
                                   "      <Comments/>\n"
                                   "      <LastSavedBy/>\n"
                                   "      <RevisionNumber/>\n"
                                   "      <HyperlinkBase value=\"http://x/\"/>\n"
                                   "      <CustomProperty key=\"Client\" val=\"A &amp; B\"/>\n"
                                   "      <CustomProperty key=\"\" val=\"\"/>\n"
                                   "    </QvSummaryInfo>\n"
                                   "  </Header>\n"));
}

TEST(SummaryInfoXml, NoCustomPropertyElementWithoutPairs) {
  Info info;
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { info.WriteXmlDump(*writer.AddChildFiler(L"Header")); });
  EXPECT_EQ(text.find("CustomProperty"), std::string::npos) << text;
  EXPECT_NE(text.find("<HyperlinkBase/>\n    </QvSummaryInfo>"), std::string::npos) << text;
}

TEST(SummaryInfoXml, PairWithoutChildElementIsSkipped) {
  Info info = withPairs({{L"a", L"1"}, {L"b", L"2"}});
  qvtest::RecordingXmlFiler filer({L"CustomProperty"});
  info.WriteXmlDump(filer);
  const std::vector<std::string>& lines = filer.lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "child QvSummaryInfo");
  EXPECT_EQ(lines[4], "QvSummaryInfo WriteString Keywordlist= code=-1");
  EXPECT_EQ(lines[9], "refused QvSummaryInfo/CustomProperty");
  EXPECT_EQ(lines[10], "refused QvSummaryInfo/CustomProperty");
}

TEST(SummaryInfoClass, UnregisteredClassIsLoggedAndNull) {
  Info info;
  qvtest::clearLoggedLines();
  EXPECT_EQ(info.isA(), nullptr);
  EXPECT_EQ(info.queryX(nullptr), nullptr);
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [warning] Cannot find class AcDbDatabaseSummaryInfo in CoreModule",
                                      "[base] [warning] Cannot find class AcDbDatabaseSummaryInfo in CoreModule"}));
}

TEST(SummaryInfoClass, RegisteredClassAnswersForItself) {
  QVDbDatabaseSummaryInfo::rxInit();
  Info info;
  QVRxClass* cls = QVDbDatabaseSummaryInfo::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbDatabaseSummaryInfo"));
  EXPECT_EQ(cls->myParent(), nullptr);
  EXPECT_EQ(info.isA(), cls);
  EXPECT_EQ(info.queryX(cls), &info);
  try {
    cls->create();
    ADD_FAILURE() << "the class made an object";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVDbDatabaseSummaryInfo::pseudoConstructor should be never called!");
  }
  QVDbDatabaseSummaryInfo::rxUninit();
  qvtest::clearLoggedLines();
  EXPECT_EQ(QVDbDatabaseSummaryInfo::desc(), nullptr);
}

TEST(DatabaseSummaryInfo, EachDatabaseHasItsOwnLiveRecord) {
  QVDbDatabase db(false, false);
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->database(), &db);
  EXPECT_EQ(info->numCustomInfo(), 0);
  QVDB::String title;
  EXPECT_EQ(info->getTitle(title), QVDB::eOk);
  EXPECT_TRUE(title.isEmpty());

  EXPECT_EQ(info->setTitle(L"Plan"), QVDB::eOk);
  QVDbDatabaseSummaryInfo* again = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, again), QVDB::eOk);
  EXPECT_EQ(again, info);
  EXPECT_EQ(again->getTitle(title), QVDB::eOk);
  EXPECT_EQ(std::wstring(title.c_str()), L"Plan");

  QVDbDatabase other(false, false);
  QVDbDatabaseSummaryInfo* otherInfo = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&other, otherInfo), QVDB::eOk);
  EXPECT_NE(otherInfo, info);
}

TEST(DatabaseSummaryInfo, PutReplacesTextsAndTheWholeCustomList) {
  QVDbDatabase db(false, false);
  QVDbDatabaseSummaryInfo* own = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, own), QVDB::eOk);
  ASSERT_EQ(own->addCustomSummaryInfo(L"old", L"1"), QVDB::eOk);

  Info source = withPairs({{L"a", L"x"}, {L"b", L"y"}});
  ASSERT_EQ(source.setAuthor(L"Ann"), QVDB::eOk);
  ASSERT_EQ(qvdbPutSummaryInfo(&source, &db), QVDB::eOk);
  EXPECT_EQ(own->database(), &db);
  EXPECT_EQ(pairsOf(*static_cast<Info*>(own)), (Pairs{{L"a", L"x"}, {L"b", L"y"}}));
  QVDB::String author;
  EXPECT_EQ(own->getAuthor(author), QVDB::eOk);
  EXPECT_EQ(std::wstring(author.c_str()), L"Ann");

  // An empty record empties the list; putting the own record back keeps it.
  Info empty;
  ASSERT_EQ(qvdbPutSummaryInfo(&empty, &db), QVDB::eOk);
  EXPECT_EQ(own->numCustomInfo(), 0);
  ASSERT_EQ(own->addCustomSummaryInfo(L"kept", L"k"), QVDB::eOk);
  ASSERT_EQ(qvdbPutSummaryInfo(own, &db), QVDB::eOk);
  EXPECT_EQ(pairsOf(*static_cast<Info*>(own)), (Pairs{{L"kept", L"k"}}));
}

TEST(DatabaseSummaryInfo, NullArgumentsAreRefused) {
  QVDbDatabase db(false, false);
  QVDbDatabaseSummaryInfo* info = reinterpret_cast<QVDbDatabaseSummaryInfo*>(0x1);
  EXPECT_EQ(qvdbGetSummaryInfo(nullptr, info), QVDB::eNullPtr);
  EXPECT_EQ(info, reinterpret_cast<QVDbDatabaseSummaryInfo*>(0x1));
  Info source;
  EXPECT_EQ(qvdbPutSummaryInfo(nullptr, &db), QVDB::eNullPtr);
  EXPECT_EQ(qvdbPutSummaryInfo(&source, nullptr), QVDB::eNullPtr);
}

}  // namespace
