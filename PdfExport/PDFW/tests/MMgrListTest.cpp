// The memory manager with and without a pool, and the pointer list.
#include "support/PdfwTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using pdfwtest::MMgrFixture;

// Counts of the test allocator start over before each test, and TearDown demands that no block is
// still out. A test therefore has to free its manager before it ends, and a leak in the manager
// fails whichever test caused it.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdfwtest::alloc::Reset();
    PDFW_Error_Init(&error_, nullptr);
  }
  void TearDown() override { EXPECT_EQ(pdfwtest::alloc::Live(), 0); }

  PDFW_Error_Rec error_{};
};

// Walks from the newest block to the oldest: mpool is the head of the chain, and a new block is
// put in front of it.
int ChainLength(PDFW_MMgr mmgr) {
  int n = 0;
  for (PDFW_MPool_Node node = mmgr->mpool; node; node = node->next_node)
    ++n;
  return n;
}

TEST_F(PoolTest, LargeRequestGetsABlockOfItsOwnSize) {
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 64, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  ASSERT_NE(mmgr, nullptr);
  EXPECT_EQ(pdfwtest::alloc::Live(), 2);  // the record and the first block

  // 128 bytes do not fit a 64-byte block, so the manager chains a block of exactly 128 and the
  // request fills it completely.
  void* big = PDFW_GetMem(mmgr, 128);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(mmgr->mpool->size, 128u);
  EXPECT_EQ(mmgr->mpool->used_size, 128u);
  EXPECT_EQ(ChainLength(mmgr), 2);

  // The newest block is full: even a small request starts another one.
  void* small = PDFW_GetMem(mmgr, 16);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(ChainLength(mmgr), 3);
  // The oversized block was an exception; the next one has the manager's 64 bytes again.
  EXPECT_EQ(mmgr->mpool->size, 64u);

  PDFW_MMgr_Free(mmgr);
}

TEST_F(PoolTest, PiecesAreAlignedForAnyRecord) {
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 256, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  ASSERT_NE(mmgr, nullptr);
  // Packed without padding, the pieces would start at offsets 0, 12, 13 and 20, so the later ones
  // pass only if the pool rounds each size up.
  for (PDFW_UINT size : {12u, 1u, 7u, 24u}) {
    void* p = PDFW_GetMem(mmgr, size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
  }
  PDFW_MMgr_Free(mmgr);
}

TEST_F(PoolTest, FreeMemLeavesPooledMemoryUntilTheManagerGoes) {
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 64, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  ASSERT_NE(mmgr, nullptr);
  auto* p = static_cast<char*>(PDFW_GetMem(mmgr, 16));
  // Seven bytes take the terminating null along, which the comparison below needs.
  std::memcpy(p, "pooled", 7);
  // With a pool this call gives nothing back: the text stays readable and the record and the block
  // are both still live.
  PDFW_FreeMem(mmgr, p);
  EXPECT_STREQ(p, "pooled");
  EXPECT_EQ(pdfwtest::alloc::Live(), 2);
  PDFW_MMgr_Free(mmgr);
}

TEST_F(PoolTest, WithoutPoolEveryPieceIsItsOwnBlock) {
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 0, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  ASSERT_NE(mmgr, nullptr);
  void* a = PDFW_GetMem(mmgr, 10);
  void* b = PDFW_GetMem(mmgr, 10);
  // One record and two pieces.
  EXPECT_EQ(pdfwtest::alloc::Live(), 3);
  PDFW_FreeMem(mmgr, a);
  PDFW_FreeMem(mmgr, b);
  PDFW_FreeMem(mmgr, nullptr);
  // Both pieces are gone and the null was ignored, which leaves the record.
  EXPECT_EQ(pdfwtest::alloc::Live(), 1);
  PDFW_MMgr_Free(mmgr);
}

TEST_F(PoolTest, ALoneAllocationFunctionIsNotUsed) {
  // The record must be released by the function that matches its allocator.
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 0, pdfwtest::alloc::Alloc, nullptr);
  ASSERT_NE(mmgr, nullptr);
  // With only one function of the pair given, the manager turns to its own pair, so the test
  // allocator is never asked, neither for the record nor for the piece below.
  EXPECT_EQ(pdfwtest::alloc::Count(), 0);
  PDFW_FreeMem(mmgr, PDFW_GetMem(mmgr, 8));
  PDFW_MMgr_Free(mmgr);
  EXPECT_EQ(pdfwtest::alloc::Count(), 0);
}

