// The document: creation and emptying, the version cap, the compression
// mask, pages, registries, information entries, output intents and saving to
// memory and to wide-named files.
#include "support/PdfwTestSupport.h"
#include "support/TestEncoders.h"

#include <QvFileNames.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <locale.h>
#include <string>
#include <vector>

namespace {

using pdfwtest::DocFixture;
using pdfwtest::SavedBytes;

// Tests a document pdf_ together with the log of its error handler. The handler's log and the
// document's recorded error are separate: PDFW_ResetError clears only the error, and Raised
// empties only the log, so many tests need both.
class DocTest : public DocFixture {
 protected:
  // The handler calls since the last look, as codes.
  std::vector<PDFW_STATUS> Raised() {
    std::vector<PDFW_STATUS> codes;
    for (const pdfwtest::HandlerCall& c : log_.calls)
      codes.push_back(c.code);
    // Emptying the log makes the next look show newer calls only.
    log_.calls.clear();
    return codes;
  }
  // Saves the whole document and cuts out one object's text by its number. A recorded error blocks
  // saving, so tests reset the document before they call this.
  std::string ObjectText(void* obj) {
    const std::string saved = SavedBytes(pdf_);
    const std::string head =
        std::to_string(PDFW_ObjHeader(obj)->obj_id & PDFW_OBJ_ID_MASK) + " 0 obj\n";
    // The leading line break keeps object 2 from being found inside 12 0 obj.
    const size_t at = saved.find("\n" + head);
    if (at == std::string::npos)
      return "<not in file>";
    // The match starts at the line break, so one more character and the head line are skipped to
    // reach the body.
    const size_t start = at + 1 + head.size();
    return saved.substr(start, saved.find("\nendobj\n", start) - start);
  }
  std::vector<PDFW_STATUS> none_;
};

// The whole file of a new document, laid out from its parts.
std::string ExpectedNewFile() {
  // The order gives the object numbers: catalog 1, page tree 2, information 3. The references in
  // these texts and in the trailer depend on it.
  const char* bodies[] = {"<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
                          "<<\n/Type /Pages\n/Kids [ ]\n/Count 0\n>>",
                          "<<\n/Producer (Pdfw Free PDF Library 2.3.0RC2)\n>>"};
  std::string file = "%PDF-1.3\n%\xB7\xBE\xAD\xAA\n";
  std::vector<size_t> offsets;
  for (int i = 0; i < 3; ++i) {
    // The offset is taken before the object is appended, so it points at the object's number, as
    // the cross-reference table requires.
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = file.size();
  // The table has four entries for three objects, because entry 0 is the head of the free list.
  file += "xref\n0 4\n0000000000 65535 f\r\n";
  for (size_t offset : offsets) {
    // An entry is exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter and two
    // line-end characters. The 21st byte holds the terminator.
    char line[21];
    std::snprintf(line, sizeof(line), "%010zu 00000 n\r\n", offset);
    file += line;
  }
  file += "trailer\n<<\n/Root 1 0 R\n/Info 3 0 R\n/Size 4\n>>\nstartxref\n" +
          std::to_string(xref) + "\n%%EOF\n";
  return file;
}

TEST_F(DocTest, ANewDocumentIsACompletePdf13File) {
  EXPECT_EQ(SavedBytes(pdf_), ExpectedNewFile());
  // Saving again rewrites the same layout.
  EXPECT_EQ(SavedBytes(pdf_), ExpectedNewFile());
  // The size is that of the last saved stream alone; the two saves above do not add up.
  EXPECT_EQ(PDFW_GetStreamSize(pdf_), ExpectedNewFile().size());
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_STREQ(PDFW_GetVersion(), "2.3.0RC2");
  EXPECT_STREQ(PDFW_GetInfoAttr(pdf_, PDFW_INFO_PRODUCER), "Pdfw Free PDF Library 2.3.0RC2");
}

TEST_F(DocTest, FeaturesRaiseTheVersionUpToTheCap) {
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_13);
  EXPECT_EQ(pdf_->pdf_version_max, PDFW_VER_17);
  // Asking for a feature raises the version as a side effect, here from 1.3 to 1.4. The steps
  // below climb on from there to 1.5 and 1.6.
  ASSERT_NE(PDFW_CreateExtGState(pdf_), nullptr);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_14);
  // This layout needs no more than the version already reached, so nothing changes.
  ASSERT_EQ(PDFW_SetPageLayout(pdf_, PDFW_PAGE_LAYOUT_ONE_COLUMN), PDFW_OK);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_14);
  ASSERT_EQ(PDFW_SetPageLayout(pdf_, PDFW_PAGE_LAYOUT_TWO_PAGE_RIGHT), PDFW_OK);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_15);
  // Any viewer preference, even none, needs 1.6.
  ASSERT_EQ(PDFW_SetViewerPreference(pdf_, 0), PDFW_OK);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_16);
  EXPECT_EQ(SavedBytes(pdf_).substr(0, 9), "%PDF-1.6\n");
  EXPECT_EQ(PDFW_Doc_RecommendVersion(pdf_, PDFW_VER_17), PDFW_VER_17);
  // The version never goes down: recommending 1.2 returns the 1.7 reached by the call before.
  EXPECT_EQ(PDFW_Doc_RecommendVersion(pdf_, PDFW_VER_12), PDFW_VER_17);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(DocTest, AFeatureBeyondTheCapIsRefused) {
  // A cap equal to the current version is allowed. It leaves no room for the extended graphics
  // state, which needs 1.4.
  ASSERT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_13), PDFW_OK);
  EXPECT_EQ(PDFW_CreateExtGState(pdf_), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_VERSION_CAP});
  PDFW_ResetError(pdf_);

  // The cap may be raised again, and doing so does not raise the version itself, which is still
  // 1.3 below.
  ASSERT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_14), PDFW_OK);
  EXPECT_EQ(PDFW_SetViewerPreference(pdf_, PDFW_HIDE_TOOLBAR), PDFW_ERR_VERSION_CAP);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_VERSION_CAP});
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_13);
  // The preference itself was set before the version was asked for.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_GetViewerPreference(pdf_), PDFW_HIDE_TOOLBAR);

  // The layout is the opposite case: its version is checked before anything is stored, so the
  // refused value leaves the getter at its end marker.
  EXPECT_EQ(PDFW_SetPageLayout(pdf_, PDFW_PAGE_LAYOUT_TWO_PAGE_LEFT), PDFW_ERR_VERSION_CAP);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_GetPageLayout(pdf_), PDFW_PAGE_LAYOUT_EOF);
  // A recommendation above the cap is lowered to it without an error. It also moves the version to
  // 1.4, which is why the cap of 1.3 is refused on the next line.
  EXPECT_EQ(PDFW_Doc_RecommendVersion(pdf_, PDFW_VER_17), PDFW_VER_14);
  ASSERT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_13), PDFW_ERR_VERSION_CAP);
  EXPECT_EQ(pdf_->pdf_version_max, PDFW_VER_14);
}

