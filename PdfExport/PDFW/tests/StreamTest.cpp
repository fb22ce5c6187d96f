// Streams: memory streams in blocks, the line reader, the escaping text
// writers, hexadecimal data and the copy with Flate compression.
#include "support/PdfwTestSupport.h"

#include <zlib.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using pdfwtest::MemStreamBytes;
using pdfwtest::MemStreamWith;
using pdfwtest::MMgrFixture;

// The streams here work without a document: they take their memory from mmgr_, and failures are
// recorded in error_, which stays set until a test resets it.
class StreamTest : public MMgrFixture {
 protected:
  // What `write` puts into a fresh memory stream.
  template <typename Write>
  std::string Output(Write write) {
    // A block size of 0 selects the default size.
    PDFW_Stream stream = PDFW_MemStream_New(mmgr_, 0);
    write(stream);
    // The bytes are copied out before the stream and its blocks are freed.
    std::string out = MemStreamBytes(stream);
    PDFW_Stream_Free(stream);
    return out;
  }
};

// The same bytes are escaped in both forms, but a name uses # with two hexadecimal digits and a
// literal string a backslash with three octal digits.
struct EscapeCase {
  std::string value;
  std::string name;     // written as a name
  std::string literal;  // written as a literal string
};

// For example '#' is 23 in hexadecimal and 043 in octal, and E9 becomes #E9 and \351. The space is
// left as it is in both forms. No value holds a zero byte, since two of the three writers take a C
// string.
const EscapeCase kEscapeCases[] = {
    {"Type", "/Type", "(Type)"},
    {"A#B", "/A#23B", "(A\\043B)"},
    {"a(b)", "/a#28b#29", "(a\\050b\\051)"},
    {"a b", "/a b", "(a b)"},
    {"x/y%z", "/x#2Fy#25z", "(x\\057y\\045z)"},
    {"<>[]{}", "/#3C#3E#5B#5D#7B#7D", "(\\074\\076\\133\\135\\173\\175)"},
    {"back\\slash", "/back#5Cslash", "(back\\134slash)"},
    {"\x01\x1F\x7F\xE9", "/#01#1F#7F#E9", "(\\001\\037\\177\\351)"},
    {"~!\"'", "/~!\"'", "(~!\"')"},
};

class EscapeTest : public StreamTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, NamesAndLiteralStringsEscapeTheSameBytes) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(Output([&](PDFW_Stream s) { PDFW_Stream_WriteEscapeName(s, c.value.c_str()); }), c.name);
  // This writer gets the length and the one below finds it from the closing zero; for the same
  // value both must give the same text.
  EXPECT_EQ(Output([&](PDFW_Stream s) {
              PDFW_Stream_WriteEscapeText2(s, c.value.data(), static_cast<PDFW_UINT>(c.value.size()));
            }),
            c.literal);
  EXPECT_EQ(Output([&](PDFW_Stream s) { PDFW_Stream_WriteEscapeText(s, c.value.c_str()); }), c.literal);
}

INSTANTIATE_TEST_SUITE_P(Bytes, EscapeTest, ::testing::ValuesIn(kEscapeCases));

// The limit counts the bytes of the value, not the slash before them, so 200 letters come out as
// 128 characters.
TEST_F(StreamTest, NamesKeepTheirFirst127Bytes) {
  const std::string value(200, 'n');
  EXPECT_EQ(Output([&](PDFW_Stream s) { PDFW_Stream_WriteEscapeName(s, value.c_str()); }),
            "/" + std::string(127, 'n'));
}

// A null text is written like an empty one, and a length of 0 means empty whatever the pointer
// holds.
TEST_F(StreamTest, EmptyAndNullTextsAreEmptyLiteralStrings) {
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteEscapeText(s, nullptr); }), "()");
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteEscapeText(s, ""); }), "()");
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteEscapeText2(s, "abc", 0); }), "()");
  // A zero byte inside the given length is escaped, not an end.
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteEscapeText2(s, "a\0b", 3); }), "(a\\000b)");
}

