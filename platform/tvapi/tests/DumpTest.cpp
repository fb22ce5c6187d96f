// Damaged dumps are refused with their reason, never read past their end.
#include "support/HostFixture.h"

namespace {

using tvtest::HostTest;

// Writes text dumps to one scratch file, opens them through the application and checks what comes
// back. kValid is the sound dump: it must open and save again unchanged, while the damaged texts
// are cut from it or made by swapping one piece of it. open() empties the event log before it
// opens the file, and refusal() then reads what that opening logged, so the two must run in that
// order. The pieces to swap are looked up in kValid, so an edit to it has to be carried over to
// the table of cases.
const char kValid[] =
    "TVDOC 1 fragment\n"
    "1 View U number=0 name=\"a \\\"b\\\" \\x01 \\U0000D800\" active=1 currentLayer=0\n"
    "2 Layer U view=#1 number=0\n"
    "3 CurveStyle N number=16385 strokes=[1,0.5,-0.25]\n"
    "4 LineSegment U layer=#2 x1=0.10000000000000001 y1=-0 style=16385\n"
    "5 TextStyle U number=1\n"
    "6 TextFont N style=#5 bold=1\n"
    "END 6\n";

class DumpTest : public HostTest {
 protected:
  // Opens the text as a document: whether it was read, and the log.
  bool open(const std::string& text) {
    write(path("d.frw"), text);
    // Drops lines logged earlier, so that refusal() finds just those of this opening.
    events();
    tvapi::ITarvenDocumentPtr document = app().GetDocuments()->Open(wpath("d.frw"), false, true);
    if (document)
      document->Close(tvapi::tdDoNotSaveChanges);
    return bool(document);
  }
  // Gives the one line logged, or an empty string when there were none or several, so a refusal
  // logged twice fails the caller's comparison too. It takes the lines out of the log: call it
  // once per opening.
  std::string refusal() {
    const auto lines = events();
    return lines.size() == 1 ? lines[0] : std::string();
  }
};

TEST_F(DumpTest, AValidDumpOpensAndSavesAsItWas) {
  write(path("d.frw"), kValid);
  tvapi::ITarvenDocumentPtr document = app().GetDocuments()->Open(wpath("d.frw"), false, false);
  ASSERT_TRUE(document);
  ASSERT_TRUE(document->SaveAs(wpath("again.frw")));
  // Byte for byte: the real must come back as 0.10000000000000001 with its 17 digits, -0 with its
  // sign, and the escapes in the same spelling.
  EXPECT_EQ(read(path("again.frw")), kValid);
  tvapi::IViewPtr view = viewsOf(document)->GetActiveView();
  // D800 is a lone surrogate, which a universal character name in a literal may not name, so it is
  // appended as a number.
  EXPECT_EQ(view->GetName(), std::wstring(L"a \"b\" \x01 ") + wchar_t(0xD800));
}

TEST_F(DumpTest, ADumpCutAnywhereIsRefused) {
  const std::string valid = kValid;
  // Runs from the empty file up to the dump without its last newline, so even a complete "END 6"
  // is refused while its line is unfinished.
  for (std::size_t size = 0; size < valid.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(open(valid.substr(0, size)));
    // The reason changes with the place of the cut, so just the start of the line is compared. An
    // empty refusal() gives npos here and fails.
    EXPECT_EQ(refusal().rfind("document-refused path=", 0), 0u);
  }
}

TEST_F(DumpTest, ADamagedDumpIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    const char* reason;
  };
  // The record number in a reason is the record's place, not the number written in the dump: "3
  // Layer" on the second record is still reported as record 2. Rows that look alike part at
  // different steps: bold=2 is a bad value, whereas bold=10 fails as a bad line.
  const Case cases[] = {
      {"other magic", "TVDOC 1", "TVDOC 2", "not a document of this host"},
      {"unknown document type", "fragment", "sketch", "unknown document type"},
      {"record count", "END 6", "END 5", "cut off"},
      {"records out of order", "2 Layer", "3 Layer", "record 2: records out of order"},
      {"unknown type", "2 Layer", "2 Lair", "record 2: unknown record type"},
      {"bad state", "2 Layer U", "2 Layer X", "record 2: bad record state"},
      {"unknown property", "active=1", "activ=1", "record 1: unknown or repeated property"},
      {"repeated property", "currentLayer=0", "currentLayer=0 active=0", "record 1: unknown or repeated property"},
      {"not a real", "x1=0.10000000000000001", "x1=0.1x", "record 4: bad value of x1"},
      {"not an integer", "style=16385", "style=1.5", "record 4: bad value of style"},
      {"integer too large", "style=16385", "style=99999999999999999999", "record 4: bad value of style"},
      {"not a bool", "bold=1", "bold=2", "record 6: bad value of bold"},
      {"bool run on", "bold=1", "bold=10", "record 6: bad record line"},
      {"text unterminated", "\\U0000D800\"", "\\U0000D800", "record 1: bad value of name"},
      {"bad escape", "\\x01", "\\q01", "record 1: bad value of name"},
      {"escape beyond ASCII", "\\x01", "\\xE9", "record 1: bad value of name"},
      {"control in text", "\\x01", "\x01", "record 1: bad value of name"},
      {"bad UTF-8", "a \\\"", "\xC3\x28 \\\"", "record 1: bad value of name"},
      {"reference to nothing", "view=#1", "view=#9", "record 2: view names no fitting record"},
      {"reference of the wrong type", "layer=#2", "layer=#1", "record 4: layer names no fitting record"},
      {"reference without #", "view=#1", "view=1", "record 2: bad value of view"},
      {"reals unterminated", "[1,0.5,-0.25]", "[1,0.5", "record 3: bad value of strokes"},
      {"reals with a hole", "[1,0.5,-0.25]", "[1,,2]", "record 3: bad value of strokes"},
      {"two blanks", "U view", "U  view", "record 2: unknown or repeated property"},
      {"carriage return", "currentLayer=0\n", "currentLayer=0\r\n", "record 1: bad value of currentLayer"},
      {"line after the end", "END 6\n", "END 6\nmore\n", "cut off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that damages do not add up.
    std::string text = kValid;
    const std::size_t at = text.find(c.from);
    // Stops at a piece that kValid no longer holds; replace() would throw at npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(open(text));
    EXPECT_EQ(refusal(), "document-refused path=" + tvhost::Quote(wpath("d.frw")) + " reason=\"" +
                             c.reason + "\"");
  }
}

TEST_F(DumpTest, NumbersAtTheEndOfTheirRangeGetNoSuccessor) {
  write(path("d.frw"),
        "TVDOC 1 fragment\n"
        "1 View U number=2147483647 active=1 currentLayer=2147483647\n"
        "2 Layer U view=#1 number=2147483647\n"
        "END 2\n");
  tvapi::ITarvenDocumentPtr document = app().GetDocuments()->Open(wpath("d.frw"), false, false);
  ASSERT_TRUE(document);
  tvapi::IViewsPtr views = viewsOf(document);
  // 2147483647 is the largest 32-bit int, so a next number would overflow. Add() must give null
  // and leave the count of views at 1.
  EXPECT_FALSE(views->Add());
  EXPECT_FALSE(views->GetActiveView()->GetLayers()->Add());
  EXPECT_EQ(views->GetCount(), 1u);
}

TEST_F(DumpTest, AMissingOrForeignFileIsRefused) {
  events();
  EXPECT_FALSE(app().GetDocuments()->Open(wpath("none.frw"), false, false));
  EXPECT_EQ(refusal(), "document-refused path=" + tvhost::Quote(wpath("none.frw")) +
                           " reason=\"No such file or directory\"");
  // The length is given because the bytes hold zeros, at which a string made from the bare literal
  // would end.
  EXPECT_FALSE(open(std::string("\x89PNG\r\n\x1a\n\0\0", 10)));
  EXPECT_FALSE(open(""));
}

}  // namespace