TEST_F(DocTest, ACapBelowTheVersionIsRefused) {
  // The new document is already at 1.3, so a cap of 1.2 could not be kept. The refusal leaves the
  // old cap in place.
  EXPECT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_12), PDFW_ERR_VERSION_CAP);
  EXPECT_EQ(pdf_->pdf_version_max, PDFW_VER_17);
  PDFW_ResetError(pdf_);
  // There is no header beyond 1.7.
  EXPECT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_EOF), PDFW_OK);
  EXPECT_EQ(pdf_->pdf_version_max, PDFW_VER_17);
  // A requirement is not trimmed to the cap as a limit is: a version beyond the last one fails.
  EXPECT_EQ(PDFW_Doc_RequireVersion(pdf_, PDFW_VER_EOF), PDFW_ERR_VERSION_CAP);
}

TEST_F(DocTest, AHandlerThatClearsLetsTheFeatureThroughWithoutRaisingTheVersion) {
  // The handler now clears the error as soon as it is called. The requirement answers by the error
  // state left afterwards, so it reports success even though the version stays at 1.3.
  log_.reset = true;
  ASSERT_EQ(PDFW_LimitVersion(pdf_, PDFW_VER_13), PDFW_OK);
  EXPECT_EQ(PDFW_Doc_RequireVersion(pdf_, PDFW_VER_16), PDFW_OK);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_13);
  EXPECT_NE(PDFW_CreateExtGState(pdf_), nullptr);
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_13);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_VERSION_CAP, PDFW_ERR_VERSION_CAP}));
}

TEST_F(DocTest, ArgumentsOutOfRangeAreRaisedWithTheirValue) {
  // One bad call with the code and the detail that the handler must receive.
  struct Case {
    std::function<PDFW_STATUS(PDFW_Doc)> call;
    PDFW_STATUS code;
    PDFW_STATUS detail;
  };
  // Enumerations and the page count report the rejected value as detail. The compression mode and
  // the stream calls report 0. The stream calls are unavailable because nothing has been saved
  // yet.
  const Case cases[] = {
      {[](PDFW_Doc d) { return PDFW_SetPageLayout(d, static_cast<PDFW_PageLayout>(6)); },
       PDFW_ERR_PAGE_LAYOUT, 6},
      {[](PDFW_Doc d) { return PDFW_SetPageMode(d, static_cast<PDFW_PageMode>(4)); },
       PDFW_ERR_PAGE_MODE, 4},
      {[](PDFW_Doc d) {
         return PDFW_AddPageLabel(d, 0, static_cast<PDFW_PageNumStyle>(5), 1, "A-");
       },
       PDFW_ERR_PAGE_NUM_STYLE, 5},
      {[](PDFW_Doc d) { return PDFW_SetCompressionMode(d, 256); }, PDFW_ERR_COMPRESSION_MODE, 0},
      {[](PDFW_Doc d) { return PDFW_SetPagesConfiguration(d, 32768); },
       PDFW_ERR_PARAMETER_OUT_OF_RANGE, 32768},
      {[](PDFW_Doc d) { return PDFW_ReadFromStream(d, nullptr, nullptr); },
       PDFW_ERR_OPERATION_UNAVAILABLE, 0},
      {[](PDFW_Doc d) { return PDFW_ResetStream(d); }, PDFW_ERR_OPERATION_UNAVAILABLE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(pdf_), c.code);
    // A fatal check, since the first log entry is read right after it.
    ASSERT_EQ(log_.calls.size(), 1u) << std::hex << c.code;
    EXPECT_EQ(log_.calls[0].code, c.code);
    EXPECT_EQ(log_.calls[0].detail, c.detail);
    log_.calls.clear();
    // Without the reset the recorded error would block the next case, which would then fail with
    // another code.
    PDFW_ResetError(pdf_);
  }
  // 255 is the largest mask accepted; 256 was refused in the table above.
  EXPECT_EQ(PDFW_SetCompressionMode(pdf_, 255), PDFW_OK);
  EXPECT_EQ(pdf_->compression_mode, 255);
}

