// Pages: what a new page holds, the page tree's counts, inheritable entries,
// sizes, rotation, zoom and user unit, resource names, the before-write
// step, the state queries and the objects created on a page.
#include "support/PdfwTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using pdfwtest::Written;

// Adds two helpers to the page fixture; pdf_, page_, log_ and Content() are inherited. Text()
// takes an untyped pointer, so pages, nodes and annotations can go through the same writer.
class PageTest : public pdfwtest::PageFixture {
 protected:
  std::string Text(void* obj) { return Written(pdf_->mmgr, obj); }
  // Calls the fixture's own hooks in the middle of a test to start again on a new page. Tearing
  // down before setting up keeps the calls paired, because the framework still runs TearDown once
  // at the end. Pointers taken from the old document must not be used afterwards.
  void Renew() {
    TearDown();
    SetUp();
  }
};

// Compares offsets rather than one long string, because object numbers lie between the entries. A
// missing middle entry gives npos, the largest size_t, and nothing can be greater than that, so
// the next comparison fails.
TEST_F(PageTest, NewPageHoldsItsEntriesInOrder) {
  const std::string text = ObjectText(page_);
  const size_t type = text.find("/Type /Page\n");
  const size_t box = text.find("/MediaBox [ 0 0 595 841 ]\n");
  const size_t contents = text.find("/Contents ");
  const size_t resources = text.find("/Resources <<\n/ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ]\n>>");
  const size_t parent = text.find("/Parent ");
  ASSERT_NE(type, std::string::npos) << text;
  EXPECT_LT(type, box);
  EXPECT_LT(box, contents);
  EXPECT_LT(contents, resources);
  EXPECT_LT(resources, parent);
  // The chain cannot catch a missing last entry, since a valid offset is less than npos, so this
  // one needs its own check.
  EXPECT_NE(parent, std::string::npos);
  // The content stream is registered after the page.
  auto attr = static_cast<PDFW_PageAttr>(page_->attr);
  // The mask leaves only the object number of obj_id, so flag bits kept in the same field cannot
  // decide the comparison.
  EXPECT_GT(attr->contents->header.obj_id & PDFW_OBJ_ID_MASK, page_->header.obj_id & PDFW_OBJ_ID_MASK);
  // The depth of a fresh page is 1, not 0: its base state counts, and 0 is left for an invalid
  // page.
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 1u);
  EXPECT_EQ(PDFW_Page_GetGMode(page_), PDFW_GMODE_PAGE_DESCRIPTION);
}

TEST_F(PageTest, NodesCountThePagesBelowThem) {
  // Adding a node also makes it the current one, so the three pages of the loop land under child,
  // not under the root.
  PDFW_Pages child = PDFW_Doc_AddPagesTo(pdf_, pdf_->root_pages);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(PDFW_AddPage(pdf_), nullptr);
  ASSERT_EQ(PDFW_Doc_SetCurrentPages(pdf_, pdf_->root_pages), PDFW_OK);
  ASSERT_NE(PDFW_AddPage(pdf_), nullptr);
  const std::string root = ObjectText(pdf_->root_pages);
  // Five is the fixture's page, the three below child and the last one. The count is of pages at
  // any depth: the root's direct kids would give only 3, two pages and one node.
  EXPECT_NE(root.find("/Count 5\n"), std::string::npos) << root;
  EXPECT_NE(ObjectText(child).find("/Count 3\n"), std::string::npos);
}

