/*
 * Exercises a dictionary that keeps its items in slots and a separate index of slot numbers that
 * gives the key order. Tests fill it either through find followed by insertAt, which keeps the
 * index sorted, or through append, which leaves sorting to the next key lookup. They then compare
 * index order, slot contents and the sorted flag separately, since an operation may change one and
 * leave the others alone.
 */
#include <QV/Base/BaseDictionary.h>

#include <QV/Base/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Item = QVBaseDictItem<QVDB::String, int>;
using Dictionary = QVBaseDictionaryImpl<QVDB::String, int, std::less<QVDB::String>, Item>;

// The keys of the index, in the index's order.
std::vector<std::wstring> indexKeys(const Dictionary& d) {
  std::vector<std::wstring> keys;
  for (unsigned slot : d.index())
    keys.push_back(d.items()[slot].getKey().c_str());
  return keys;
}

// The failed lookup leaves pos at the place where the key belongs, and insertAt needs exactly that
// position to keep the index sorted. A key that is already present fails the assertion and is not
// inserted.
void add(Dictionary& d, const wchar_t* key, int value) {
  unsigned* pos = nullptr;
  ASSERT_FALSE(d.find(QVDB::String(key), pos)) << key;
  d.insertAt(pos, Item(key, value));
}

TEST(BaseDictionary, InsertionKeepsTheIndexInKeyOrderAndTheSlotsInInsertionOrder) {
  Dictionary d;
  for (const wchar_t* key : {L"b", L"B", L"a", L"ab"})
    add(d, key, static_cast<int>(d.items().size()));
  EXPECT_TRUE(d.isSorted());
  // Upper case sorts before lower case; a prefix before its longer keys.
  EXPECT_EQ(indexKeys(d), (std::vector<std::wstring>{L"B", L"a", L"ab", L"b"}));
  EXPECT_EQ(d.items()[0].getKey(), L"b");
  unsigned* pos = nullptr;
  ASSERT_TRUE(d.find(QVDB::String(L"ab"), pos));
  // Each value is the slot count before its insertion, so "ab", the fourth key, holds 3.
  EXPECT_EQ(d.items()[*pos].getVal(), 3);
  EXPECT_FALSE(d.find(QVDB::String(L"AB"), pos));
  EXPECT_FALSE(d.find(QVDB::String(L"zz"), pos));
  EXPECT_EQ(pos, d.index().end());
}

TEST(BaseDictionary, AppendedItemsAreSortedByTheFirstLookup) {
  Dictionary d;
  d.append(Item(L"c", 0));
  EXPECT_TRUE(d.isSorted());
  d.append(Item(L"a", 1));
  d.append(Item(L"b", 2));
  EXPECT_FALSE(d.isSorted());
  // The index must be read before the lookup below, because find by key sorts it.
  EXPECT_EQ(indexKeys(d), (std::vector<std::wstring>{L"c", L"a", L"b"}));
  unsigned* pos = nullptr;
  EXPECT_TRUE(d.find(QVDB::String(L"b"), pos));
  EXPECT_TRUE(d.isSorted());
  EXPECT_EQ(indexKeys(d), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(BaseDictionary, FindingByValueWalksThePresentOrderWithoutSorting) {
  Dictionary d;
  d.append(Item(L"z", 7));
  d.append(Item(L"a", 7));
  unsigned* pos = nullptr;
  ASSERT_TRUE(d.find(7, pos));
  // Both items hold 7. "z" comes first in append order, while a sorted index would have given "a".
  EXPECT_EQ(d.items()[*pos].getKey(), L"z");
  EXPECT_FALSE(d.isSorted());
  EXPECT_FALSE(d.find(8, pos));
  EXPECT_EQ(pos, d.index().end());
}

TEST(BaseDictionary, RemovalClearsTheSlotAndKeepsTheOrder) {
  Dictionary d;
  for (const wchar_t* key : {L"a", L"b", L"c"})
    add(d, key, 1);
  unsigned* pos = nullptr;
  ASSERT_TRUE(d.find(QVDB::String(L"b"), pos));
  // Removal takes the element out of the index but leaves an emptied slot, so slot numbers held by
  // other index elements stay valid.
  d.remove(pos);
  EXPECT_EQ(d.numEntries(), 2u);
  EXPECT_EQ(d.items().size(), 3u);
  EXPECT_TRUE(d.items()[1].getKey().isEmpty());
  EXPECT_EQ(d.items()[1].getVal(), 0);
  EXPECT_EQ(indexKeys(d), (std::vector<std::wstring>{L"a", L"c"}));
  EXPECT_FALSE(d.find(QVDB::String(L"b"), pos));
  // A cleared slot is never found by its value either.
  d.items()[0].setVal(0);
  EXPECT_TRUE(d.find(0, pos));
  EXPECT_EQ(*pos, 0u);
}

struct ResetKeyCase {
  const wchar_t* from;
  const wchar_t* to;
  bool renamed;
  std::vector<std::wstring> index;
};

TEST(BaseDictionary, ResetKeyMovesTheIndexElementOnly) {
  // Renaming a key to itself succeeds, while a target that exists or a source that is missing is
  // refused and changes nothing.
  const ResetKeyCase cases[] = {
      {L"b", L"z", true, {L"a", L"c", L"z"}},
      {L"b", L"b", true, {L"a", L"b", L"c"}},
      {L"b", L"c", false, {L"a", L"b", L"c"}},
      {L"x", L"y", false, {L"a", L"b", L"c"}},
  };
  for (const ResetKeyCase& c : cases) {
    Dictionary d;
    for (const wchar_t* key : {L"a", L"b", L"c"})
      add(d, key, 1);
    EXPECT_EQ(d.resetKey(QVDB::String(c.from), QVDB::String(c.to)), c.renamed) << c.from << " " << c.to;
    EXPECT_EQ(indexKeys(d), c.index) << c.from << " " << c.to;
    EXPECT_EQ(d.items()[1].getKey(), c.renamed ? QVDB::String(c.to) : QVDB::String(L"b"));
  }
}

TEST(BaseDictionary, ADamagedIndexThrowsOutOfRange) {
  Dictionary d;
  d.append(Item(L"a", 1));
  d.append(Item(L"b", 2));
  // Only a damaged structure names a slot that is not there.
  const_cast<unsigned&>(d.index()[1]) = 9;
  // The two keys were appended in order, so without this the lookup would have no reason to sort.
  d.setSorted(false);
  unsigned* pos = nullptr;
  try {
    d.find(QVDB::String(L"a"), pos);
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Out of range");
  }
}

TEST(BaseDictionary, ClearStartsAgainFromNoSlots) {
  Dictionary d;
  d.append(Item(L"b", 1));
  d.append(Item(L"a", 2));
  // This item takes a slot without an index element, hence three slots but two entries.
  d.appendCleared(Item(L"kept", 3));
  EXPECT_EQ(d.numEntries(), 2u);
  EXPECT_EQ(d.items().size(), 3u);
  d.clear();
  EXPECT_EQ(d.items().size(), 0u);
  EXPECT_EQ(d.numEntries(), 0u);
  EXPECT_TRUE(d.isSorted());
}

}  // namespace
