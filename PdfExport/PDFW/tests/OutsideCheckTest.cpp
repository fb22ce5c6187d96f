// Saved documents read by outside checkers run as black boxes: qpdf checks
// the syntax and the cross-reference table, Python's zlib inflates the Flate
// streams, pikepdf reads the catalog's settings, the destinations, the
// graphics states, outlines and attachments, pdfinfo reads the version.
#include "support/PdfwTestSupport.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

namespace {

using pdfwtest::HaveProgram;
using pdfwtest::HavePythonModule;
using pdfwtest::Quote;
using pdfwtest::RunTool;

// Each char becomes one wide character, which is right for ASCII paths; a UTF-8 character of
// several bytes would turn into several wide characters.
std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// Page content of page `i`, long enough to make a real Flate stream.
std::string PageContent(int i) {
  // The page index shifts the x coordinate, so the pages differ and a swapped stream shows up when
  // the inflated text is compared. Page 0 starts with "10 0 m 500 0 l S" and page 2 ends with "12
  // 199 m 500 597 l S".
  std::string text;
  for (int k = 0; k < 200; ++k)
    text += std::to_string(10 + i) + " " + std::to_string(k) + " m 500 " + std::to_string(k * 3) + " l S\n";
  return text;
}

class OutsideCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so the tests use pdf_ and dir_ unchecked.
    pdf_ = PDFW_New(nullptr, nullptr);
    ASSERT_NE(pdf_, nullptr);
    ASSERT_FALSE(dir_.path().empty());
  }
  void TearDown() override { PDFW_Free(pdf_); }

  // Saves to a memory stream and then to the file, as a caller that shows a
  // preview before saving does.
  std::string Save(const std::string& name) {
    const std::string path = dir_.file(name);
    // EXPECT rather than ASSERT, because ASSERT macros need a function that returns void.
    EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_OK);
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, Widen(path).c_str()), PDFW_OK);
    // Both saves must give the same bytes, so the first one may not leave anything behind in the
    // document that changes the second, such as an entry added twice.
    EXPECT_EQ(pdfwtest::ReadFile(path), pdfwtest::MemStreamBytes(pdf_->stream));
    return path;
  }

  // The document of most checks: three pages with compressed contents, the
  // catalog's settings, one destination of each kind and two graphics states.
  void BuildSample() {
    // The script's check that each page has a FlateDecode filter rests on this mode.
    ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
    for (int i = 0; i < 3; ++i) {
      pages_[i] = PDFW_AddPage(pdf_);
      ASSERT_NE(pages_[i], nullptr);
      const std::string content = PageContent(i);
      // The bytes go straight into the page's stream instead of through the operators, so the
      // stream holds exactly PageContent(i) and the inflated text can be compared with it.
      auto attr = static_cast<PDFW_PageAttr>(pages_[i]->attr);
      PDFW_Stream_Write(attr->stream, reinterpret_cast<const PDFW_BYTE*>(content.data()),
                        static_cast<PDFW_UINT>(content.size()));
    }
    // Decode parameters on the first page: listed once however often it is saved.
    PDFW_Dict params = PDFW_Dict_New(pdf_->mmgr);
    // Predictor 1 means no prediction, so the data stays plain zlib output and the script's
    // zlib.decompress still matches what pikepdf decodes.
    PDFW_Dict_AddNumber(params, "Predictor", 1);
    static_cast<PDFW_PageAttr>(pages_[0]->attr)->contents->filterParams = params;

    ASSERT_EQ(PDFW_SetPageLayout(pdf_, PDFW_PAGE_LAYOUT_TWO_PAGE_LEFT), PDFW_OK);
    ASSERT_EQ(PDFW_SetPageMode(pdf_, PDFW_PAGE_MODE_USE_OUTLINE), PDFW_OK);
    // The script reads the result of these six bits back as five true flags and PrintScaling
    // /None.
    ASSERT_EQ(PDFW_SetViewerPreference(pdf_, 0x3F), PDFW_OK);

    // This destination is used twice, as the open action and as the target of the "Section"
    // outline. It points to the second page while the list below points to the third, so a
    // mixed-up page reference is noticed.
    PDFW_Destination open = PDFW_Destination_New(pdf_->mmgr, pages_[1], pdf_->xref);
    ASSERT_EQ(PDFW_Destination_SetXYZ(open, 10, 700, 2), PDFW_OK);
    ASSERT_EQ(PDFW_SetOpenAction(pdf_, open), PDFW_OK);
    // The order and operands must match the list `kinds` in the Python script, which pairs them by
    // position. Its zip stops at the shorter list, so a kind added here needs its row there.
    const std::function<PDFW_STATUS(PDFW_Destination)> kinds[] = {
        [](PDFW_Destination d) { return PDFW_Destination_SetXYZ(d, 1, 2, 0.5f); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFit(d); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitH(d, 300); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitV(d, 40); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitR(d, 10, 20, 300, 400); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitB(d); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitBH(d, 600); },
        [](PDFW_Destination d) { return PDFW_Destination_SetFitBV(d, 50); },
    };
    destinations_.clear();
    for (const auto& set : kinds) {
      PDFW_Destination d = PDFW_Destination_New(pdf_->mmgr, pages_[2], pdf_->xref);
      ASSERT_EQ(set(d), PDFW_OK);
      // The id holds more than the object number; the mask leaves the number that the script
      // passes to pdf.get_object.
      destinations_.push_back(d->header.obj_id & PDFW_OBJ_ID_MASK);
    }

    PDFW_ExtGState gs1 = PDFW_CreateExtGState(pdf_);
    PDFW_ExtGState_SetAlphaStroke(gs1, 0.5f);
    PDFW_ExtGState_SetAlphaFill(gs1, 0.25f);
    PDFW_ExtGState_SetBlendMode(gs1, PDFW_BM_MULTIPLY);
    // This one gets a blend mode and no alpha, so the script can check that a value never set is
    // not written.
    PDFW_ExtGState gs2 = PDFW_CreateExtGState(pdf_);
    PDFW_ExtGState_SetBlendMode(gs2, PDFW_BM_EXCLUSHON);
    gstates_[0] = gs1->header.obj_id & PDFW_OBJ_ID_MASK;
    gstates_[1] = gs2->header.obj_id & PDFW_OBJ_ID_MASK;

    ASSERT_EQ(PDFW_AddPageLabel(pdf_, 0, PDFW_PAGE_NUM_STYLE_LOWER_ROMAN, 1, ""), PDFW_OK);
    // Without a parent an outline goes to the top level. The script expects "Chapter" and
    // "Appendix" there, in order of creation, and "Section" as the first child of "Chapter".
    PDFW_Outline chapter = PDFW_CreateOutline(pdf_, nullptr, "Chapter", nullptr);
    PDFW_Outline section = PDFW_CreateOutline(pdf_, chapter, "Section", nullptr);
    ASSERT_EQ(PDFW_Outline_SetDestination(section, open), PDFW_OK);
    PDFW_CreateOutline(pdf_, nullptr, "Appendix", nullptr);
    // The path is kept because the attachment is listed under it: the script gets the same string
    // as its second argument and looks it up.
    attachment_ = dir_.file("notes.txt");
    ASSERT_TRUE(pdfwtest::WriteFile(attachment_, "attached notes\n"));
    ASSERT_NE(PDFW_AttachFile(pdf_, attachment_.c_str()), nullptr);
    // Parentheses delimit literal strings in PDF, so this title shows that they survive writing
    // and reading.
    ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, "Sample (1)"), PDFW_OK);
    // Read back as D:20240131120509Z00'00', with month, day and time padded to two digits.
    ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_CREATION_DATE,
                                   PDFW_Date{2024, 1, 31, 12, 5, 9, 'Z', 0, 0}),
              PDFW_OK);
    // Covers the calls above whose result is not checked, such as the alpha setters and the last
    // outline, because an error stays set until it is reset.
    ASSERT_EQ(PDFW_GetError(pdf_), PDFW_OK);
  }

  PDFW_Doc pdf_ = nullptr;
  pdfwtest::TempDir dir_;
  PDFW_Page pages_[3] = {};
  // Object numbers instead of handles, since the script runs in another process and finds the
  // objects in the saved file by number.
  std::vector<PDFW_UINT> destinations_;
  PDFW_UINT gstates_[2] = {};
  std::string attachment_;
};