TEST_F(DocTest, ARecordedErrorBlocksTheDocumentUntilReset) {
  PDFW_SetPageMode(pdf_, static_cast<PDFW_PageMode>(9));
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_PAGE_MODE);
  EXPECT_EQ(PDFW_GetErrorDetail(pdf_), 9u);
  Raised();
  // The blocked call reports the document as invalid and not the page mode that caused it. Both
  // calls here reach the handler, so two codes are logged.
  EXPECT_EQ(PDFW_AddPage(pdf_), nullptr);
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_ERR_INVALID_DOCUMENT);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DOCUMENT, PDFW_ERR_INVALID_DOCUMENT}));
  PDFW_ResetError(pdf_);
  EXPECT_NE(PDFW_AddPage(pdf_), nullptr);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(DocTest, InvalidHandlesAreRefusedWithoutAHandler) {
  // A zeroed record is not null, yet it must be refused just like null, so a check of the pointer
  // alone is not enough.
  _PDFW_Doc_Rec fake{};
  for (PDFW_Doc bad : {static_cast<PDFW_Doc>(nullptr), &fake}) {
    EXPECT_EQ(PDFW_AddPage(bad), nullptr);
    EXPECT_EQ(PDFW_SaveToStream(bad), PDFW_ERR_INVALID_DOCUMENT);
    EXPECT_EQ(PDFW_SaveToFileU(bad, L"/tmp/never.pdf"), PDFW_ERR_INVALID_DOCUMENT);
    EXPECT_EQ(PDFW_GetError(bad), PDFW_ERR_INVALID_DOCUMENT);
    // Starting a document has a code of its own for a bad handle, unlike the calls around it.
    EXPECT_EQ(PDFW_NewDoc(bad), PDFW_ERR_INVALID_DOC_HANDLE);
    EXPECT_FALSE(PDFW_HasDoc(bad));
    EXPECT_FALSE(PDFW_Doc_Validate(bad));
    // The three release calls must leave a bad handle alone. The fake record lives on the stack
    // and would not survive being freed.
    PDFW_FreeDoc(bad);
    PDFW_FreeDocAll(bad);
    PDFW_Free(bad);
  }
  // A valid document without catalog raises.
  PDFW_FreeDoc(pdf_);
  EXPECT_FALSE(PDFW_HasDoc(pdf_));
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DOCUMENT});
}

TEST_F(DocTest, CompressionAppliesToNewPagesAndSurvivesEmptying) {
  // The image mask does not cover page contents. The filter is chosen when a page is created, so
  // the change to the full mask below does not touch this page.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_IMAGE), PDFW_OK);
  PDFW_Page plain = PDFW_AddPage(pdf_);
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Page packed = PDFW_AddPage(pdf_);
  auto contents = [](PDFW_Page p) { return static_cast<PDFW_PageAttr>(p->attr)->contents; };
  EXPECT_EQ(contents(plain)->filter, PDFW_STREAM_FILTER_NONE);
  EXPECT_EQ(contents(packed)->filter, PDFW_STREAM_FILTER_FLATE_DECODE);

  // FreeDoc keeps the compression setting for the next document, while FreeDocAll puts it back to
  // none.
  PDFW_FreeDoc(pdf_);
  EXPECT_EQ(pdf_->compression_mode, static_cast<PDFW_BOOL>(PDFW_COMP_ALL));
  ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
  PDFW_FreeDocAll(pdf_);
  EXPECT_EQ(pdf_->compression_mode, static_cast<PDFW_BOOL>(PDFW_COMP_NONE));
  ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
  // Nothing of the two pages remains: numbering starts at 1 again and the bytes equal those of a
  // fresh document.
  EXPECT_EQ(SavedBytes(pdf_), ExpectedNewFile());
}

TEST_F(DocTest, PagesPerNodeSplitThePageTree) {
  // With two pages to a node, five pages need three nodes holding 2, 2 and 1. The limit has to be
  // set while the document has no pages.
  ASSERT_EQ(PDFW_SetPagesConfiguration(pdf_, 2), PDFW_OK);
  for (int i = 0; i < 5; ++i)
    ASSERT_NE(PDFW_AddPage(pdf_), nullptr);
  auto kids = [](PDFW_Dict node) {
    return static_cast<PDFW_Array>(PDFW_Dict_GetItem(node, "Kids", PDFW_OCLASS_ARRAY));
  };
  PDFW_Array root_kids = kids(pdf_->root_pages);
  // The first node was made by the configuration, two more by the pages.
  ASSERT_EQ(PDFW_Array_Items(root_kids), 3u);
  const PDFW_UINT expected[] = {2, 2, 1};
  for (PDFW_UINT i = 0; i < 3; ++i) {
    auto node = static_cast<PDFW_Dict>(PDFW_Array_GetItem(root_kids, i, PDFW_OCLASS_DICT));
    EXPECT_TRUE(PDFW_Pages_Validate(node));
    EXPECT_EQ(PDFW_Array_Items(kids(node)), expected[i]);
    EXPECT_NE(ObjectText(node).find("/Count " + std::to_string(expected[i]) + "\n"), std::string::npos);
  }
  // The root has three kids but counts all five pages below it, so Count is not the length of
  // Kids.
  EXPECT_NE(ObjectText(pdf_->root_pages).find("/Count 5\n"), std::string::npos);
  // Indexes start at 0, so 4 is the fifth page, and the page added last is the current one.
  EXPECT_EQ(PDFW_GetPageByIndex(pdf_, 4), pdf_->cur_page);

  EXPECT_EQ(PDFW_SetPagesConfiguration(pdf_, 3), PDFW_ERR_PAGES_CONFIGURATION);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_PAGES_CONFIGURATION});
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_GetPageByIndex(pdf_, 5), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_PAGE_INDEX});
}

