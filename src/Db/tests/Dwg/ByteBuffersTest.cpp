// The three byte buffers: a stdio file, a growing memory array and a fixed
// memory window; their bounds, their failure texts and a full disk.
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWFileBuf.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<unsigned char>;

// Each byte becomes one character, which is right for ASCII alone. The tests with other characters
// write their wide and UTF-8 forms out by hand.
std::wstring wide(const std::string& s) {
  return std::wstring(s.begin(), s.end());
}

// A call that does not throw gives a marker text, so the comparison fails with a readable message.
// Exceptions not derived from std::exception pass through and fail the test.
template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// The text a refused write throws, for why it was refused.
std::string writeFailure(const char* why) {
  char text[256];
  // kWriteFailed is a printf format that takes the reason as its string argument.
  std::snprintf(text, sizeof text, Msg::kWriteFailed, why);
  return text;
}

class FileBufTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qvfilebufXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  std::string path(const char* name) const { return dir + "/" + name; }
  // The stream is a temporary that is destroyed at the end of the statement, so the file is
  // flushed and closed before the function returns.
  void writeFile(const std::string& p, const Bytes& content) const {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
  }
  Bytes readFile(const std::string& p) const {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string dir;
};

TEST_F(FileBufTest, WritesSeeksAndReadsBack) {
  const std::string p = path("a.bin");
  {
    QVDbRWFileBuf out(wide(p).c_str(), L"wb+");
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    out.PutBytes(bytes, 5);
    out.PutByte(6);
    EXPECT_EQ(out.Tell(), 6);
    EXPECT_EQ(out.GetSize(), 6u);
    // The position moves like this: the byte read at 2 leaves 3, one before the end of 6 is 5, and
    // two back from there is 3.
    EXPECT_EQ(out.Seek(2, QVDB::kSeekFromStart), 2);
    EXPECT_EQ(out.GetByte(), 3);
    EXPECT_EQ(out.Seek(-1, QVDB::kSeekFromEnd), 5);
    EXPECT_EQ(out.Seek(-2, QVDB::kSeekFromCurrent), 3);
    EXPECT_EQ(out.Seek(100, static_cast<QVDB::SeekType>(7)), 3) << "an unknown origin leaves the position";
    // The file is closed before it is read by name, as written bytes may still sit in the buffer
    // until then.
    out.Close();
    EXPECT_FALSE(out.IsOpen());
  }
  EXPECT_EQ(readFile(p), (Bytes{1, 2, 3, 4, 5, 6}));

  // 0 in place of a mode string opens an existing file for reading.
  QVDbRWFileBuf in(wide(p).c_str(), 0);
  EXPECT_TRUE(in.IsOpen());
  in.Seek(4, QVDB::kSeekFromStart);
  // The data starts at the beginning of the file although the position is 4.
  const unsigned char* all = in.GetData();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(Bytes(all, all + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(in.Tell(), 4) << "GetData leaves the position";
  unsigned char two[2];
  in.GetBytes(two, 2);
  EXPECT_EQ(two[1], 6);
  // The two bytes at 4 and 5 bring the position to 6, the file size. The end is reported at once,
  // without a failed read first as with feof.
  EXPECT_TRUE(in.IsEof());
  EXPECT_EQ(in.Rewind(), 0);
  EXPECT_FALSE(in.IsEof());
}

TEST_F(FileBufTest, ShortReadsFailWithTheirTexts) {
  const std::string p = path("short.bin");
  writeFile(p, {7, 8, 9});
  QVDbRWFileBuf in(wide(p).c_str(), 0);
  unsigned char buf[8];
  EXPECT_EQ(failureText([&] { in.GetBytes(buf, 4); }), Msg::kReadErrorGetBytes);
  in.Seek(0, QVDB::kSeekFromEnd);
  EXPECT_EQ(failureText([&] { in.GetByte(); }), Msg::kReadErrorGetByte);
}

// The position is kept by the buffer, not asked of the system: after every
// kind of transfer, a failed one included, it is the one a fresh seek reports.
TEST_F(FileBufTest, TellFollowsEveryTransfer) {
  const std::string p = path("pos.bin");
  QVDbRWFileBuf f(wide(p).c_str(), L"wb+");
  // Tell has to be taken before the seek, since the seek might correct a wrong kept position and
  // hide the error. A seek by 0 reports the position without moving it.
  const auto sameAsFile = [&](const char* step) {
    const long kept = f.Tell();
    EXPECT_EQ(f.Seek(0, QVDB::kSeekFromCurrent), kept) << step;
  };
  f.PutBytes("abcdef", 6);
  sameAsFile("PutBytes");
  f.PutByte('g');
  sameAsFile("PutByte");
  f.Seek(2, QVDB::kSeekFromStart);
  EXPECT_EQ(f.GetByte(), 'c');
  sameAsFile("GetByte");
  // A step back over the byte just read, as a line reader does.
  EXPECT_EQ(f.Seek(-1, QVDB::kSeekFromCurrent), 2);
  EXPECT_EQ(f.Tell(), 2);
  EXPECT_EQ(f.GetByte(), 'c') << "the byte stepped back over is read again";
  // Besides moving back, this seek is what the C library demands between a read and a write on the
  // same stream.
  EXPECT_EQ(f.Seek(-1, QVDB::kSeekFromCurrent), 2);
  f.PutByte('C');
  sameAsFile("a write after a step back");
  // The write left the position at 3, so two back is 1. The reads of "b" and "C" return to 3, and
  // the next three bytes lead to 6, with just "g" left.
  EXPECT_EQ(f.Seek(-2, QVDB::kSeekFromCurrent), 1);
  EXPECT_EQ(f.GetByte(), 'b');
  EXPECT_EQ(f.GetByte(), 'C') << "the write landed where the step back led";
  unsigned char buf[16];
  f.GetBytes(buf, 3);
  sameAsFile("GetBytes");
  EXPECT_EQ(f.Tell(), 6);
  // One byte is left and five are asked for: the call throws, but the position still moves from 6
  // to 7.
  EXPECT_THROW(f.GetBytes(buf, 5), std::logic_error);
  sameAsFile("a short GetBytes");
  EXPECT_EQ(f.Tell(), 7) << "the short read took what was there";
  EXPECT_THROW(f.GetByte(), std::logic_error);
  sameAsFile("GetByte at the end");
  f.Close();

  // The file holds seven bytes, so two appended ones end at 9. Counting from an assumed start of 0
  // would give 2.
  QVDbRWFileBuf add(wide(p).c_str(), L"ab");
  add.PutBytes("hi", 2);
  EXPECT_EQ(add.Tell(), 9) << "a file opened to append writes at its end";
}

// A file opened to read keeps a buffer of its own: seeks forward and back,
// reads across its bounds, blocks far larger than it and reads running into
// the end all give the file's bytes and the position stdio would.
TEST_F(FileBufTest, AFileOpenedToReadGivesItsBytesWhereverItSeeks) {
  const std::string p = path("big.bin");
  // The term i / 251 keeps the pattern from repeating every 256 bytes. Bytes 256 or 65536 apart
  // differ, so data served from the wrong part of a buffer shows up.
  Bytes content(300000);
  for (size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<unsigned char>(i * 7 + i / 251);
  writeFile(p, content);
  const long size = static_cast<long>(content.size());

  struct Step {
    QVDB::SeekType origin;
    long offset;
    long position;   // after the seek
    unsigned count;  // 0: one GetByte
  };
  // The steps depend on each other, because a seek from the current position starts where the last
  // read ended: 10 plus one byte is 11, and 11 + 65000 is 65011. A target before the start is
  // refused and the position stays, as with -5, which leaves 3 from the three bytes read before
  // it. Adding or moving a step means working out the following ones again.
  const Step steps[] = {
      {QVDB::kSeekFromStart, 10, 10, 0},
      {QVDB::kSeekFromCurrent, 65000, 65011, 2000},
      {QVDB::kSeekFromStart, 65530, 65530, 12},
      {QVDB::kSeekFromCurrent, -60000, 5542, 0},
      {QVDB::kSeekFromStart, 131071, 131071, 0},
      {QVDB::kSeekFromStart, 1000, 1000, 200000},
      {QVDB::kSeekFromCurrent, -201000, 0, 3},
      {QVDB::kSeekFromStart, -5, 3, 0},
      {QVDB::kSeekFromEnd, -1, size - 1, 0},
      {QVDB::kSeekFromEnd, -70000, size - 70000, 70000},
      {QVDB::kSeekFromCurrent, -1, size - 1, 0},
      {QVDB::kSeekFromEnd, -size - 1, size, 0},
  };
  QVDbRWFileBuf in(wide(p).c_str(), 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.offset);
    ASSERT_EQ(in.Seek(step.offset, step.origin), step.position);
    // At the end there is no byte to compare, so just the failure of the read is checked.
    if (step.position == size) {
      EXPECT_EQ(failureText([&] { in.GetByte(); }), Msg::kReadErrorGetByte);
      continue;
    }
    if (step.count == 0) {
      EXPECT_EQ(in.GetByte(), content[step.position]);
      EXPECT_EQ(in.Tell(), step.position + 1);
      EXPECT_EQ(in.Seek(-1, QVDB::kSeekFromCurrent), step.position);
      EXPECT_EQ(in.GetByte(), content[step.position]) << "the byte stepped back over";
      continue;
    }
    Bytes got(step.count);
    in.GetBytes(got.data(), step.count);
    EXPECT_EQ(got, Bytes(content.begin() + step.position, content.begin() + step.position + step.count));
    EXPECT_EQ(in.Tell(), step.position + static_cast<long>(step.count));
  }

  // Reads back and forth over more places than any buffer keeps, as records
  // read in map order do, then the same places again in reverse.
  std::vector<long> places;
  // Even steps walk up from the start and odd ones down from the end, so neighbouring reads lie
  // far apart. The modulo is needed: 38 * 7919 is 300922, which becomes 922.
  for (long k = 0; k < 40; ++k)
    places.push_back((k % 2 == 0 ? k * 7919 : size - 1 - k * 6007) % size);
  places.insert(places.end(), places.rbegin(), places.rend());
  for (const long at : places) {
    SCOPED_TRACE(at);
    ASSERT_EQ(in.Seek(at, QVDB::kSeekFromStart), at);
    unsigned char two[2] = {};
    const unsigned count = at + 2 <= size ? 2 : 1;
    in.GetBytes(two, count);
    EXPECT_EQ(two[0], content[at]);
    if (count == 2) {
      EXPECT_EQ(two[1], content[at + 1]);
    }
  }

  // Short reads take what is there, from a buffer's bytes and beyond it.
  for (const unsigned count : {100u, 100000u}) {
    SCOPED_TRACE(count);
    const long from = size - 50;
    // Fifty bytes are left, fewer than either count. Both reads throw, but must first deliver
    // those fifty and stop at the end.
    in.Seek(from, QVDB::kSeekFromStart);
    Bytes got(count, 0);
    EXPECT_EQ(failureText([&] { in.GetBytes(got.data(), count); }), Msg::kReadErrorGetBytes);
    EXPECT_EQ(in.Tell(), size);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 50), Bytes(content.begin() + from, content.end()));
  }
  in.Seek(size + 10, QVDB::kSeekFromStart);
  EXPECT_EQ(in.Tell(), size + 10) << "a seek past the end is kept, as stdio keeps it";
  EXPECT_EQ(failureText([&] { in.GetByte(); }), Msg::kReadErrorGetByte);
  // A failed read past the end must not pull the position back to the file size.
  EXPECT_EQ(in.Tell(), size + 10);
  EXPECT_EQ(in.Seek(7, static_cast<QVDB::SeekType>(7)), size + 10) << "an unknown origin leaves the position";
  EXPECT_EQ(failureText([&] { in.Truncate(); }), Msg::kTruncateFailed);
}