// Counts the write calls of a callback stream and keeps the bytes.
struct Recorder {
  std::string bytes;
  int writes = 0;
};

// The stream's attr is the pointer given when the writer was made, so the recorder must live as
// long as the stream. The bytes are appended, because one text can arrive in several calls.
PDFW_STATUS RecordWrite(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz) {
  auto* r = static_cast<Recorder*>(stream->attr);
  r->bytes.append(reinterpret_cast<const char*>(ptr), siz);
  ++r->writes;
  return PDFW_OK;
}

// Each of the 300 bytes becomes four characters, which with the parentheses makes 1202. The
// parentheses must appear once around the whole, not around each chunk.
TEST_F(StreamTest, LongEscapedTextIsOneTokenWrittenInChunks) {
  Recorder rec;
  PDFW_Stream stream = PDFW_CallbackWriter_New(mmgr_, RecordWrite, &rec);
  const std::string value(300, '\x01');
  ASSERT_EQ(PDFW_Stream_WriteEscapeText2(stream, value.data(), 300), PDFW_OK);
  std::string expected = "(";
  for (int i = 0; i < 300; ++i)
    expected += "\\001";
  expected += ")";
  EXPECT_EQ(rec.bytes, expected);
  // Proves that the text came in parts; the exact number of calls is left open.
  EXPECT_GT(rec.writes, 1);
  // The stream counts the bytes written after escaping, not those of the source text.
  EXPECT_EQ(stream->size, expected.size());
  PDFW_Stream_Free(stream);
}

TEST_F(StreamTest, NumbersUseTheLibraryFormatters) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. The
  // formatter's range ends one above it, so the result is -2147483647.
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteInt(s, -2147483647 - 1); }), "-2147483647");
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteUInt(s, 4096); }), "4096");
  // The nearest float to 841.89 is about 841.890015, so the fifth decimal shows a 1.
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteReal(s, 841.89f); }), "841.89001");
  // A real number just below -32767 comes out as that whole number, with no decimals.
  EXPECT_EQ(Output([](PDFW_Stream s) { PDFW_Stream_WriteReal(s, -32767.99f); }), "-32767");
  EXPECT_EQ(Output([](PDFW_Stream s) {
              PDFW_Stream_WriteChar(s, 'a');
              PDFW_Stream_WriteUChar(s, 0xE9);
              PDFW_Stream_WriteStr(s, "bc");
            }),
            "a\xE9"
            "bc");
}

// The 600 digits must come out unbroken and without spaces or angle brackets, however the writer
// divides them.
TEST_F(StreamTest, BinaryDataIsUpperCaseHexadecimal) {
  std::vector<PDFW_BYTE> data(300);
  std::string expected;
  for (size_t i = 0; i < data.size(); ++i) {
    // The product wraps at 256, so index 37 gives 259 and thus byte 03. As 7 and 256 share no
    // factor, all 256 byte values occur within the 300.
    data[i] = static_cast<PDFW_BYTE>(i * 7);
    static const char hex[] = "0123456789ABCDEF";
    expected += hex[data[i] >> 4];
    expected += hex[data[i] & 15];
  }
  EXPECT_EQ(Output([&](PDFW_Stream s) {
              PDFW_Stream_WriteBinary(s, data.data(), static_cast<PDFW_UINT>(data.size()), nullptr, nullptr);
            }),
            expected);
  // A byte below 10 in hexadecimal keeps its leading zero.
  const PDFW_BYTE two[] = {0x0A, 0xBC};
  EXPECT_EQ(Output([&](PDFW_Stream s) { PDFW_Stream_WriteBinary(s, two, 2, nullptr, nullptr); }), "0ABC");
}

