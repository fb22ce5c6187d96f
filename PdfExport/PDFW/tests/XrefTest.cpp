// The cross-reference table: numbering, the body, the 20-byte entry lines,
// the trailer, and refusing outputs whose offsets the lines cannot hold.
#include "support/PdfwTestSupport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using pdfwtest::MMgrFixture;

// Builds cross-reference tables on a bare memory manager, writes them to a stream and compares the
// resulting text, including the offsets it contains. Objects are registered with PDFW_Xref_Add,
// which numbers them; writing then emits the bodies, the table and the trailer in this order,
// since the table needs the offsets of the bodies. The fixture owns one table, freed in TearDown
// before the memory manager it was made from. LargeOutputTest extends it with a generated source
// and a counting output, so that offsets near 2 GB can be tested without holding the data.
class XrefTest : public MMgrFixture {
 protected:
  void SetUp() override {
    MMgrFixture::SetUp();
    xref_ = PDFW_Xref_New(mmgr_, 0);
    ASSERT_NE(xref_, nullptr);
  }
  void TearDown() override {
    PDFW_Xref_Free(xref_);
    MMgrFixture::TearDown();
  }
  // Each call writes to a new memory stream, so offsets start at 0 again and two results can be
  // compared directly.
  std::string Write() {
    PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
    EXPECT_EQ(PDFW_Xref_WriteToStream(xref_, out, nullptr), PDFW_OK);
    std::string text = pdfwtest::MemStreamBytes(out);
    PDFW_Stream_Free(out);
    return text;
  }

  PDFW_Xref xref_ = nullptr;
};

TEST_F(XrefTest, StartsWithTheFreeEntryZero) {
  ASSERT_EQ(xref_->entries->count, 1u);
  PDFW_XrefEntry entry = PDFW_Xref_GetEntry(xref_, 0);
  EXPECT_EQ(entry->entry_typ, 'f');
  EXPECT_EQ(entry->gen_no, 65535);
  EXPECT_EQ(entry->obj, nullptr);
  // Without objects there is no body, so the table itself starts at offset 0 and startxref says
  // so.
  EXPECT_EQ(Write(),
            "xref\n0 1\n0000000000 65535 f\r\n"
            "trailer\n<<\n/Size 1\n>>\nstartxref\n0\n%%EOF\n");
}

TEST_F(XrefTest, NumbersFollowTheRegistrationOrder) {
  // Eleven objects take the numbers to two digits, which makes the object header lines differ in
  // length and the offsets uneven.
  for (int i = 1; i <= 11; ++i) {
    PDFW_Number n = PDFW_Number_New(mmgr_, i * 100);
    ASSERT_EQ(PDFW_Xref_Add(xref_, n), PDFW_OK);
    EXPECT_EQ(n->header.obj_id, PDFW_OTYPE_INDIRECT | static_cast<PDFW_UINT32>(i));
    EXPECT_EQ(PDFW_Xref_GetEntryByObjectId(xref_, i)->obj, n);
  }
  const std::string text = Write();
  EXPECT_NE(text.find("\nxref\n0 12\n0000000000 65535 f\r\n"), std::string::npos);
  EXPECT_NE(text.find("trailer\n<<\n/Size 12\n>>\n"), std::string::npos);

  // Every entry line carries the offset of its object's line.
  const size_t table = text.find("xref\n0 12\n") + 10;
  for (int i = 1; i <= 11; ++i) {
    // Entry lines are exactly 20 bytes, so line i is found by multiplication; the free entry 0
    // takes the first 20.
    const std::string line = text.substr(table + 20 * i, 20);
    // The value i * 100 keeps the search unique: "1 0 obj" also occurs inside "11 0 obj", but
    // there 1100 follows and not 100.
    const size_t at = text.find(std::to_string(i) + " 0 obj\n" + std::to_string(i * 100) + "\nendobj\n");
    ASSERT_NE(at, std::string::npos) << i;
    // Ten offset digits, five generation digits, the letter, two spaces and the two line-end bytes
    // make 20, plus the terminator of snprintf.
    char expected[21];
    std::snprintf(expected, sizeof(expected), "%010zu 00000 n\r\n", at);
    EXPECT_EQ(line, expected) << i;
  }
  const size_t xref_at = text.find("xref\n0 12");
  EXPECT_NE(text.find("startxref\n" + std::to_string(xref_at) + "\n%%EOF\n"), std::string::npos);
}

