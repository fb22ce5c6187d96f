// The paged memory stream: page bookkeeping at page boundaries, seeking,
// truncating, and reads and writes of every size against a plain model.
#include <QV/Db/DbMessages.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/RWStream.h>

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<unsigned char>;

// Returns the text of the logic_error that f throws, or a marker when f returns normally, so one
// comparison checks both that a call failed and why. Any other exception type passes through and
// fails the test.
template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "<no logic_error>";
}

// The term i / 251 breaks the 256-byte period of i * 7 in a byte. Without it bytes 0 and 2048
// would both be 0 and a read from the wrong page would pass; with it byte 2048 is 8.
Bytes pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i)
    b[i] = static_cast<unsigned char>(i * 7 + i / 251);
  return b;
}

TEST(PagedMemoryStreamTest, ANewStreamIsEmpty) {
  QVDbPagedMemoryStream s(2048);
  EXPECT_EQ(s.GetSize(), 0u);
  EXPECT_TRUE(s.IsEof());
  EXPECT_TRUE(s.IsOpen());
  EXPECT_NO_THROW(s.Close());
  EXPECT_EQ(failureText([&] { s.GetByte(); }), Msg::kPagedEndOfFile);
  EXPECT_EQ(s.GetData(), nullptr);
  EXPECT_EQ(s.Allocated(), 0u);
  EXPECT_EQ(s.LeftInCurPage(), 0u);
  EXPECT_EQ(s.CurrPos(), nullptr);
}

TEST(PagedMemoryStreamTest, AFullPageLeavesNoCurrentPageUntilTheNextWrite) {
  QVDbPagedMemoryStream s(16);
  const Bytes data = pattern(16);
  s.PutBytes(data.data(), 16);
  EXPECT_EQ(s.Allocated(), 16u);
  EXPECT_EQ(s.CurrPos(), nullptr) << "the position is the end of a full page";
  s.PutByte(0xAA);
  EXPECT_EQ(s.Allocated(), 32u);
  EXPECT_EQ(s.GetSize(), 17u);
  EXPECT_EQ(s.Tell(), 17);
}

TEST(PagedMemoryStreamTest, SeeksSelectTheirPage) {
  QVDbPagedMemoryStream s(2048);
  const Bytes data = pattern(5000);
  s.PutBytes(data.data(), 5000);
  // 5000 bytes need three pages of 2048, so the last page holds 5000 - 4096 = 904.
  EXPECT_EQ(s.Allocated(), 6144u);
  EXPECT_EQ(s.Seek(4096, QVDB::kSeekFromStart), 4096);
  EXPECT_EQ(s.CurPageNo(), 2u);
  // Asking for the 904 bytes left from here gives the current address; 2049 bytes cannot lie in
  // one page and give null.
  EXPECT_EQ(s.CurrPos(), s.PageAlignedAddress(904));
  EXPECT_EQ(s.PageAlignedAddress(2049), nullptr);
  EXPECT_EQ(s.GetByte(), data[4096]);
  EXPECT_EQ(s.Seek(5000, QVDB::kSeekFromStart), 5000);
  EXPECT_TRUE(s.IsEof());
  EXPECT_EQ(failureText([&] { s.Seek(5001, QVDB::kSeekFromStart); }), Msg::kPagedEndOfFile);
  EXPECT_EQ(s.Seek(-10, QVDB::kSeekFromEnd), 4990);
  EXPECT_EQ(s.GetByte(), data[4990]);
  // The read before left the position at 4991, hence 991 here. The next read leaves 992, so -993
  // would land at -1 and is refused.
  EXPECT_EQ(s.Seek(-4000, QVDB::kSeekFromCurrent), 991);
  EXPECT_EQ(s.GetByte(), data[991]);
  EXPECT_EQ(failureText([&] { s.Seek(-993, QVDB::kSeekFromCurrent); }), Msg::kPagedEndOfFile);
  EXPECT_EQ(failureText([&] { s.Seek(0, static_cast<QVDB::SeekType>(3)); }), Msg::kPagedInvalidInput);
  // Page by page from every starting point.
  for (long target : {0L, 2047L, 2048L, 4095L, 4999L, 1L, 4096L}) {
    // The targets make the seeks jump both ways: from 4999 to 1 back over the middle page, then
    // from 1 to 4096 forward over it.
    s.Seek(target, QVDB::kSeekFromStart);
    EXPECT_EQ(s.GetByte(), data[static_cast<size_t>(target)]) << target;
  }
}

TEST(PagedMemoryStreamTest, TruncateFreesThePagesAfterThePosition) {
  QVDbPagedMemoryStream s(2048);
  const Bytes data = pattern(5000);
  s.PutBytes(data.data(), 5000);
  s.Seek(100, QVDB::kSeekFromStart);
  // The cut is made at the position. The 100 bytes kept fit the first page, so one page stays
  // allocated.
  s.Truncate();
  EXPECT_EQ(s.GetSize(), 100u);
  EXPECT_EQ(s.Allocated(), 2048u);
  EXPECT_EQ(failureText([&] { s.Seek(101, QVDB::kSeekFromStart); }), Msg::kPagedEndOfFile);
  // The position is still 100, so this write appends there and has to allocate again after the
  // cut.
  s.PutBytes(data.data(), 3000);
  EXPECT_EQ(s.GetSize(), 3100u);
  s.Rewind();
  Bytes back(3100);
  s.GetBytes(back.data(), 3100);
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 100, back.begin()));
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 3000, back.begin() + 100));
}