TEST_F(FileBufTest, IsEofKeepsTheSizeOfItsFirstCall) {
  const std::string p = path("grow.bin");
  QVDbRWFileBuf f(wide(p).c_str(), L"wb+");
  f.PutBytes("abcd", 4);
  // This first call fixes the size that IsEof compares with at 4. GetSize is not bound by it and
  // reports 6 after the next write.
  EXPECT_TRUE(f.IsEof());
  f.PutBytes("ef", 2);
  f.Seek(4, QVDB::kSeekFromStart);
  EXPECT_TRUE(f.IsEof()) << "still compared with 4";
  EXPECT_EQ(f.GetSize(), 6u);
}

TEST_F(FileBufTest, TruncateCutsAtThePositionIncludingBufferedBytes) {
  const std::string p = path("cut.bin");
  QVDbRWFileBuf f(wide(p).c_str(), L"wb+");
  f.PutBytes("0123456789", 10);
  f.Seek(4, QVDB::kSeekFromStart);
  // Some of the ten bytes may still be buffered. If they were flushed after the cut, "4" to "9"
  // could come back.
  f.Truncate();
  EXPECT_EQ(f.GetSize(), 4u);
  f.Close();
  EXPECT_EQ(readFile(p), (Bytes{'0', '1', '2', '3'}));
}