TEST_F(DocTest, NewPagesAreA4WithTheirResources) {
  PDFW_Page page = PDFW_AddPage(pdf_);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(PDFW_Page_Validate(page));
  // The object numbers are read from the document, so the expected text does not depend on the
  // order in which objects are created.
  const std::string contents =
      std::to_string(static_cast<PDFW_PageAttr>(page->attr)->contents->header.obj_id & PDFW_OBJ_ID_MASK);
  const std::string parent = std::to_string(pdf_->root_pages->header.obj_id & PDFW_OBJ_ID_MASK);
  EXPECT_EQ(ObjectText(page),
            "<<\n/Type /Page\n/MediaBox [ 0 0 595 841 ]\n/Contents " + contents +
                " 0 R\n/Resources <<\n/ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ]\n>>\n/Parent " +
                parent + " 0 R\n>>");
  EXPECT_EQ(PDFW_GetCurrentPage(pdf_), page);
  // Without a pages configuration, new pages hang directly from the root node.
  EXPECT_EQ(PDFW_Doc_GetCurrentPages(pdf_), pdf_->root_pages);
}

TEST_F(DocTest, InsertedPagesGoBeforeTheirTarget) {
  PDFW_Page first = PDFW_AddPage(pdf_);
  PDFW_Page second = PDFW_AddPage(pdf_);
  // Inserting puts the page before its target but does not make it current: the second page
  // remains so.
  PDFW_Page inserted = PDFW_InsertPage(pdf_, second);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(PDFW_GetPageByIndex(pdf_, 0), first);
  EXPECT_EQ(PDFW_GetPageByIndex(pdf_, 1), inserted);
  EXPECT_EQ(PDFW_GetPageByIndex(pdf_, 2), second);
  EXPECT_EQ(PDFW_GetCurrentPage(pdf_), second);
  auto ref = [](PDFW_Dict d) { return std::to_string(d->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R"; };
  EXPECT_NE(ObjectText(pdf_->root_pages)
                .find("/Kids [ " + ref(first) + " " + ref(inserted) + " " + ref(second) + " ]\n/Count 3"),
            std::string::npos);

  // A page of another document is well formed in itself, so this shows that membership is checked
  // as well as the type.
  PDFW_Doc other = PDFW_New(nullptr, nullptr);
  PDFW_Page foreign = PDFW_AddPage(other);
  for (PDFW_Page target : {foreign, static_cast<PDFW_Page>(nullptr)}) {
    EXPECT_EQ(PDFW_InsertPage(pdf_, target), nullptr);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_PAGE});
    PDFW_ResetError(pdf_);
  }
  EXPECT_EQ(PDFW_Doc_AddPagesTo(pdf_, other->root_pages), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_PAGES});
  PDFW_ResetError(pdf_);
  // The setters record without calling the handler.
  EXPECT_EQ(PDFW_Doc_SetCurrentPages(pdf_, other->root_pages), PDFW_ERR_INVALID_PAGES);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Doc_SetCurrentPage(pdf_, foreign), PDFW_ERR_INVALID_PAGE);
  PDFW_ResetError(pdf_);
  EXPECT_TRUE(log_.calls.empty());
  // Unlike inserting, this call does change the current page, here back to the first one.
  EXPECT_EQ(PDFW_Doc_SetCurrentPage(pdf_, first), PDFW_OK);
  EXPECT_EQ(PDFW_GetCurrentPage(pdf_), first);
  // The other document owns the foreign page and node, so it is freed only after their last use.
  PDFW_Free(other);
}

TEST_F(DocTest, OpenActionTakesDestinationsOfThisDocumentOnly) {
  PDFW_Page page = PDFW_AddPage(pdf_);
  // The destination is entered in this document's table, so the catalog can refer to it by number.
  PDFW_Destination dst = PDFW_Destination_New(pdf_->mmgr, page, pdf_->xref);
  ASSERT_EQ(PDFW_SetOpenAction(pdf_, dst), PDFW_OK);
  EXPECT_NE(ObjectText(pdf_->catalog).find("/OpenAction " +
                                           std::to_string(dst->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R"),
            std::string::npos);

  PDFW_Doc other = PDFW_New(nullptr, nullptr);
  PDFW_Destination foreign =
      PDFW_Destination_New(other->mmgr, PDFW_AddPage(other), other->xref);
  EXPECT_EQ(PDFW_SetOpenAction(pdf_, foreign), PDFW_ERR_INVALID_DESTINATION);
  PDFW_ResetError(pdf_);
  // A page passed as a destination shows that the object's content is examined, not just its place
  // in the table.
  EXPECT_EQ(PDFW_SetOpenAction(pdf_, reinterpret_cast<PDFW_Destination>(page)), PDFW_ERR_INVALID_DESTINATION);
  PDFW_ResetError(pdf_);
  // The resets above cleared the document's error but not the log, so both refusals are still
  // there.
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DESTINATION, PDFW_ERR_INVALID_DESTINATION}));
  PDFW_Free(other);
  // Null is a valid argument that removes the entry.
  ASSERT_EQ(PDFW_SetOpenAction(pdf_, nullptr), PDFW_OK);
  EXPECT_EQ(ObjectText(pdf_->catalog).find("/OpenAction"), std::string::npos);
}

// Counts the hooks of the registries' entries.
struct HookCounts {
  int cleaned = 0;
  int freed = 0;
};
// Global because the hooks are plain function pointers and their lambdas cannot capture anything.
// Each test that reads the counts sets them to zero first.
HookCounts g_hooks;

