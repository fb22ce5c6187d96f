// The R2007 section stream: writing cuts bytes into pages and hands each,
// coded, to the manager; reading fetches, corrects, checks and expands a page
// when one of its bytes is wanted; seeking only moves the cursor. Page
// records that do not fit what the file stores end in the recovery text.
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/PagedStreamR21.h>
#include <QV/Db/RSCoder.h>

#include "support/R21Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using qvtest::R21Bytes;
using Page = QVDbPagedStreamR21::Page;

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// A rig with the first block, header page and stubs reserved, so that data
// pages go where a writer puts them.
struct WriteRig : qvtest::R21Rig {
  WriteRig() { manager->WriteAllPages(); }

  // A stream for writing with the given parameters.
  std::unique_ptr<QVDbPagedStreamR21> stream(uint64_t pageSize, int64_t encoded, bool compressed) {
    auto s = std::make_unique<QVDbPagedStreamR21>(file, manager.get());
    s->m_pageSize = pageSize;
    s->m_encoded = encoded;
    s->m_compressed = compressed;
    s->m_name = L"AcDb:Test";
    return s;
  }

  // A stream that reads what `written` wrote: the same page records without
  // their data, over the pages map of what was written.
  std::unique_ptr<QVDbPagedStreamR21> reader(const QVDbPagedStreamR21& written) {
    // This replaces the map held by the rig itself, not a copy, so the tests finish writing before
    // they ask for a reader.
    controller().m_pages = qvtest::readTable(controller().m_pages);
    auto s = std::make_unique<QVDbPagedStreamR21>(file, manager.get());
    // m_compressed is not carried over: packed sections read back without it.
    s->m_pageSize = written.m_pageSize;
    s->m_encoded = written.m_encoded;
    s->m_size = written.m_size;
    s->m_name = written.m_name;
    for (Page page : written.m_pages) {
      // The loop variable is a copy, so the writer's record keeps its data. A null m_data marks
      // the page as not loaded, which makes the reader fetch it from the file.
      page.m_data = nullptr;
      s->m_pages.push_back(page);
    }
    s->Rewind();
    return s;
  }

  size_t pagesWritten() { return controller().m_pages.size(); }
};

// ======================================================= writing and reading

struct RoundTripCase {
  const char* name;
  uint64_t pageSize;
  size_t bytes;
  int64_t encoded;
  // Asks the stream to compress; whether a page shrinks depends on its bytes.
  bool compressed;
  // Chooses the input, text when true and noise when false, and with it the stored sizes the test
  // expects.
  bool compressible;
};

class PagedStreamR21RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PagedStreamR21RoundTrip, ReadsBackWhatWasWritten) {
  const RoundTripCase& c = GetParam();
  WriteRig rig;
  const R21Bytes data = c.compressible ? qvtest::text(c.bytes) : qvtest::noise(c.bytes, 7);
  auto out = rig.stream(c.pageSize, c.encoded, c.compressed);
  const size_t before = rig.pagesWritten();
  out->PutBytes(data.data(), static_cast<unsigned>(data.size()));
  // Writes out the last, partly filled page; full pages went out as they filled.
  out->Truncate();
  // Rounds up: 5000 bytes in pages of 0x400 give 5 pages, the last with 904 bytes.
  const size_t pages = (c.bytes + c.pageSize - 1) / c.pageSize;
  ASSERT_EQ(out->m_pages.size(), pages);
  EXPECT_EQ(rig.pagesWritten() - before, pages);
  EXPECT_EQ(out->GetSize(), c.bytes);
  for (const Page& page : out->m_pages) {
    // Only a compressed stream of compressible bytes stores fewer bytes.
    if (c.compressed && c.compressible)
      EXPECT_LT(page.m_comprSize, page.m_dataSize);
    else
      EXPECT_EQ(page.m_comprSize, page.m_dataSize);
  }

  auto in = rig.reader(*out);
  EXPECT_EQ(qvtest::sectionBytes(*in), data);
}

