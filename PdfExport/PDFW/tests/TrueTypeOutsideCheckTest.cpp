// Files with embedded TrueType subsets, PDF/A metadata and password
// protection, read by outside checkers run as black boxes: qpdf checks and
// decrypts, pdffonts and pdftotext read the fonts and the text, fontTools
// opens the embedded program taken out with pikepdf, pdfinfo gives the XMP
// packet to xmllint, pikepdf reads the PDF/A structures.
#include "support/PdfwTestSupport.h"
#include "support/TestTrueType.h"

#include <fstream>
#include <string>

namespace {

using namespace pdfwtest;

// Turns each byte into one wide character, so the result is right for ASCII only: a two-byte UTF-8
// letter in the path would become two characters. Save passes it the path in the temporary
// directory.
std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// Tells only that the path opens for reading, not that it holds a font; the temporary stream
// closes again at once.
bool HaveFont(const char* path) {
  return std::ifstream(path).good();
}

// Latin, Cyrillic and Greek, as the export sets its text.
const char kLatin[] = "Hello, world";
// UTF-8 written as escapes, so the bytes don't depend on how a compiler reads the source. Six
// two-byte letters, a space and three more letters make 19 bytes. The same bytes go into the page
// and are searched for in the output of pdftotext.
const char kCyrillic[] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80";
const char kGreek[] = "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xCF\x83\xCE\xBF\xCF\x85";

// A small ICC profile header of a monitor RGB profile, with an empty tag
// table: enough for a reader to take it as a profile.
std::string IccProfile() {
  // 132 bytes are the 128-byte ICC header and a four-byte tag count. Whatever isn't written below
  // stays zero, and so does the tag count.
  std::string p(132, '\0');
  // ICC numbers are big-endian, so the highest byte goes first: 132 is stored as 00 00 00 84.
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      p[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  // The first header field is the size of the whole profile and must stay equal to the length of
  // the string made above.
  put32(0, 132);
  put32(8, 0x02100000);
  // Each signature replaces four bytes by four, so the later offsets and the total length hold;
  // "RGB " and "XYZ " need their trailing space for that.
  p.replace(12, 4, "mntr");
  p.replace(16, 4, "RGB ");
  p.replace(20, 4, "XYZ ");
  p.replace(36, 4, "acsp");
  return p;
}

// Each test gets a new document, log and temporary directory. TearDown frees the document before
// the members are destroyed, so the log given to the handler outlives it.
class TrueTypeOutsideCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = PDFW_New(RecordingHandler, &log_);
    // A fatal failure in SetUp keeps the test body from running, but TearDown is still called.
    ASSERT_NE(pdf_, nullptr);
    ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
    // With compression on, the outside tools have to decode the streams before they can judge the
    // contents.
    ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  }
  void TearDown() override { PDFW_Free(pdf_); }

  // Returns a value, so it can't use the ASSERT macros, which need a void function. After a
  // failure it still returns the path, and the outside tool then reports on whatever is there.
  std::string Save(const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, Widen(path).c_str()), PDFW_OK);
    // The log has been filling since PDFW_New, so this covers each call made on the document
    // before the save as well as the save itself.
    EXPECT_TRUE(log_.calls.empty());
    return path;
  }

  // An ASSERT that fails here returns from this function only; the caller goes on and saves the
  // page as it stands. Each text gets its own text object, at y 700, 670, 640 and so on.
  void Lines(PDFW_Font font, std::initializer_list<const char*> lines) {
    PDFW_Page page = PDFW_AddPage(pdf_);
    ASSERT_NE(page, nullptr);
    float y = 700;
    for (const char* text : lines) {
      ASSERT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
      ASSERT_EQ(PDFW_Page_SetFontAndSize(page, font, 14), PDFW_OK);
      ASSERT_EQ(PDFW_Page_TextOut(page, 50, y, text), PDFW_OK);
      ASSERT_EQ(PDFW_Page_EndText(page), PDFW_OK);
      y -= 30;
    }
  }

  // DejaVu Sans through "Modern-UTF8-H", embedded as a subset.
  std::string DejaVuPage(const std::string& name) {
    // The returned name, not the path, is what PDFW_GetFont looks the font up by.
    const char* font_name = PDFW_LoadTTFontFromFile(pdf_, kDejaVuSans, PDFW_TTF_EMBEDDING);
    EXPECT_NE(font_name, nullptr);
    PDFW_Font font = PDFW_GetFont(pdf_, font_name, "Modern-UTF8-H");
    EXPECT_NE(font, nullptr);
    // The text has to be set before the save, because it decides which glyphs the subset holds.
    // The fontTools test works out the expected glyphs from the same three constants, so a line
    // added here must be added there too.
    Lines(font, {kLatin, kCyrillic, kGreek});
    return Save(name);
  }

  // Gives the start of a command line. Callers append quoted arguments, which the script sees from
  // sys.argv[1] on.
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(WriteFile(path, text));
    return Python() + " " + Quote(path);
  }

  HandlerLog log_;
  PDFW_Doc pdf_ = nullptr;
  TempDir dir_;
};