// Builds a font definition the registry can own: it comes from the document's memory manager. Its
// hooks only count, so they must not release the record themselves.
PDFW_FontDef NewFontDef(PDFW_Doc pdf, const char* name, PDFW_FontDefType type) {
  auto def = static_cast<PDFW_FontDef>(PDFW_GetMem(pdf->mmgr, sizeof(_PDFW_FontDef_Rec)));
  // Zeroing leaves every field not set below null, among them init_fn and the descriptor.
  std::memset(def, 0, sizeof(*def));
  def->sig_bytes = PDFW_FONTDEF_SIG_BYTES;
  PDFW_StrCpy(def->base_font, name, def->base_font + 127);
  def->mmgr = pdf->mmgr;
  def->error = &pdf->error;
  def->type = type;
  def->clean_fn = [](PDFW_FontDef) { ++g_hooks.cleaned; };
  def->free_fn = [](PDFW_FontDef) { ++g_hooks.freed; };
  return def;
}

TEST_F(DocTest, FontDefinitionsAndEncodersOutliveFreeDocButNotFreeDocAll) {
  g_hooks = {};
  PDFW_FontDef def = NewFontDef(pdf_, "Test-Font", PDFW_FONTDEF_TYPE_TYPE1);
  // Points into the document's content, which FreeDoc releases. The registry keeps the definition,
  // so this pointer has to be cleared, as checked below.
  def->descriptor = pdf_->catalog;
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, def), PDFW_OK);
  PDFW_Encoder encoder = pdfwtest::NewLatin1Encoder(pdf_->mmgr, "Test-Encoding");
  encoder->free_fn = [](PDFW_Encoder) { ++g_hooks.freed; };
  ASSERT_EQ(PDFW_Doc_RegisterEncoder(pdf_, encoder), PDFW_OK);
  ASSERT_NE(PDFW_Doc_GetCMap(pdf_, "Adobe", "Japan1", PDFW_WMODE_HORIZONTAL, sizeof(_PDFW_CMap_Rec)),
            nullptr);

  PDFW_FreeDoc(pdf_);
  // FreeDoc runs only the clean hook, which drops what ties the definition to one document. The
  // free hook waits for FreeDocAll.
  EXPECT_EQ(g_hooks.cleaned, 1);
  EXPECT_EQ(g_hooks.freed, 0);
  EXPECT_EQ(def->descriptor, nullptr);
  ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
  // The same record is found again in the new document, so pointers to registered fonts and
  // encoders stay good across FreeDoc.
  EXPECT_EQ(PDFW_Doc_FindFontDef(pdf_, "Test-Font"), def);
  EXPECT_EQ(PDFW_Doc_FindEncoder(pdf_, "Test-Encoding"), encoder);
  EXPECT_EQ(pdf_->cmap_list->count, 1u);

  PDFW_FreeDocAll(pdf_);
  // One call for the font definition and one for the encoder, as both free hooks raise the same
  // counter.
  EXPECT_EQ(g_hooks.freed, 2);
  EXPECT_EQ(pdf_->fontdef_list, nullptr);
  EXPECT_EQ(pdf_->encoder_list, nullptr);
  EXPECT_EQ(pdf_->cmap_list, nullptr);
  // The lists are null at this point, so a new document and a lookup must cope without them.
  ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
  EXPECT_EQ(PDFW_Doc_FindFontDef(pdf_, "Test-Font"), nullptr);
}

TEST_F(DocTest, RegistriesKeepOneEntryPerName) {
  g_hooks = {};
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, NewFontDef(pdf_, "Twice", PDFW_FONTDEF_TYPE_TRUETYPE)), PDFW_OK);
  // Registering hands over the record even when it is refused: the duplicate is freed at once. A
  // caller must not touch it after a failure.
  EXPECT_EQ(PDFW_Doc_RegisterFontDef(pdf_, NewFontDef(pdf_, "Twice", PDFW_FONTDEF_TYPE_TRUETYPE)),
            PDFW_ERR_DUPLICATE_REGISTRATION);
  EXPECT_EQ(g_hooks.freed, 1);  // the newcomer
  EXPECT_EQ(pdf_->fontdef_list->count, 1u);
  PDFW_ResetError(pdf_);

  ASSERT_EQ(PDFW_Doc_RegisterEncoder(pdf_, pdfwtest::NewLatin1Encoder(pdf_->mmgr, "E")), PDFW_OK);
  EXPECT_EQ(PDFW_Doc_RegisterEncoder(pdf_, pdfwtest::NewLatin1Encoder(pdf_->mmgr, "E")),
            PDFW_ERR_DUPLICATE_REGISTRATION);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Doc_RegisterEncoder(pdf_, nullptr), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_INVALID_OBJECT);
  PDFW_ResetError(pdf_);
  // Registration errors are recorded in the document but do not call the handler.
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(DocTest, PlaceholdersAreCompletedOnFirstLookup) {
  // A definition may be registered before it is loaded. The first lookup by name runs init_fn,
  // which has to change the type, and then returns the same record.
  PDFW_FontDef lazy = NewFontDef(pdf_, "Lazy", PDFW_FONTDEF_TYPE_UNINITIALIZED);
  lazy->init_fn = [](PDFW_FontDef d) {
    d->type = PDFW_FONTDEF_TYPE_TRUETYPE;
    return static_cast<PDFW_STATUS>(PDFW_OK);
  };
  // It has no init_fn, since the helper zeroes the record, so it can never be completed.
  PDFW_FontDef broken = NewFontDef(pdf_, "Broken", PDFW_FONTDEF_TYPE_UNINITIALIZED);
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, lazy), PDFW_OK);
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, broken), PDFW_OK);
  EXPECT_EQ(PDFW_Doc_FindFontDef(pdf_, "Lazy"), lazy);
  EXPECT_EQ(lazy->type, PDFW_FONTDEF_TYPE_TRUETYPE);
  // One without an initialiser is never found and does not block the name.
  EXPECT_EQ(PDFW_Doc_FindFontDef(pdf_, "Broken"), nullptr);
  // The name counts as free because a lookup does not find the broken entry, so this is no
  // duplicate.
  EXPECT_EQ(PDFW_Doc_RegisterFontDef(pdf_, NewFontDef(pdf_, "Broken", PDFW_FONTDEF_TYPE_TYPE1)), PDFW_OK);

  PDFW_Encoder encoder = pdfwtest::NewUtf32Encoder(pdf_->mmgr, "Modern-Test-H");
  // The helper's encoder is turned back into a placeholder by hand, so that the lookup has to
  // complete it. Its initialiser also receives the document.
  encoder->type = PDFW_ENCODER_TYPE_UNINITIALIZED;
  encoder->init_fn = [](PDFW_Encoder e, PDFW_Doc) {
    e->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
    return static_cast<PDFW_STATUS>(PDFW_OK);
  };
  ASSERT_EQ(PDFW_Doc_RegisterEncoder(pdf_, encoder), PDFW_OK);
  EXPECT_EQ(PDFW_Doc_FindEncoder(pdf_, "Modern-Test-H"), encoder);
  EXPECT_EQ(PDFW_Encoder_GetType(encoder), PDFW_ENCODER_TYPE_MULTI_BYTE);
  EXPECT_EQ(PDFW_Encoder_GetType(nullptr), PDFW_ENCODER_UNKNOWN);
}