// When compression is asked for, a compressible case must shrink on each of its pages, the short
// last one included. That is why the single byte counts as not compressible.
const RoundTripCase kRoundTrips[] = {
    {"OnePagePacked", 0x7400, 3000, QVDbPagedStreamR21::kInterleaved, true, true},
    {"PagesPacked", 0x400, 5000, QVDbPagedStreamR21::kInterleaved, true, true},
    {"NoiseStoredRaw", 0x400, 2500, QVDbPagedStreamR21::kInterleaved, true, false},
    {"UncompressedSection", 0x400, 2100, QVDbPagedStreamR21::kInterleaved, false, true},
    {"SerialLayout", 0x300, 2000, QVDbPagedStreamR21::kSerial, true, true},
    {"SerialRaw", 0x300, 700, QVDbPagedStreamR21::kSerial, false, false},
    {"OneByte", 0x400, 1, QVDbPagedStreamR21::kInterleaved, true, false},
};
// gtest builds test names from these strings, so each must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PagedStreamR21RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagedStreamR21Test, AFullPageIsWrittenAtOnceAndTruncateAddsNothing) {
  WriteRig rig;
  auto out = rig.stream(64, QVDbPagedStreamR21::kInterleaved, false);
  const R21Bytes data = qvtest::noise(64, 3);
  const size_t before = rig.pagesWritten();
  out->PutBytes(data.data(), 64);
  EXPECT_EQ(rig.pagesWritten(), before + 1);
  // The full page has been handed over and no new one begun, so Truncate finds nothing left to
  // write.
  EXPECT_TRUE(out->AtEnd());
  out->Truncate();
  EXPECT_EQ(rig.pagesWritten(), before + 1);
  ASSERT_EQ(out->m_pages.size(), 1u);
  // Ids in the writer's map count from 1, so the new page's id equals the new size of the map.
  EXPECT_EQ(out->m_pages[0].pageId, before + 1);
}

TEST(PagedStreamR21Test, OneByteMoreThanAPageGivesASecondPage) {
  WriteRig rig;
  auto out = rig.stream(64, QVDbPagedStreamR21::kInterleaved, false);
  const R21Bytes data = qvtest::noise(65, 4);
  for (uint8_t b : data)
    out->PutByte(b);
  // The 65th byte starts a second page, which waits in memory until this call writes it.
  out->Truncate();
  ASSERT_EQ(out->m_pages.size(), 2u);
  EXPECT_EQ(out->m_pages[1].m_dataSize, 1u);
  EXPECT_EQ(out->m_pages[1].m_dataOffset, 64u);
  EXPECT_EQ(out->Tell(), 65);
}

TEST(PagedStreamR21Test, AnEmptySectionHasNoPage) {
  WriteRig rig;
  auto s = rig.stream(64, QVDbPagedStreamR21::kInterleaved, false);
  EXPECT_EQ(s->Tell(), 0);
  EXPECT_TRUE(s->IsEof());
  EXPECT_EQ(failureText([&] { s->GetByte(); }), Msg::kR21UnexpectedEnd);
  s->Truncate();
  EXPECT_TRUE(s->m_pages.empty());
}

TEST(PagedStreamR21Test, PagesWithoutCapacityAreRefused) {
  WriteRig rig;
  auto s = rig.stream(0, QVDbPagedStreamR21::kInterleaved, false);
  const uint8_t byte = 1;
  // No number of pages without room could take the byte, so the write ends in an error.
  EXPECT_EQ(failureText([&] { s->PutBytes(&byte, 1); }), Msg::kR21SeekInvalidInput);
}

// ============================================================== seeking

class PagedStreamR21Seek : public ::testing::Test {
 protected:
  // 3.5 pages of 64 bytes, read back through a reader.
  void SetUp() override {
    data = qvtest::noise(224, 9);
    auto out = rig.stream(64, QVDbPagedStreamR21::kInterleaved, false);
    out->PutBytes(data.data(), static_cast<unsigned>(data.size()));
    out->Truncate();
    in = rig.reader(*out);
  }
  // Declared before the reader and so destroyed after it: the stream works on the file and manager
  // of this rig.
  WriteRig rig;
  R21Bytes data;
  std::unique_ptr<QVDbPagedStreamR21> in;
};