TEST_F(FileBufTest, AClosedFileReadsNothingAndRefusesWrites) {
  const std::string p = path("closed.bin");
  QVDbRWFileBuf f(wide(p).c_str(), L"wb+");
  f.PutBytes("xy", 2);
  f.Close();
  // A second Close must do nothing and must not throw.
  f.Close();
  // On a closed file, seeking gives -1 and the reading calls give 0 or null without throwing,
  // while writes and Truncate throw.
  EXPECT_EQ(f.Seek(0, QVDB::kSeekFromStart), -1);
  EXPECT_EQ(f.Tell(), 0);
  EXPECT_EQ(f.GetSize(), 0u);
  EXPECT_EQ(f.GetByte(), 0);
  EXPECT_EQ(f.GetData(), nullptr);
  // The buffer is filled with 5 beforehand so that it shows whether GetBytes touched it.
  unsigned char buf[2] = {5, 5};
  f.GetBytes(buf, 2);
  EXPECT_EQ(buf[0], 5);
  EXPECT_EQ(failureText([&] { f.PutBytes("z", 1); }), writeFailure(Msg::kWriteFailedClosed));
  EXPECT_EQ(failureText([&] { f.PutByte('z'); }), writeFailure(Msg::kWriteFailedClosed));
  EXPECT_EQ(failureText([&] { f.Truncate(); }), Msg::kTruncateFailed);
}

