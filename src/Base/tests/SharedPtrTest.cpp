/*
 * Checks how QVSharedPtr counts its holders through copy, move, reset and assignment, with a
 * counting deleter showing when the object is let go.
 */
#include <QV/Base/SharedPtr.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

int g_disposed = 0;

// Does the delete itself, since a custom deleter replaces the default one.
void countDisposal(int* value) {
  ++g_disposed;
  delete value;
}

TEST(SharedPtr, LastHolderDisposesOnce) {
  g_disposed = 0;
  {
    QVSharedPtr<int> first(new int(5), &countDisposal);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_TRUE(first.unique());
    QVSharedPtr<int> second = first;
    EXPECT_EQ(first.use_count(), 2);
    EXPECT_EQ(second.get(), first.get());
    // A move hands over the hold of second, so the count stays at 2.
    QVSharedPtr<int> third(std::move(second));
    EXPECT_FALSE(second);
    EXPECT_EQ(third.use_count(), 2);
    first.reset();
    EXPECT_EQ(g_disposed, 0);
    EXPECT_EQ(*third, 5);
  }
  EXPECT_EQ(g_disposed, 1);
}

TEST(SharedPtr, AssignmentLetsGoOfTheOldObject) {
  g_disposed = 0;
  QVSharedPtr<int> a(new int(1), &countDisposal);
  QVSharedPtr<int> b(new int(2), &countDisposal);
  a = b;
  EXPECT_EQ(g_disposed, 1);
  EXPECT_EQ(*a, 2);
  EXPECT_EQ(b.use_count(), 2);
  const QVSharedPtr<int>& same = a;
  // Self-assignment must leave the count at 2 and the object alive.
  a = same;
  EXPECT_EQ(a.use_count(), 2);
  QVSharedPtr<int> empty;
  EXPECT_EQ(empty.use_count(), 0);
  EXPECT_EQ(QVSharedPtr<int>(nullptr).use_count(), 0);
}

}  // namespace
