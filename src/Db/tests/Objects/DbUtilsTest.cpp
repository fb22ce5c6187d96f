// Database utilities: lineweight tables, sections of a chain and appending
// to an object's "ACAD" data.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/ResBufHelper.h>

#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using qvtest::describeChain;
using Lines = std::vector<std::string>;

// Turns an exception into its message, so a test can compare the text in one expectation. The
// fixed fallback string makes a call that returns normally fail the comparison with a readable
// difference. Only types derived from std::exception are caught; anything else passes through to
// the test framework.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(DbUtils, LineWeightOfEveryIndex) {
  // Position is the index: 0 to 23 are the ascending weights, 24 to 27 read as 0, and 28 and 29
  // both give -1, so two indexes share the by-layer value.
  const short expected[32] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40,  50,  53, 60, 70, 80,
                              90, 100, 106, 120, 140, 158, 200, 211, 0, 0, 0, 0, -1, -1, -2, -3};
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(QVDbUtils::lineWeightByIndex(static_cast<signed char>(i)), expected[i]) << i;
  // Indexes outside 0 to 31 fall back to by-layer on both sides, up to 127, the largest signed
  // char.
  EXPECT_EQ(QVDbUtils::lineWeightByIndex(32), QVDB::kLnWtByLayer);
  EXPECT_EQ(QVDbUtils::lineWeightByIndex(-1), QVDB::kLnWtByLayer);
  EXPECT_EQ(QVDbUtils::lineWeightByIndex(127), QVDB::kLnWtByLayer);
}

// Covers the reverse lookup, where a weight not in the table gives -1: 10 lies between 9 and 13,
// and 212 is just past the largest.
TEST(DbUtils, IndexOfLineWeights) {
  const struct {
    // Held as int because 65536 + 5 does not fit in 16 bits. Its low 16 bits are 5, and the lookup
    // is expected to give index 1, as for a plain 5.
    int weight;
    int index;
  } cases[] = {{211, 23}, {-1, 29}, {0, 0}, {-3, 31}, {-2, 30}, {5, 1}, {158, 21}, {10, -1}, {212, -1}, {-4, -1},
               {65536 + 5, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(QVDbUtils::lineWeightIndex(static_cast<QVDB::LineWeight>(c.weight)), c.index) << c.weight;
  // Every weight of an index comes back to that index, but for the zeros of
  // 24 to 27 and the by-layer of 28, which go to 0 and 29.
  for (int i = 0; i < 32; ++i) {
    const int back = QVDbUtils::lineWeightIndex(QVDbUtils::lineWeightByIndex(static_cast<signed char>(i)));
    EXPECT_EQ(back, i >= 24 && i <= 27 ? 0 : i == 28 ? 29 : i) << i;
  }
}

TEST(DbUtils, FindStartOfSection) {
  ChainBuilder chain;
  chain.app(L"A").text(1000, L"x").app(L"B");
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  resbuf* first = chain.chain();
  // On a match, found is the section's own item and before the one ahead of it, here the text
  // item.
  ASSERT_TRUE(QVDbUtils::FindStartOfSection(first, found, before, QVDB::String(L"B"), 1001));
  EXPECT_EQ(found, first->next->next);
  EXPECT_EQ(before, first->next);
  ASSERT_TRUE(QVDbUtils::FindStartOfSection(first, found, before, QVDB::String(L"A"), 1001));
  EXPECT_EQ(found, first);
  // A match at the head has no predecessor, so before must be reset to null rather than keep the
  // value of the previous call.
  EXPECT_EQ(before, nullptr);
  // Cleared by hand so that the check after the miss does not see the result of the last match.
  found = nullptr;
  EXPECT_FALSE(QVDbUtils::FindStartOfSection(first, found, before, QVDB::String(L"C"), 1001));
  EXPECT_EQ(found, nullptr);
  // After a miss, before is the last item of the chain, which is where a new section could be
  // linked on.
  EXPECT_EQ(before, first->next->next);
  // Both the string and the group code must match: "x" is stored under 1000, so a search under
  // 1001 misses it.
  EXPECT_FALSE(QVDbUtils::FindStartOfSection(first, found, before, QVDB::String(L"x"), 1001));
  EXPECT_TRUE(QVDbUtils::FindStartOfSection(first, found, before, QVDB::String(L"x"), 1000));
  EXPECT_FALSE(QVDbUtils::FindStartOfSection(nullptr, found, before, QVDB::String(L"A"), 1001));
  EXPECT_EQ(before, nullptr);
}

TEST(DbUtils, AppendAcadXData) {
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db(false, false);
  tables.addRegApp(db, QVDB::String(L"ACAD"));
  tables.addRegApp(db, QVDB::String(L"APP"));
  auto* object = new qvtest::TestObject;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, object), QVDB::eOk);

  ChainBuilder first;
  first.int16(1070, 1);
  ASSERT_EQ(QVDbUtils::appendAcadXData(object, first.chain()), QVDB::eOk);
  // Null here shows that the caller's item was not left linked to anything in the object's data.
  EXPECT_EQ(first.chain()->next, nullptr);
  ChainBuilder second;
  second.text(1000, L"two").int16(1070, 2);
  // The second call must extend the existing section: one 1001 header, then the items in order of
  // appending.
  ASSERT_EQ(QVDbUtils::appendAcadXData(object, second.chain()), QVDB::eOk);
  resbuf* acad = object->xData(L"ACAD");
  EXPECT_EQ(describeChain(acad), (Lines{"1001 ACAD", "1070 1", "1000 two", "1070 2"}));
  // The chain returned by xData belongs to the caller and is released here.
  relRb(acad);
  // The items stay the caller's, unlinked.
  EXPECT_EQ(describeChain(second.chain()), (Lines{"1000 two", "1070 2"}));

  ChainBuilder tooMuch;
  for (int i = 0; i < 70; ++i)
    tooMuch.bytes(1004, QVDB::BinaryData(255, 1));
  EXPECT_EQ(QVDbUtils::appendAcadXData(object, tooMuch.chain()), QVDB::eXdataSizeExceeded);
  // A refused append must also leave the caller's chain whole, with its 70 items still linked.
  EXPECT_EQ(describeChain(tooMuch.chain()).size(), 70u);
}

// Pins the exact message, method name included. The null and default arguments do not matter while
// these calls do nothing but throw; implementing one of them means replacing its expectation here.
TEST(DbUtils, UnimplementedLookups) {
  EXPECT_EQ(thrownText([] { QVDbUtils::symbolTableRecordIdByIndex(nullptr, 1); }),
            "The method or operation 'symbolTableRecordIdByIndex' is not implemented.");
  EXPECT_EQ(thrownText([] { QVDbUtils::symbolTableRecordNameByIndex(nullptr, 1); }),
            "The method or operation 'symbolTableRecordNameByIndex' is not implemented.");
  EXPECT_EQ(thrownText([] { QVDbUtils::symbolTableRecordIndex(nullptr, QVDB::String()); }),
            "The method or operation 'symbolTableRecordIndex' is not implemented.");
  EXPECT_EQ(thrownText([] { QVDbUtils::plotstyleIdByIndex(1, nullptr); }),
            "The method or operation 'plotstyleIdByIndex' is not implemented.");
  EXPECT_EQ(thrownText([] { QVDbUtils::linetypeIndexById(QVDbObjectId(), nullptr); }),
            "The method or operation 'linetypeIndexById' is not implemented.");
  EXPECT_EQ(thrownText([] { QVDbUtils::layerIndexById(QVDbObjectId(), nullptr); }),
            "The method or operation 'layerIndexById' is not implemented.");
}

}  // namespace
