// Modeler data into DXF: SAT lines become group 1 values, long lines group 3
// chunks first, file filers get the character transform, and line ends,
// tabs and the last line without an end are handled.
#include <QV/Db/DbDxfSatR24Stream.h>
#include <QV/Db/PagedMemoryStream.h>

#include "support/DxfText.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

// The expected value, computed apart from the stream: a blank and bytes above 0x7E stay, any other
// byte c becomes 0x9F - c. Within 0x21 to 0x7E the mapping is its own inverse, so '!' gives '~'
// and '~' gives '!'. The loop variable is unsigned so that bytes from 0x80 on compare as large
// values and not as negative ones.
std::string transformed(const std::string& text) {
  std::string out;
  for (unsigned char c : text)
    out += c == ' ' || c > 0x7E ? static_cast<char>(c) : static_cast<char>(0x9F - c);
  return out;
}

// The groups the stream writes through an ASCII filer for the text put in
// the given pieces.
std::vector<DxfGroup> satGroups(const std::vector<std::string>& pieces) {
  qvtest::DxfMemory memory;
  {
    // The inner scope ends the stream before the text is read. Bytes of one line may come in
    // several calls, so only the stream's end tells that a last line without a line end is
    // complete. pages is declared first and so outlives sat, which refers to it.
    QVDbPagedMemoryStream pages(1024);
    QVDbDxfSatR24Stream sat(pages);
    sat.setFiler(&memory.filer());
    for (const std::string& piece : pieces)
      sat.putBytes(reinterpret_cast<const unsigned char*>(piece.data()), static_cast<unsigned>(piece.size()));
  }
  return qvtest::dxfGroups(memory.text());
}

TEST(DxfSatR24Stream, FileFilersGetTheTransformedText) {
  const std::vector<DxfGroup> groups = satGroups({"400 1 1 0\n"});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].code, 1);
  EXPECT_EQ(groups[0].value, transformed("400 1 1 0"));
  // Spelled out in bytes so that a mistake in the helper cannot hide one in the stream: '4' is
  // 0x34 and gives 0x6B, '0' gives 0x6F, '1' gives 0x6E, and the blanks stay.
  EXPECT_EQ(groups[0].value, std::string("\x6B\x6F\x6F \x6E \x6E \x6F"));
  EXPECT_EQ(transformed("!~"), "~!");
}

TEST(DxfSatR24Stream, OtherFilersGetTheTextAsItIs) {
  // A copy filer is no file, so the same line must arrive without the transform.
  qvtest::RecordingDxfFiler copy(QVDB::kCopyFiler);
  {
    QVDbPagedMemoryStream pages(1024);
    QVDbDxfSatR24Stream sat(pages);
    sat.setFiler(&copy);
    const std::string text = "400 1 1 0\n";
    sat.putBytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
  }
  ASSERT_EQ(copy.items().size(), 1u);
  EXPECT_EQ(copy.items()[0].code, 1);
  EXPECT_EQ(copy.items()[0].text, QVDB::String(L"400 1 1 0"));
}

TEST(DxfSatR24Stream, LinesAndTheirEnds) {
  const std::vector<DxfGroup> kExpected = {{1, transformed("ab")}, {1, transformed("cd")}};
  static const struct {
    const char* name;
    std::vector<std::string> pieces;
  } kCases[] = {
      {"CR LF then LF", {"ab\r\ncd\n"}},
      {"LF CR", {"ab\n\rcd\n"}},
      {"two LF", {"ab\n\ncd\n"}},
      {"no last line end", {"ab\ncd"}},
      {"across calls", {"a", "b\r", "\ncd"}},
      {"empty lines", {"\n\nab\n\n\n\ncd\n\n"}},
  };
  // CR LF and LF CR each count as one line end, also when the pair is split between two calls, and
  // empty lines make no group. All cases therefore give the same two groups.
  for (const auto& c : kCases)
    EXPECT_EQ(satGroups(c.pieces), kExpected) << c.name;
}

TEST(DxfSatR24Stream, TabsBecomeBlanks) {
  const std::vector<DxfGroup> groups = satGroups({"a\tb c\n"});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].value, transformed("a b c"));
}

TEST(DxfSatR24Stream, LongLinesGoInChunksOfTheBuffersLength) {
  std::string line;
  // 600 characters make two chunks of 256 under group 3 and a rest of 88 under group 1; the short
  // line after them starts afresh with its own group.
  for (int i = 0; i < 600; ++i)
    line += static_cast<char>('a' + i % 26);
  const std::vector<DxfGroup> groups = satGroups({line + "\n", "next\n"});
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].code, 3);
  EXPECT_EQ(groups[0].value, transformed(line.substr(0, 256)));
  EXPECT_EQ(groups[1].code, 3);
  EXPECT_EQ(groups[1].value, transformed(line.substr(256, 256)));
  EXPECT_EQ(groups[2].code, 1);
  EXPECT_EQ(groups[2].value, transformed(line.substr(512)));
  EXPECT_EQ(groups[3].value, transformed("next"));
}

TEST(DxfSatR24Stream, CaretsGoWithABlankSoThatReadersKeepThem) {
  static const struct {
    const char* line;
    const char* value;
  } kCases[] = {
      // 'A' transformed is a caret; 'J', 'I' and '_' after it would read
      // as a line feed, a tab or the end of the text.
      {"AJ", "^ \x55"},
      {"A_", "^ @"},
      {"ACIS", "^ \\VL"},
      {"xA", "'^ "},
  };
  for (const auto& c : kCases) {
    const std::vector<DxfGroup> groups = satGroups({std::string(c.line) + "\n"});
    ASSERT_EQ(groups.size(), 1u) << c.line;
    EXPECT_EQ(groups[0].value, c.value) << c.line;
    // Feeds the written groups back to a reading filer: the blank put after each caret must be
    // gone again, so the result equals the transformed line without it. nextItem has to take the
    // group code before the value can be read.
    qvtest::DxfMemory reader(33, qvtest::dxfLines(groups));
    ASSERT_EQ(reader.filer().nextItem(), 1);
    AnsiString read;
    reader.filer().ReadAnsiString(read);
    EXPECT_EQ(std::string(read.data(), read.length()), transformed(c.line)) << c.line;
  }
}

TEST(DxfSatR24Stream, BytesBeyondAsciiGoAsText) {
  qvtest::RecordingDxfFiler file(QVDB::kFileFiler);
  {
    QVDbPagedMemoryStream pages(1024);
    QVDbDxfSatR24Stream sat(pages);
    sat.setFiler(&file);
    // Two single bytes and no line end: the one group comes out when the stream is destroyed at
    // the end of the scope.
    sat.PutByte('A');
    sat.PutByte(0x01);
  }
  ASSERT_EQ(file.items().size(), 1u);
  // 'A' becomes '^', the control byte 0x9E, which leaves ASCII.
  ASSERT_EQ(file.items()[0].text.length(), 2u);
  EXPECT_EQ(file.items()[0].text[0], L'^');
  EXPECT_EQ(file.items()[0].text[1], static_cast<wchar_t>(0x9E));
}

}  // namespace