TEST_F(PagedStreamR21Seek, EveryOriginReachesTheSameByte) {
  struct Case {
    long offset;
    QVDB::SeekType origin;
    // Where the cursor stands before the seek. It decides the relative cases, such as 70 - 10 =
    // 60, which goes back over the page boundary at 64.
    long from;
    long expected;
  } cases[] = {
      {100, QVDB::kSeekFromStart, 0, 100},  {10, QVDB::kSeekFromCurrent, 150, 160},
      {-10, QVDB::kSeekFromCurrent, 70, 60}, {-24, QVDB::kSeekFromEnd, 0, 200},
      {63, QVDB::kSeekFromStart, 0, 63},    {64, QVDB::kSeekFromStart, 0, 64},
      {0, QVDB::kSeekFromStart, 100, 0},
  };
  for (const Case& c : cases) {
    in->Seek(c.from, QVDB::kSeekFromStart);
    EXPECT_EQ(in->Seek(c.offset, c.origin), c.expected);
    EXPECT_EQ(in->Tell(), c.expected);
    EXPECT_EQ(in->GetByte(), data[static_cast<size_t>(c.expected)]) << c.expected;
  }
}

TEST_F(PagedStreamR21Seek, SeekingLoadsNothing) {
  // 130 lies in the third page, bytes 128 to 191. The seek leaves even that page unloaded; the
  // read below loads it and not the first one.
  in->Seek(130, QVDB::kSeekFromStart);
  for (const Page& page : in->m_pages)
    EXPECT_EQ(page.m_data, nullptr);
  in->GetByte();
  EXPECT_EQ(in->m_pages[2].m_data != nullptr, true);
  EXPECT_EQ(in->m_pages[0].m_data, nullptr);
}

TEST_F(PagedStreamR21Seek, TheEndOfAPartialLastPageStaysOnIt) {
  EXPECT_EQ(in->Seek(224, QVDB::kSeekFromStart), 224);
  // AtEnd says that the cursor is on no page, IsEof that no byte is left. They differ here because
  // the last page holds 32 of 64 bytes, so offset 224 still falls inside it.
  ASSERT_FALSE(in->AtEnd());
  EXPECT_EQ(in->CurrentPage(), &in->m_pages.back());
  EXPECT_TRUE(in->IsEof());
  EXPECT_EQ(failureText([&] { in->GetByte(); }), Msg::kR21UnexpectedEnd);
}

TEST(PagedStreamR21Test, TheEndOfAFullLastPageIsTheEndPosition) {
  WriteRig rig;
  auto out = rig.stream(64, QVDbPagedStreamR21::kInterleaved, false);
  const R21Bytes data = qvtest::noise(128, 2);
  // Both pages are full and therefore already written, so the reader can be made without a
  // Truncate.
  out->PutBytes(data.data(), 128);
  auto in = rig.reader(*out);
  EXPECT_EQ(in->Seek(128, QVDB::kSeekFromStart), 128);
  EXPECT_TRUE(in->AtEnd());
  EXPECT_EQ(in->Tell(), 128);
}

TEST_F(PagedStreamR21Seek, OutsideTargetsAndUnknownOriginsAreRefused) {
  // 224, the end, is a valid target; 225 and -1 are the nearest ones outside on either side.
  EXPECT_EQ(failureText([&] { in->Seek(225, QVDB::kSeekFromStart); }), Msg::kR21UnexpectedEnd);
  EXPECT_EQ(failureText([&] { in->Seek(-1, QVDB::kSeekFromStart); }), Msg::kR21UnexpectedEnd);
  EXPECT_EQ(failureText([&] { in->Seek(1, QVDB::kSeekFromEnd); }), Msg::kR21UnexpectedEnd);
  EXPECT_EQ(failureText([&] { in->Seek(0, static_cast<QVDB::SeekType>(3)); }), Msg::kR21SeekInvalidInput);
}

TEST_F(PagedStreamR21Seek, AReadPastTheEndReadsNothing) {
  in->Seek(200, QVDB::kSeekFromStart);
  // The fill value shows that the refused read copied nothing: 200 + 30 passes the end at 224,
  // while the 24 bytes left can be read.
  R21Bytes out(30, 0xAB);
  EXPECT_EQ(failureText([&] { in->GetBytes(out.data(), 30); }), Msg::kR21UnexpectedEnd);
  EXPECT_EQ(out, R21Bytes(30, 0xAB));
  EXPECT_EQ(in->Tell(), 200);
  in->GetBytes(out.data(), 24);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 24, data.begin() + 200));
}

// ============================================================ page checks

