// Names of symbol-table records: ids by name, names by id.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/SymbolUtilities.h>

#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the callable and hands back the text of the std::exception it throws, so one EXPECT_EQ
// checks both the throw and its message. A run that throws nothing yields a text no caller
// expects, which makes a missing throw show up as a readable mismatch. Other kinds of exception
// pass through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(SymbolUtilities, RegisteredApplicationsByName) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  EXPECT_TRUE(QVSymbolUtilities::getRegAppId(QVDB::String(L"ACAD"), nullptr).isNull());
  // No table of applications has been added to the database yet, and that gives another message
  // than a table which lacks the name.
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getRegAppId(QVDB::String(L"ACAD"), &db); }), "File needs recovery.");
  qvtest::FakeSymbolTables tables;
  const QVDbObjectId acad = tables.addRegApp(db, QVDB::String(L"ACAD"));
  // Lookup ignores case, while getSymbolName returns the spelling that was stored.
  EXPECT_EQ(QVSymbolUtilities::getRegAppId(QVDB::String(L"acad"), &db), acad);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getRegAppId(QVDB::String(L"OTHER"), &db); }), "Cannot get RecordId");
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(acad), L"ACAD");
  EXPECT_EQ(QVSymbolUtilities::regAppAcadName(), L"ACAD");
  EXPECT_EQ(QVSymbolUtilities::MLineStyleStandardName(), L"Standard");
}

TEST(SymbolUtilities, NamesOfIds) {
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db(false, false);
  const QVDbObjectId layer = tables.addLayer(db, QVDB::String(L"Walls"));
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(layer), L"Walls");
  EXPECT_EQ(QVSymbolUtilities::getLayerId(QVDB::String(L"WALLS"), &db), layer);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getLayerId(QVDB::String(L"Doors"), &db); }), "Cannot get RecordId");
  EXPECT_TRUE(QVSymbolUtilities::getSymbolName(QVDbObjectId()).isEmpty());
  // An id of an object that is no symbol-table record gives an empty name, just as a null id does,
  // and neither throws.
  auto* notARecord = new qvtest::TestObject;
  QVDbObjectId other;
  db.addAcDbObject(other, notARecord);
  EXPECT_TRUE(QVSymbolUtilities::getSymbolName(other).isEmpty());
  QVDbDatabase empty(false, false);
  EXPECT_EQ(thrownText([&] { QVSymbolUtilities::getLayerId(QVDB::String(L"Walls"), &empty); }),
            "File needs recovery.");
}

// The result is either kNameIsValid or the index of the first character that is refused. For "ab "
// that is 2, the trailing space, while the inner space of "a b" passes.
struct VerifyCase {
  const wchar_t* name;
  bool xref;
  unsigned result;
};

TEST(SymbolUtilities, VerifySymbolNameChecksEveryCharacterAtItsPlace) {
  const unsigned pass = QVSymbolUtilities::kNameIsValid;
  std::wstring longName(5000, L'a');
  // Both long strings must outlive the case table, which keeps only pointers into them. The bad
  // character follows 5000 good ones, so its index is 5000.
  std::wstring longBad = longName + L"?";
  const VerifyCase cases[] = {
      {L"", false, 0},         {L" ab", false, 0},    {L"ab ", false, 2},  {L"a b", false, pass},
      {L"a|b", false, 1},      {L"a|b", true, pass},  {L"|ab", true, 0},   {L"a*b", false, 1},
      {L"Layer-1_$", false, pass}, {L"x", false, pass}, {L" ", false, 0},  {longName.c_str(), false, pass},
      // The whole name counts, however long it is.
      {longBad.c_str(), false, 5000},
  };
  for (const VerifyCase& c : cases)
    EXPECT_EQ(QVSymbolUtilities::verifySymbolName(QVDB::String(c.name), c.xref, QVSymbolUtilities::s_ValidRanges_Base,
                                                  QVSymbolUtilities::s_ValidRanges_Adv),
              c.result)
        << std::wstring(c.name).size();
  // Without range tables no character is accepted, so even "ab" fails at index 0.
  EXPECT_EQ(QVSymbolUtilities::verifySymbolName(QVDB::String(L"ab"), false, nullptr, nullptr), 0u);
}

TEST(SymbolUtilities, StandardNamesAndTests) {
  // Versions 16 and 17 lie on either side of the change from the "$" names to the "*" names.
  EXPECT_EQ(QVSymbolUtilities::blockModelSpaceName(static_cast<QVDB::AcDbDwgVersion>(16)), L"$MODEL_SPACE");
  EXPECT_EQ(QVSymbolUtilities::blockModelSpaceName(static_cast<QVDB::AcDbDwgVersion>(17)), L"*Model_Space");
  EXPECT_EQ(QVSymbolUtilities::blockPaperSpaceName(static_cast<QVDB::AcDbDwgVersion>(16)), L"$PAPER_SPACE");
  EXPECT_TRUE(QVSymbolUtilities::isBlockModelSpaceName(QVDB::String(L"*MODEL_space")));
  EXPECT_TRUE(QVSymbolUtilities::isBlockModelSpaceName(QVDB::String(L"$model_space"),
                                                       static_cast<QVDB::AcDbDwgVersion>(16)));
  // Called without a version, the test accepts only the "*" spelling.
  EXPECT_FALSE(QVSymbolUtilities::isBlockModelSpaceName(QVDB::String(L"$model_space")));
  EXPECT_EQ(QVSymbolUtilities::dimStyleStandardName(QVDB::kMetric), L"ISO-25");
  EXPECT_EQ(QVSymbolUtilities::dimStyleStandardName(QVDB::kEnglish), L"Standard");
  EXPECT_TRUE(QVSymbolUtilities::isLinetypeByLayerName(QVDB::String(L"BYLAYER")));
  EXPECT_TRUE(QVSymbolUtilities::isViewportActiveName(QVDB::String(L"*ACTIVE")));
  // This is the letter O, not the digit zero.
  EXPECT_FALSE(QVSymbolUtilities::isLayerZeroName(QVDB::String(L"O")));
  EXPECT_THROW(QVSymbolUtilities::regAppAcadId(nullptr), std::logic_error);
  // The name starts non-empty to show that a failed lookup clears it as well as returning an
  // error.
  QVDB::String name(L"x");
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(name, QVDbObjectId()), QVDB::eNullObjectId);
  EXPECT_TRUE(name.isEmpty());
}

}  // namespace