TEST_F(StreamTest, ByteCountGuardsAgainstWrapping) {
  Recorder rec;
  PDFW_Stream stream = PDFW_CallbackWriter_New(mmgr_, RecordWrite, &rec);
  // The counter is set by hand, as really writing 4 GB would take too long. Adding 17 to FFFFFFF0
  // would wrap the 32-bit count to 1.
  stream->size = 0xFFFFFFF0u;
  EXPECT_EQ(PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>("0123456789abcdef0"), 17),
            PDFW_ERR_OUTPUT_TOO_LARGE);
  EXPECT_EQ(error_.error_no, PDFW_ERR_OUTPUT_TOO_LARGE);
  // The check comes before the callback: nothing may be written when the count cannot hold it, and
  // the counter keeps its value.
  EXPECT_EQ(rec.writes, 0);
  EXPECT_EQ(stream->size, 0xFFFFFFF0u);
  PDFW_Stream_Free(stream);
}

// A callback stream can do only what it was given functions for. The writer has neither read nor
// seek, and the reader was made with no functions at all.
TEST_F(StreamTest, MissingImplementationFunctionsFail) {
  Recorder rec;
  PDFW_Stream writer = PDFW_CallbackWriter_New(mmgr_, RecordWrite, &rec);
  PDFW_BYTE buf[4];
  PDFW_UINT n = 4;
  EXPECT_EQ(PDFW_Stream_Read(writer, buf, &n), PDFW_ERR_OPERATION_UNAVAILABLE);
  // Each failure stays recorded, so it is cleared before the next call; otherwise that call might
  // fail because of the old error.
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_Stream_Seek(writer, 0, PDFW_SEEK_SET), PDFW_ERR_OPERATION_UNAVAILABLE);
  PDFW_Error_Reset(&error_);
  PDFW_Stream reader = PDFW_CallbackReader_New(mmgr_, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(PDFW_Stream_Write(reader, buf, 1), PDFW_ERR_OPERATION_UNAVAILABLE);
  PDFW_Error_Reset(&error_);
  // The size is returned directly, so 0 stands for both an empty stream and a failure; the error
  // record tells them apart.
  EXPECT_EQ(PDFW_Stream_Size(reader), 0u);
  EXPECT_EQ(error_.error_no, PDFW_ERR_OPERATION_UNAVAILABLE);
  // Validity is about the stream object and not about what it can do, so a reader without
  // functions is valid.
  EXPECT_TRUE(PDFW_Stream_Validate(reader));
  EXPECT_FALSE(PDFW_Stream_Validate(nullptr));
  PDFW_Stream_Free(writer);
  PDFW_Stream_Free(reader);
  PDFW_Stream_Free(nullptr);
}

class MemStreamTest : public StreamTest {};

TEST_F(MemStreamTest, KeepsItsDataInBlocks) {
  // Ten bytes in blocks of 4 fill two blocks and put 2 bytes into a third. The length given for
  // the last block is therefore 2, and index 3 is out of range.
  PDFW_Stream s = MemStreamWith(mmgr_, "0123456789", 4);
  EXPECT_EQ(PDFW_MemStream_GetBufCount(s), 3u);
  EXPECT_EQ(PDFW_MemStream_GetBufSize(s), 4u);
  EXPECT_EQ(PDFW_Stream_Size(s), 10u);
  PDFW_UINT len = 0;
  ASSERT_NE(PDFW_MemStream_GetBufPtr(s, 2, &len), nullptr);
  EXPECT_EQ(len, 2u);
  EXPECT_EQ(PDFW_MemStream_GetBufPtr(s, 3, &len), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_Stream_Free(s);

  PDFW_Stream dflt = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_MemStream_GetBufSize(dflt), 4096u);
  // No block is made until something is written.
  EXPECT_EQ(PDFW_MemStream_GetBufCount(dflt), 0u);
  PDFW_Stream_Free(dflt);
}

