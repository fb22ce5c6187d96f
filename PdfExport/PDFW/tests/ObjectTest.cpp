// Leaf objects and the writer of any object: how each is written, the limits
// of names, strings and reals, and UTF-16 strings through an encoder.
#include "support/PdfwTestSupport.h"
#include "support/TestEncoders.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

using pdfwtest::MMgrFixture;
using pdfwtest::Written;

// Each helper writes an object and then frees it, so an expectation can create, compare and
// release in one line. An object passed to Text must not be used again.
class ObjectTest : public MMgrFixture {
 protected:
  // Writes a direct object and releases it.
  std::string Text(void* obj) {
    // A failed creation turns into a text that matches no expectation, so the test reports it and
    // goes on.
    std::string out = obj ? Written(mmgr_, obj) : "<no object>";
    PDFW_Obj_Free(mmgr_, obj);
    return out;
  }
};

TEST_F(ObjectTest, LeafObjectsAreWrittenInPdfSyntax) {
  struct Case {
    // A function rather than an object, so that each object is created only when its case is run.
    std::function<void*(PDFW_MMgr)> make;
    const char* text;
  };
  // The zero in the middle shows that binary data goes by its length and does not end at a null.
  const PDFW_BYTE bytes[] = {0x01, 0xAB, 0x00, 0xFF};
  const Case cases[] = {
      {[](PDFW_MMgr m) { return PDFW_Null_New(m); }, "null"},
      {[](PDFW_MMgr m) { return PDFW_Boolean_New(m, PDFW_TRUE); }, "true"},
      {[](PDFW_MMgr m) { return PDFW_Boolean_New(m, PDFW_FALSE); }, "false"},
      {[](PDFW_MMgr m) { return PDFW_Number_New(m, 0); }, "0"},
      {[](PDFW_MMgr m) { return PDFW_Number_New(m, -2147483647 - 1); }, "-2147483647"},
      {[](PDFW_MMgr m) { return PDFW_Real_New(m, 100000.0f); }, "32767"},
      {[](PDFW_MMgr m) { return PDFW_Real_New(m, 0.5f); }, "0.5"},
      {[](PDFW_MMgr m) { return PDFW_Name_New(m, "Type"); }, "/Type"},
      {[](PDFW_MMgr m) { return PDFW_Name_New(m, "A#B"); }, "/A#23B"},
      {[](PDFW_MMgr m) { return PDFW_String_New(m, "a(b)", nullptr); }, "(a\\050b\\051)"},
      {[](PDFW_MMgr m) { return PDFW_String_New(m, "", nullptr); }, "()"},
      {[](PDFW_MMgr m) { return PDFW_String_New(m, nullptr, nullptr); }, "()"},
      {[](PDFW_MMgr m) { return PDFW_Binary_New(m, nullptr, 0); }, "<>"},
      {[&](PDFW_MMgr m) { return PDFW_Binary_New(m, bytes, 4); }, "<01AB00FF>"},
  };
  // Values outside the written range are clamped: the smallest 32-bit integer comes out as
  // -2147483647 and 100000 as 32767. In names # becomes #23, in strings the parentheses become
  // octal escapes, and a null string is written like an empty one.
  for (const Case& c : cases)
    EXPECT_EQ(Text(c.make(mmgr_)), c.text);
  // Clamping while writing is not an error.
  EXPECT_EQ(error_.error_no, PDFW_OK);
}

TEST_F(ObjectTest, RealsBeyondAFloatAreRefused) {
  // Every finite float lies within the limit; infinity does not.
  PDFW_Real real = PDFW_Real_New(mmgr_, -std::numeric_limits<PDFW_REAL>::infinity());
  // A refused start value still yields an object, with the value 0; only the recorded error tells
  // that something went wrong.
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_REAL_OUT_OF_RANGE);
  EXPECT_EQ(real->value, 0.0f);
  PDFW_Error_Reset(&error_);

  EXPECT_EQ(PDFW_Real_SetValue(real, 12.5f), PDFW_OK);
  // NaN needs to be caught as well, although it compares as neither above nor below any limit.
  for (PDFW_REAL bad : {std::numeric_limits<PDFW_REAL>::infinity(),
                        std::numeric_limits<PDFW_REAL>::quiet_NaN()}) {
    EXPECT_EQ(PDFW_Real_SetValue(real, bad), PDFW_ERR_REAL_OUT_OF_RANGE);
    EXPECT_EQ(real->value, 12.5f);
    // Cleared so that the next refusal is not judged by the error of this one.
    PDFW_Error_Reset(&error_);
  }
  // The largest float can be stored, even though the writer would clamp it.
  EXPECT_EQ(PDFW_Real_SetValue(real, std::numeric_limits<PDFW_REAL>::max()), PDFW_OK);
  PDFW_Obj_Free(mmgr_, real);
}