TEST_F(FileBufTest, WritingToAReadOnlyFileFails) {
  const std::string p = path("ro.bin");
  writeFile(p, {1});
  QVDbRWFileBuf f(wide(p).c_str(), 0);
  EXPECT_EQ(failureText([&] { f.PutByte(2); }), writeFailure(Msg::kWriteFailedReadOnly));
}

// /dev/full refuses every write with ENOSPC: a save must fail, not end
// silently truncated, and say that the disk is full.
TEST_F(FileBufTest, AFullDiskFailsTheWriteOrTheClose) {
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "/dev/full is not available";
  {
    QVDbRWFileBuf small(L"/dev/full", L"wb");
    small.PutBytes("abc", 3);  // buffered
    // Three bytes fit the buffer, so the write succeeds and the disk error appears when Close
    // flushes them. Close has to report it and still leave the file closed.
    EXPECT_EQ(failureText([&] { small.Close(); }), writeFailure(std::strerror(ENOSPC)));
    EXPECT_FALSE(small.IsOpen());
  }
  QVDbRWFileBuf big(L"/dev/full", L"wb");
  // A block of 1 MiB is too large to wait in the buffer, so PutBytes itself meets the error. The
  // file is not closed here, which means its destructor must cope with the full device without
  // throwing.
  const Bytes block(1 << 20, 0x55);
  EXPECT_EQ(failureText([&] { big.PutBytes(block.data(), static_cast<unsigned>(block.size())); }),
            writeFailure(std::strerror(ENOSPC)));
}