TEST_F(MemStreamTest, ReadsAcrossBlocksToTheEnd) {
  PDFW_Stream s = MemStreamWith(mmgr_, "0123456789", 4);
  char buf[16] = {};
  // The count goes in as the room in the buffer and comes out as the bytes read, so it must be set
  // again before each read.
  PDFW_UINT n = 16;
  EXPECT_EQ(PDFW_Stream_Read(s, reinterpret_cast<PDFW_BYTE*>(buf), &n), PDFW_STREAM_EOF);
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(std::string(buf, n), "0123456789");
  EXPECT_EQ(error_.error_no, PDFW_OK);  // the end is a status, not an error

  // From the end the offset counts backwards: 2 from the end of 10 bytes is position 8.
  ASSERT_EQ(PDFW_Stream_Seek(s, 2, PDFW_SEEK_END), PDFW_OK);
  EXPECT_EQ(PDFW_Stream_Tell(s), 8);
  n = 16;
  EXPECT_EQ(PDFW_Stream_Read(s, reinterpret_cast<PDFW_BYTE*>(buf), &n), PDFW_STREAM_EOF);
  EXPECT_EQ(std::string(buf, n), "89");

  ASSERT_EQ(PDFW_Stream_Seek(s, 3, PDFW_SEEK_SET), PDFW_OK);
  ASSERT_EQ(PDFW_Stream_Seek(s, 2, PDFW_SEEK_CUR), PDFW_OK);
  n = 3;
  // The two seeks add up to position 5. Three bytes are read and two are left, so the status is OK
  // and not the end of the stream.
  EXPECT_EQ(PDFW_Stream_Read(s, reinterpret_cast<PDFW_BYTE*>(buf), &n), PDFW_OK);
  EXPECT_EQ(std::string(buf, n), "567");
  PDFW_Stream_Free(s);
}

// With 8 bytes in blocks of 4 the end lies behind the last full block, where no further block
// exists yet. Seeking and reading there must work without one.
TEST_F(MemStreamTest, TheEndOfFullBlocksCanBeReached) {
  PDFW_Stream s = MemStreamWith(mmgr_, "01234567", 4);
  ASSERT_EQ(PDFW_Stream_Seek(s, 0, PDFW_SEEK_END), PDFW_OK);
  EXPECT_EQ(PDFW_Stream_Tell(s), 8);
  PDFW_BYTE buf[4];
  PDFW_UINT n = 4;
  EXPECT_EQ(PDFW_Stream_Read(s, buf, &n), PDFW_STREAM_EOF);
  EXPECT_EQ(n, 0u);
  // Data written later is read from there on.
  PDFW_Stream_Write(s, reinterpret_cast<const PDFW_BYTE*>("89"), 2);
  n = 4;
  // The write opened a third block, while the read position stayed at 8, so the new bytes are the
  // next ones read.
  EXPECT_EQ(PDFW_Stream_Read(s, buf, &n), PDFW_STREAM_EOF);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "89");
  EXPECT_EQ(error_.error_no, PDFW_OK);
  PDFW_Stream_Free(s);
}

TEST_F(MemStreamTest, PositionsBeyondTheDataAreRefused) {
  PDFW_Stream s = MemStreamWith(mmgr_, "0123456789", 4);
  // Position 10, the end itself, would be allowed, but 11 is not. Unlike a read that reaches the
  // end, a refused seek records the end status as an error.
  EXPECT_EQ(PDFW_Stream_Seek(s, 11, PDFW_SEEK_SET), PDFW_STREAM_EOF);
  EXPECT_EQ(error_.error_no, PDFW_STREAM_EOF);
  // With an error recorded, seeks and tells are skipped.
  EXPECT_EQ(PDFW_Stream_Seek(s, 0, PDFW_SEEK_SET), PDFW_ERR_THIS_FUNC_WAS_SKIPPED);
  EXPECT_EQ(PDFW_Stream_Tell(s), static_cast<PDFW_INT32>(PDFW_ERR_THIS_FUNC_WAS_SKIPPED));
  EXPECT_EQ(PDFW_Stream_Write(s, reinterpret_cast<const PDFW_BYTE*>("x"), 1),
            PDFW_ERR_THIS_FUNC_WAS_SKIPPED);
  // The skipped write must not have changed the data.
  EXPECT_EQ(PDFW_Stream_Size(s), 10u);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_Stream_Seek(s, -1, PDFW_SEEK_SET), PDFW_STREAM_EOF);
  PDFW_Error_Reset(&error_);

  // In an empty stream position 0 is both start and end, so it can be reached from either side
  // although there is no block.
  PDFW_Stream empty = PDFW_MemStream_New(mmgr_, 4);
  EXPECT_EQ(PDFW_Stream_Seek(empty, 0, PDFW_SEEK_END), PDFW_OK);
  EXPECT_EQ(PDFW_Stream_Seek(empty, 0, PDFW_SEEK_SET), PDFW_OK);
  EXPECT_EQ(PDFW_Stream_Tell(empty), 0);
  PDFW_Stream_Free(empty);
  PDFW_Stream_Free(s);
}