TEST_F(OutsideCheckTest, QpdfFindsNoErrors) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  // Both rounds use the same document: it is saved without pages first and then filled and saved
  // again, so a save must leave it fit for further building.
  for (bool sample : {false, true}) {
    if (sample)
      BuildSample();
    const std::string path = Save(sample ? "sample.pdf" : "empty.pdf");
    std::string out;
    EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
    EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  }
}

TEST_F(OutsideCheckTest, QpdfXrefOffsetsMatchTheObjectLines) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  BuildSample();
  const std::string path = Save("sample.pdf");
  const std::string bytes = pdfwtest::ReadFile(path);
  std::string out;
  ASSERT_EQ(RunTool("qpdf --show-xref " + Quote(path), &out), 0) << out;
  // Lines "<number>/0: uncompressed; offset = <offset>".
  int seen = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t slash = line.find("/0: uncompressed; offset = ");
    if (slash == std::string::npos)
      continue;
    ++seen;
    const std::string number = line.substr(0, slash);
    // The searched text is 27 characters long, so the offset starts right behind it. For "12/0:
    // uncompressed; offset = 345" slash is 2, number is "12" and the offset is read from position
    // 29.
    const size_t offset = std::stoul(line.substr(slash + 27));
    // " 0 obj\n" has 7 characters, so for object 12 the 9 bytes at the offset must be "12 0
    // obj\n".
    EXPECT_EQ(bytes.compare(offset, number.size() + 7, number + " 0 obj\n"), 0)
        << "object " << number << " at " << offset;
  }
  // Entry 0 of the table is the head of the free list and has no object, so it is not among the
  // lines counted.
  EXPECT_EQ(seen, static_cast<int>(pdf_->xref->entries->count) - 1);
}