TEST_F(FileBufTest, OpenFailuresNameThePathInUtf8) {
  // The directory does not exist, so both modes fail, each with its own text. The path in the
  // message is UTF-8: U+0434, for instance, becomes the bytes D0 B4.
  const std::wstring missing = wide(dir) + L"/\u0434\u0438\u0440/\u0444.dwg";
  const std::string utf8 = dir + "/\xD0\xB4\xD0\xB8\xD1\x80/\xD1\x84.dwg";
  EXPECT_EQ(failureText([&] { QVDbRWFileBuf(missing.c_str(), 0); }), Msg::kCantOpenFile + utf8);
  EXPECT_EQ(failureText([&] { QVDbRWFileBuf(missing.c_str(), L"wb+"); }), Msg::kCantCreateOutputFile + utf8);
}

TEST_F(FileBufTest, APathWithoutAMultibyteFormFailsToOpen) {
  // A lone surrogate has no UTF-8 form.
  const std::wstring bad = wide(dir) + L"/x" + wchar_t(0xD800);
  // The message still has to name the path, so the character that cannot be converted is shown as
  // "?".
  EXPECT_EQ(failureText([&] { QVDbRWFileBuf(bad.c_str(), L"wb"); }), Msg::kCantCreateOutputFile + dir + "/x?");
  // errno is cleared so that the value checked below must come from this call.
  errno = 0;
  EXPECT_EQ(_wfopen(bad.c_str(), L"wb"), nullptr);
  EXPECT_EQ(errno, EILSEQ);
}

TEST_F(FileBufTest, PathsOfMoreThan1024BytesOpen) {
  std::string p = dir;
  // The start path has 20 characters and each round adds 201, so eight nested directories give
  // 1628. Names of 200 stay within the usual limit of 255 for a single one.
  while (p.size() < 1500) {
    p += "/" + std::string(200, 'd');
    ASSERT_EQ(::mkdir(p.c_str(), 0700), 0);
  }
  p += "/long.bin";
  {
    QVDbRWFileBuf out(wide(p).c_str(), L"wb");
    out.PutBytes("long", 4);
    out.Close();
  }
  QVDbRWFileBuf in(wide(p).c_str(), 0);
  EXPECT_EQ(in.GetSize(), 4u);
}

// ------------------------------------------------------------ RAM buffer

TEST(RamBufTest, GrowsOnWritesAndReadsBack) {
  QVDbRWBinaryRamBuf buf;
  // The buffer is open without any call to open it, and an empty one counts as being at its end.
  EXPECT_TRUE(buf.IsOpen());
  EXPECT_TRUE(buf.IsEof());
  buf.PutBytes("abc", 3);
  buf.PutByte('d');
  EXPECT_EQ(buf.GetSize(), 4u);
  EXPECT_EQ(buf.Seek(2, QVDB::kSeekFromStart), 2);
  buf.PutBytes("XYZ", 3);  // overwrites two bytes and grows by one
  EXPECT_EQ(buf.GetSize(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.GetData()), 5), "abXYZ");
  buf.Rewind();
  char got[5];
  buf.GetBytes(got, 5);
  EXPECT_EQ(std::string(got, 5), "abXYZ");
  EXPECT_TRUE(buf.IsEof());
  EXPECT_EQ(buf.Seek(-1, QVDB::kSeekFromEnd), 4);
  EXPECT_EQ(buf.Seek(-4, QVDB::kSeekFromCurrent), 0);
  buf.Close();
  EXPECT_FALSE(buf.IsOpen());
}

TEST(RamBufTest, ReadsPastTheEndThrowOutOfRange) {
  QVDbRWBinaryRamBuf buf;
  buf.PutBytes("ab", 2);
  // The inner handler checks the text and throws again, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          buf.GetByte();
        } catch (const std::out_of_range& e) {
          EXPECT_STREQ(e.what(), Msg::kOutOfRange);
          throw;
        }
      },
      std::out_of_range);
  EXPECT_EQ(buf.Tell(), 3) << "GetByte has moved on before it fails";
  buf.Seek(1, QVDB::kSeekFromStart);
  char two[2];
  EXPECT_THROW(buf.GetBytes(two, 2), std::out_of_range);
  EXPECT_EQ(buf.Tell(), 1) << "a refused GetBytes reads nothing";
  // This buffer accepts a seek to a negative position and refuses only the access that follows.
  // The memory window below refuses the seek itself.
  buf.Seek(-10, QVDB::kSeekFromStart);
  EXPECT_THROW(buf.GetBytes(two, 1), std::out_of_range);
}

