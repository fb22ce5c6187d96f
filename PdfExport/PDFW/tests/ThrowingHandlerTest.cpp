// A handler that throws, as the export plug-in's does: every raised error
// leaves the library by an exception. Whatever the point of failure (refused
// arguments, missing files, memory running out at any allocation), nothing
// leaks, and what the document holds stays sound enough to be saved and
// freed. The sanitizer build checks the memory; the counting allocator checks
// that every block is returned.
#include "support/PdfwTestSupport.h"
#include "support/TestPng.h"
#include "support/TestTrueType.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using pdfwtest::PdfwException;

// Runs a complete export against a handler that throws and counts the blocks still allocated once
// the document is freed. Export does the work of a run: it makes the pages, has Draw and DrawText
// fill them, adds the document-level entries, saves, and starts a new document on the same handle.
// One test expects a clean run, one goes through refused calls on a single document, and the
// parameterized one counts the allocations of a clean run and then repeats the export with memory
// failing from each position. The input files come from the fixture, which writes them before
// every test.
std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// The test code owns the streams it passes to the profile loaders. This deleter frees them also
// when an exception unwinds the caller.
struct StreamDeleter {
  void operator()(_PDFW_Stream_Rec* s) const { PDFW_Stream_Free(s); }
};
using StreamPtr = std::unique_ptr<_PDFW_Stream_Rec, StreamDeleter>;

// Reports a failure a constructor only recorded, as the plug-in does.
template <typename T>
T Checked(PDFW_Doc pdf, T obj) {
  // With an error recorded, the handler throws from this call and the return below is not reached.
  // With none recorded, the null goes back to the caller.
  if (!obj)
    PDFW_CheckError(&pdf->error);
  return obj;
}

// An RGBA picture: its soft mask is one more image.
std::string AlphaPng() {
  pdfwtest::PngSpec spec;
  spec.width = 2;
  spec.height = 2;
  // Color type 6 is RGBA, four bytes per pixel at 8 bits, so each row of two pixels is 8 bytes.
  spec.color_type = 6;
  return pdfwtest::EncodePng(spec, {"rgbArgbA", "RGBaRGBa"});
}