TEST_F(TrueTypeOutsideCheckTest, QpdfChecksEmbeddedSubsets) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  PDFW_REQUIRE_TOOL(HaveFont(kDejaVuSans), "fonts-dejavu-core");
  const std::string path = DejaVuPage("dejavu.pdf");
  std::string out;
  EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
  // The exit code alone would not show that qpdf got as far as decoding the streams; this sentence
  // comes at the end of a full check.
  EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
}

TEST_F(TrueTypeOutsideCheckTest, PdffontsListsAnEmbeddedCidTrueTypeSubset) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdffonts"), "poppler-utils");
  PDFW_REQUIRE_TOOL(HaveFont(kDejaVuSans), "fonts-dejavu-core");
  const std::string path = DejaVuPage("dejavu.pdf");
  std::string out;
  ASSERT_EQ(RunTool("pdffonts " + Quote(path) + " 2>/dev/null", &out), 0) << out;
  const size_t at = out.find("PDFWAA+DejaVuSans,Book");
  ASSERT_NE(at, std::string::npos) << out;
  // Cuts the listing down to this font's row, so that the type and the "yes" columns can't be
  // matched in another row. On a last row without a line end, substr stops at the end of the text.
  const std::string row = out.substr(at, out.find('\n', at) - at);
  EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
  // Columns emb, sub, uni.
  EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << row;
}