TEST(RamBufTest, WritingPastTheEndFillsTheGapWithZeros) {
  QVDbRWBinaryRamBuf buf;
  // Writing 9 at position 3 of an empty buffer makes bytes 0 to 2 zero. Writing 7 at position 6
  // then fills 4 and 5, for a size of 7.
  buf.Seek(3, QVDB::kSeekFromStart);
  buf.PutByte(9);
  buf.Seek(6, QVDB::kSeekFromStart);
  buf.PutBytes("\x07", 1);
  EXPECT_EQ(Bytes(buf.GetData(), buf.GetData() + buf.GetSize()), (Bytes{0, 0, 0, 9, 0, 0, 7}));
  // A position the array cannot index is refused, not wrapped.
  buf.Seek(-1, QVDB::kSeekFromStart);
  EXPECT_THROW(buf.PutByte(1), std::out_of_range);
  EXPECT_THROW(buf.PutBytes("a", 1), std::out_of_range);
  // The refused writes must not have grown the array.
  EXPECT_EQ(buf.GetSize(), 7u);
}

TEST(RamBufTest, ManySmallAppendsKeepTheirBytes) {
  QVDbRWBinaryRamBuf buf;
  for (unsigned i = 0; i < 100000; ++i) {
    const unsigned char b[3] = {static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 8), 0xEE};
    buf.PutBytes(b, 3);
  }
  ASSERT_EQ(buf.GetSize(), 300000u);
  // Entry 54321 starts at byte 162963. As 54321 is 212 * 256 + 49, its first two bytes are 49 and
  // 212. An error in moving the data while the array grows would show here.
  EXPECT_EQ(buf.getBuffer()[3 * 54321], static_cast<unsigned char>(54321));
  EXPECT_EQ(buf.getBuffer()[3 * 54321 + 1], static_cast<unsigned char>(54321 >> 8));
}

TEST(RamBufTest, TruncateIsNotImplemented) {
  QVDbRWBinaryRamBuf buf;
  EXPECT_EQ(failureText([&] { buf.Truncate(); }), "The method or operation 'Truncate' is not implemented.");
}

// --------------------------------------------------------- memory window