TEST_F(PageTest, InheritableEntriesAreFoundUpTheTree) {
  PDFW_Pages node = pdf_->root_pages;
  // The entry is put on the parent node; the page itself has none, so the lookup has to climb.
  ASSERT_EQ(PDFW_Dict_AddNumber(node, "Rotate", 90), PDFW_OK);
  auto rotate = static_cast<PDFW_Number>(PDFW_Page_GetInheritableItem(page_, "Rotate", PDFW_OCLASS_NUMBER));
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(rotate->value, 90);
  // Setting it changes the inherited entry, not a copy.
  ASSERT_EQ(PDFW_Page_SetRotate(page_, 180), PDFW_OK);
  // The pointer fetched earlier sees 180, which means that turning this page also turns other
  // pages that inherit the entry from the same node.
  EXPECT_EQ(rotate->value, 180);
  EXPECT_EQ(PDFW_Dict_GetItem(page_, "Rotate", PDFW_OCLASS_NUMBER), nullptr);
  // An inheritable key found nowhere is an ordinary null without an error, while a key that is not
  // inheritable is a misuse and raises one. The clean error state has to be read before the second
  // lookup sets it.
  EXPECT_EQ(PDFW_Page_GetInheritableItem(page_, "CropBox", PDFW_OCLASS_ARRAY), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_OK);
  EXPECT_EQ(PDFW_Page_GetInheritableItem(page_, "Contents", PDFW_OCLASS_DICT), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
}

// One row per setter call. Wrapping the call in a function of the page lets setters with different
// parameters share a table and one test body.
struct SizeCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::function<PDFW_STATUS(PDFW_Page)> set;
  PDFW_STATUS code;  // 0: accepted
  // The second number passed to the error handler. It is the offending value in some rows, such as
  // 45 for the rotation or 2 for the direction, and 0 for the plain limits.
  PDFW_STATUS detail;
  const char* written;  // in the page when accepted
};

// Rows sit on both sides of the limits: 14400 is taken and 14400.5 refused. Values are floats
// written with up to five decimals, so 841.89 appears as 841.89001. The float nearest 0.08 is
// about 0.0799999982, just under the limit, and is refused, while 0.0800001 passes and is written
// as 0.08.
const SizeCase kSizes[] = {
    {"WidthAtLimit", [](PDFW_Page p) { return PDFW_Page_SetWidth(p, 14400); }, 0, 0, "/MediaBox [ 0 0 14400 841 ]"},
    {"WidthAboveLimit", [](PDFW_Page p) { return PDFW_Page_SetWidth(p, 14400.5f); }, 0x1054, 0, nullptr},
    {"WidthBelowThree", [](PDFW_Page p) { return PDFW_Page_SetWidth(p, 2.9f); }, 0x1054, 0, nullptr},
    {"Height", [](PDFW_Page p) { return PDFW_Page_SetHeight(p, 100.5f); }, 0, 0, "/MediaBox [ 0 0 595 100.5 ]"},
    {"A4Landscape", [](PDFW_Page p) { return PDFW_Page_SetSize(p, PDFW_PAGE_SIZE_A4, PDFW_PAGE_LANDSCAPE); }, 0, 0,
     "/MediaBox [ 0 0 841.89001 595.276 ]"},
    {"LetterPortrait", [](PDFW_Page p) { return PDFW_Page_SetSize(p, PDFW_PAGE_SIZE_LETTER, PDFW_PAGE_PORTRAIT); }, 0,
     0, "/MediaBox [ 0 0 612 792 ]"},
    {"Comm10", [](PDFW_Page p) { return PDFW_Page_SetSize(p, PDFW_PAGE_SIZE_COMM10, PDFW_PAGE_PORTRAIT); }, 0, 0,
     "/MediaBox [ 0 0 297 684 ]"},
    {"SizeOutOfTable",
     [](PDFW_Page p) { return PDFW_Page_SetSize(p, PDFW_PAGE_SIZE_EOF, PDFW_PAGE_LANDSCAPE); }, 0x1054, 1, nullptr},
    {"DirectionUnknown",
     [](PDFW_Page p) { return PDFW_Page_SetSize(p, PDFW_PAGE_SIZE_A5, static_cast<PDFW_PageDirection>(2)); }, 0x1074,
     2, nullptr},
    {"Rotate270", [](PDFW_Page p) { return PDFW_Page_SetRotate(p, 270); }, 0, 0, "/Rotate 270"},
    {"Rotate45", [](PDFW_Page p) { return PDFW_Page_SetRotate(p, 45); }, 0x1053, 45, nullptr},
    {"ZoomAtLimit", [](PDFW_Page p) { return PDFW_Page_SetZoom(p, 32); }, 0, 0, "/PZ 32"},
    {"ZoomFloatOfPoint08", [](PDFW_Page p) { return PDFW_Page_SetZoom(p, 0.08f); }, 0x1039, 0, nullptr},
    {"UserUnit32", [](PDFW_Page p) { return PDFW_Page_UserUnit(p, 32); }, 0, 0, "/UserUnit 32"},
    {"UserUnitAbove32", [](PDFW_Page p) { return PDFW_Page_UserUnit(p, 32.5f); }, 0x1039, 0, nullptr},
    {"UserUnitFloatOfPoint08", [](PDFW_Page p) { return PDFW_Page_UserUnit(p, 0.08f); }, 0x1039, 0, nullptr},
    {"UserUnitJustAbove", [](PDFW_Page p) { return PDFW_Page_UserUnit(p, 0.0800001f); }, 0, 0, "/UserUnit 0.08"},
};

