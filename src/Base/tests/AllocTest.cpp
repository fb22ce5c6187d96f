#include <QV/Base/Alloc.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Alloc, ReallocKeepsTheBytesAndFreesOnZero) {
  auto* block = static_cast<unsigned char*>(QVAlloc(4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abcd", 4);
  block = static_cast<unsigned char*>(QVRealloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
  // The leak checker of the sanitizer build shows a block left behind.
  EXPECT_EQ(QVRealloc(block, 0), nullptr);
  QVFree(QVAlloc(16));
  QVFree(nullptr);
}

}  // namespace