TEST_F(TrueTypeOutsideCheckTest, PdftotextGivesTheTextBack) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdftotext"), "poppler-utils");
  PDFW_REQUIRE_TOOL(HaveFont(kDejaVuSans), "fonts-dejavu-core");
  const std::string path = DejaVuPage("dejavu.pdf");
  std::string out;
  // Readers warn about the CMap's ranges of three- and four-byte codes.
  ASSERT_EQ(RunTool("pdftotext -enc UTF-8 " + Quote(path) + " - 2>/dev/null", &out), 0) << out;
  // The lines are looked up one by one, because the line breaks and spacing between them are the
  // reader's choice.
  for (const char* line : {kLatin, kCyrillic, kGreek})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST_F(TrueTypeOutsideCheckTest, FontToolsOpensTheEmbeddedProgram) {
  PDFW_REQUIRE_TOOL(HavePythonModule("pikepdf"), "python3-pikepdf");
  PDFW_REQUIRE_TOOL(HavePythonModule("fontTools"), "python3-fonttools");
  PDFW_REQUIRE_TOOL(HaveFont(kDejaVuSans), "fonts-dejavu-core");
  const std::string path = DejaVuPage("dejavu.pdf");
  // Length1 must be the decoded length. The file, padded with zeros to whole 32-bit words (10
  // bytes get 2 more), must sum to the constant the TrueType format sets through the head table.
  // The expected glyphs are .notdef, those of the text and, through a work list, the parts of
  // composites at any depth. Glyphs without contours, such as the space, are left out on both
  // sides, since an emptied glyph looks the same.
  const std::string check = Script("fonttools.py", R"PY(
import io, sys, pikepdf
from fontTools.ttLib import TTFont
pdf = pikepdf.open(sys.argv[1])
text = sys.argv[3]
font = pdf.pages[0].Resources.Font
type0 = [font[k] for k in font.keys() if font[k].Subtype == "/Type0"][0]
descriptor = type0.DescendantFonts[0].FontDescriptor
data = descriptor.FontFile2.read_bytes()
assert int(descriptor.FontFile2.Length1) == len(data), "Length1"
# Every table's checksum and the whole file's sum.
sub = TTFont(io.BytesIO(data), checkChecksums=2)
words = data + b"\0" * (-len(data) % 4)
total = sum(int.from_bytes(words[i:i + 4], "big") for i in range(0, len(words), 4)) % 2**32
assert total == 0xB1B0AFBA, hex(total)
assert sorted(sub.reader.keys()) == sorted(["OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                            "hmtx", "loca", "maxp", "name", "post", "prep"]), sub.reader.keys()
# Glyphs with data: .notdef, the text's and their components.
source = TTFont(sys.argv[2])
cmap = source.getBestCmap()
want = {".notdef"} | {cmap[ord(c)] for c in text if ord(c) in cmap}
glyf = source["glyf"]
todo = list(want)
while todo:
    g = glyf[todo.pop()]
    if g.isComposite():
        for c in g.components:
            if c.glyphName not in want:
                want.add(c.glyphName)
                todo.append(c.glyphName)
have = set()
order = sub.getGlyphOrder()
for name in order:
    g = sub["glyf"][name]
    if g.numberOfContours != 0:
        have.add(name)
want = {n for n in want if glyf[n].numberOfContours != 0}
assert have == want, (sorted(have - want), sorted(want - have))
family = [r.toUnicode() for r in sub["name"].names if r.nameID == 1]
assert all(f.startswith("PDFWAA+") for f in family), family
print("ok", len(have))
)PY");
  std::string out;
  // Joined without separators: the script turns the text into a set of characters, so order and
  // repeats don't matter.
  const std::string text = std::string(kLatin) + kCyrillic + kGreek;
  EXPECT_EQ(RunTool(check + " " + Quote(path) + " " + Quote(kDejaVuSans) + " " + Quote(text), &out), 0)
      << out;
  // The count after "ok" is only printed, as it may differ with the installed version of the font.
  EXPECT_EQ(out.substr(0, 3), "ok ") << out;
}

TEST_F(TrueTypeOutsideCheckTest, CollectionFontShowsChineseText) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf") && HaveProgram("pdffonts") && HaveProgram("pdftoppm"),
                    "qpdf, poppler-utils");
  PDFW_REQUIRE_TOOL(HaveFont(kWqyZenHei), "fonts-wqy-zenhei");
  ASSERT_EQ(PDFW_UseCNSEncodings(pdf_), PDFW_OK);
  // The third argument picks the face inside the collection, counted from 0.
  const char* name = PDFW_LoadTTFontFromFile2(pdf_, kWqyZenHei, 0, PDFW_TTF_EMBEDDING);
  ASSERT_STREQ(name, "WenQuanYiZenHei");
  PDFW_Font font = PDFW_GetFont(pdf_, name, "UniGB-UTF8-H");
  ASSERT_NE(font, nullptr);
  PDFW_Page page = PDFW_AddPage(pdf_);
  // At the 72 dpi used for pdftoppm below, one point is one pixel, so this page becomes an image
  // of 200 by 60. The sizes checked at the end must change with it.
  ASSERT_EQ(PDFW_Page_SetWidth(page, 200), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetHeight(page, 60), PDFW_OK);
  ASSERT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page, font, 30), PDFW_OK);
  // Codes of three bytes and of one byte are mixed in one string. The space also ends the last hex
  // escape; an "A" right after it would be read as one more hex digit.
  ASSERT_EQ(PDFW_Page_TextOut(page, 10, 20, "\xE4\xB8\xAD\xE6\x96\x87 A"), PDFW_OK);
  ASSERT_EQ(PDFW_Page_EndText(page), PDFW_OK);
  const std::string path = Save("cjk.pdf");
  std::string out;
  EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  ASSERT_EQ(RunTool("pdffonts " + Quote(path) + " 2>/dev/null", &out), 0) << out;
  EXPECT_NE(out.find("PDFWAA+WenQuanYiZenHei"), std::string::npos) << out;
  EXPECT_NE(out.find("CID TrueType"), std::string::npos) << out;
  // Here stderr is merged into the output instead of dropped, because the next check looks for
  // messages of the renderer.
  ASSERT_EQ(RunTool("pdftoppm -r 72 -gray " + Quote(path) + " " + Quote(dir_.file("cjk")) + " 2>&1", &out), 0)
      << out;
  // Without its first letter the word matches both "Error" and "error".
  EXPECT_EQ(out.find("rror"), std::string::npos) << out;
  const std::string pgm = ReadFile(dir_.file("cjk-1.pgm"));
  // One byte per pixel makes 12000 bytes, and the header comes on top. Checked before the pixels
  // are counted, so a short file ends the test here.
  ASSERT_GT(pgm.size(), 200u * 60u);
  // A floor of 300 out of 12000 pixels, not an exact count, leaves room for differences in
  // antialiasing between renderers.
  EXPECT_GT(DarkPixels(pgm, 200, 60), 300u);
}

