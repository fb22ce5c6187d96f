/*
 * Takes the tuning store's line-style map through its text form: rows of line type, colour, style
 * number and weight are inserted or read from a file of two-byte characters, then compared as rows
 * or as the decoded text of a written file. One tuning object serves both directions, and a read
 * replaces the rows it held, so a test can write a map, read the same text and compare. The
 * library case also needs a current document, since the styles it names are loaded there. The last
 * test checks the two-byte stream facet without the map.
 */
#include "ACADRead/TextConversions.h"
#include "ACADRead/Tuning.h"

#include "support/ImportFixture.h"

#include <QvCommaLocale.h>
#include <tarven/CurveStylesBank.h>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

// One map entry as plain values. The style is the raw 16-bit id: 2 is a system style, 0x8001 a
// library one. A thick of -3.0 stands for a row without a weight.
struct Row {
  std::wstring type;
  int color;
  uint16_t style;
  double thick;
};

class LineStyleMapTest : public ImportTest {
 protected:
  std::vector<Row> rows() {
    std::vector<Row> out;
    for (unsigned i = 0; i < tuning.GetSizeLStyles(); ++i)
      out.push_back({*tuning.GetAcadLineType(i), tuning.GetAcadLineColor(i), tuning.GetT5LineStyle(i).value,
                     tuning.GetAcadLineThick(i)});
    return out;
  }
  // The map read from a file holding the text after its byte-order mark.
  std::vector<Row> read(const std::wstring& text) {
    writeBytes(path("in.lac"), ucs2(text));
    tuning.SetNameFileLStyles(wpath("in.lac"), false);
    EXPECT_TRUE(tuning.FillArrayLStylesFromFile());
    return rows();
  }
  // The map written through the writer, as Python decodes the file.
  std::optional<std::string> written() {
    const fs::path file = path("out.lac");
    {
      // The block closes the stream, so the buffered text is in the file before it is decoded.
      std::wofstream out;
      EXPECT_TRUE(depr_Facets::OpenUcs2(out, file.wstring()));
      out << wchar_t(0xFEFF);
      EXPECT_TRUE(tuning.FillFileLStylesFromArrayFile(out));
    }
    return pythonDecoded(file);
  }
  void writeLibrary(const fs::path& file, const std::string& styles) {
    writeBytes(file, "TVSTYLELIB 1\ncurve user style library\n" + styles);
  }

  AcadTuning tuning;
};

// Weights are compared exactly. That holds because 0.25, 0.5, 1.5 and the whole numbers used here
// have exact binary forms.
bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].color != b[i].color || a[i].style != b[i].style || a[i].thick != b[i].thick)
      return false;
  return true;
}

TEST_F(LineStyleMapTest, BuiltInMapIsWrittenAsFourLines) {
  tuning.SetDefaultLStyles();
  EXPECT_EQ(written(), "Continuous|7|1|\r\nCenter|7|3|\r\nDashed|7|4|\r\nDivide|7|8|\r\n");
}

TEST_F(LineStyleMapTest, WeightedRowGoesOutAndComesBack) {
  tuning.InsertLineTypeAndStyle(0, 1, L"HIDDEN", WsStyleId(2, WsStyleId::cs_system), 0.25);
  EXPECT_EQ(written(), "HIDDEN|1|2|0.25|\r\n");
  EXPECT_TRUE(sameRows(read(L"HIDDEN|1|2|0.25|\r\n"), {{L"HIDDEN", 1, 2, 0.25}}));
  // A file written under one locale reads under another.
  const qvtest::CommaLocale comma;
  if (!comma.taken())
    GTEST_SKIP() << qvtest::CommaLocale::missing();
  // The map still holds the row read back above; left in place, it would be written as a second
  // line. Rows move down as the first is deleted, so index 0 is right until none is left.
  while (tuning.GetSizeLStyles() != 0)
    tuning.DeleteLineTypeAndStyle(0);
  tuning.InsertLineTypeAndStyle(0, 1, L"HIDDEN", WsStyleId(2, WsStyleId::cs_system), 0.25);
  EXPECT_EQ(written(), "HIDDEN|1|2|0.25|\r\n");
  EXPECT_TRUE(sameRows(read(L"HIDDEN|1|2|0.25|\r\n"), {{L"HIDDEN", 1, 2, 0.25}}));
}