TEST_F(DocTest, CMapRecordsAreSharedPerCollectionAndWritingMode) {
  const PDFW_UINT full = sizeof(_PDFW_CMap_Rec);
  // The record size decides what the record holds. At full size it includes the CID map, with
  // count set to the map's length and the map zeroed.
  PDFW_CMap a = PDFW_Doc_GetCMap(pdf_, "Adobe", "GB1", PDFW_WMODE_HORIZONTAL, full);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->info.registry, "Adobe");
  EXPECT_STREQ(a->info.ordering, "GB1");
  EXPECT_EQ(a->info.count, PDFW_CMAP_CID_MAP_SIZE);
  EXPECT_EQ(a->info.pdf_version, PDFW_VER_EOF);
  EXPECT_EQ(a->cid_map[PDFW_CMAP_CID_MAP_SIZE - 1], 0);
  // The same collection and writing mode return the record made before, so what one user fills in
  // is seen by the others.
  EXPECT_EQ(PDFW_Doc_GetCMap(pdf_, "Adobe", "GB1", PDFW_WMODE_HORIZONTAL, full), a);
  PDFW_CMap v = PDFW_Doc_GetCMap(pdf_, "Adobe", "GB1", PDFW_WMODE_VERTICAL, full);
  EXPECT_NE(v, a);
  // This size ends before the CID map. The count of 0 says so, and cid_map must not be read on
  // such a record.
  PDFW_CMap small = PDFW_Doc_GetCMap(pdf_, "Own", "UCS", PDFW_WMODE_HORIZONTAL,
                                     sizeof(_PDFW_CMapInfo_Rec));
  EXPECT_EQ(small->info.count, 0u);
  // The three records are GB1 horizontal, GB1 vertical and the small one; the repeated request
  // added none.
  EXPECT_EQ(pdf_->cmap_list->count, 3u);
}

TEST_F(DocTest, InformationEntriesAreStringsNamesAndDates) {
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, "Plan (A)"), PDFW_OK);
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TRAPPED, "False"), PDFW_OK);
  EXPECT_STREQ(PDFW_GetInfoAttr(pdf_, PDFW_INFO_TITLE), "Plan (A)");
  EXPECT_EQ(PDFW_GetInfoAttr(pdf_, PDFW_INFO_AUTHOR), nullptr);
  const PDFW_Date date{2024, 1, 31, 12, 5, 9, '+', 3, 0};
  ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_CREATION_DATE, date), PDFW_OK);
  // Only the sign and the hour offset change. No time is converted, so 12:05:09 is written
  // unchanged in both dates.
  PDFW_Date utc = date;
  utc.ind = 'Z';
  utc.off_hour = 0;
  ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_MOD_DATE, utc), PDFW_OK);
  // Entries appear in the order they were set, after the producer. Parentheses in the title are
  // written as octal escapes, 050 and 051, and the trapped value becomes a name instead of a
  // string.
  EXPECT_EQ(ObjectText(pdf_->info),
            "<<\n/Producer (Pdfw Free PDF Library 2.3.0RC2)\n/Title (Plan \\050A\\051)\n"
            "/Trapped /False\n/CreationDate (D:20240131120509+03'00')\n"
            "/ModDate (D:20240131120509Z00'00')\n>>");
  EXPECT_TRUE(log_.calls.empty());

  // Dates go through their own function.
  EXPECT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_CREATION_DATE, "today"), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_TITLE, date), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);
}