TEST_F(ObjectTest, NamesHoldOneTo127Bytes) {
  const std::string longest(127, 'n');
  PDFW_Name name = PDFW_Name_New(mmgr_, longest.c_str());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(PDFW_Name_GetValue(name)), longest);

  const std::string too_long(128, 'n');
  // One byte over the limit gives no object at all, unlike a real that is out of range.
  EXPECT_EQ(PDFW_Name_New(mmgr_, too_long.c_str()), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NAME_TOO_LONG);
  PDFW_Error_Reset(&error_);
  // An empty name and a null one are refused with the same error.
  for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(PDFW_Name_New(mmgr_, empty), nullptr);
    EXPECT_EQ(error_.error_no, PDFW_ERR_NAME_EMPTY);
    PDFW_Error_Reset(&error_);
  }

  // A refused value keeps the old one.
  EXPECT_EQ(PDFW_Name_SetValue(name, too_long.c_str()), PDFW_ERR_NAME_TOO_LONG);
  EXPECT_EQ(PDFW_Name_SetValue(name, ""), PDFW_ERR_NAME_EMPTY);
  EXPECT_EQ(std::string(PDFW_Name_GetValue(name)), longest);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_Name_SetValue(name, "F1"), PDFW_OK);
  EXPECT_EQ(Text(name), "/F1");
}

TEST_F(ObjectTest, StringsStayBelow65536Bytes) {
  const std::string longest(65535, 's');
  PDFW_String s = PDFW_String_New(mmgr_, longest.c_str(), nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->len, 65535u);
  // The terminating null stands behind the 65535 bytes and is not part of len.
  EXPECT_EQ(s->value[65535], 0);

  const std::string too_long(65536, 's');
  EXPECT_EQ(PDFW_String_New(mmgr_, too_long.c_str(), nullptr), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_STRING_TOO_LONG);
  PDFW_Error_Reset(&error_);

  // A refused value leaves the string empty.
  EXPECT_EQ(PDFW_String_SetValue(s, too_long.c_str()), PDFW_ERR_STRING_TOO_LONG);
  // This differs from names and reals, which keep their old value when a new one is refused.
  EXPECT_EQ(s->len, 0u);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(Text(s), "()");
}

TEST_F(ObjectTest, StringsCompareShorterFirst) {
  // Builds both strings, compares them and frees them again, so the result has to be taken before
  // the release.
  auto cmp = [&](const char* a, const char* b) {
    PDFW_String sa = PDFW_String_New(mmgr_, a, nullptr);
    PDFW_String sb = PDFW_String_New(mmgr_, b, nullptr);
    const PDFW_INT32 r = PDFW_String_Cmp(sa, sb);
    PDFW_String_Free(sa);
    PDFW_String_Free(sb);
    return r;
  };
  // Length decides first: two bytes come before three, although z sorts after a.
  EXPECT_EQ(cmp("zz", "aaa"), -1);
  EXPECT_EQ(cmp("aaa", "zz"), 1);
  EXPECT_EQ(cmp("abc", "abc"), 0);
  // At equal length the bytes decide. Only the sign is checked, not the amount.
  EXPECT_LT(cmp("abc", "abd"), 0);
  EXPECT_GT(cmp("b", "a"), 0);
}

class EncodedStringTest : public ObjectTest {
 protected:
  // No length is passed on, so the bytes must carry their own end: a single null for a one-byte
  // encoding, four zero bytes for UTF-32.
  std::string Utf16(const std::string& bytes, PDFW_Encoder encoder) {
    PDFW_String s = PDFW_String_New(mmgr_, bytes.data(), encoder);
    return Text(s);
  }
};