class PagedStreamR21Damage : public ::testing::Test {
 protected:
  void SetUp() override {
    data = qvtest::text(1000);
    auto out = rig.stream(0x400, QVDbPagedStreamR21::kInterleaved, true);
    out->PutBytes(data.data(), static_cast<unsigned>(data.size()));
    out->Truncate();
    written = std::move(out);
    in = rig.reader(*written);
    // The index is a page id in the table that reader() has just put in place, so this line must
    // follow it. The entry is a copy, which later changes to the map do not reach.
    stored = rig.controller().m_pages[in->m_pages[0].pageId];
  }
  // Flips count bytes of the stored page, every `step` bytes from `first`.
  void damage(uint64_t first, uint64_t count, uint64_t step) {
    for (uint64_t i = 0; i < count; ++i) {
      const long at = static_cast<long>(R21FileRWManager::kPagesStart + stored.m_offset + first + i * step);
      rig.buffer.Seek(at, QVDB::kSeekFromStart);
      const uint8_t b = rig.buffer.GetByte();
      // The read moved the position on by one, so seek back to overwrite the same byte. XOR with a
      // value other than 0 changes the byte whatever it was.
      rig.buffer.Seek(at, QVDB::kSeekFromStart);
      rig.buffer.PutByte(static_cast<uint8_t>(b ^ 0x5A));
    }
  }
  std::string loadFailure() {
    return failureText([&] { in->GetPage(); });
  }

  WriteRig rig;
  R21Bytes data;
  std::unique_ptr<QVDbPagedStreamR21> written;
  std::unique_ptr<QVDbPagedStreamR21> in;
  R21FileRWManager::R21FileController::Page stored;
};

TEST_F(PagedStreamR21Damage, TwoWrongBytesPerBlockAreCorrected) {
  // A block is a codeword of 255 bytes, 251 of data and 4 of parity, and 4 parity bytes can
  // correct two wrong ones. The blocks are interleaved, so a run of as many bytes as there are
  // blocks, begun at a multiple of that number, hits each block once.
  const uint64_t blocks = stored.m_size / 255;
  ASSERT_GE(blocks, 1u);
  // Bytes j x blocks + c belong to block c: two rows hit every block twice.
  damage(3 * blocks, blocks, 1);
  damage(200 * blocks, blocks, 1);
  EXPECT_EQ(qvtest::sectionBytes(*in), data);
}

TEST_F(PagedStreamR21Damage, DamageBeyondCorrectionFailsTheCrc) {
  // Three rows put three wrong bytes into each block, one more than can be corrected.
  damage(0, 3 * (stored.m_size / 255), 1);
  EXPECT_EQ(loadFailure(), Msg::kR21PageCrcMismatch);
  // A failed load must leave the page without data, or a later read would take it for loaded.
  EXPECT_EQ(in->m_pages[0].m_data, nullptr);
}

TEST_F(PagedStreamR21Damage, AWrongChecksumIsACrcMismatch) {
  // The stored bytes stay intact; the record alone no longer matches them.
  in->m_pages[0].checksum ^= 1;
  EXPECT_EQ(loadFailure(), Msg::kR21PageCrcMismatch);
}

TEST_F(PagedStreamR21Damage, PageRecordsThatDoNotFitTheFileNeedRecovery) {
  struct Case {
    const char* what;
    // Gets the reader's record and the highest page id. Lambdas without captures convert to this
    // plain function pointer.
    void (*spoil)(Page&, uint64_t maxId);
  } cases[] = {
      {"page id beyond the pages map", [](Page& p, uint64_t maxId) { p.pageId = maxId + 1; }},
      {"page id 0, which names no stored page", [](Page& p, uint64_t) { p.pageId = 0; }},
      {"stored bytes beyond the stored page",
       [](Page& p, uint64_t) { p.m_comprSize = p.m_dataSize = p.m_pageSize = 0x100000; }},
      {"stored longer than the data", [](Page& p, uint64_t) { p.m_comprSize = p.m_dataSize + 1; }},
      {"data beyond the page's capacity", [](Page& p, uint64_t) { p.m_dataSize = p.m_pageSize + 1; }},
      {"nothing stored for data", [](Page& p, uint64_t) { p.m_comprSize = 0; }},
  };
  const Page good = in->m_pages[0];
  for (const Case& c : cases) {
    // Each case starts from the good record, so one flaw is tested at a time. The oversized case
    // sets three sizes alike: they agree with each other, and what fails is their fit to the
    // stored page.
    in->m_pages[0] = good;
    // Entry 0 of the map names no stored page, so the highest id is the size less one.
    c.spoil(in->m_pages[0], rig.controller().m_pages.size() - 1);
    in->Rewind();
    EXPECT_EQ(loadFailure(), Msg::kR21FileNeedsRecovery) << c.what;
    EXPECT_EQ(in->m_pages[0].m_data, nullptr) << c.what;
  }
}