TEST_F(TrueTypeOutsideCheckTest, PdfAPacketIsWellFormedXml) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfinfo") && HaveProgram("xmllint"), "poppler-utils, libxml2-utils");
  ASSERT_EQ(PDFW_SetCurrentEncoder(pdf_, "Modern-UTF8-H"), PDFW_OK);
  // The ampersand and the angle bracket have to be escaped in the packet, and the Cyrillic part
  // has to come through as UTF-8.
  const std::string title = std::string("Plan & <section> ") + kCyrillic;
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, title.c_str()), PDFW_OK);
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_AUTHOR, "O'Neil \"&\" Co"), PDFW_OK);
  // A leap day and a negative offset with half an hour; the last check expects them as 2024-02-29
  // and -05:30.
  ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_CREATION_DATE, PDFW_Date{2024, 2, 29, 23, 59, 58, '-', 5, 30}),
            PDFW_OK);
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_2B), PDFW_OK);
  PDFW_AddPage(pdf_);
  const std::string path = Save("pdfa.pdf");
  std::string packet;
  ASSERT_EQ(RunTool("pdfinfo -meta " + Quote(path) + " 2>/dev/null", &packet), 0) << packet;
  const size_t at = packet.find("<?xpacket begin");
  ASSERT_NE(at, std::string::npos) << packet;
  const std::string xml = dir_.file("packet.xml");
  // 19 is the length of the closing marker, so the cut includes it and leaves out what pdfinfo
  // prints after it.
  ASSERT_TRUE(WriteFile(xml, packet.substr(at, packet.find("<?xpacket end='w'?>") + 19 - at)));
  std::string out;
  EXPECT_EQ(RunTool("xmllint --noout " + Quote(xml), &out), 0) << out << "\n" << packet;
  // What the reader takes from it.
  ASSERT_EQ(RunTool("xmllint --xpath \"string(//*[local-name()='title']//*[local-name()='li'])\" " + Quote(xml),
                    &out),
            0)
      << out;
  // xmllint resolves the entities, so the plain title must come back, not its escaped form. The
  // line end is added by xmllint.
  EXPECT_EQ(out, title + "\n");
  EXPECT_NE(packet.find("<xmp:CreateDate>2024-02-29T23:59:58-05:30</xmp:CreateDate>"), std::string::npos);
}

TEST_F(TrueTypeOutsideCheckTest, PikepdfFindsThePdfAStructures) {
  PDFW_REQUIRE_TOOL(HavePythonModule("pikepdf"), "python3-pikepdf");
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, "Drawing"), PDFW_OK);
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_1B), PDFW_OK);
  const std::string icc_path = dir_.file("srgb.icc");
  const std::string icc_bytes = IccProfile();
  ASSERT_TRUE(WriteFile(icc_path, icc_bytes));
  // The 3 is the number of color components; the script expects it as N, with DeviceRGB as the
  // alternate space.
  PDFW_Dict icc = PDFW_LoadIccProfileFromFile(pdf_, icc_path.c_str(), 3);
  ASSERT_NE(icc, nullptr);
  ASSERT_EQ(PDFW_PDFA_AppendOutputIntents(pdf_, "sRGB IEC61966-2.1", icc), PDFW_OK);
  PDFW_AddPage(pdf_);
  const std::string path = Save("pdfa.pdf");
  // The metadata must have no filter although SetUp turned on compression for the document, while
  // the profile may be compressed, as read_bytes decodes it before the comparison. The two file
  // IDs must be equal and 16 bytes long.
  const std::string check = Script("pdfa.py", R"PY(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
root = pdf.Root
assert root.StructTreeRoot.Type == "/StructTreeRoot"
assert bool(root.MarkInfo.Marked) and bool(root.MarkInfo.Suspects)
intent = root.OutputIntents[0]
assert intent.Type == "/OutputIntent" and intent.S == "/GTS_PDFA1"
assert str(intent.OutputConditionIdentifier) == "sRGB IEC61966-2.1"
assert str(intent.Info) == "sRGB IEC61966-2.1"
profile = intent.DestOutputProfile
assert int(profile.N) == 3 and profile.Alternate == "/DeviceRGB"
assert profile.read_bytes() == open(sys.argv[2], "rb").read()
meta = root.Metadata
assert meta.Subtype == "/XML" and "/Filter" not in meta
assert b"pdfaid:part='1'" in meta.read_bytes()
ids = pdf.trailer.ID
assert len(ids) == 2 and bytes(ids[0]) == bytes(ids[1]) and len(bytes(ids[0])) == 16
print("ok")
)PY");
  std::string out;
  EXPECT_EQ(RunTool(check + " " + Quote(path) + " " + Quote(icc_path), &out), 0) << out;
  EXPECT_EQ(out, "ok\n");
}