TEST_F(DocTest, DatesAreChecked) {
  struct Case {
    PDFW_Date date;
    bool valid;
    const char* text;
  };
  // February 29 exists in 2024 and in 2000, which is divisible by 400, but not in 2023 or 1900. A
  // blank indicator means that no offset is written. The other cases each break one limit, such as
  // month 13, hour 24 or offset minute 60.
  const Case cases[] = {
      {{2024, 2, 29, 0, 0, 0, ' ', 0, 0}, true, "D:20240229000000"},
      {{2000, 2, 29, 23, 59, 59, '-', 23, 59}, true, "D:20000229235959-23'59'"},
      {{2023, 2, 29, 0, 0, 0, ' ', 0, 0}, false, nullptr},
      {{1900, 2, 29, 0, 0, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 4, 31, 0, 0, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 13, 1, 0, 0, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 1, 0, 0, 0, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 1, 1, 24, 0, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 1, 1, 0, 60, 0, ' ', 0, 0}, false, nullptr},
      {{2024, 1, 1, 0, 0, 0, 'X', 0, 0}, false, nullptr},
      {{2024, 1, 1, 0, 0, 0, '+', 0, 60}, false, nullptr},
  };
  for (const Case& c : cases) {
    const PDFW_STATUS ret = PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_MOD_DATE, c.date);
    if (c.valid) {
      EXPECT_EQ(ret, PDFW_OK);
      EXPECT_NE(ObjectText(pdf_->info).find(std::string("/ModDate (") + c.text + ")"), std::string::npos)
          << c.text;
    } else {
      EXPECT_EQ(ret, PDFW_ERR_INVALID_DATE) << c.date.year << "-" << c.date.month << "-" << c.date.day;
      // The recorded error would block the saves that later cases may need.
      PDFW_ResetError(pdf_);
    }
  }
}

TEST_F(DocTest, PageLabelsAreAddedInCallOrder) {
  ASSERT_EQ(PDFW_AddPageLabel(pdf_, 0, PDFW_PAGE_NUM_STYLE_LOWER_ROMAN, 1, ""), PDFW_OK);
  // A start value of 0 and an empty prefix are left out: this label has only its style, while the
  // one below carries both P and St.
  ASSERT_EQ(PDFW_AddPageLabel(pdf_, 4, PDFW_PAGE_NUM_STYLE_UPPER_LETTERS, 0, ""), PDFW_OK);
  ASSERT_EQ(PDFW_AddPageLabel(pdf_, 6, PDFW_PAGE_NUM_STYLE_DECIMAL, 3, "B-"), PDFW_OK);
  // Each page index is followed by its label dictionary. Labels are appended as they are added,
  // and a PDF number tree needs rising keys, so the calls here go 0, 4, 6.
  EXPECT_NE(ObjectText(pdf_->catalog)
                .find("/PageLabels <<\n/Nums [ 0 <<\n/S /r\n/St 1\n>> 4 <<\n/S /A\n>> "
                      "6 <<\n/S /D\n/P (B-)\n/St 3\n>> ]\n>>\n"),
            std::string::npos)
      << ObjectText(pdf_->catalog);
}

TEST_F(DocTest, OutputIntentsCarryTheirProfile) {
  // 13 is odd, so the pattern runs through all 256 byte values, zero included, before it repeats.
  // A copy that stopped at a zero byte or lost a piece would show.
  std::string profile(10000, '\0');
  for (size_t i = 0; i < profile.size(); ++i)
    profile[i] = static_cast<char>(i * 13);
  PDFW_Stream data = pdfwtest::MemStreamWith(pdf_->mmgr, profile, 0);
  PDFW_Dict icc = PDFW_ICC_LoadIccFromMem(pdf_, pdf_->mmgr, data, pdf_->xref, 3);
  // The source is freed before the result is examined, so the profile must have been copied into
  // the new stream.
  PDFW_Stream_Free(data);
  ASSERT_NE(icc, nullptr);
  EXPECT_EQ(pdfwtest::MemStreamBytes(icc->stream), profile);
  PDFW_Array space = PDFW_AddColorspaceFromProfile(pdf_, icc);
  ASSERT_NE(space, nullptr);
  PDFW_OutputIntent intent =
      PDFW_OutputIntent_New(pdf_, "sRGB IEC61966-2.1", "sRGB", "http://www.color.org", nullptr, space);
  ASSERT_NE(intent, nullptr);
  ASSERT_EQ(PDFW_AddIntent(pdf_, intent), PDFW_OK);

  const std::string icc_ref = std::to_string(icc->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  // Slashes in strings are escaped as 057. The null argument leaves no entry behind, and the
  // profile is referred to through its colour space array.
  EXPECT_EQ(ObjectText(intent),
            "<<\n/Type /OutputIntent\n/S /GTS_PDFX\n/OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
            "/OutputCondition (sRGB)\n/RegistryName (http:\\057\\057www.color.org)\n"
            "/DestOutputProfile [ /ICCBased " + icc_ref + " ]\n>>");
  EXPECT_NE(ObjectText(pdf_->catalog).find("/OutputIntents [ " +
                                           std::to_string(intent->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R ]"),
            std::string::npos);
  // Three components select DeviceRGB as the alternate.
  EXPECT_NE(ObjectText(icc).find("/N 3\n/Alternate /DeviceRGB\n>>\nstream\r\n"), std::string::npos);
  EXPECT_TRUE(log_.calls.empty());

  data = pdfwtest::MemStreamWith(pdf_->mmgr, profile, 0);
  // Two components match no supported colour space. The loader returns null, and the source stream
  // still belongs to the caller, who frees it.
  EXPECT_EQ(PDFW_ICC_LoadIccFromMem(pdf_, pdf_->mmgr, data, pdf_->xref, 2), nullptr);
  PDFW_Stream_Free(data);
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_ICC_COMPONENTS);
  EXPECT_EQ(log_.calls[0].detail, 2u);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_LoadIccProfileFromFile(pdf_, "/nonexistent/profile.icc", 3), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_FILE_OPEN);
}