// What the drawing of a page does: operators, images of every kind,
// annotations and a 3D model.
void Draw(PDFW_Doc pdf, PDFW_Page page, const std::string& png_file) {
  PDFW_Page_GSave(page);
  PDFW_Page_SetLineWidth(page, 2);
  const PDFW_UINT16 dash[] = {3, 2};
  PDFW_Page_SetDash(page, dash, 2, 0);
  PDFW_Page_SetRGBStroke(page, 1, 0, 0);
  PDFW_Page_Circle(page, 100, 100, 50);
  PDFW_Page_Arc(page, 100, 100, 30, 0, 270);
  PDFW_Page_Stroke(page);
  PDFW_Page_GRestore(page);
  PDFW_Page_SetExtGState(page, PDFW_CreateExtGState(pdf));
  const std::string png = AlphaPng();
  // 2 x 2 pixels of 3 bytes make 12 bytes.
  const PDFW_BYTE raw[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // 16 pixels of one bit make 2 bytes a row, 4 for the two rows.
  const PDFW_BYTE bits[4] = {0xF0, 0x0F, 0xAA, 0x55};
  PDFW_Image images[] = {
      PDFW_LoadPngImageFromMem(pdf, reinterpret_cast<const PDFW_BYTE*>(png.data()),
                               static_cast<PDFW_UINT>(png.size())),
      PDFW_LoadPngImageFromFile2(pdf, png_file.c_str()),
      PDFW_LoadRawImageFromMem(pdf, raw, 2, 2, PDFW_CS_DEVICE_RGB, 8),
      PDFW_LoadRawImageFromMem(pdf, bits, 16, 2, PDFW_CS_DEVICE_GRAY, 1),
  };
  // A drawing call that does not return PDFW_OK is turned into a null, so that Checked raises what
  // was recorded.
  for (PDFW_Image image : images)
    Checked(pdf, PDFW_Page_DrawImage(page, image, 10, 10, 20, 20) == PDFW_OK ? image : nullptr);
  PDFW_Page_BeginText(page);
  PDFW_Page_New_Content_Stream(page, nullptr);
  PDFW_Page_SetSlideShow(page, PDFW_TS_BOX_IN, 3, 1);
  const PDFW_Rect rect = {0, 0, 50, 50};
  PDFW_Annotation note = PDFW_Page_CreateTextAnnot(page, rect, "note", nullptr);
  PDFW_TextAnnot_SetIcon(note, PDFW_ANNOT_ICON_KEY);
  PDFW_MarkupAnnot_SetCreationDate(note, PDFW_Date{2024, 1, 2, 3, 4, 5, 'Z', 0, 0});
  PDFW_Page_CreateURILinkAnnot(page, rect, "https://example.org/");
  PDFW_Page_CreateStampAnnot(page, rect, PDFW_STAMP_ANNOT_FINAL, "final", nullptr);
  // The explicit length 4 keeps the zero byte, which would otherwise end the literal after "U3D".
  const std::string model = std::string("U3D\0", 4) + std::string(5000, 'm');
  PDFW_U3D u3d = Checked(pdf, PDFW_LoadU3DFromMem(pdf, reinterpret_cast<const PDFW_BYTE*>(model.data()),
                                                   static_cast<PDFW_UINT>(model.size())));
  // The annotation needs the model, and the view needs both, which fixes the order of these three
  // steps.
  PDFW_Annotation annot3d = Checked(pdf, PDFW_Page_Create3DAnnot(page, rect, u3d));
  PDFW_Dict view = Checked(pdf, PDFW_Page_Create3DView(page, u3d, annot3d, "Front"));
  PDFW_3DView_SetCameraMatrix(view, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -10, 10);
  PDFW_3DView_SetLighting(view, "CAD");
  PDFW_3DView_AddNode(view, "part", 1, PDFW_TRUE);
  // Picks the view by the name it was created with above.
  PDFW_U3D_SetDefault3DView(u3d, "Front");
}

// Text in an embedded TrueType subset through a UTF encoder, PDF/A with its
// output intent, password protection.
void DrawText(PDFW_Doc pdf, PDFW_Page page, const std::string& font_file) {
  // Has to come before PDFW_GetFont, which asks for one of these encodings by name.
  PDFW_UseUTFEncodings(pdf);
  const char* name = Checked(pdf, PDFW_LoadTTFontFromFile(pdf, font_file.c_str(), PDFW_TTF_EMBEDDING));
  // UTF-16 keeps the code space small: every allocation of the font is
  // still made, in a fraction of the time.
  PDFW_Font font = Checked(pdf, PDFW_GetFont(pdf, name, "Modern-UTF16-H"));
  PDFW_Page_BeginText(page);
  PDFW_Page_SetFontAndSize(page, font, 12);
  // Big-endian UTF-16 for "ACx" and a two-byte terminator, 8 bytes in all. The count is needed
  // because the first byte is already zero. The temporary string lives until the call returns, so
  // the pointer stays valid during it.
  PDFW_Page_TextOut(page, 10, 10, std::string("\0A\0C\0x\0\0", 8).c_str());
  PDFW_Page_EndText(page);
  PDFW_SetInfoAttr(pdf, PDFW_INFO_AUTHOR, "A & B");
  PDFW_PDFA_SetPDFAConformance(pdf, PDFW_PDFA_1B);
  StreamPtr profile(Checked(pdf, pdfwtest::MemStreamWith(pdf->mmgr, std::string(300, 'p'), 0)));
  PDFW_PDFA_AppendOutputIntents(pdf, "sRGB", PDFW_ICC_LoadIccFromMem(pdf, pdf->mmgr, profile.get(), pdf->xref, 3));
  PDFW_SetPassword(pdf, "owner", "user");
  // The key length is in bytes: 16 makes 128 bits.
  PDFW_SetEncryptionMode(pdf, PDFW_ENCRYPT_R3, 16);
}

// What one export does with its document, from the first page to the
// renewed document of the next file.
void Export(PDFW_Doc pdf, const std::wstring& file, const std::string& attachment,
            const std::string& png_file, const std::string& font_file) {
  PDFW_SetCompressionMode(pdf, PDFW_COMP_ALL);
  PDFW_SetPagesConfiguration(pdf, 2);
  PDFW_Page pages[3];
  for (PDFW_Page& page : pages) {
    page = PDFW_AddPage(pdf);
    // Writes one complete line path straight into the page's content stream, past the operator
    // calls, so the library's own record of the graphics mode is not involved.
    auto attr = static_cast<PDFW_PageAttr>(page->attr);
    const std::string content = "0 0 m 100 100 l S\n";
    PDFW_Stream_Write(attr->stream, reinterpret_cast<const PDFW_BYTE*>(content.data()),
                      static_cast<PDFW_UINT>(content.size()));
  }
  // Adds a fourth page in front of pages[1]. Its handle is not kept, and the array still names the
  // first three.
  PDFW_InsertPage(pdf, pages[1]);
  Draw(pdf, pages[0], png_file);
  DrawText(pdf, pages[2], font_file);
  // One destination on the last page serves both the open action and the outline entry below.
  PDFW_Destination dst = Checked(pdf, PDFW_Destination_New(pdf->mmgr, pages[2], pdf->xref));
  PDFW_Destination_SetXYZ(dst, 0, 0, 1);
  PDFW_SetOpenAction(pdf, dst);
  PDFW_SetPageLayout(pdf, PDFW_PAGE_LAYOUT_TWO_PAGE_LEFT);
  PDFW_SetPageMode(pdf, PDFW_PAGE_MODE_USE_THUMBS);
  PDFW_SetViewerPreference(pdf, PDFW_HIDE_TOOLBAR | PDFW_PRINT_SCALING_NONE);
  PDFW_ExtGState gs = PDFW_CreateExtGState(pdf);
  PDFW_ExtGState_SetAlphaFill(gs, 0.5f);
  PDFW_ExtGState_SetBlendMode(gs, PDFW_BM_SCREEN);
  PDFW_AddPageLabel(pdf, 0, PDFW_PAGE_NUM_STYLE_UPPER_ROMAN, 1, "P-");
  PDFW_Outline chapter = PDFW_CreateOutline(pdf, nullptr, "Chapter", nullptr);
  PDFW_Outline_SetDestination(PDFW_CreateOutline(pdf, chapter, "Section", nullptr), dst);
  PDFW_Outline_SetOpened(chapter, PDFW_FALSE);
  PDFW_AttachFile(pdf, attachment.c_str());
  PDFW_SetInfoAttr(pdf, PDFW_INFO_TITLE, "Export");
  PDFW_SetInfoDateAttr(pdf, PDFW_INFO_MOD_DATE, PDFW_Date{2024, 5, 6, 7, 8, 9, ' ', 0, 0});
  {
    // The block frees the profile stream before the document is saved, so the profile's dictionary
    // must not need it any more by then.
    StreamPtr profile(Checked(pdf, pdfwtest::MemStreamWith(pdf->mmgr, std::string(5000, 'p'), 0)));
    PDFW_Dict icc = PDFW_ICC_LoadIccFromMem(pdf, pdf->mmgr, profile.get(), pdf->xref, 3);
    PDFW_OutputIntent intent = PDFW_OutputIntent_New(pdf, "sRGB", "sRGB", "http://www.color.org",
                                                     nullptr, PDFW_AddColorspaceFromProfile(pdf, icc));
    PDFW_AddIntent(pdf, intent);
  }
  PDFW_SaveToStream(pdf);
  PDFW_BYTE head[64];
  // Goes in as the room in head, so at most 64 bytes are read back.
  PDFW_UINT32 n = sizeof(head);
  PDFW_GetContents(pdf, head, &n);
  PDFW_SaveToFileU(pdf, file.c_str());
  // Drops the contents but keeps the handle. The pages, dst, gs and the other objects from above
  // must not be used after this; the steps below work on the new document only.
  PDFW_FreeDocAll(pdf);
  PDFW_NewDoc(pdf);
  PDFW_Doc_RequireVersion(pdf, PDFW_VER_16);
  PDFW_AddPage(pdf);
  PDFW_SaveToStream(pdf);
  // Anything recorded but not yet raised ends the export too.
  PDFW_CheckError(&pdf->error);
}

class ThrowingHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty path means there is no directory to write to. Stopping here keeps the test body
    // from running without its input files.
    ASSERT_FALSE(dir_.path().empty());
    file_ = Widen(dir_.file("export.pdf"));
    attachment_ = dir_.file("notes.txt");
    ASSERT_TRUE(pdfwtest::WriteFile(attachment_, "notes"));
    png_ = dir_.file("picture.png");
    pdfwtest::PngSpec spec;
    // Three pixels of three bytes each: the nine letters are the single row.
    spec.width = 3;
    spec.height = 1;
    ASSERT_TRUE(pdfwtest::WriteFile(png_, pdfwtest::EncodePng(spec, {"abcdefghi"})));
    font_ = dir_.file("font.ttf");
    ASSERT_TRUE(pdfwtest::WriteFile(font_, pdfwtest::BuildTtf(pdfwtest::BasicSpec())));
  }
  pdfwtest::TempDir dir_;
  std::wstring file_;
  std::string attachment_;
  std::string png_;
  std::string font_;
};