TEST_F(OutsideCheckTest, PikepdfReadsTheCatalogDestinationsAndGraphicsStates) {
  PDFW_REQUIRE_TOOL(HavePythonModule("pikepdf"), "python3-pikepdf");
  BuildSample();
  const std::string path = Save("sample.pdf");
  std::ostringstream script;
  // The script is put together from raw strings with the object numbers of this run between them.
  // A failed assert ends Python with a nonzero status, which the test sees as the result of
  // RunTool.
  script << R"PY(
import sys, zlib, pikepdf
N = pikepdf.Name
pdf = pikepdf.open(sys.argv[1])
root = pdf.Root
def near(a, b): return abs(float(a) - b) < 1e-4
assert root.PageLayout == N.TwoPageLeft, root.PageLayout
assert root.PageMode == N.UseOutlines, root.PageMode
vp = root.ViewerPreferences
for key in ("/HideToolbar", "/HideMenubar", "/HideWindowUI", "/FitWindow", "/CenterWindow"):
    assert bool(vp[key]) is True, key
assert vp.PrintScaling == N("/None"), vp.PrintScaling
oa = root.OpenAction
assert oa[0].objgen == pdf.pages[1].obj.objgen
assert oa[1] == N.XYZ and near(oa[2], 10) and near(oa[3], 700) and near(oa[4], 2), repr(oa)
kinds = [("/XYZ", [1, 2, 0.5]), ("/Fit", []), ("/FitH", [300]), ("/FitV", [40]),
         ("/FitR", [10, 20, 300, 400]), ("/FitB", []), ("/FitBH", [600]), ("/FitBV", [50])]
numbers = [)PY";
  // Python accepts a comma after the last element, so the list needs no special end.
  for (PDFW_UINT n : destinations_)
    script << n << ",";
  script << R"PY(]
for number, (kind, values) in zip(numbers, kinds):
    d = pdf.get_object((number, 0))
    assert d[0].objgen == pdf.pages[2].obj.objgen and d[0].Type == N.Page
    assert d[1] == N(kind), (number, d[1])
    assert len(d) == 2 + len(values) and all(near(d[2 + i], v) for i, v in enumerate(values)), repr(d)
gs1 = pdf.get_object(()PY" << gstates_[0] << R"PY(, 0))
assert gs1.Type == N.ExtGState and near(gs1.CA, 0.5) and near(gs1.ca, 0.25) and gs1.BM == N.Multiply
gs2 = pdf.get_object(()PY" << gstates_[1] << R"PY(, 0))
assert gs2.BM == N.Exclusion and "/CA" not in gs2
for i, page in enumerate(pdf.pages):
    c = page.obj.Contents
    assert list(c.Filter) == [N.FlateDecode], c.Filter
    assert zlib.decompress(c.read_raw_bytes()) == c.read_bytes()
first = pdf.pages[0].obj.Contents
assert len(first.DecodeParms) == 1 and first.DecodeParms[0].Predictor == 1, repr(first.DecodeParms)
assert str(pdf.docinfo.Title) == "Sample (1)"
assert str(pdf.docinfo.CreationDate) == "D:20240131120509Z00'00'"
assert root.PageLabels.Nums[0] == 0 and root.PageLabels.Nums[1].S == N.r
assert pdf.pdf_version == "1.6", pdf.pdf_version
with pdf.open_outline() as outline:
    titles = [item.title for item in outline.root]
    assert titles == ["Chapter", "Appendix"], titles
    section = outline.root[0].children[0]
    assert section.title == "Section" and section.destination[1] == N.XYZ
att = pdf.attachments[sys.argv[2]]
assert att.get_file().read_bytes() == b"attached notes\n"
print("checked")
)PY";
  const std::string script_path = dir_.file("check.py");
  ASSERT_TRUE(pdfwtest::WriteFile(script_path, script.str()));
  std::string out;
  EXPECT_EQ(RunTool(pdfwtest::Python() + " " + Quote(script_path) + " " + Quote(path) + " " +
                        Quote(attachment_),
                    &out),
            0)
      << out;
  // Printed as the script's last step, so finding it shows that the script got through to the end.
  EXPECT_NE(out.find("checked"), std::string::npos) << out;

  // The contents inflate to exactly what was written.
  const std::string inflate = dir_.file("inflate.py");
  // sys.stdout.write adds no newline, unlike print, so the output can be compared as a whole with
  // the page's content.
  ASSERT_TRUE(pdfwtest::WriteFile(inflate, R"PY(
import sys, zlib, pikepdf
pdf = pikepdf.open(sys.argv[1])
sys.stdout.write(zlib.decompress(pdf.pages[int(sys.argv[2])].obj.Contents.read_raw_bytes()).decode())
)PY"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(RunTool(pdfwtest::Python() + " " + Quote(inflate) + " " + Quote(path) + " " + std::to_string(i), &out), 0) << out;
    EXPECT_EQ(out, PageContent(i)) << "page " << i;
  }
}