// Joins the page fixture with a table row. The framework builds a new fixture for each row, so a
// size or an error left by one row cannot reach the next.
class PageSizeTest : public PageTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PageSizeTest, IsCheckedAndWritten) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(c.set(page_), c.code);
  if (c.code == 0) {
    // An accepted value must not have called the error handler at all, not even for an error that
    // was later cleared.
    EXPECT_TRUE(log_.calls.empty());
    const std::string text = Text(page_);
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
  } else {
    // A refusal is reported once. The test stops here if the count differs, because the next lines
    // index the first call.
    ASSERT_EQ(log_.calls.size(), 1u);
    EXPECT_EQ(log_.calls[0].code, c.code);
    EXPECT_EQ(log_.calls[0].detail, c.detail);
    PDFW_ResetError(pdf_);
    // A refused setter leaves the box at its starting 595 by 841, so a size applied by half, say
    // the width without the height, would show here.
    EXPECT_NE(Text(page_).find("/MediaBox [ 0 0 595 841 ]"), std::string::npos);
  }
}

// The row's name replaces the default index, so a failure reads as Rotate270 rather than as a
// position in the table.
INSTANTIATE_TEST_SUITE_P(Pages, PageSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(PageTest, MediaBoxQueriesAndMissingBoxes) {
  PDFW_Page_SetSize(page_, PDFW_PAGE_SIZE_A3, PDFW_PAGE_PORTRAIT);
  EXPECT_FLOAT_EQ(PDFW_Page_GetWidth(page_), 841.89f);
  EXPECT_FLOAT_EQ(PDFW_Page_GetHeight(page_), 1190.551f);
  // The user unit replaces an earlier one.
  PDFW_Page_UserUnit(page_, 2);
  PDFW_Page_UserUnit(page_, 4);
  const std::string text = Text(page_);
  // First and last occurrence coincide only when the key is there once. Both would also be equal
  // if it were absent, which the next check rules out.
  EXPECT_EQ(text.find("/UserUnit"), text.rfind("/UserUnit"));
  EXPECT_NE(text.find("/UserUnit 4"), std::string::npos);

  ASSERT_EQ(PDFW_Dict_RemoveElement(page_, "MediaBox"), PDFW_OK);
  // The getter has no status to return, so a missing box shows as a zero box together with a
  // raised error.
  const PDFW_Box box = PDFW_Page_GetMediaBox(page_);
  EXPECT_EQ(box.right, 0);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_BOX_MISSING);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Page_SetWidth(page_, 100), PDFW_ERR_BOX_MISSING);
  PDFW_ResetError(pdf_);
  // This page was never given a CropBox, and setting a value in a box does not create the box.
  EXPECT_EQ(PDFW_Page_SetBoxValue(page_, "CropBox", 0, 1), PDFW_ERR_BOX_MISSING);
  PDFW_ResetError(pdf_);
  // An array that holds a single number is found as a box but refused for its elements, which is a
  // different error from a missing box.
  PDFW_Array box_of_numbers = PDFW_Array_New(pdf_->mmgr);
  PDFW_Array_AddNumber(box_of_numbers, 0);
  PDFW_Dict_Add(page_, "MediaBox", box_of_numbers);
  EXPECT_EQ(PDFW_Page_SetBoxValue(page_, "MediaBox", 0, 1), PDFW_ERR_BOX_ELEMENT);
  EXPECT_EQ(PDFW_Page_SetWidth(nullptr, 100), PDFW_ERR_INVALID_PAGE);
  EXPECT_EQ(PDFW_Page_GetWidth(nullptr), 0);
}

