/*
 * Drives QVDB2XmlWriter against real files and compares the whole text that ends up on disk. A
 * writer takes its path when constructed, collects values through child filers, and completes the
 * file in finish() or when it is destroyed, so the tests read a file after one of these. Files
 * that can't be opened or filled are covered as well: adding to such a writer throws, while
 * finish() and error() report the cause. Several results are also passed to xmllint as an
 * independent judge of well-formedness.
 */
#include <QV/XmlIO/DB2XmlWriter.h>
#include <QV/XmlIO/DB2XmlWriterMiniTest.h>

#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

TEST(XmlWriter, EmptyWriterWritesAnEmptyDocument) {
  qvtest::TempDir dir;
  { QVDB2XmlWriter writer(dir.wpath() + L"/empty.xml", kQvdbDocumentRoot); }
  // The inner scope has ended by now, and destroying the writer is what completed the file. A root
  // without content is written as a single self-closing element.
  const std::string path = dir.file("empty.xml");
  EXPECT_EQ(qvtest::readFile(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT/>\n");
  const qvtest::XmllintResult check = qvtest::xmllint(path);
  EXPECT_TRUE(check.accepted) << check.output;
}

// The constructor itself doesn't throw for a bad path; the first attempt to add something does.
// The last check comes after the writer's destruction, so it covers the destructor too: neither
// may create the missing folders.
TEST(XmlWriter, FileThatCannotBeCreatedThrowsOnFirstUseAndWritesNothing) {
  qvtest::TempDir dir;
  {
    QVDB2XmlWriter writer(dir.wpath() + L"/no/such/folder/a.xml", kQvdbDocumentRoot);
    EXPECT_THROW(writer.AddChildFiler(L"E"), std::invalid_argument);
    double d = 1;
    // Caught by hand rather than with EXPECT_THROW, because the message is compared as well.
    // FAIL() is reached if nothing was thrown.
    try {
      writer.WriteDouble(d, L"D", 40, false);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "xmlWriter is NULL.");
    }
  }
  EXPECT_FALSE(qvtest::exists(dir.file("no")));
}

// The writer's result, once it is finished: the whole document written, or
// the system's error number of the file that was not made or not written
// whole (the device that is always full takes no byte, and says so only
// when the writer's buffer goes to it). A second finish answers the same
// and writes nothing more.
TEST(XmlWriter, FinishSaysWhetherTheWholeDocumentReachedTheFile) {
  qvtest::TempDir dir;
  const struct {
    const char* what;
    std::wstring file;
    bool opened;
    // Compared with error(), which gives the system's errno value, or 0 after success.
    int error;
  } cases[] = {
      {"a new file", dir.wpath() + L"/new.xml", true, 0},
      {"a full device", L"/dev/full", true, ENOSPC},
      {"a missing folder", dir.wpath() + L"/missing/a.xml", false, ENOENT},
      {"a name too long", dir.wpath() + L"/" + std::wstring(300, L'n') + L".xml", false, ENAMETOOLONG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDB2XmlWriter writer(c.file, kQvdbDocumentRoot);
    EXPECT_EQ(writer.opened(), c.opened);
    // A writer that wasn't opened would throw here, so the cases with a bad path go straight to
    // finish().
    if (writer.opened())
      writer.AddChildFiler(L"E")->WriteString(std::wstring(100, L'x'), L"S", -1, false);
    // For the full device this is the first call that can see the failure: opening it succeeded,
    // and the short document was still in the buffer.
    EXPECT_EQ(writer.finish(), c.error == 0);
    EXPECT_EQ(writer.error(), c.error);
    EXPECT_EQ(writer.finish(), c.error == 0);
  }
  // The file was finished twice and its writer destroyed, yet it must hold the document exactly
  // once.
  EXPECT_EQ(qvtest::readFile(dir.file("new.xml")), qvtest::document("  <E>\n    <S value=\"" + std::string(100, 'x') +
                                                                    "\"/>\n  </E>\n"));
}

TEST(XmlWriter, NamesAreTakenAsTheyAreAndStoredAsUtf8) {
  qvtest::TempDir dir;
  // libxml2 would read a name as a URI and turn %41 into A.
  { QVDB2XmlWriter writer(dir.wpath() + L"/a%41 Ж.xml", kQvdbDocumentRoot); }
  // The bytes D0 96 are the UTF-8 form of the Cyrillic letter in the wide name above, and %41 must
  // still be there as three characters.
  const qvtest::XmllintResult check = qvtest::xmllint(dir.file("a%41 \xD0\x96.xml"));
  EXPECT_TRUE(check.accepted) << check.output;
  EXPECT_FALSE(qvtest::exists(dir.file("aA \xD0\x96.xml")));
}

TEST(XmlWriter, SampleDocument) {
  qvtest::TempDir dir;
  { QVDB2XmlWriterMiniTest sample(dir.wpath() + L"/sample_"); }
  // The sample gets a path prefix, not a full name, and adds five Cyrillic letters and the
  // extension itself. They are spelled here as UTF-8 bytes.
  const std::string path = dir.file("sample_\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94.xml");
  // Comparing the complete text fixes element order, indentation and number format at once. Prop
  // appears twice in one record, so the writer must keep both elements and not merge equal names.
  EXPECT_EQ(qvtest::readFile(path), qvtest::document(
                                        "  <Header>\n"
                                        "    <TDCREATE value=\"Mon May 13 17:56 : 12 2024\"/>\n"
                                        "    <TDUPDATE value=\"Чтв. 6 Июня 14:39:57 2024\"/>\n"
                                        "    <ANGBASE value=\"0\"/>\n"
                                        "    <ANGDIR value=\"0\"/>\n"
                                        "    <EXTMIN x=\"-1E+20\" y=\"-2E+20\" z=\"-3E+20\"/>\n"
                                        "    <EXTMAX x=\"1E+20\" y=\"2E+20\" z=\"3E+20\"/>\n"
                                        "    <BinData><![CDATA[AQIDBAUGBwgJ]]></BinData>\n"
                                        "  </Header>\n"
                                        "  <AcDbLayerTable>\n"
                                        "    <AcDbLayerTableRecord>\n"
                                        "      <Name value=\"0\"/>\n"
                                        "      <InUse value=\"1\"/>\n"
                                        "      <Prop value=\"16\"/>\n"
                                        "      <TestDoubleValue value=\"1.2345678987654322E+140\"/>\n"
                                        "      <Prop value=\"1.2345678987654322E-08\"/>\n"
                                        "    </AcDbLayerTableRecord>\n"
                                        "  </AcDbLayerTable>\n"));
  const qvtest::XmllintResult check = qvtest::xmllint(path);
  EXPECT_TRUE(check.accepted) << check.output;
}

// The version is added after a child element but still has to appear in the root's start tag, so
// that tag can't be final before the document is finished. The last argument decides the form:
// true gives an attribute, false a child element with a value attribute.
TEST(XmlWriter, RootTakesInlineValuesAsAttributes) {
  EXPECT_EQ(qvtest::writeDocument([](QVDB2XmlWriter& root) {
              root.AddChildFiler(L"E")->WriteString(L"x", L"S", -1, false);
              root.WriteString(L"1.0", L"version", -1, true);
            }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT version=\"1.0\">\n"
            "  <E>\n    <S value=\"x\"/>\n  </E>\n</QVDB_DOCUMENT>\n");
}

}  // namespace