TEST(MemoryStreamTest, SeekRefusesTargetsOutsideTheWindowWithMinusOne) {
  unsigned char data[10] = {};
  QVDbMemoryStream s(data, 10);
  struct Case {
    long offset;
    QVDB::SeekType origin;
    long result;
  };
  // From the start, targets 0 to 9 are accepted. From the end they are 1 to 10: offset 0 gives 10,
  // -9 gives 1, and -10 is refused. The LONG_MIN and LONG_MAX cases need a range check that does
  // not overflow.
  const Case cases[] = {
      {0, QVDB::kSeekFromStart, 0},     {9, QVDB::kSeekFromStart, 9},    {10, QVDB::kSeekFromStart, -1},
      {-1, QVDB::kSeekFromStart, -1},   {0, QVDB::kSeekFromEnd, 10},     {-10, QVDB::kSeekFromEnd, -1},
      {-9, QVDB::kSeekFromEnd, 1},      {1, QVDB::kSeekFromEnd, -1},     {LONG_MIN, QVDB::kSeekFromEnd, -1},
      {LONG_MAX, QVDB::kSeekFromStart, -1},
  };
  for (const Case& c : cases) {
    // Starting from 5 makes a refused seek visible, as the position must still be 5 afterwards.
    s.Seek(5, QVDB::kSeekFromStart);
    EXPECT_EQ(s.Seek(c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
    EXPECT_EQ(s.Tell(), c.result < 0 ? 5 : c.result) << "a refused seek keeps the position";
  }
  s.Seek(5, QVDB::kSeekFromStart);
  // From 5, four forward is 9, the last place inside. One more is refused, so nine back from 9
  // reaches 0, and another step back is refused too.
  EXPECT_EQ(s.Seek(4, QVDB::kSeekFromCurrent), 9);
  EXPECT_EQ(s.Seek(1, QVDB::kSeekFromCurrent), -1);
  EXPECT_EQ(s.Seek(-9, QVDB::kSeekFromCurrent), 0);
  EXPECT_EQ(s.Seek(-1, QVDB::kSeekFromCurrent), -1);
  EXPECT_EQ(s.Seek(LONG_MIN, QVDB::kSeekFromCurrent), -1);
  EXPECT_EQ(s.Seek(3, static_cast<QVDB::SeekType>(9)), 0) << "an unknown origin gives the position";
}

TEST(MemoryStreamTest, AnEmptyWindowCannotBeRewound) {
  QVDbMemoryStream s(nullptr, 0);
  EXPECT_FALSE(s.IsOpen());
  // Rewinding is a seek to 0, which lies outside a window of size 0, hence -1. The position still
  // equals the size, so IsEof is true.
  EXPECT_EQ(s.Rewind(), -1);
  EXPECT_TRUE(s.IsEof());
  QVDbMemoryStream nullData(nullptr, 100);
  EXPECT_EQ(nullData.GetSize(), 0u) << "no window without memory";
  EXPECT_THROW(nullData.GetByte(), std::out_of_range);
}

TEST(MemoryStreamTest, AccessOutsideTheWindowThrowsItsText) {
  // Given just a size, the stream makes its own memory, unlike the windows on a caller's array.
  QVDbMemoryStream s(4);
  EXPECT_TRUE(s.IsOpen());
  EXPECT_EQ(Bytes(s.GetData(), s.GetData() + 4), (Bytes{0, 0, 0, 0})) << "an owned block starts zeroed";
  s.PutBytes("abc", 3);
  s.PutByte('d');
  EXPECT_TRUE(s.IsEof());
  // Only std::out_of_range is caught, so this checks the type as well as the text. An exception of
  // another type would escape and fail the test.
  auto outOfRangeText = [](auto&& f) {
    try {
      f();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("<none>");
  };
  unsigned char buf[4];
  EXPECT_EQ(outOfRangeText([&] { s.GetByte(); }), Msg::kMemoryStreamGetByte);
  // PutByte fails with the same text as GetByte, while PutBytes has its own.
  EXPECT_EQ(outOfRangeText([&] { s.PutByte(1); }), Msg::kMemoryStreamGetByte);
  EXPECT_EQ(outOfRangeText([&] { s.PutBytes(buf, 1); }), Msg::kMemoryStreamPutBytes);
  s.Rewind();
  // Five bytes are asked of four. The read is refused as a whole and the position stays at 0,
  // unlike the file buffer, which takes what is there.
  EXPECT_EQ(outOfRangeText([&] { s.GetBytes(buf, 5); }), Msg::kMemoryStreamGetBytes);
  EXPECT_EQ(s.Tell(), 0);
  s.GetBytes(buf, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "abcd");
  // The position is at the end here, and a read of zero bytes must still be accepted.
  s.GetBytes(buf, 0);
  EXPECT_EQ(failureText([&] { s.Truncate(); }), Msg::kTruncateInappropriate);
  s.Close();
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.GetData(), nullptr);
}

TEST(MemoryStreamTest, AWindowOnCallerMemoryWritesThrough) {
  unsigned char data[3] = {1, 2, 3};
  {
    // The inner scope destroys the stream before the array is checked. The array is on the stack,
    // so a destructor that freed it would be an error.
    QVDbMemoryStream s(data, 3);
    s.Seek(1, QVDB::kSeekFromStart);
    s.PutByte(9);
  }
  EXPECT_EQ(data[1], 9);
  EXPECT_EQ(data[2], 3) << "the destructor leaves caller memory alone";
}

}  // namespace