// Names are a letter for the kind and a number counted within that kind, so the first graphics
// state is E1 although two fonts came before it.
TEST_F(PageTest, ResourceNamesCountPerKind) {
  PDFW_Dict font1 = PDFW_Dict_New(pdf_->mmgr);
  PDFW_Dict font2 = PDFW_Dict_New(pdf_->mmgr);
  // The fonts are entered in the cross-reference table first, which makes them objects of their
  // own that the page's resources can refer to.
  PDFW_Xref_Add(pdf_->xref, font1);
  PDFW_Xref_Add(pdf_->xref, font2);
  EXPECT_STREQ(PDFW_Page_GetLocalFontName(page_, font1), "F1");
  EXPECT_STREQ(PDFW_Page_GetLocalFontName(page_, font2), "F2");
  // Asking again for a known font returns its first name; a new number here would list the same
  // font twice.
  EXPECT_STREQ(PDFW_Page_GetLocalFontName(page_, font1), "F1");
  PDFW_ExtGState gs = PDFW_CreateExtGState(pdf_);
  EXPECT_STREQ(PDFW_Page_GetExtGStateName(page_, gs), "E1");
  const std::string text = Text(page_);
  EXPECT_NE(text.find("/Font <<\n/F1 "), std::string::npos) << text;
  EXPECT_NE(text.find("/ExtGState <<\n/E1 "), std::string::npos) << text;
  EXPECT_EQ(PDFW_Page_GetXObjectName(nullptr, gs), nullptr);
}

TEST_F(PageTest, SavingClosesWhatIsOpen) {
  PDFW_Page_GSave(page_);
  PDFW_Page_GSave(page_);
  PDFW_Page_BeginText(page_);
  const std::string saved = pdfwtest::SavedBytes(pdf_);
  // What is open is closed in reverse order: ET first, because Q may not stand inside a text
  // object, then one Q for each q.
  EXPECT_NE(saved.find("stream\r\nq\nq\nBT\nET\nQ\nQ\n\nendstream"), std::string::npos) << saved;
  // Saving changes the live page and not only the bytes written: the depth has gone from 3 back to
  // 1.
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 1u);
  // A path (or a clip not yet ended) is ended.
  Renew();
  PDFW_Page_MoveTo(page_, 1, 2);
  PDFW_Page_Clip(page_);
  // In PDF the W operator only takes effect with the path-ending operator after it, so the added n
  // both ends the path and completes the clip without painting.
  EXPECT_NE(pdfwtest::SavedBytes(pdf_).find("1 2 m\nW\nn\n\nendstream"), std::string::npos);
  // A second save changes nothing more.
  EXPECT_EQ(Content(), "1 2 m\nW\nn\n");
  pdfwtest::SavedBytes(pdf_);
  EXPECT_EQ(Content(), "1 2 m\nW\nn\n");
}