struct ReadCase {
  const char* name;
  std::wstring text;
  std::vector<Row> rows;
};

TEST_F(LineStyleMapTest, LinesReadAsTheirFieldsSay) {
  // A field counts only once a bar closes it: "0.25" without its bar leaves the weight at -3.
  // Missing or unreadable fields fall back to Continuous, colour 7 and style 1, while an
  // unreadable weight becomes 0. Style numbers keep 14 bits: 16385 becomes 1, 30000 becomes 13616,
  // which is no system style and so ends as 1. A fifth field makes the row a library row, even
  // when that library can't be found.
  const ReadCase cases[] = {
      {"unterminated weight", L"HIDDEN|1|2|0.25\r\n", {{L"HIDDEN", 1, 2, -3.0}}},
      {"leading bar", L"|x|\r\n", {{L"|x", 7, 1, -3.0}}},
      {"bad colour, number beyond the system styles", L"A|abc|99|\r\n", {{L"A", 7, 1, -3.0}}},
      {"number masked to 14 bits", L"A||30000|\r\n", {{L"A", 7, 1, -3.0}}},
      {"number inside the system styles", L"A|-2|24|\r\n", {{L"A", -2, 24, -3.0}}},
      {"mask brings it inside", L"A|3|16385|\r\n", {{L"A", 3, 1, -3.0}}},
      {"empty line", L"\r\n", {{L"Continuous", 7, 1, -3.0}}},
      {"a lone bar opens the first field only", L"|\r\n", {{L"Continuous", 7, 1, -3.0}}},
      {"empty first field", L"X||\r\n", {{L"X", 7, 1, -3.0}}},
      {"weight that is no number", L"A|1|2|w|\r\n", {{L"A", 1, 2, 0.0}}},
      {"last line without its end", L"A|1|2|\r\nB|1|2|", {{L"A", 1, 2, -3.0}}},
      {"LF-only line ends", L"A|1|2|\nB|3|4|\n", {{L"A", 1, 2, -3.0}}},
      {"empty file", L"", {}},
      {"fields after the path are ignored", L"A|1|2|0.5|nolib|more|\r\n", {{L"A", 1, 0x8001, 0.5}}},
      {"two lines", L"A|1|2|\r\nB|3|5|1.5|\r\n", {{L"A", 1, 2, -3.0}, {L"B", 3, 5, 1.5}}},
  };
  for (const ReadCase& c : cases) {
    // Starting from the built-in rows shows that a read replaces them: the empty file must leave
    // no rows at all.
    tuning.SetDefaultLStyles();
    EXPECT_TRUE(sameRows(read(c.text), c.rows)) << c.name;
  }
}

TEST_F(LineStyleMapTest, TypeNamesWithABarDoNotComeBack) {
  // The format's own limit: names of externally dependent line types are lost.
  tuning.InsertLineTypeAndStyle(0, 1, L"xref|DASHED", WsStyleId(4, WsStyleId::cs_system), -3.0);
  EXPECT_EQ(written(), "xref|DASHED|1|4|\r\n");
  // The bar inside the name shifts the fields by one: "DASHED" is taken as the colour and gives 7,
  // 1 becomes the style and 4 the weight.
  EXPECT_TRUE(sameRows(read(L"xref|DASHED|1|4|\r\n"), {{L"xref", 7, 1, 4.0}}));
}

TEST_F(LineStyleMapTest, WritingAnEmptyMapOrAClosedStreamWritesNothing) {
  std::wofstream closed;
  tuning.SetDefaultLStyles();
  // The map has four rows here, so the refusal comes from the stream, not from an empty map.
  EXPECT_FALSE(tuning.FillFileLStylesFromArrayFile(closed));
  while (tuning.GetSizeLStyles() != 0)
    tuning.DeleteLineTypeAndStyle(0);
  std::wofstream out;
  ASSERT_TRUE(depr_Facets::OpenUcs2(out, wpath("empty.lac")));
  EXPECT_FALSE(tuning.FillFileLStylesFromArrayFile(out));
  out.close();
  EXPECT_EQ(readBytes(path("empty.lac")), "");
}