TEST_F(DocTest, ASavedStreamIsReadBackInPieces) {
  PDFW_AddPage(pdf_);
  ASSERT_EQ(PDFW_SaveToStream(pdf_), PDFW_OK);
  const PDFW_UINT32 size = PDFW_GetStreamSize(pdf_);
  ASSERT_GT(size, 0u);
  std::string read;
  PDFW_STATUS ret = PDFW_OK;
  while (ret == PDFW_OK) {
    PDFW_BYTE buf[100];
    // Goes in as the size of the buffer and comes back as the number of bytes delivered, so it is
    // set again for each piece.
    PDFW_UINT32 n = sizeof(buf);
    ret = PDFW_ReadFromStream(pdf_, buf, &n);
    // Appended before the status is tested, because the last, shorter piece arrives together with
    // the end-of-stream code.
    read.append(reinterpret_cast<char*>(buf), n);
  }
  EXPECT_EQ(ret, PDFW_STREAM_EOF);
  EXPECT_EQ(read.size(), size);
  EXPECT_EQ(read, pdfwtest::MemStreamBytes(pdf_->stream));

  // The loop left the stream at its end, so it has to be rewound before the header can be read
  // again.
  ASSERT_EQ(PDFW_ResetStream(pdf_), PDFW_OK);
  PDFW_BYTE head[8];
  PDFW_UINT32 n = 8;
  ASSERT_EQ(PDFW_ReadFromStream(pdf_, head, &n), PDFW_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 8), "%PDF-1.3");
  n = 0;
  EXPECT_EQ(PDFW_ReadFromStream(pdf_, head, &n), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);

  std::vector<PDFW_BYTE> all(size + 100);
  PDFW_UINT32 got = static_cast<PDFW_UINT32>(all.size());
  // Eight bytes have been read since the rewind, yet the whole file comes back, so this call does
  // not depend on the reading position. The larger size passed in is lowered to the real one.
  ASSERT_EQ(PDFW_GetContents(pdf_, all.data(), &got), PDFW_OK);
  EXPECT_EQ(got, size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(all.data()), got), read);
  // A buffer too small for the file is no error: it gets the first 10 bytes.
  got = 10;
  ASSERT_EQ(PDFW_GetContents(pdf_, all.data(), &got), PDFW_OK);
  EXPECT_EQ(got, 10u);
}

// Sets a variable of the environment for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // flag tells a variable that was unset from one that was empty, so the destructor can restore
    // either state.
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// Widens byte by byte, which is right for ASCII only. The temporary folder's path must therefore
// contain nothing else.
std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// The name's bytes are its UTF-8 form in a locale without Cyrillic too,
// and no locale is switched for it.
TEST_F(DocTest, CyrillicFileNamesSaveInEveryLocaleWithoutTouchingIt) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    ScopedEnv env("LC_ALL", locale);
    const qvtest::CtypeLocale ctype(locale);
    ASSERT_TRUE(ctype.taken());
    pdfwtest::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The document lives through both rounds, so it has one page in the first and two in the
    // second. The comparison below saves it anew each time.
    PDFW_AddPage(pdf_);

    const std::wstring name = Widen(dir.path()) + L"/Чертёж №1.pdf";
    ASSERT_EQ(PDFW_SaveToFileU(pdf_, name.c_str()), PDFW_OK);
    // The expected name is spelled out in UTF-8 bytes. The literal is split before the 1, which
    // would otherwise be read as part of the hexadecimal escape in front of it.
    const std::string utf8 = dir.path() + "/\xD0\xA7\xD0\xB5\xD1\x80\xD1\x82\xD1\x91\xD0\xB6 \xE2\x84\x96" "1.pdf";
    EXPECT_EQ(pdfwtest::ReadFile(utf8), SavedBytes(pdf_));

    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    // With a zero argument uselocale only asks. The answer means that this thread has no locale of
    // its own, so none was left behind by the save.
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), LC_GLOBAL_LOCALE);
    EXPECT_TRUE(log_.calls.empty());
  }
}

TEST_F(DocTest, ANameNoFileCanHaveIsRefused) {
  pdfwtest::TempDir dir;
  // Half of a surrogate pair has no UTF-8 form. The conversion fails before any file is opened,
  // and its error number becomes the detail.
  const std::wstring name = Widen(dir.path()) + L"/half\xD800.pdf";
  EXPECT_EQ(PDFW_SaveToFileU(pdf_, name.c_str()), PDFW_ERR_FILE_OPEN);
  EXPECT_EQ(PDFW_GetErrorDetail(pdf_), static_cast<PDFW_STATUS>(EILSEQ));
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_FILE_OPEN});
}

TEST_F(DocTest, FileErrorsAreReported) {
  // When the system refuses to open the file, its error number is passed on as the detail.
  EXPECT_EQ(PDFW_SaveToFileU(pdf_, L"/nonexistent-folder/plan.pdf"), PDFW_ERR_FILE_OPEN);
  EXPECT_EQ(PDFW_GetErrorDetail(pdf_), static_cast<PDFW_STATUS>(ENOENT));
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_FILE_OPEN});
  PDFW_ResetError(pdf_);
  // A full disk shows when the file is closed; the save is no success.
  EXPECT_EQ(PDFW_SaveToFileU(pdf_, L"/dev/full"), PDFW_ERR_FILE_IO);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_FILE_IO});
}

}  // namespace