TEST_F(PageTest, StateQueriesOfAnInvalidPageGiveDefaults) {
  EXPECT_EQ(PDFW_Page_GetLineWidth(nullptr), 1);
  EXPECT_EQ(PDFW_Page_GetMiterLimit(nullptr), 10);
  EXPECT_EQ(PDFW_Page_GetHorizontalScalling(nullptr), 100);
  EXPECT_EQ(PDFW_Page_GetFlat(nullptr), 1);
  EXPECT_EQ(PDFW_Page_GetFillingColorSpace(nullptr), PDFW_CS_EOF);
  EXPECT_EQ(PDFW_Page_GetTransMatrix(nullptr).a, 1);
  EXPECT_EQ(PDFW_Page_GetGStateDepth(nullptr), 0u);
  // The catalog is a real object but no page, so the check looks at what the object is and not
  // just for null.
  EXPECT_EQ(PDFW_Page_GetCurrentFont(pdf_->catalog), nullptr);
  // Starts at a non-zero point so that the 0 read below proves that the call cleared the caller's
  // point even though it failed.
  PDFW_Point pos = {5, 5};
  EXPECT_EQ(PDFW_Page_GetCurrentPos2(nullptr, &pos), PDFW_ERR_INVALID_PAGE);
  EXPECT_EQ(pos.x, 0);
  EXPECT_TRUE(log_.calls.empty());
  // A new page's base state.
  EXPECT_EQ(PDFW_Page_GetFillingColorSpace(page_), PDFW_CS_DEVICE_GRAY);
  EXPECT_EQ(PDFW_Page_GetLineCap(page_), PDFW_BUTT_END);
  EXPECT_EQ(PDFW_Page_GetTextRise(page_), 0);
  EXPECT_EQ(PDFW_Page_GetCurrentFontSize(page_), 0);
  EXPECT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 0);
}