TEST_F(PagedStreamR21Damage, APageMapEntryBeyondTheFileNeedsRecovery) {
  // Offsets count from kPagesStart, so one equal to the whole file size puts the page past the
  // end.
  rig.controller().m_pages[in->m_pages[0].pageId].m_offset = rig.buffer.GetSize();
  EXPECT_EQ(loadFailure(), Msg::kR21FileNeedsRecovery);
}

TEST_F(PagedStreamR21Damage, AnEncryptedPageCannotBeRead) {
  in->m_encrypted = 1;
  // The test accepts any error text here; the point is that the load fails and leaves no data.
  EXPECT_NE(loadFailure(), "<no exception>");
  EXPECT_EQ(in->m_pages[0].m_data, nullptr);
}

// ================================================================ coding

TEST(PagedStreamR21Test, LayoutsOfOneStoredByte) {
  QVRSCoder coder;
  coder.Generate(R21_RS_DATA_POLY, R21_RS_BLOCK_SIZE, 2);
  const uint8_t padding[512] = {};
  const uint8_t one = 0x42;
  QVDB::BinaryData interleaved, serial;
  QVDbPagedStreamR21::Encode(interleaved, &one, 1, coder, padding);
  QVDbPagedStreamR21::EncodeRS(&one, 1, coder, serial, padding);
  // The interleaved layout codes whole blocks, so one byte takes all 255. The serial layout rounds
  // the byte up to 8 and adds 4 of parity, 12 in all.
  EXPECT_EQ(interleaved.size(), 255u);
  EXPECT_EQ(serial.size(), 8u + 4u);
  EXPECT_EQ(interleaved[0], one);
  EXPECT_EQ(serial[0], one);
}

TEST(PagedStreamR21Test, InterleavedBlocksAreCodewordsOfTheirData) {
  QVRSCoder coder;
  coder.Generate(R21_RS_DATA_POLY, R21_RS_BLOCK_SIZE, 2);
  const R21Bytes data = qvtest::noise(600, 5);
  // Noise as padding lets the test tell the padding sequence from a fill of zeros.
  const R21Bytes padding = qvtest::noise(512, 6);
  QVDB::BinaryData out;
  QVDbPagedStreamR21::Encode(out, data.data(), data.size(), coder, padding.data());
  // 600 bytes need 3 blocks. These hold 753, so the last 153 come from the padding.
  const uint64_t blocks = (600 + 250) / 251;
  ASSERT_EQ(out.size(), 255 * blocks);
  for (uint64_t c = 0; c < blocks; ++c) {
    uint8_t block[255];
    for (uint64_t j = 0; j < 255; ++j)
      block[j] = out[static_cast<unsigned>(j * blocks + c)];
    // Block 2 starts at data byte 502, so its byte 98 is the first one taken from the padding.
    for (uint64_t j = 0; j < 251; ++j) {
      const uint64_t at = c * 251 + j;
      // Data, then the zeros of the padded size (600 is a multiple of 8),
      // then the padding sequence from its start.
      const uint8_t expected = at < 600 ? data[at] : padding[at - 600];
      ASSERT_EQ(block[j], expected) << c << " " << j;
    }
    uint8_t parity[4];
    // Coding the first 251 bytes again must give the 4 parity bytes stored behind them.
    coder.EncodeBlock(block, parity);
    EXPECT_EQ(0, std::memcmp(parity, block + 251, 4));
  }
}

// The checksum of a few bytes, fed in the given order, by the running sums.
uint32_t sumsOf(const R21Bytes& bytes, const std::vector<int>& order, uint32_t seed) {
  // Seed and length set where the sums start. For {9, 8, 7} with seed 0, t is 3173050, so s1
  // starts at 27322 and s2 at 48. They end at 27346 and 82064, and the latter reduces to 16543.
  const uint32_t t = (seed + static_cast<uint32_t>(bytes.size())) * 214013u + 2531011u;
  uint32_t s1 = t & 0xFFFF, s2 = t >> 16;
  for (int i : order) {
    s1 += bytes[static_cast<size_t>(i)];
    s2 += s1;
  }
  return (s2 % 0xFFF1) << 16 | (s1 % 0xFFF1);
}