// The read position has to go back to 0 along with the data, since 5 would lie beyond the end. The
// stream itself stays usable.
TEST_F(MemStreamTest, FreeDataEmptiesTheStream) {
  PDFW_Stream s = MemStreamWith(mmgr_, "0123456789", 4);
  PDFW_Stream_Seek(s, 5, PDFW_SEEK_SET);
  PDFW_MemStream_FreeData(s);
  EXPECT_EQ(PDFW_Stream_Size(s), 0u);
  EXPECT_EQ(PDFW_MemStream_GetBufCount(s), 0u);
  EXPECT_EQ(PDFW_Stream_Tell(s), 0);
  PDFW_Stream_Write(s, reinterpret_cast<const PDFW_BYTE*>("abc"), 3);
  EXPECT_EQ(MemStreamBytes(s), "abc");
  PDFW_Stream_Free(s);
}

// Rewriting works at the read position and moves it, while a plain write appends at the end.
TEST_F(MemStreamTest, RewriteOverwritesAndAppendsBeyondTheData) {
  PDFW_Stream s = MemStreamWith(mmgr_, "0123456789", 4);
  ASSERT_EQ(PDFW_Stream_Seek(s, 2, PDFW_SEEK_SET), PDFW_OK);
  // Replaces positions 2 to 7, which crosses from the first block into the second. The size stays
  // 10 and the position ends at 2 + 6 = 8.
  ASSERT_EQ(PDFW_MemStream_Rewrite(s, reinterpret_cast<const PDFW_BYTE*>("abcdef"), 6), PDFW_OK);
  EXPECT_EQ(MemStreamBytes(s), "01abcdef89");
  EXPECT_EQ(PDFW_Stream_Tell(s), 8);

  ASSERT_EQ(PDFW_Stream_Seek(s, 8, PDFW_SEEK_SET), PDFW_OK);
  // Starts two bytes before the end: X and Y replace "89", Z and W are appended, and the size
  // grows to 12.
  ASSERT_EQ(PDFW_MemStream_Rewrite(s, reinterpret_cast<const PDFW_BYTE*>("XYZW"), 4), PDFW_OK);
  EXPECT_EQ(MemStreamBytes(s), "01abcdefXYZW");
  EXPECT_EQ(PDFW_Stream_Size(s), 12u);
  EXPECT_EQ(PDFW_Stream_Tell(s), 12);
  PDFW_Stream_Free(s);

  Recorder rec;
  // The block functions apply to memory streams alone, so any other kind of stream is refused
  // before its data is touched.
  PDFW_Stream other = PDFW_CallbackWriter_New(mmgr_, RecordWrite, &rec);
  EXPECT_EQ(PDFW_MemStream_Rewrite(other, reinterpret_cast<const PDFW_BYTE*>("x"), 1),
            PDFW_ERR_INVALID_OBJECT);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_MemStream_GetBufPtr(other, 0, nullptr), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(PDFW_MemStream_GetBufCount(other), 0u);
  PDFW_Stream_Free(other);
}

// The room includes the closing zero, so a room of 3 holds two characters. Both vectors need the
// same length, as the test reads them with one index.
struct LineCase {
  std::string data;
  PDFW_UINT room;
  std::vector<std::string> lines;      // what successive calls give
  std::vector<PDFW_STATUS> statuses;  // and their results
};