TEST_F(PageTest, TextLayoutSettingsAreChecked) {
  EXPECT_EQ(PDFW_Page_SetJustifyRatio(page_, 1, 0.5f, 0), PDFW_OK);
  // The pointer is kept for the whole test, so the setters must change this state in place for the
  // later reads to see it.
  auto gstate = static_cast<PDFW_PageAttr>(page_->attr)->gstate;
  EXPECT_EQ(gstate->justify_char_space, 0.5f);
  EXPECT_EQ(PDFW_Page_SetJustifyRatio(page_, 1, -0.5f, 0), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  // Still 0.5 after the refused -0.5, so the value is checked before it is stored.
  EXPECT_EQ(gstate->justify_char_space, 0.5f);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(gstate->ia_font_size_ratio, 0.5f);
  EXPECT_EQ(PDFW_Page_InterlinearAnnotationRatio(page_, 0), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Page_InterlinearAnnotationRatio(page_, 0.25f), PDFW_OK);
  EXPECT_EQ(gstate->ia_font_size_ratio, 0.25f);
  EXPECT_EQ(PDFW_Page_SetJustifyRatio(nullptr, 1, 1, 1), PDFW_ERR_INVALID_PAGE);
}

TEST_F(PageTest, AnnotationsHangOnThePage) {
  // The second and fourth numbers are given with the larger first; the annotation is expected to
  // write them in order, so 10 500 200 100 becomes [ 10 100 200 500 ].
  const PDFW_Rect rect = {10, 500, 200, 100};
  PDFW_Annotation text = PDFW_Page_CreateTextAnnot(page_, rect, "Note", nullptr);
  PDFW_Annotation square = PDFW_Page_CreateSquareAnnot(page_, rect, "Box", nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(square, nullptr);
  const std::string page = Text(page_);
  const std::string ref = [](PDFW_Dict d) {
    return std::to_string(d->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  }(text);
  // The text note was made first and has to come first in the array; the space after its reference
  // leaves room for the square's.
  EXPECT_NE(page.find("/Annots [ " + ref + " "), std::string::npos) << page;
  const std::string note = Text(text);
  EXPECT_NE(note.find("/Rect [ 10 100 200 500 ]\n/Type /Annot\n/Subtype /Text\n/Contents (Note)\n/P "),
            std::string::npos)
      << note;
  // A line annotation takes no rectangle when it is made and is written with an empty one.
  EXPECT_NE(Text(PDFW_Page_CreateLineAnnot(page_, "L", nullptr)).find("/Rect [ 0 0 0 0 ]"), std::string::npos);
  // Makers paired with the subtype they must write. They capture rect and text by reference, the
  // popup using the note made above as its parent, and two of them give Link: one for a URI and
  // one for a destination.
  const std::pair<std::function<PDFW_Annotation(PDFW_Page)>, const char*> kinds[] = {
      {[&](PDFW_Page p) { return PDFW_Page_CreateFreeTextAnnot(p, rect, "t", nullptr); }, "FreeText"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateCircleAnnot(p, rect, "t", nullptr); }, "Circle"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateHighlightAnnot(p, rect, "t", nullptr); }, "Highlight"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateSquigglyAnnot(p, rect, "t", nullptr); }, "Squiggly"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateUnderlineAnnot(p, rect, "t", nullptr); }, "Underline"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateStrikeOutAnnot(p, rect, "t", nullptr); }, "StrikeOut"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateProjectionAnnot(p, rect, "t", nullptr); }, "Projection"},
      {[&](PDFW_Page p) { return PDFW_Page_CreatePopupAnnot(p, rect, text); }, "Popup"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateStampAnnot(p, rect, PDFW_STAMP_ANNOT_DRAFT, "t", nullptr); },
       "Stamp"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateURILinkAnnot(p, rect, "https://example.org/"); }, "Link"},
      {[&](PDFW_Page p) { return PDFW_Page_CreateLinkAnnot(p, rect, PDFW_Page_CreateDestination(p)); }, "Link"},
  };
  for (const auto& [make, subtype] : kinds) {
    PDFW_Annotation annot = make(page_);
    ASSERT_NE(annot, nullptr) << subtype;
    // The line end in the search makes the whole name match, so a longer subtype that begins the
    // same way would not pass.
    EXPECT_NE(Text(annot).find(std::string("/Subtype /") + subtype + "\n"), std::string::npos) << subtype;
    EXPECT_NE(Text(annot).find("\n/P "), std::string::npos) << subtype;
  }
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(PageTest, PageBoundObjectsAreChecked) {
  const PDFW_Rect rect = {0, 0, 10, 10};
  // A zeroed record that is not null: a null encoder is allowed and means none, so only a pointer
  // to something else can test the validation.
  _PDFW_Encoder_Rec not_an_encoder{};
  PDFW_Encoder bad = &not_an_encoder;
  EXPECT_EQ(PDFW_Page_CreateTextAnnot(page_, rect, "x", bad), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_ENCODER);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Page_CreateLinkAnnot(page_, rect, nullptr), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_DESTINATION);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Page_CreateURILinkAnnot(page_, rect, ""), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_EMPTY_URI);
  PDFW_ResetError(pdf_);
  // Out-of-range stamp names index no table.
  EXPECT_EQ(PDFW_Page_CreateStampAnnot(page_, rect, static_cast<PDFW_StampAnnotName>(14), "x", nullptr), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(log_.calls.back().detail, 14u);
  PDFW_ResetError(pdf_);
  // The value below the range needs its own case, because a test for too large a value alone would
  // let a negative one through to the table.
  EXPECT_EQ(PDFW_Page_CreateStampAnnot(page_, rect, static_cast<PDFW_StampAnnotName>(-1), "x", nullptr), nullptr);
  PDFW_ResetError(pdf_);
  // An invalid page gives null and calls no handler.
  log_.calls.clear();
  EXPECT_EQ(PDFW_Page_CreateTextAnnot(nullptr, rect, "x", nullptr), nullptr);
  // A non-page object is treated like a null page: a null result and, unlike the refusals above,
  // no call of the handler.
  EXPECT_EQ(PDFW_Page_CreateDestination(pdf_->catalog), nullptr);
  EXPECT_TRUE(log_.calls.empty());
  // Nothing was attached by the refusals.
  EXPECT_EQ(PDFW_Dict_GetItem(page_, "Annots", PDFW_OCLASS_ARRAY), nullptr);
  // Destinations and measures are not attached.
  PDFW_Destination dst = PDFW_Page_CreateDestination(page_);
  ASSERT_NE(dst, nullptr);
  EXPECT_TRUE(PDFW_Destination_Validate(dst));
  EXPECT_NE(PDFW_Page_Create3DC3DMeasure(page_, {1, 2, 3}, {4, 5, 6}), nullptr);
  EXPECT_NE(PDFW_Page_Create3DAnnotExData(page_), nullptr);
  // The array is still absent after a destination, a measure and the extra data were made, so
  // these are reachable only through the pointers returned.
  EXPECT_EQ(PDFW_Dict_GetItem(page_, "Annots", PDFW_OCLASS_ARRAY), nullptr);
}

}  // namespace