TEST_F(PoolTest, FailuresRecordNoMemory) {
  // The argument is the number of allocations that succeed before the rest fail; here the record
  // itself cannot be had.
  pdfwtest::alloc::Reset(0);
  EXPECT_EQ(PDFW_MMgr_New(&error_, 0, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NO_MEMORY);

  PDFW_Error_Reset(&error_);
  pdfwtest::alloc::Reset(1);  // the record, not the first pool block
  EXPECT_EQ(PDFW_MMgr_New(&error_, 64, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NO_MEMORY);
  // The record that was already allocated is given back when the first block fails.
  EXPECT_EQ(pdfwtest::alloc::Live(), 0);

  PDFW_Error_Reset(&error_);
  // Without a pool, creation needs a single allocation, so the failure moves on to the first
  // PDFW_GetMem.
  pdfwtest::alloc::Reset(1);
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error_, 0, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  ASSERT_NE(mmgr, nullptr);
  EXPECT_EQ(PDFW_GetMem(mmgr, 4), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NO_MEMORY);
  EXPECT_EQ(error_.detail_no, 0u);
  PDFW_MMgr_Free(mmgr);
}

class ListTest : public MMgrFixture {};

// Distinct item pointers.
void* P(int i) {
  // Static, so that P(i) is the same address on each call and pointers can be compared between
  // calls. The index must lie between 0 and 63.
  static int items[64];
  return &items[i];
}

TEST_F(ListTest, GrowsByItsStep) {
  // A step of 0 is replaced by 20, and no array exists until the first item is added.
  PDFW_List list = PDFW_List_New(mmgr_, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items_per_block, 20u);
  EXPECT_EQ(list->block_siz, 0u);
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(PDFW_List_Add(list, P(i)), PDFW_OK);
  // Twenty items fill the array exactly; only the 21st makes it grow by another step, to 40.
  EXPECT_EQ(list->block_siz, 20u);
  ASSERT_EQ(PDFW_List_Add(list, P(20)), PDFW_OK);
  EXPECT_EQ(list->block_siz, 40u);
  EXPECT_EQ(list->count, 21u);
  for (int i = 0; i < 21; ++i)
    EXPECT_EQ(PDFW_List_ItemAt(list, i), P(i));
  // An index equal to the count is already out of range and gives null.
  EXPECT_EQ(PDFW_List_ItemAt(list, 21), nullptr);
  PDFW_List_Free(list);
  PDFW_List_Free(nullptr);
  EXPECT_EQ(PDFW_List_New(nullptr, 5), nullptr);
}

TEST_F(ListTest, InsertFindAndRemoveKeepTheOrder) {
  PDFW_List list = PDFW_List_New(mmgr_, 2);
  for (int i : {0, 1, 2})
    PDFW_List_Add(list, P(i));
  ASSERT_EQ(PDFW_List_Insert(list, P(1), P(9)), PDFW_OK);  // grows the array too
  ASSERT_EQ(list->count, 4u);
  // The new item goes in front of its target: 0 1 2 became 0 9 1 2.
  EXPECT_EQ(PDFW_List_ItemAt(list, 0), P(0));
  EXPECT_EQ(PDFW_List_ItemAt(list, 1), P(9));
  EXPECT_EQ(PDFW_List_ItemAt(list, 2), P(1));
  EXPECT_EQ(PDFW_List_ItemAt(list, 3), P(2));
  ASSERT_EQ(PDFW_List_Insert(list, P(2), P(8)), PDFW_OK);
  EXPECT_EQ(PDFW_List_ItemAt(list, 3), P(8));
  EXPECT_EQ(PDFW_List_ItemAt(list, 4), P(2));

  EXPECT_EQ(PDFW_List_Find(list, P(1)), 2);
  EXPECT_EQ(PDFW_List_Find(list, P(5)), -1);

  // Absent targets are returned, not recorded.
  EXPECT_EQ(PDFW_List_Insert(list, P(5), P(6)), PDFW_ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(PDFW_List_Remove(list, P(5)), PDFW_ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(error_.error_no, PDFW_OK);

  // The order is 0 9 1 8 2 before this line, 0 1 8 2 after it, and 1 8 2 once index 0 is taken
  // out.
  EXPECT_EQ(PDFW_List_Remove(list, P(9)), PDFW_OK);
  EXPECT_EQ(PDFW_List_RemoveByIndex(list, 0), P(0));
  EXPECT_EQ(PDFW_List_RemoveByIndex(list, 7), nullptr);
  ASSERT_EQ(list->count, 3u);
  EXPECT_EQ(PDFW_List_ItemAt(list, 0), P(1));
  EXPECT_EQ(PDFW_List_ItemAt(list, 1), P(8));
  EXPECT_EQ(PDFW_List_ItemAt(list, 2), P(2));

  // Clearing drops the array along with the items, but the list record lives until it is freed.
  PDFW_List_Clear(list);
  EXPECT_EQ(list->count, 0u);
  EXPECT_EQ(list->block_siz, 0u);
  PDFW_List_Free(list);
}

TEST(ListFailure, AFailedGrowthLeavesTheListUnchanged) {
  pdfwtest::alloc::Reset();
  PDFW_Error_Rec error;
  PDFW_Error_Init(&error, nullptr);
  // Without a pool each growth is an allocation of its own and can be made to fail; a pool block
  // might have had room left for it.
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error, 0, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free);
  PDFW_List list = PDFW_List_New(mmgr, 2);
  PDFW_List_Add(list, P(0));
  PDFW_List_Add(list, P(1));
  // Uses the count so far as the limit, so every allocation from here on fails.
  pdfwtest::alloc::FailFrom(pdfwtest::alloc::Count());
  EXPECT_EQ(PDFW_List_Add(list, P(2)), PDFW_ERR_NO_MEMORY);
  // Insert has to get the larger array before it moves any item, or a failure would leave the
  // order disturbed.
  EXPECT_EQ(PDFW_List_Insert(list, P(0), P(3)), PDFW_ERR_NO_MEMORY);
  EXPECT_EQ(list->count, 2u);
  EXPECT_EQ(list->block_siz, 2u);
  EXPECT_EQ(PDFW_List_ItemAt(list, 0), P(0));
  EXPECT_EQ(PDFW_List_ItemAt(list, 1), P(1));
  PDFW_List_Free(list);
  PDFW_MMgr_Free(mmgr);
  EXPECT_EQ(pdfwtest::alloc::Live(), 0);
}

}  // namespace