TEST(PagedStreamR21Test, ChecksumFeedsBytesInTheFileOrder) {
  struct Case {
    R21Bytes bytes;
    // Each full group of 8 bytes is fed as pairs, last pair first. In the rest, a group of 4 is
    // fed the same way and the final one to three bytes in plain order. Order matters because s2
    // adds up the running s1.
    std::vector<int> order;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, {6, 7, 4, 5, 2, 3, 0, 1}},
      {{0, 1, 2, 3, 4}, {2, 3, 0, 1, 4}},
      {{9, 8, 7}, {0, 1, 2}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {6, 7, 4, 5, 2, 3, 0, 1, 10, 11, 8, 9, 12, 13, 14}},
  };
  for (const Case& c : cases)
    for (uint32_t seed : {0u, 0x3FFu})
      EXPECT_EQ(checksum(c.bytes.data(), static_cast<unsigned>(c.bytes.size()), seed), sumsOf(c.bytes, c.order, seed));
  // Without bytes the start value comes back, and the null pointer is not read. Its low half,
  // 62132, is below 0xFFF1, so the reduction changes nothing.
  EXPECT_EQ(checksum(nullptr, 0, 5), 5u * 214013u + 2531011u);
}

TEST(PagedStreamR21Test, ChecksumReducesItsSumsEveryChunk) {
  // 0x15B0 bytes of 0xFF would overflow the sums if they were reduced only
  // at the end; the result must equal the sum taken in small steps.
  const R21Bytes bytes(3 * 0x15B0 + 5, 0xFF);
  // Sums of 64 bits reduced after each byte cannot overflow and give the same remainders. The
  // feeding order can be ignored here because all bytes are equal.
  uint64_t s1 = (static_cast<uint32_t>(bytes.size()) * 214013u + 2531011u) & 0xFFFF;
  uint64_t s2 = (static_cast<uint32_t>(bytes.size()) * 214013u + 2531011u) >> 16;
  for (uint8_t b : bytes) {
    s1 = (s1 + b) % 0xFFF1;
    s2 = (s2 + s1) % 0xFFF1;
  }
  EXPECT_EQ(checksum(bytes.data(), static_cast<unsigned>(bytes.size()), 0), static_cast<uint32_t>(s2 << 16 | s1));
}

// The result is the gap, not the rounded size: 33 with step 32 gives 64 - 33 = 31, and a multiple
// of the step gives 0.
TEST(PagedStreamR21Test, AlignSizeGivesTheBytesToTheNextStep) {
  struct Case {
    unsigned len, step, expected;
  } cases[] = {{10, 8, 6}, {16, 8, 0}, {1, 32, 31}, {33, 32, 31}, {5, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(AlignSize(c.len, c.step), c.expected) << c.len << " " << c.step;
}

TEST(PagedStreamR21Test, AlignPageStartWritesTheStubUpToTheStep) {
  QVDbPagedMemoryStream buffer(256);
  QVDbRWStream stream(buffer);
  const R21Bytes head(0x21, 0xEE);
  stream.PutBytes(head.data(), 0x21);
  QVDB::BinaryData stub(64, 0);
  // Distinct values show that the stub is copied from its start.
  for (unsigned i = 0; i < 64; ++i)
    stub[i] = static_cast<unsigned char>(i + 1);
  // The stream stands at 0x21 and the next multiple of 0x20 is 0x40, so 31 stub bytes fill the
  // gap.
  EXPECT_EQ(AlignPageStart(&stream, 0x20, stub), 0x40);
  EXPECT_EQ(buffer.GetSize(), 0x40u);
  buffer.Seek(0x21, QVDB::kSeekFromStart);
  R21Bytes written(31);
  // Reading 31 bytes from 0x21 brings the position back to 0x40, where the second call must find
  // it to have nothing to write.
  buffer.GetBytes(written.data(), 31);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), stub.begin()));
  // Already aligned: nothing written.
  EXPECT_EQ(AlignPageStart(&stream, 0x20, stub), 0x40);
  EXPECT_EQ(buffer.GetSize(), 0x40u);
}

}  // namespace