TEST_F(XrefTest, SavingTwiceGivesTheSameBytes) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Xref_Add(xref_, dict);
  PDFW_Dict_AddName(dict, "Type", "Catalog");
  PDFW_Dict_Add(xref_->trailer, "Root", dict);
  const std::string first = Write();
  // Writing sets /Size in the trailer, so a second run must replace that entry instead of adding
  // another.
  EXPECT_EQ(Write(), first);
  EXPECT_NE(first.find("trailer\n<<\n/Root 1 0 R\n/Size 2\n>>"), std::string::npos) << first;
}

TEST_F(XrefTest, AnObjectIsRegisteredOnce) {
  PDFW_Null obj = PDFW_Null_New(mmgr_);
  ASSERT_EQ(PDFW_Xref_Add(xref_, obj), PDFW_OK);
  EXPECT_EQ(PDFW_Xref_Add(xref_, obj), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(obj->header.obj_id & PDFW_OBJ_ID_MASK, 1u);
  EXPECT_EQ(xref_->entries->count, 2u);
  // The recorded error is cleared between steps, so the next step starts from a clean state.
  PDFW_Error_Reset(&error_);

  // A direct object belongs to its container.
  PDFW_Array array = PDFW_Array_New(mmgr_);
  PDFW_Number member = PDFW_Number_New(mmgr_, 1);
  PDFW_Array_Add(array, member);
  EXPECT_EQ(PDFW_Xref_Add(xref_, member), PDFW_ERR_INVALID_OBJECT);
  PDFW_Array_Free(array);
  PDFW_Error_Reset(&error_);

  // A null object after a failed constructor keeps its code.
  PDFW_SetError(&error_, PDFW_ERR_NAME_EMPTY, 0);
  // The call returns its own code, but the record keeps the earlier one, which names the real
  // cause.
  EXPECT_EQ(PDFW_Xref_Add(xref_, nullptr), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NAME_EMPTY);
}

TEST_F(XrefTest, UnknownNumbersAreRecorded) {
  EXPECT_NE(PDFW_Xref_GetEntryByObjectId(xref_, 0), nullptr);
  EXPECT_EQ(PDFW_Xref_GetEntryByObjectId(xref_, 5), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_OBJECT_NOT_FOUND);
  // PDFW_Xref_GetEntry takes an index and PDFW_Xref_GetEntryByObjectId an object number; both give
  // null when there is no such entry.
  EXPECT_EQ(PDFW_Xref_GetEntry(xref_, 5), nullptr);
}

TEST_F(XrefTest, SectionsWithAnOffsetHaveNoFreeEntry) {
  PDFW_Xref later = PDFW_Xref_New(mmgr_, 10);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->entries->count, 0u);
  PDFW_Null obj = PDFW_Null_New(mmgr_);
  PDFW_Xref_Add(later, obj);
  EXPECT_EQ(obj->header.obj_id & PDFW_OBJ_ID_MASK, 10u);
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  ASSERT_EQ(PDFW_Xref_WriteToStream(later, out, nullptr), PDFW_OK);
  // The body is 9 + 5 + 7 = 21 bytes, which is the startxref value. /Size is 11, the start number
  // 10 plus one entry.
  EXPECT_EQ(pdfwtest::MemStreamBytes(out),
            "10 0 obj\nnull\nendobj\nxref\n10 1\n0000000000 00000 n\r\n"
            "trailer\n<<\n/Size 11\n>>\nstartxref\n21\n%%EOF\n");
  PDFW_Stream_Free(out);
  PDFW_Xref_Free(later);
}

TEST_F(XrefTest, WriteFailuresStopTheWriter) {
  PDFW_Null odd = PDFW_Null_New(mmgr_);
  PDFW_Xref_Add(xref_, odd);
  // The class is changed only after registration, so that the object is accepted but no writer is
  // found for it. The output then ends after the object's first line, without a table or trailer.
  odd->header.obj_class = PDFW_OCLASS_UNKNOWN;
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_Xref_WriteToStream(xref_, out, nullptr), PDFW_ERR_NO_WRITER_FOR_CLASS);
  EXPECT_EQ(pdfwtest::MemStreamBytes(out), "1 0 obj\n");
  PDFW_Stream_Free(out);
}

// A stream source of zero bytes of any length, produced as it is read.
struct Generated {
  PDFW_UINT size;
  PDFW_UINT pos = 0;
};