TEST_F(ThrowingHandlerTest, ACompleteExportRaisesNothing) {
  // Sets the counters back before the document exists, so that the live count at the end belongs
  // to this document alone.
  pdfwtest::alloc::Reset();
  PDFW_Doc pdf = PDFW_NewEx(pdfwtest::ThrowingHandler, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free, 0,
                            nullptr);
  ASSERT_NE(pdf, nullptr);
  EXPECT_NO_THROW(Export(pdf, file_, attachment_, png_, font_));
  // Looks at the file saved before the document was renewed; the second document is saved to
  // memory only.
  EXPECT_NE(pdfwtest::ReadFile(dir_.file("export.pdf")).find("%%EOF"), std::string::npos);
  PDFW_Free(pdf);
  EXPECT_EQ(pdfwtest::alloc::Live(), 0);
}

TEST_F(ThrowingHandlerTest, RefusedCallsThrowAndLeaveTheDocumentUsable) {
  PDFW_Doc pdf = PDFW_New(pdfwtest::ThrowingHandler, nullptr);
  ASSERT_NE(pdf, nullptr);
  // Valid objects for the cases to work on. The lambdas hold them by reference, so they must stay
  // alive through the whole loop.
  PDFW_Page page = PDFW_AddPage(pdf);
  PDFW_Destination dst = PDFW_Destination_New(pdf->mmgr, page, pdf->xref);
  PDFW_ExtGState gs = PDFW_CreateExtGState(pdf);
  struct Case {
    std::function<void()> call;
    PDFW_STATUS code;
  };
  // All cases run in order on one document, and what a case changes stays for the next ones, such
  // as the version limit of 1.4. Saving to /dev/full gives the I/O code instead of the open code
  // because Linux lets that device be opened and refuses the writes.
  const Case cases[] = {
      {[&] { PDFW_SetPageLayout(pdf, static_cast<PDFW_PageLayout>(7)); }, PDFW_ERR_PAGE_LAYOUT},
      {[&] { PDFW_SetPageMode(pdf, static_cast<PDFW_PageMode>(5)); }, PDFW_ERR_PAGE_MODE},
      {[&] { PDFW_SetCompressionMode(pdf, 300); }, PDFW_ERR_COMPRESSION_MODE},
      {[&] { PDFW_SetPagesConfiguration(pdf, 4); }, PDFW_ERR_PAGES_CONFIGURATION},
      {[&] { PDFW_GetPageByIndex(pdf, 9); }, PDFW_ERR_PAGE_INDEX},
      {[&] { PDFW_SetOpenAction(pdf, reinterpret_cast<PDFW_Destination>(gs)); }, PDFW_ERR_INVALID_DESTINATION},
      {[&] { PDFW_Destination_SetXYZ(dst, 0, 0, 40); }, PDFW_ERR_PARAMETER_OUT_OF_RANGE},
      {[&] { PDFW_ExtGState_SetAlphaStroke(gs, 2); }, PDFW_ERR_GSTATE_VALUE},
      {[&] { PDFW_AddPageLabel(pdf, 0, static_cast<PDFW_PageNumStyle>(8), 0, "x"); }, PDFW_ERR_PAGE_NUM_STYLE},
      {[&] { PDFW_SaveToFileU(pdf, L"/nonexistent-folder/x.pdf"); }, PDFW_ERR_FILE_OPEN},
      {[&] { PDFW_SaveToFileU(pdf, L"/dev/full"); }, PDFW_ERR_FILE_IO},
      {[&] { PDFW_LoadIccProfileFromFile(pdf, "/nonexistent-folder/p.icc", 3); }, PDFW_ERR_FILE_OPEN},
      {[&] {
         // Held by StreamPtr because the next call throws, and the stream must be freed on the way
         // out.
         StreamPtr data(pdfwtest::MemStreamWith(pdf->mmgr, "profile", 0));
         PDFW_ICC_LoadIccFromMem(pdf, pdf->mmgr, data.get(), pdf->xref, 5);
       },
       PDFW_ERR_ICC_COMPONENTS},
      {[&] {
         PDFW_LimitVersion(pdf, PDFW_VER_14);
         PDFW_SetViewerPreference(pdf, PDFW_FIT_WINDOW);
       },
       PDFW_ERR_VERSION_CAP},
      {[&] { PDFW_Page_LineTo(page, 1, 1); }, PDFW_ERR_GRAPHICS_MODE},
      {[&] {
         const PDFW_UINT16 nine[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
         PDFW_Page_SetDash(page, nine, 9, 0);
       },
       PDFW_ERR_INVALID_PARAMETER},
      {[&] { PDFW_Page_GRestore(page); }, PDFW_ERR_PAGE_CANNOT_RESTORE_GSTATE},
      {[&] { PDFW_Page_CreateStampAnnot(page, PDFW_Rect{}, static_cast<PDFW_StampAnnotName>(20), "", nullptr); },
       PDFW_ERR_PARAMETER_OUT_OF_RANGE},
      {[&] {
         const std::string png = AlphaPng();
         // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 of the
         // chunk before it. The start of the file is still good, and the error comes up while the
         // picture is being read.
         PDFW_LoadPngImageFromMem(pdf, reinterpret_cast<const PDFW_BYTE*>(png.data()),
                                  static_cast<PDFW_UINT>(png.size() - 20));
       },
       PDFW_ERR_LIBPNG_ERROR},
      {[&] { PDFW_AddPage(pdf); }, PDFW_ERR_INVALID_DOCUMENT},  // the previous code is still recorded
  };
  // There are 20 cases. The reset below is left out after i = 18, the shortened PNG, so at i = 19
  // PDFW_AddPage meets a recorded error and is refused. A new case belongs before these two, which
  // have to stay last and together.
  for (size_t i = 0; i < std::size(cases); ++i) {
    bool thrown = false;
    try {
      cases[i].call();
    } catch (const PdfwException& e) {
      thrown = true;
      EXPECT_EQ(e.code, cases[i].code) << "case " << i;
    }
    // Checked outside the catch block, since a call that simply returns would never get to the
    // comparison of codes.
    EXPECT_TRUE(thrown) << "case " << i;
    // The last case runs with the error of the one before still recorded.
    if (i + 2 != std::size(cases))
      PDFW_ResetError(pdf);
  }
  // Clears the error of the last case; with it still recorded the save could be refused as
  // PDFW_AddPage was.
  PDFW_ResetError(pdf);
  EXPECT_NO_THROW(PDFW_SaveToStream(pdf));
  EXPECT_NE(pdfwtest::MemStreamBytes(pdf->stream).find("%%EOF"), std::string::npos);
  PDFW_Free(pdf);
}

// Runs the export with memory failing from the `fail_at`-th allocation on:
// the first raise throws, then the document is saved once more with memory
// back and freed.
void ExportFailingAt(long fail_at, PDFW_UINT pool, const std::wstring& file,
                     const std::string& attachment, const std::string& png_file,
                     const std::string& font_file) {
  // The limit is set before the document is made, so for small values creation itself may fail.
  pdfwtest::alloc::Reset(fail_at);
  PDFW_Doc pdf = PDFW_NewEx(pdfwtest::ThrowingHandler, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free,
                            pool, nullptr);
  // A null means creation ran out of memory. There is nothing to save or free then, but the leak
  // check at the end still applies.
  if (pdf) {
    try {
      Export(pdf, file, attachment, png_file, font_file);
    } catch (const PdfwException&) {
    }
    // Memory must be back and the recorded error cleared before the second save, or that save
    // would only meet the old failure again.
    pdfwtest::alloc::FailFrom(-1);
    PDFW_ResetError(pdf);
    try {
      // The export may have stopped halfway, so an exception is accepted here as well. What counts
      // is that the document can be gone through and freed without a leak.
      PDFW_SaveToStream(pdf);
    } catch (const PdfwException&) {
    }
    PDFW_Free(pdf);
  }
  EXPECT_EQ(pdfwtest::alloc::Live(), 0) << "memory failing from allocation " << fail_at;
}

// The parameter is the pool size given to PDFW_NewEx. The input files come from the base fixture.
class MemoryFailureTest : public ThrowingHandlerTest, public ::testing::WithParamInterface<PDFW_UINT> {};

TEST_P(MemoryFailureTest, EveryAllocationMayFail) {
  pdfwtest::alloc::Reset();
  PDFW_Doc pdf = PDFW_NewEx(pdfwtest::ThrowingHandler, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free,
                            GetParam(), nullptr);
  ASSERT_NE(pdf, nullptr);
  ASSERT_NO_THROW(Export(pdf, file_, attachment_, png_, font_));
  PDFW_Free(pdf);
  // Taken from a clean run with the same pool size, because the pool changes how many allocations
  // reach the counter.
  const long total = pdfwtest::alloc::Count();
  // Guards against a counter that saw next to nothing, which would leave the loop below with
  // hardly anything to try.
  ASSERT_GT(total, 10);
  // Both ends are included: a total of 500 gives 501 runs, from 0, where memory fails from the
  // start, up to 500.
  for (long fail_at = 0; fail_at <= total; ++fail_at) {
    ExportFailingAt(fail_at, GetParam(), file_, attachment_, png_, font_);
    // Stops at the first position that fails, as the later ones would mostly repeat the report.
    // The leak message names the position.
    if (HasFailure())
      break;
  }
}

// Without a pool (as the plug-in runs) and with a small one.
INSTANTIATE_TEST_SUITE_P(Pools, MemoryFailureTest, ::testing::Values(0u, 1024u),
                         [](const ::testing::TestParamInfo<PDFW_UINT>& info) {
                           // Test names have to differ and consist of letters, digits or
                           // underscores: 0 gives Heap and 1024 gives Pooled. Another nonzero size
                           // would need a name of its own.
                           return info.param ? std::string("Pooled") : std::string("Heap");
                         });

}  // namespace