TEST(PagedMemoryStreamTest, GetBytesPastTheSizeReadsNothing) {
  QVDbPagedMemoryStream s(8);
  const Bytes data = pattern(20);
  s.PutBytes(data.data(), 20);
  // Byte 15 is the last of the second page. Six bytes from here would end at 21 of 20; the refusal
  // comes before any byte is copied or the position moves.
  s.Seek(15, QVDB::kSeekFromStart);
  unsigned char buf[8] = {};
  EXPECT_EQ(failureText([&] { s.GetBytes(buf, 6); }), Msg::kPagedEndOfFile);
  EXPECT_EQ(s.Tell(), 15);
  EXPECT_EQ(buf[0], 0);
  s.GetBytes(buf, 5);
  EXPECT_EQ(buf[4], data[19]);
  s.GetBytes(buf, 0);
  EXPECT_EQ(failureText([&] { s.GetByte(); }), Msg::kPagedEndOfFile);
}

TEST(PagedMemoryStreamTest, PageStepsAtTheEnds) {
  QVDbPagedMemoryStream s(4);
  EXPECT_EQ(failureText([&] { s.SeekNextPage(false); }), Msg::kPagedNoNextPage);
  s.SeekNextPage(true);
  EXPECT_EQ(s.Allocated(), 4u);
  EXPECT_EQ(s.Tell(), 0) << "growing from no page keeps the position";
  s.SeekNextPage(true);
  EXPECT_EQ(s.Tell(), 4);
  EXPECT_EQ(s.Allocated(), 8u);
  s.SeekPrevPage();
  EXPECT_EQ(s.Tell(), 0);
  EXPECT_EQ(failureText([&] { s.SeekPrevPage(); }), Msg::kPagedEndOfFile);
  s.SeekNextPage(false);
  EXPECT_EQ(failureText([&] { s.SeekNextPage(false); }), Msg::kPagedNoNextPage);
}

TEST(PagedMemoryStreamTest, GetDataJoinsThePagesAndEndsAtTheEnd) {
  QVDbPagedMemoryStream s(3);
  const Bytes data = pattern(10);
  s.PutBytes(data.data(), 10);
  // Moving off the start shows that GetData joins from the first byte all the same and leaves the
  // position at the end.
  s.Seek(2, QVDB::kSeekFromStart);
  const unsigned char* all = s.GetData();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(Bytes(all, all + 10), data);
  EXPECT_EQ(s.Tell(), 10);
}

TEST(PagedMemoryStreamTest, AZeroPageSizeActsAsOne) {
  QVDbPagedMemoryStream s(0);
  s.PutBytes("abc", 3);
  EXPECT_EQ(s.Allocated(), 3u);
  s.Rewind();
  EXPECT_EQ(s.GetByte(), 'a');
}

// Random writes, overwrites, seeks and reads against a plain byte vector, for
// page sizes around the request sizes.
TEST(PagedMemoryStreamTest, BehavesLikeAFlatBufferUnderRandomUse) {
  for (unsigned pageSize : {1u, 2u, 7u, 64u, 1000u}) {
    std::mt19937 gen(pageSize);
    QVDbPagedMemoryStream s(pageSize);
    Bytes model;
    size_t pos = 0;
    for (int step = 0; step < 3000; ++step) {
      switch (gen() % 5) {
        case 0:
        case 1: {
          const size_t n = gen() % 300;
          const Bytes data = pattern(n + step % 13);
          s.PutBytes(data.data(), static_cast<unsigned>(n));
          if (model.size() < pos + n)
            model.resize(pos + n);
          std::copy(data.begin(), data.begin() + static_cast<long>(n), model.begin() + static_cast<long>(pos));
          pos += n;
          break;
        }
        case 2: {
          const unsigned char b = static_cast<unsigned char>(gen());
          s.PutByte(b);
          if (model.size() < pos + 1)
            model.resize(pos + 1);
          model[pos++] = b;
          break;
        }
        case 3: {
          // The + 1 lets the end itself be chosen, where writes append. The position never passes
          // the end, so the model needs no gaps.
          pos = model.empty() ? 0 : gen() % (model.size() + 1);
          EXPECT_EQ(s.Seek(static_cast<long>(pos), QVDB::kSeekFromStart), static_cast<long>(pos));
          break;
        }
        default: {
          const size_t n = gen() % 200;
          Bytes got(n);
          // A refused read leaves pos alone; the checks after the switch then show that the stream
          // did not move either.
          if (pos + n > model.size()) {
            EXPECT_THROW(s.GetBytes(got.data(), static_cast<unsigned>(n)), std::logic_error);
          } else {
            s.GetBytes(got.data(), static_cast<unsigned>(n));
            ASSERT_TRUE(std::equal(got.begin(), got.end(), model.begin() + static_cast<long>(pos)))
                << "page size " << pageSize << " step " << step;
            pos += n;
          }
          break;
        }
      }
      ASSERT_EQ(s.GetSize(), model.size());
      ASSERT_EQ(s.Tell(), static_cast<long>(pos));
    }
    // Rounds the size up to whole pages: 10 bytes in pages of 7 give (10 + 6) / 7 * 7 = 14. This
    // holds because nothing in the loop truncates and a full last page brings no spare one.
    EXPECT_EQ(s.Allocated(), (model.size() + pageSize - 1) / pageSize * pageSize);
    const unsigned char* all = s.GetData();
    // GetData is null for an empty stream, so the empty case must be tested first.
    EXPECT_TRUE(model.empty() || Bytes(all, all + model.size()) == model);
  }
}

}  // namespace
