// The named dictionaries of a database found, made on request or refused,
// the tables of a database not built yet, and the name of the active layout.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Turns the outcome of a call into text, so a missing exception shows up as an ordinary string
// mismatch. The message is copied before the exception object ends. Something thrown that is not a
// std::exception passes through to the test framework.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(EmptyDatabase, HasNoTablesAndNoDictionaries) {
  qvtest::registerObjectClasses();
  // The first argument is false here, unlike in the other tests, so no default tables or
  // dictionaries are built.
  QVDbDatabase db(false, false);
  QVDbLayerTable* layers = nullptr;
  EXPECT_EQ(db.getLayerTable(layers, QVDB::kForRead), QVDB::eNotInitializedYet);
  EXPECT_EQ(layers, nullptr);
  EXPECT_TRUE(db.getLayerTableId().isNull());
  EXPECT_TRUE(db.getBlockTableId().isNull());
  // The layout dictionary differs from the tables above: asking for it throws instead of giving a
  // null id, and the two accessors throw different messages.
  EXPECT_EQ(thrownText([&] { db.getLayoutDictionaryId(false); }), "File needs recovery.");
  EXPECT_EQ(thrownText([&] { db.layoutDictionaryId(); }),
            "The method or operation 'layoutDictionaryId' is not implemented.");
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->lastSavedAsVersion(), 32766);
}

// A drawing with a named-objects dictionary and nothing in it.
class NamedDictionaries : public ::testing::Test {
 protected:
  // The status of getAt is dropped on purpose: for a missing key the id stays null, and the tests
  // check for that.
  QVDbObjectId entry(const wchar_t* key) {
    QVDbObjectId id;
    drawing.root->getAt(key, id);
    return id;
  }

  // The framework builds a new fixture for each test, so dictionaries made in one test are not
  // seen by another.
  qvtest::BlockDrawing drawing;
};

TEST_F(NamedDictionaries, ThePlotStyleDictionaryIsMadeWithItsNormalDefault) {
  const QVDbObjectId id = drawing.db.getPlotStyleNameDictionaryId(true);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(entry(L"ACAD_PLOTSTYLENAME"), id);
  auto* styles = id.openObject<QVDbDictionaryWithDefault>();
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(styles->numEntries(), 1u);
  QVDbObjectId normal;
  ASSERT_EQ(styles->getAt(L"Normal", normal), QVDB::eOk);
  // The single entry is also the default: looking up "Normal" and asking for the default id must
  // lead to the same placeholder.
  EXPECT_EQ(styles->defaultId(), normal);
  EXPECT_NE(normal.openObject<QVDbPlaceHolder>(), nullptr);
  // Asking again with creation allowed must return the existing dictionary and not make a second
  // one.
  EXPECT_EQ(drawing.db.getPlotStyleNameDictionaryId(true), id);
}

TEST_F(NamedDictionaries, TheGroupDictionaryIsNeverMade) {
  // Lines logged earlier are dropped, so the message checked below must come from this lookup.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(drawing.db.groupDictionaryId().isNull());
  EXPECT_TRUE(qvtest::logged("core", "No ACAD_GROUP dictionary, file is broken or it is R12"));
  // The failed lookup must also leave no entry behind in the root.
  EXPECT_TRUE(entry(L"ACAD_GROUP").isNull());
}

TEST_F(NamedDictionaries, AnEmptyScaleListGetsTheDefaultScales) {
  drawing.root->setAt(L"ACAD_SCALELIST", new QVDbDictionary);
  const QVDbObjectId made = drawing.db.getScaleListDictionaryId(true);
  ASSERT_FALSE(made.isNull());
  // The test does not ask whether the empty dictionary was filled or replaced, just that the
  // returned id is the one now listed in the root.
  EXPECT_EQ(entry(L"ACAD_SCALELIST"), made);
  EXPECT_EQ(made.openObject<QVDbDictionary>()->numEntries(), 17u);
  // A list with entries is kept as it is.
  qvtest::BlockDrawing other;
  auto* kept = new QVDbDictionary;
  const QVDbObjectId keptId = other.root->setAt(L"ACAD_SCALELIST", kept);
  // What the entry is does not matter here: a plain dictionary, not a scale, is enough for the
  // list to count as filled, and its count must stay at 1 instead of growing to 17.
  kept->setAt(L"A0", new QVDbDictionary);
  EXPECT_EQ(other.db.getScaleListDictionaryId(true), keptId);
  EXPECT_EQ(kept->numEntries(), 1u);
}

TEST_F(NamedDictionaries, TheMultilineStyleDictionaryComesWithItsStandardStyle) {
  const QVDbObjectId id = drawing.db.mLStyleDictionaryId();
  ASSERT_FALSE(id.isNull());
  auto* styles = id.openObject<QVDbDictionary>();
  ASSERT_NE(styles, nullptr);
  EXPECT_TRUE(styles->has(L"Standard"));
  // Making the dictionary and its Standard style must not also choose a current multiline style in
  // the header.
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_CMLSTYLE.isNull());
  EXPECT_EQ(drawing.db.mLStyleDictionaryId(), id);
}

TEST(ActiveLayout, LongNamesAreCutTo255Characters) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  // With TILEMODE off a paper-space layout is the active one, so the name is Layout1; turning it
  // on further down switches the answer to Model.
  QVDbDatabaseImpl::getImpl(&db)->header().m_TILEMODE = false;
  EXPECT_EQ(std::wstring(db.findActiveLayout(true, nullptr)), L"Layout1");
  auto* layouts = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(layouts, nullptr);
  // 300 characters against a limit of 255: the last 45 must be dropped.
  const std::wstring longName(300, L'L');
  ASSERT_TRUE(layouts->setName(QVDB::String(L"Layout1"), QVDB::String(longName.c_str())));
  const wchar_t* first = db.findActiveLayout(true, nullptr);
  // Compared before the next call, since after it the same pointer reads "Model".
  EXPECT_EQ(std::wstring(first), longName.substr(0, 255));
  QVDbDatabaseImpl::getImpl(&db)->header().m_TILEMODE = true;
  const wchar_t* second = db.findActiveLayout(true, &db);
  // One buffer per thread, overwritten by the next call.
  EXPECT_EQ(second, first);
  EXPECT_EQ(std::wstring(second), L"Model");
}

}  // namespace