TEST_F(LineStyleMapTest, LibraryRowsTakeTheStyleIntoTheCurrentDocument) {
  // Library styles are copied into the current document's container, so a document has to be open
  // before the map is read.
  tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  ASSERT_TRUE(document);
  const fs::path library = path("lib.lcs");
  writeLibrary(library, "3 Chain\n7 Wave\n");
  const std::string lib = library.string();
  const std::wstring wlib = library.wstring();

  const std::vector<Row> loaded =
      read(L"A|1|7||" + wlib + L"|\r\nB|2|3|0.5|" + wlib + L"|\r\nC|3|9||" + wlib + L"|\r\nD|4|3||" +
           wpath("none.lcs") + L"|\r\n");
  ASSERT_EQ(loaded.size(), 4u);
  // Ids follow the order of loading, not the numbers in the library: style 7 is loaded first and
  // becomes 0x8001, style 3 becomes 0x8002.
  EXPECT_EQ(loaded[0].style, 0x8001);
  EXPECT_EQ(loaded[1].style, 0x8002);
  EXPECT_EQ(loaded[1].thick, 0.5);
  // Style missing or library missing: number 1, still a library row.
  EXPECT_EQ(loaded[2].style, 0x8001);
  EXPECT_EQ(loaded[3].style, 0x8001);
  const WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer();
  ASSERT_NE(container, nullptr);
  // The two rows that fell back to number 1 added no definition of their own.
  EXPECT_EQ(container->GetCount(), 2u);

  // The writer names the library style by its number in the library and the library.
  tuning.DeleteLineTypeAndStyle(3);
  tuning.DeleteLineTypeAndStyle(2);
  EXPECT_EQ(written(), "A|1|7||" + lib + "|\r\nB|2|3|0.5|" + lib + "|\r\n");
  const WsStyleLibDefinition* definition = tuning.GetLibraryStyleDefinition(WsStyleId(0x8002));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetNumber(), 3.0);
  // The same number without the 0x8000 bit is a system style and has no definition; 0x8009 has the
  // bit, but nothing was loaded under it.
  EXPECT_EQ(tuning.GetLibraryStyleDefinition(WsStyleId(0x0002)), nullptr);
  EXPECT_EQ(tuning.GetLibraryStyleDefinition(WsStyleId(0x8009)), nullptr);
}

TEST_F(LineStyleMapTest, LibraryStyleIdWithoutADefinitionIsWrittenAsASystemNumber) {
  tuning.InsertLineTypeAndStyle(0, 1, L"L", WsStyleId(0x8005), -3.0);
  // Only the low part of 0x8005 is written, and no library path follows it.
  EXPECT_EQ(written(), "L|1|5|\r\n");
}

TEST(Ucs2Facet, TwoBytesACharacterLowByteFirst) {
  const fs::path file = fs::temp_directory_path() / ("qvsimport-facet-" + std::to_string(::getpid()));
  {
    std::wofstream out;
    ASSERT_TRUE(depr_Facets::OpenUcs2(out, file.wstring()));
    out << L"A\u0416" << wchar_t(0x1F600) << 12 << L"\r\n";
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Seven characters make 14 bytes. The length is given because the text holds zero bytes, and the
  // literal is split so that the digit 1 isn't read as part of the \xF6 escape. 0x1F600 keeps its
  // low 16 bits, F600, written as 00 F6.
  EXPECT_EQ(bytes, std::string("A\0\x16\x04\x00\xF6" "1\0" "2\0\r\0\n\0", 14));
  // A lone trailing byte is no character.
  std::ofstream(file, std::ios::binary | std::ios::app) << 'Z';
  std::wifstream back;
  ASSERT_TRUE(depr_Facets::OpenUcs2(back, file.wstring()));
  std::wstring text;
  std::getline(back, text, L'\n');
  EXPECT_EQ(text, std::wstring(L"A\u0416\uF600" L"12\r"));
  EXPECT_EQ(back.get(), std::wifstream::traits_type::eof());
  fs::remove(file);
  EXPECT_FALSE(depr_Facets::OpenUcs2(back, L""));
}

}  // namespace