// Delivers the smaller of the requested and the remaining size, and reports the end only when it
// falls short. With 10 bytes read in fours this gives 4, 4, then 2 with PDFW_STREAM_EOF; a read
// that fits exactly still returns PDFW_OK.
PDFW_STATUS GeneratedRead(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* siz) {
  auto* g = static_cast<Generated*>(stream->attr);
  PDFW_UINT n = g->size - g->pos < *siz ? g->size - g->pos : *siz;
  std::memset(ptr, 0, n);
  g->pos += n;
  const bool end = n < *siz;
  *siz = n;
  return end ? PDFW_STREAM_EOF : PDFW_OK;
}

// The position is taken as absolute whatever the mode says, so this source suits only seeks from
// the start.
PDFW_STATUS GeneratedSeek(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode) {
  static_cast<Generated*>(stream->attr)->pos = static_cast<PDFW_UINT>(pos);
  return PDFW_OK;
}

PDFW_UINT32 GeneratedSize(PDFW_Stream stream) {
  return static_cast<Generated*>(stream->attr)->size;
}

// An output that only counts its bytes and keeps the last few kilobytes.
struct Counter {
  unsigned long long bytes = 0;
  std::string tail;
};

PDFW_STATUS CountWrite(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz) {
  auto* c = static_cast<Counter*>(stream->attr);
  c->bytes += siz;
  c->tail.append(reinterpret_cast<const char*>(ptr), siz);
  // Trimming waits until 8192 bytes are exceeded, so small writes do not each move the buffer, and
  // at least the last 4096 bytes remain for the checks.
  if (c->tail.size() > 8192)
    c->tail.erase(0, c->tail.size() - 4096);
  return PDFW_OK;
}

class LargeOutputTest : public XrefTest {
 protected:
  // One stream object of `data` bytes (object 1) and its length (object 2).
  PDFW_STATUS WriteStreamObject(PDFW_UINT data, Counter* counter) {
    PDFW_Dict dict = PDFW_DictStream_New(mmgr_, xref_);
    // The stream that came with the dictionary has to be freed before its pointer is overwritten,
    // or nothing would refer to it any more.
    PDFW_Stream_Free(dict->stream);
    dict->stream = PDFW_CallbackReader_New(mmgr_, GeneratedRead, GeneratedSeek, nullptr,
                                           GeneratedSize, &source_);
    source_.size = data;
    PDFW_Stream out = PDFW_CallbackWriter_New(mmgr_, CountWrite, counter);
    const PDFW_STATUS ret = PDFW_Xref_WriteToStream(xref_, out, nullptr);
    PDFW_Stream_Free(out);
    return ret;
  }

  // A fixture member and not a local, because the reader keeps its address and stays in the
  // dictionary after WriteStreamObject returns.
  Generated source_{0};
};

// Object 1 takes 54 bytes besides its data; object 2's line holds the ten
// digits of the length, and the "xref" keyword follows 26 bytes later.
constexpr PDFW_UINT kDataForLastOffset = 2147483647u - 80u;

// With 2147483567 data bytes object 2 starts 54 bytes further, at 2147483621, and the table 26
// bytes after that, at 2147483647. This is the largest offset accepted; the total size may exceed
// it, as the last check shows.
TEST_F(LargeOutputTest, OffsetsUpToTheLimitAreExact) {
  Counter counter;
  ASSERT_EQ(WriteStreamObject(kDataForLastOffset, &counter), PDFW_OK);
  EXPECT_EQ(error_.error_no, PDFW_OK);
  EXPECT_NE(counter.tail.find("xref\n0 3\n0000000000 65535 f\r\n0000000000 00000 n\r\n"
                              "2147483621 00000 n\r\n"),
            std::string::npos);
  EXPECT_NE(counter.tail.find("startxref\n2147483647\n%%EOF\n"), std::string::npos);
  EXPECT_GT(counter.bytes, 2147483647ull);
}

// One more byte moves the table to 2147483648 while object 2 still fits, so the position of the
// table is checked as well as those of the objects. The refusal comes before the "xref" keyword is
// written.
TEST_F(LargeOutputTest, OffsetsBeyondTheLimitAreRefused) {
  Counter counter;
  EXPECT_EQ(WriteStreamObject(kDataForLastOffset + 1, &counter), PDFW_ERR_OUTPUT_TOO_LARGE);
  EXPECT_EQ(error_.error_no, PDFW_ERR_OUTPUT_TOO_LARGE);
  EXPECT_EQ(counter.tail.find("xref\n"), std::string::npos);
  EXPECT_EQ(counter.tail.find("%%EOF"), std::string::npos);
}

}  // namespace