struct VersionCase {
  // Serves as the file name and as the test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::function<void(PDFW_Doc)> build;
  const char* version;
};

// Takes the parameter from WithParamInterface and not from TestWithParam, which would bring in
// ::testing::Test a second time beside the one of the fixture.
class PdfinfoVersionTest : public OutsideCheckTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(PdfinfoVersionTest, ShowsTheVersionTheFeaturesNeed) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfinfo"), "poppler-utils (pdfinfo)");
  PDFW_AddPage(pdf_);
  GetParam().build(pdf_);
  const std::string path = Save(std::string(GetParam().name) + ".pdf");
  std::string out;
  ASSERT_EQ(RunTool("pdfinfo " + Quote(path), &out), 0) << out;
  const size_t at = out.find("PDF version:");
  ASSERT_NE(at, std::string::npos) << out;
  // "PDF version:" has 12 characters. Reading with >> skips the padding behind it and stops at the
  // line's end, leaving for example "1.4".
  std::istringstream field(out.substr(at + 12));
  std::string version;
  field >> version;
  EXPECT_EQ(version, GetParam().version);
}

void Clear(PDFW_STATUS, PDFW_STATUS, void* user_data) {
  // The handler gets the document as its user data, which has to be set before an error is raised.
  // Resetting the error lets the document be used and saved afterwards.
  PDFW_ResetError(static_cast<PDFW_Doc>(user_data));
}

// The file gets the version its features call for, starting from 1.3 for a document with just a
// page. Where several are used the highest counts: the sample document has a two-page layout (1.5)
// and viewer preferences (1.6) and is expected as 1.6.
const VersionCase kVersionCases[] = {
    {"new", [](PDFW_Doc) {}, "1.3"},
    {"gstate", [](PDFW_Doc d) { PDFW_CreateExtGState(d); }, "1.4"},
    {"twopage", [](PDFW_Doc d) { PDFW_SetPageLayout(d, PDFW_PAGE_LAYOUT_TWO_PAGE_RIGHT); }, "1.5"},
    {"viewer", [](PDFW_Doc d) { PDFW_SetViewerPreference(d, PDFW_FIT_WINDOW); }, "1.6"},
    {"recommended", [](PDFW_Doc d) { PDFW_Doc_RecommendVersion(d, PDFW_VER_17); }, "1.7"},
    {"capped",
     [](PDFW_Doc d) {
       // The caller lets the refused preference pass: the file stays 1.4.
       PDFW_LimitVersion(d, PDFW_VER_14);
       // Fits the limit and lifts the file from 1.3 to 1.4. The viewer preference below would need
       // 1.6, so it is refused and must not change the version.
       PDFW_CreateExtGState(d);
       d->error.user_data = d;
       PDFW_SetErrorHandler(d, Clear);
       PDFW_SetViewerPreference(d, PDFW_FIT_WINDOW);
     },
     "1.4"},
};

INSTANTIATE_TEST_SUITE_P(Features, PdfinfoVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

}  // namespace