TEST_F(EncodedStringTest, TextIsWrittenAsUtf16WithByteOrderMark) {
  PDFW_Encoder utf32 = pdfwtest::NewUtf32Encoder(mmgr_);
  struct Case {
    std::string bytes;
    const char* text;
  };
  // U+1F600 lies 0xF600 above 0x10000. Its upper ten bits are 0x3D and its lower ten 0x200, which
  // gives the pair D83D DE00. An empty text still gets its byte order mark, and 0x110000 is the
  // first value past the Unicode range.
  const Case cases[] = {
      {pdfwtest::Utf32({}), "<FEFF>"},
      {pdfwtest::Utf32({0x41, 0x20AC}), "<FEFF004120AC>"},
      {pdfwtest::Utf32({0x1F600}), "<FEFFD83DDE00>"},
      {pdfwtest::Utf32({0x41, 0x1F600, 0x42}), "<FEFF0041D83DDE000042>"},
      // No UTF-16 form: the replacement character.
      {pdfwtest::Utf32({0x110000}), "<FEFFFFFD>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16(c.bytes, utf32), c.text);
  PDFW_Encoder_Free(utf32);
}

TEST_F(EncodedStringTest, SingleByteEncodersGoThroughTheirCodePoints) {
  PDFW_Encoder latin1 = pdfwtest::NewLatin1Encoder(mmgr_);
  // The byte 0xE9 is the code point U+00E9 in Latin-1 and is written as a full unit of four
  // digits.
  EXPECT_EQ(Utf16("A\xE9", latin1), "<FEFF004100E9>");
  EXPECT_EQ(Utf16("", latin1), "<FEFF>");
  PDFW_Encoder_Free(latin1);
}

TEST_F(EncodedStringTest, LongTextsAreFlushedWithoutLosingUnits) {
  PDFW_Encoder utf32 = pdfwtest::NewUtf32Encoder(mmgr_);
  std::string bytes;
  std::string expected = "<FEFF";
  // Single units and surrogate pairs alternate, 450 units in all, so that a flush can fall next to
  // either kind and a pair that is torn or lost would show.
  for (int i = 0; i < 300; ++i) {
    const PDFW_UCS4 c = i % 2 ? 0x1F600 + static_cast<PDFW_UCS4>(i) : 0x400 + static_cast<PDFW_UCS4>(i);
    // Keeps the character and drops the terminator behind it, which would end the text after the
    // first round.
    bytes += pdfwtest::Utf32({c}).substr(0, 4);
    char units[16];
    // The lower half can be taken from c directly, because subtracting 0x10000 does not change the
    // lowest ten bits.
    if (c > 0xFFFF)
      std::snprintf(units, sizeof(units), "%04X%04X", 0xD800 | ((c - 0x10000) >> 10),
                    0xDC00 | (c & 0x3FF));
    else
      std::snprintf(units, sizeof(units), "%04X", c);
    expected += units;
  }
  // The one terminator for the whole text, four zero bytes as UTF-32 needs.
  bytes += std::string(4, '\0');
  EXPECT_EQ(Utf16(bytes, utf32), expected + ">");
  PDFW_Encoder_Free(utf32);
}

TEST_F(ObjectTest, ProxiesAndHiddenObjectsAreWrittenWhereTheyAreUsed) {
  PDFW_Number target = PDFW_Number_New(mmgr_, 7);
  // The field holds the object number together with flag bits. Normally a cross-reference table
  // gives an object its number; here it is set by hand.
  target->header.obj_id = PDFW_OTYPE_INDIRECT | 12;
  PDFW_Proxy proxy = PDFW_Proxy_New(mmgr_, target);
  // The proxy is written as a reference, while the object itself is still written as its value
  // even though it is marked indirect.
  EXPECT_EQ(Written(mmgr_, proxy), "12 0 R");
  EXPECT_EQ(Written(mmgr_, target), "7");
  PDFW_Obj_Free(mmgr_, proxy);

  // An indirect object belongs to its table: Obj_Free leaves it alone.
  PDFW_Obj_Free(mmgr_, target);
  EXPECT_EQ(target->value, 7);
  // No table owns this object, so the test has to release it in spite of its mark.
  PDFW_Obj_ForceFree(mmgr_, target);

  PDFW_Number hidden = PDFW_Number_New(mmgr_, 1);
  // Adds the flag to the bits already there. The object is written as nothing at all, and since it
  // is not indirect PDFW_Obj_Free does release it.
  hidden->header.obj_id |= PDFW_OTYPE_HIDDEN;
  EXPECT_EQ(Written(mmgr_, hidden), "");
  PDFW_Obj_Free(mmgr_, hidden);
}

TEST_F(ObjectTest, UnknownClassesHaveNoWriter) {
  PDFW_Null obj = PDFW_Null_New(mmgr_);
  obj->header.obj_class = PDFW_OCLASS_UNKNOWN;
  PDFW_Stream stream = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_Obj_WriteValue(obj, stream, nullptr), PDFW_ERR_NO_WRITER_FOR_CLASS);
  EXPECT_EQ(error_.error_no, PDFW_OK);  // returned, not recorded
  // The class is checked before any output, so a refusal leaves the stream untouched.
  EXPECT_EQ(PDFW_Stream_Size(stream), 0u);
  PDFW_Stream_Free(stream);
  PDFW_Obj_Free(mmgr_, obj);
  PDFW_Obj_Free(mmgr_, nullptr);
}

TEST_F(ObjectTest, BinaryValuesHoldAtMost65535Bytes) {
  PDFW_Binary bin = PDFW_Binary_New(mmgr_, nullptr, 0);
  std::string big(65536, 'b');
  // The length is checked against 65535, and one byte more is refused.
  EXPECT_EQ(PDFW_Binary_SetValue(bin, reinterpret_cast<const PDFW_BYTE*>(big.data()), 65536),
            PDFW_ERR_BINARY_TOO_LONG);
  EXPECT_EQ(PDFW_Binary_GetLen(bin), 0u);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_Binary_SetValue(bin, reinterpret_cast<const PDFW_BYTE*>(big.data()), 65535), PDFW_OK);
  EXPECT_EQ(PDFW_Binary_GetLen(bin), 65535u);
  // Index 65534 is the last byte, which shows that nothing was cut off at the limit.
  EXPECT_EQ(PDFW_Binary_GetValue(bin)[65534], 'b');
  // Creation with too much data gives no object, as with names and strings.
  EXPECT_EQ(PDFW_Binary_New(mmgr_, reinterpret_cast<const PDFW_BYTE*>(big.data()), 65536), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_BINARY_TOO_LONG);
  PDFW_Obj_Free(mmgr_, bin);
}

}  // namespace