TEST_F(TrueTypeOutsideCheckTest, QpdfDecryptsWithEitherPassword) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  // Key lengths are in bytes, while qpdf prints the key in hex: 5 bytes give 10 digits, 7 give 14
  // and 16 give 32.
  const struct {
    PDFW_EncryptMode mode;
    PDFW_UINT key_len;
    const char* revision;
    size_t key_digits;
  } cases[] = {{PDFW_ENCRYPT_R2, 5, "R = 2", 10}, {PDFW_ENCRYPT_R3, 7, "R = 3", 14}, {PDFW_ENCRYPT_R3, 16, "R = 3", 32}};
  int n = 0;
  for (const auto& c : cases) {
    // The handle from SetUp is used again for a new document in each pass, and the compression
    // mode is set again for it.
    PDFW_FreeDocAll(pdf_);
    ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
    ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
    ASSERT_EQ(PDFW_SetPassword(pdf_, "owner pass", "user"), PDFW_OK);
    ASSERT_EQ(PDFW_SetEncryptionMode(pdf_, c.mode, c.key_len), PDFW_OK);
    // Every bit is set but the lowest two, which the PDF standard reserves as zero.
    ASSERT_EQ(PDFW_SetPermission(pdf_, 0xFFFFFFFC), PDFW_OK);
    ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, "Secret title"), PDFW_OK);
    Lines(PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding"), {"Hidden words"});
    const std::string path = Save("secret" + std::to_string(++n) + ".pdf");
    // One string comes from the page content and one from the document information, so both kinds
    // of data are looked at.
    EXPECT_EQ(ReadFile(path).find("Hidden words"), std::string::npos);
    EXPECT_EQ(ReadFile(path).find("Secret title"), std::string::npos);
    std::string out;
    ASSERT_EQ(RunTool("qpdf --show-encryption --show-encryption-key --password=user " + Quote(path), &out), 0)
        << out;
    EXPECT_NE(out.find(c.revision), std::string::npos) << out;
    const size_t key = out.find("Encryption key = ");
    ASSERT_NE(key, std::string::npos) << out;
    // 17 is the length of "Encryption key = "; what is left up to the line end are the hex digits.
    EXPECT_EQ(out.find('\n', key) - key - 17, c.key_digits) << out;
    for (const char* password : {"user", "owner pass"}) {
      const std::string plain = dir_.file("plain.pdf");
      ASSERT_EQ(RunTool("qpdf --decrypt --password=" + Quote(password) + " " + Quote(path) + " " + Quote(plain),
                        &out),
                0)
          << out;
      // The QDF form has its streams uncompressed, and without object streams the title is
      // readable too, so a plain text search finds both.
      ASSERT_EQ(RunTool("qpdf --qdf --object-streams=disable " + Quote(plain) + " -", &out), 0);
      EXPECT_NE(out.find("(Hidden words) Tj"), std::string::npos) << password;
      EXPECT_NE(out.find("/Title (Secret title)"), std::string::npos) << password;
    }
    // Shows that the two good results above depend on the password, and that the file doesn't open
    // with just any.
    EXPECT_NE(RunTool("qpdf --decrypt --password=wrong " + Quote(path) + " " + Quote(dir_.file("x.pdf")), &out), 0);
  }
}

}  // namespace