class ReadLnTest : public StreamTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLnTest, GivesLinesWithoutTheirEnds) {
  const LineCase& c = GetParam();
  PDFW_Stream s = MemStreamWith(mmgr_, c.data, 0);
  for (size_t i = 0; i < c.lines.size(); ++i) {
    // The buffer is filled with a letter, so a zero after the line must have been written by the
    // call.
    std::vector<char> buf(c.room, 'Z');
    // Goes in as the room and comes back as the length of the line without its closing zero.
    PDFW_UINT size = c.room;
    EXPECT_EQ(PDFW_Stream_ReadLn(s, buf.data(), &size), c.statuses[i]) << "line " << i;
    EXPECT_EQ(std::string(buf.data()), c.lines[i]) << "line " << i;
    EXPECT_EQ(size, c.lines[i].size()) << "line " << i;
  }
  // The end of the data and a line that is continued are statuses and must not be recorded as
  // errors.
  EXPECT_EQ(error_.error_no, PDFW_OK);
  PDFW_Stream_Free(s);
}

// Has to be defined before the table that uses it, because objects in one source file are
// initialised in the order they are written.
const std::string kLongLine(4095, 'x');

// With a room of 3, "abcd" comes in two parts: "ab" with the continue status, then "cd" with OK,
// since the line end after it is taken too. Data that closes with a line end gives one more, empty
// line at the end.
const LineCase kLineCases[] = {
    {"ab\r\ncd", 64, {"ab", "cd"}, {PDFW_OK, PDFW_STREAM_EOF}},
    {"ab\ncd\n", 64, {"ab", "cd", ""}, {PDFW_OK, PDFW_OK, PDFW_STREAM_EOF}},
    {"ab\rcd", 64, {"ab", "cd"}, {PDFW_OK, PDFW_STREAM_EOF}},
    {"ab\n\ncd", 64, {"ab", "", "cd"}, {PDFW_OK, PDFW_OK, PDFW_STREAM_EOF}},
    {"abc", 64, {"abc"}, {PDFW_STREAM_EOF}},
    {"abcd\nef", 3, {"ab", "cd", "ef"},
     {PDFW_STREAM_READLN_CONTINUE, PDFW_OK, PDFW_STREAM_EOF}},
    // The CR ends the first chunk of 4096 bytes, its LF begins the next.
    {kLongLine + "\r\nnext", 8192, {kLongLine, "next"}, {PDFW_OK, PDFW_STREAM_EOF}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ReadLnTest, ::testing::ValuesIn(kLineCases));

TEST_F(StreamTest, ReadLnRefusesWhatItCannotUse) {
  char buf[8];
  PDFW_UINT size = 8;
  // Without a stream there is no error record to write to, so the return value is the sole sign of
  // failure.
  EXPECT_EQ(PDFW_Stream_ReadLn(nullptr, buf, &size), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(error_.error_no, PDFW_OK);

  PDFW_Stream s = MemStreamWith(mmgr_, "ab", 0);
  // A size of 0 has no room even for the closing zero.
  size = 0;
  EXPECT_EQ(PDFW_Stream_ReadLn(s, buf, &size), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(error_.error_no, PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_Error_Reset(&error_);
  PDFW_Stream_Free(s);

  // The read function alone is not enough: a line can be read only from a stream that can also
  // seek.
  PDFW_Stream noseek = PDFW_CallbackReader_New(
      mmgr_, [](PDFW_Stream, PDFW_BYTE*, PDFW_UINT*) -> PDFW_STATUS { return PDFW_STREAM_EOF; },
      nullptr, nullptr, nullptr, nullptr);
  size = 8;
  EXPECT_EQ(PDFW_Stream_ReadLn(noseek, buf, &size), PDFW_ERR_OPERATION_UNAVAILABLE);
  EXPECT_EQ(error_.error_no, PDFW_ERR_OPERATION_UNAVAILABLE);
  PDFW_Stream_Free(noseek);
}

// Unpacks with zlib itself, independent of the library under test. A stream that stops early ends
// the loop with a code other than Z_STREAM_END and gives the marker text, which matches none of
// the test data.
std::string Inflate(const std::string& data) {
  z_stream z{};
  inflateInit(&z);
  std::string out;
  char buf[65536];
  // The cast is needed because next_in is not a const pointer by default; inflate does not change
  // its input.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  int ret;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof(buf);
    ret = inflate(&z, Z_NO_FLUSH);
    // What zlib left unused in the buffer is subtracted, so the last, partly filled round is added
    // with its true length.
    out.append(buf, sizeof(buf) - z.avail_out);
  } while (ret == Z_OK);
  inflateEnd(&z);
  return ret == Z_STREAM_END ? out : std::string("<incomplete zlib stream>");
}

class CopyTest : public StreamTest {
 protected:
  std::string Copy(const std::string& data, PDFW_UINT filter, PDFW_STATUS* status = nullptr) {
    // Small blocks make sure that a longer copy has to cross many block borders of the source.
    PDFW_Stream src = MemStreamWith(mmgr_, data, 100);
    PDFW_Stream dst = PDFW_MemStream_New(mmgr_, 0);
    const PDFW_STATUS ret = PDFW_Stream_WriteToStream(src, dst, filter, nullptr);
    if (status)
      *status = ret;
    std::string out = MemStreamBytes(dst);
    PDFW_Stream_Free(src);
    PDFW_Stream_Free(dst);
    return out;
  }
};

// The 10000 bytes contain all 256 values, zero included, as 31 and 256 share no factor. A copy
// that stopped at a zero byte would fail.
TEST_F(CopyTest, PlainCopyIsExact) {
  std::string data;
  for (int i = 0; i < 10000; ++i)
    data += static_cast<char>(i * 31);
  EXPECT_EQ(Copy(data, PDFW_STREAM_FILTER_NONE), data);
  // DCT and fax data arrive encoded: only the Flate bit compresses.
  EXPECT_EQ(Copy(data, PDFW_STREAM_FILTER_DCT_DECODE | PDFW_STREAM_FILTER_CCITT_DECODE), data);
}

// Compressing no data would normally still give a few bytes of zlib header and trailer; here the
// output must stay empty.
TEST_F(CopyTest, EmptySourceWritesNothingEvenCompressed) {
  // Preset to another value, so that the OK below must come from the copy.
  PDFW_STATUS status = 1;
  EXPECT_EQ(Copy("", PDFW_STREAM_FILTER_FLATE_DECODE, &status), "");
  EXPECT_EQ(status, PDFW_OK);
}

TEST_F(CopyTest, FlateGivesCompleteZlibStreams) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "0 0 m " + std::to_string(i) + " 100 l S\n";
  // Pseudo-random bytes hardly compress, so the packed data is about as long as the source and the
  // output has to be emptied many times. The fixed start value gives the same bytes on each run,
  // and the unsigned arithmetic may wrap.
  std::string random;
  unsigned v = 12345;
  for (int i = 0; i < 300000; ++i) {
    v = v * 1103515245u + 12345u;
    random += static_cast<char>(v >> 16);
  }
  // A single byte, a long text that packs well and data that hardly packs take the compressor
  // through very different amounts of output per input.
  for (const std::string& data : {std::string("x"), text, random}) {
    const std::string packed = Copy(data, PDFW_STREAM_FILTER_FLATE_DECODE);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // zlib header
    // Comparing the unpacked data also proves that the stream was finished, not just begun with
    // the right header.
    EXPECT_EQ(Inflate(packed), data);
  }
}

TEST_F(CopyTest, RefusesWithoutDestinationOrAfterAnError) {
  PDFW_Stream src = MemStreamWith(mmgr_, "abc", 0);
  Recorder rec;
  PDFW_Stream reader = PDFW_CallbackReader_New(mmgr_, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(PDFW_Stream_WriteToStream(src, nullptr, 0, nullptr), PDFW_ERR_INVALID_OBJECT);
  PDFW_Error_Reset(&error_);
  // This destination exists but has no write function, which counts the same as having none.
  EXPECT_EQ(PDFW_Stream_WriteToStream(src, reader, 0, nullptr), PDFW_ERR_INVALID_OBJECT);
  PDFW_Stream dst = PDFW_CallbackWriter_New(mmgr_, RecordWrite, &rec);
  // The error of the call before is left pending on purpose: a destination that could be written
  // must be skipped as well, without one call to its callback.
  EXPECT_EQ(PDFW_Stream_WriteToStream(src, dst, 0, nullptr), PDFW_ERR_THIS_FUNC_WAS_SKIPPED);
  EXPECT_EQ(rec.writes, 0);
  PDFW_Error_Reset(&error_);
  // The same call succeeds once the error is cleared, and the source still gives all its bytes
  // after the refusals.
  EXPECT_EQ(PDFW_Stream_WriteToStream(src, dst, 0, nullptr), PDFW_OK);
  EXPECT_EQ(rec.bytes, "abc");
  for (PDFW_Stream s : {src, reader, dst})
    PDFW_Stream_Free(s);
}

class FileStreamTest : public StreamTest {};

TEST_F(FileStreamTest, ReaderReadsSizesAndEnds) {
  pdfwtest::TempDir dir;
  const std::string path = dir.file("data.bin");
  ASSERT_TRUE(pdfwtest::WriteFile(path, "line one\nline two"));
  PDFW_Stream s = PDFW_FileReader_New(mmgr_, path.c_str());
  ASSERT_NE(s, nullptr);
  // The two words of 8 characters and the line end make 17 bytes.
  EXPECT_EQ(PDFW_Stream_Size(s), 17u);
  char line[32];
  PDFW_UINT size = sizeof(line);
  EXPECT_EQ(PDFW_Stream_ReadLn(s, line, &size), PDFW_OK);
  EXPECT_STREQ(line, "line one");
  // The position is directly behind the line end, at 8 + 1. Anything the line reader took beyond
  // that has been given back, so the plain read below starts with the second line.
  EXPECT_EQ(PDFW_Stream_Tell(s), 9);
  PDFW_BYTE buf[32];
  PDFW_UINT n = sizeof(buf);
  EXPECT_EQ(PDFW_Stream_Read(s, buf, &n), PDFW_STREAM_EOF);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "line two");
  EXPECT_EQ(error_.error_no, PDFW_OK);
  PDFW_Stream_Free(s);
}

// The detail carries the system's errno, so a caller can tell a missing file from other reasons
// for not opening it. The wide-character path of the writer must report in the same way.
TEST_F(FileStreamTest, MissingFileRecordsTheSystemError) {
  pdfwtest::TempDir dir;
  EXPECT_EQ(PDFW_FileReader_New(mmgr_, dir.file("none.bin").c_str()), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_FILE_OPEN);
  EXPECT_EQ(error_.detail_no, static_cast<PDFW_STATUS>(ENOENT));
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_FileWriter_NewU(mmgr_, L"/nonexistent-folder/x.pdf"), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_FILE_OPEN);
  EXPECT_EQ(error_.detail_no, static_cast<PDFW_STATUS>(ENOENT));
}

TEST_F(FileStreamTest, AFailedCloseIsAFailedWrite) {
  // On Linux this device accepts being opened but fails each write with a full disk.
  PDFW_Stream s = PDFW_FileWriter_NewU(mmgr_, L"/dev/full");
  if (!s)
    GTEST_SKIP() << "/dev/full cannot be opened here";
  // Small writes stay in the C library's buffer; the full disk shows on close.
  EXPECT_EQ(PDFW_Stream_Write(s, reinterpret_cast<const PDFW_BYTE*>("%PDF"), 4), PDFW_OK);
  PDFW_Stream_Free(s);
  // Freeing the stream is what closes the file, and its result is not looked at here, so the
  // failure is read from the error record.
  EXPECT_EQ(error_.error_no, PDFW_ERR_FILE_IO);
}

}  // namespace
