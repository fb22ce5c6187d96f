// Annotations: common and kind-bound entries, kind checks, refused
// enumerators (no table is indexed beyond its end), 3D annotations and
// measurements.
#include "support/PdfwTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Setter = std::function<PDFW_STATUS(PDFW_Annotation)>;

// Adds to the page fixture a way to make an annotation of a chosen kind and a way to read it back
// as PDF text. The table-driven suites below derive from it, so they compare written output
// instead of library internals.
class AnnotationTest : public pdfwtest::PageFixture {
 protected:
  // Writes the object with the test support's writer and returns the text. Dictionary entries come
  // out in the order they were added, which the prefix comparisons below rely on.
  std::string Text(void* obj) { return pdfwtest::Written(pdf_->mmgr, obj); }
  // Uses the markup constructor for all kinds, links and popups included, so one call can serve a
  // whole table. The rectangle 1 2 3 4 and the contents "x" reappear in CommonPartAndKindChecks.
  // The new annotation takes an entry in the document's cross-reference table.
  PDFW_Annotation Make(PDFW_AnnotType type) {
    return PDFW_MarkupAnnot_New(pdf_->mmgr, pdf_->xref, PDFW_Rect{1, 2, 3, 4}, "x", nullptr, type);
  }
};

// One setter call and the text it must leave in the annotation. The setter runs on a new
// annotation of the given type, so rows do not influence one another.
struct EntryCase {
  // Becomes part of the test name, so it must be unique in the table and hold only letters, digits
  // and underscores, as googletest demands.
  const char* name;
  PDFW_AnnotType type;
  Setter set;
  // Searched for as a substring of the written annotation. Closing brackets and ">>" belong to the
  // expected text where they prove that nothing follows: "/Border [ 0 0 2 ]" also shows that no
  // dash array was written.
  const char* entry;
};

// Some rows pin down special cases. A solid border of width 1 has no /W, as 1 is the PDF default,
// while width 2 writes it. RectDiff passes 9 and 3 as its second and fourth values and expects
// them swapped into ascending order, "1 3 2 9". NoColour and InteriorTransparent expect an empty
// array, which is different from having no entry. LinkBorder has a dash length of 0 and so expects
// no dash array.
const EntryCase kEntries[] = {
    {"RGB", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_Annot_SetRGBColor(a, {1, 0.5f, 0}); },
     "/C [ 1 0.5 0 ]"},
    {"CMYK", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_Annot_SetCMYKColor(a, {0, 0, 0, 1}); },
     "/C [ 0 0 0 1 ]"},
    {"Gray", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_Annot_SetGrayColor(a, 0.25f); }, "/C [ 0.25 ]"},
    {"NoColour", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_Annot_SetNoColor(a); }, "/C [ ]"},
    {"BorderSolidWidth1", PDFW_ANNOT_SQUARE,
     [](PDFW_Annotation a) { return PDFW_Annotation_SetBorderStyle(a, PDFW_BS_SOLID, 1, 0, 0, 0); },
     "/BS <<\n/S /S\n>>"},
    {"BorderSolidWidth2", PDFW_ANNOT_SQUARE,
     [](PDFW_Annotation a) { return PDFW_Annotation_SetBorderStyle(a, PDFW_BS_SOLID, 2, 0, 0, 0); },
     "/BS <<\n/S /S\n/W 2\n>>"},
    {"BorderDashedWithPhase", PDFW_ANNOT_SQUARE,
     [](PDFW_Annotation a) { return PDFW_Annotation_SetBorderStyle(a, PDFW_BS_DASHED, 1, 3, 5, 2); },
     "/BS <<\n/D [ 3 5 ]\n/Type /Border\n/S /D\n>>"},
    {"BorderUnderlined", PDFW_ANNOT_SQUARE,
     [](PDFW_Annotation a) { return PDFW_Annotation_SetBorderStyle(a, PDFW_BS_UNDERLINED, 1, 0, 0, 0); },
     "/BS <<\n/S /U\n>>"},
    {"LinkBorder", PDFW_ANNOT_LINK, [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetBorderStyle(a, 2, 0, 4); },
     "/Border [ 0 0 2 ]"},
    {"LinkBorderDashed", PDFW_ANNOT_LINK,
     [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetBorderStyle(a, 1, 3, 2); }, "/Border [ 0 0 1 [ 3 2 ] ]"},
    {"HighlightNone", PDFW_ANNOT_LINK,
     [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetHighlightMode(a, PDFW_ANNOT_NO_HIGHTLIGHT); }, "/H /N"},
    {"HighlightPush", PDFW_ANNOT_LINK,
     [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetHighlightMode(a, PDFW_ANNOT_DOWN_APPEARANCE); }, "/H /P"},
    {"Icon", PDFW_ANNOT_TEXT_NOTES, [](PDFW_Annotation a) { return PDFW_TextAnnot_SetIcon(a, PDFW_ANNOT_ICON_INSERT); },
     "/Name /Insert"},
    {"TextOpen", PDFW_ANNOT_TEXT_NOTES, [](PDFW_Annotation a) { return PDFW_TextAnnot_SetOpened(a, PDFW_TRUE); },
     "/Open true"},
    {"PopupOpen", PDFW_ANNOT_POPUP, [](PDFW_Annotation a) { return PDFW_PopupAnnot_SetOpened(a, PDFW_FALSE); },
     "/Open false"},
    {"Title", PDFW_ANNOT_CIRCLE, [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetTitle(a, "Ann"); }, "/T (Ann)"},
    {"Subject", PDFW_ANNOT_CIRCLE, [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetSubject(a, "Re"); }, "/Subj (Re)"},
    {"CreationDate", PDFW_ANNOT_CIRCLE,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetCreationDate(a, {2024, 2, 29, 1, 2, 3, 'Z', 0, 0}); },
     "/CreationDate (D:20240229010203Z00'00')"},
    {"Transparency", PDFW_ANNOT_CIRCLE, [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetTransparency(a, 0.5f); },
     "/CA 0.5"},
    {"Intent", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetIntent(a, PDFW_ANNOT_INTENT_POLYGONDIMENSION); },
     "/IT /PolygonDimension"},
    {"InteriorRGB", PDFW_ANNOT_CIRCLE,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetInteriorRGBColor(a, {0, 1, 0}); }, "/IC [ 0 1 0 ]"},
    {"InteriorTransparent", PDFW_ANNOT_CIRCLE,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetInteriorTransparent(a); }, "/IC [ ]"},
    {"RectDiff", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetRectDiff(a, {1, 9, 2, 3}); },
     "/RD [ 1 3 2 9 ]"},
    {"Cloud", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetCloudEffect(a, 2); },
     "/BE <<\n/S /C\n/I 2\n>>"},
    {"QuadPoints", PDFW_ANNOT_HIGHTLIGHT,
     [](PDFW_Annotation a) { return PDFW_TextMarkupAnnot_SetQuadPoints(a, {1, 2}, {3, 4}, {5, 6}, {7, 8}); },
     "/QuadPoints [ 1 2 3 4 5 6 7 8 ]"},
    {"FreeTextEndings", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) {
       // Two different endings are used so that swapped arguments would show in the array.
       return PDFW_FreeTextAnnot_SetLineEndingStyle(a, PDFW_LINE_ANNOT_NONE, PDFW_LINE_ANNOT_SLASH);
     },
     "/LE [ /None /Slash ]"},
    {"DefaultStyle", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_FreeTextAnnot_SetDefaultStyle(a, "font: 12pt"); }, "/DS (font: 12pt)"},
    {"Callout3", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_FreeTextAnnot_Set3PointCalloutLine(a, {1, 2}, {3, 4}, {5, 6}); },
     "/CL [ 1 2 3 4 5 6 ]"},
    {"Callout2", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_FreeTextAnnot_Set2PointCalloutLine(a, {1, 2}, {5, 6}); },
     "/CL [ 1 2 5 6 ]"},
    {"LinePosition", PDFW_ANNOT_LINE,
     [](PDFW_Annotation a) {
       // One call has to write two entries, /L with both points and /LE with both endings. Their
       // order in the expected text is the order in which they are added.
       return PDFW_LineAnnot_SetPosition(a, {1, 2}, PDFW_LINE_ANNOT_DIAMOND, {3, 4}, PDFW_LINE_ANNOT_RCLOSEDARROW);
     },
     "/L [ 1 2 3 4 ]\n/LE [ /Diamond /RClosedArrow ]"},
    {"Leader", PDFW_ANNOT_LINE, [](PDFW_Annotation a) { return PDFW_LineAnnot_SetLeader(a, 5, 6, 7); },
     "/LL 5\n/LLE 6\n/LLO 7"},
    {"Caption", PDFW_ANNOT_LINE,
     [](PDFW_Annotation a) { return PDFW_LineAnnot_SetCaption(a, PDFW_TRUE, PDFW_LINE_ANNOT_CAP_INLINE, 3, -4); },
     "/Cap true\n/CP /Inline\n/CO [ 3 -4 ]"},
};

// Joins the fixture with the parameter interface, so a table row is available through GetParam()
// next to the fixture's helpers.
class AnnotationEntryTest : public AnnotationTest, public ::testing::WithParamInterface<EntryCase> {};

// Runs one row of kEntries. Creation and setter are asserted, because the text search says nothing
// useful if either of them failed.
TEST_P(AnnotationEntryTest, SetsItsEntry) {
  PDFW_Annotation annot = Make(GetParam().type);
  ASSERT_NE(annot, nullptr);
  ASSERT_EQ(GetParam().set(annot), PDFW_OK);
  const std::string text = Text(annot);
  // The whole annotation is printed on a mismatch, since the bare position returned by find would
  // not show what was written instead.
  EXPECT_NE(text.find(GetParam().entry), std::string::npos) << text;
  // Success must also be silent: the error handler may not have been called along the way.
  EXPECT_TRUE(Raised().empty());
}

INSTANTIATE_TEST_SUITE_P(Annotations, AnnotationEntryTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// Values outside their tables are refused with 0x1039 and leave the
// annotation as it was.
struct RefusalCase {
  // Used as the test name, under the same rules as in EntryCase.
  const char* name;
  PDFW_AnnotType type;
  Setter set;
  // Expected both as the setter's return value and as the code passed to the error handler.
  PDFW_STATUS code;
  // For a refused enumerator this is the offending number itself, so 1000 is reported as 1000. The
  // rows with a wrong annotation kind and the one with a negative width expect 0.
  PDFW_STATUS detail;
};

// Makes an enumerator from a plain number, so that the table can pass values that have no name.
template <typename E>
E Bad(int v) {
  return static_cast<E>(v);
}

// The rows cover two kinds of refusal: a value outside its table, and a setter called on the wrong
// kind of annotation. IntentNegative computes its detail with a cast from the enum, because the
// number that -1 turns into depends on the enum's underlying type, which the compiler chooses.
const RefusalCase kRefusals[] = {
    {"IntentBeyond", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetIntent(a, Bad<PDFW_AnnotIntent>(7)); }, 0x1039, 7},
    {"IntentNegative", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) { return PDFW_MarkupAnnot_SetIntent(a, Bad<PDFW_AnnotIntent>(-1)); }, 0x1039,
     static_cast<PDFW_STATUS>(static_cast<long long>(Bad<PDFW_AnnotIntent>(-1)))},
    {"FreeTextEndingBeyond", PDFW_ANNOT_FREE_TEXT,
     [](PDFW_Annotation a) {
       // The first ending is valid, so the refusal and its detail of 10 must come from the second.
       return PDFW_FreeTextAnnot_SetLineEndingStyle(a, PDFW_LINE_ANNOT_NONE, Bad<PDFW_LineAnnotEndingStyle>(10));
     },
     0x1039, 10},
    {"LineStartBeyond", PDFW_ANNOT_LINE,
     [](PDFW_Annotation a) {
       // The end of the line is valid here, so 1000 can only be reported for the start.
       return PDFW_LineAnnot_SetPosition(a, {0, 0}, Bad<PDFW_LineAnnotEndingStyle>(1000), {1, 1},
                                         PDFW_LINE_ANNOT_NONE);
     },
     0x1039, 1000},
    {"LineEndBeyond", PDFW_ANNOT_LINE,
     [](PDFW_Annotation a) {
       // With a valid start, the bad end must still be noticed before /L or /LE is stored.
       // Otherwise the comparison of the text before and after would fail.
       return PDFW_LineAnnot_SetPosition(a, {0, 0}, PDFW_LINE_ANNOT_NONE, {1, 1}, Bad<PDFW_LineAnnotEndingStyle>(11));
     },
     0x1039, 11},
    {"CaptionBeyond", PDFW_ANNOT_LINE,
     [](PDFW_Annotation a) {
       // The show flag is valid and comes first in the call, yet no /Cap may remain once the
       // position is refused.
       return PDFW_LineAnnot_SetCaption(a, PDFW_TRUE, Bad<PDFW_LineAnnotCapPosition>(2), 0, 0);
     },
     0x1039, 2},
    {"HighlightBeyond", PDFW_ANNOT_LINK,
     [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetHighlightMode(a, Bad<PDFW_AnnotHighlightMode>(9)); }, 0x1039, 9},
    {"IconBeyond", PDFW_ANNOT_TEXT_NOTES,
     [](PDFW_Annotation a) { return PDFW_TextAnnot_SetIcon(a, Bad<PDFW_AnnotIcon>(7)); }, 0x1072, 7},
    {"NegativeLinkWidth", PDFW_ANNOT_LINK, [](PDFW_Annotation a) { return PDFW_LinkAnnot_SetBorderStyle(a, -1, 0, 0); },
     0x1039, 0},
    {"IconOnALink", PDFW_ANNOT_LINK,
     [](PDFW_Annotation a) { return PDFW_TextAnnot_SetIcon(a, PDFW_ANNOT_ICON_NOTE); }, 0x101C, 0},
    {"OpenOnASquare", PDFW_ANNOT_SQUARE, [](PDFW_Annotation a) { return PDFW_PopupAnnot_SetOpened(a, 1); }, 0x101C,
     0},
    {"Set3DViewOnAText", PDFW_ANNOT_TEXT_NOTES, [](PDFW_Annotation a) { return PDFW_3DAnnot_Set3DView(a); }, 0x101C,
     0},
};

// Separate from AnnotationEntryTest because its rows have another type and a fixture class takes
// its parameter type from the interface it derives from.
class AnnotationRefusalTest : public AnnotationTest, public ::testing::WithParamInterface<RefusalCase> {};

// Checks that a refusal is atomic: the setter reports it once and the annotation's text stays the
// same, character for character.
TEST_P(AnnotationRefusalTest, IsRaisedAndChangesNothing) {
  PDFW_Annotation annot = Make(GetParam().type);
  ASSERT_NE(annot, nullptr);
  // Taken before the setter runs, as this is the only record of the earlier state.
  const std::string before = Text(annot);
  EXPECT_EQ(GetParam().set(annot), GetParam().code);
  // Asserted, since the next two lines index the first call. A count of 2 would mean that one
  // mistake was reported twice.
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, GetParam().code);
  EXPECT_EQ(log_.calls[0].detail, GetParam().detail);
  // Clears the pending error, so the annotation is written again with no error set.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(Text(annot), before);
}

INSTANTIATE_TEST_SUITE_P(Annotations, AnnotationRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(AnnotationTest, CommonPartAndKindChecks) {
  PDFW_Annotation annot = Make(PDFW_ANNOT_TEXT_NOTES);
  ASSERT_NE(annot, nullptr);
  EXPECT_TRUE(PDFW_Annotation_Validate(annot));
  EXPECT_EQ(annot->header.obj_class, PDFW_OSUBCLASS_ANNOTATION | PDFW_OCLASS_DICT);
  // rfind with position 0 can match only at the start of the text, so this is a prefix test. It
  // fixes the order of the common entries and leaves open what follows them.
  EXPECT_EQ(Text(annot).rfind("<<\n/Rect [ 1 2 3 4 ]\n/Type /Annot\n/Subtype /Text\n/Contents (x)\n", 0), 0u);
  // A dictionary that is no annotation is returned, not raised.
  EXPECT_EQ(PDFW_TextAnnot_SetIcon(page_, PDFW_ANNOT_ICON_KEY), PDFW_ERR_ANNOTATION);
  // A null annotation is handled like the page above: the code is returned and the handler is not
  // called.
  EXPECT_EQ(PDFW_Annot_SetNoColor(nullptr), PDFW_ERR_ANNOTATION);
  EXPECT_EQ(PDFW_MarkupAnnot_SetTitle(page_, "x"), PDFW_ERR_ANNOTATION);
  EXPECT_TRUE(Raised().empty());
  // Subtypes beyond the table are refused before anything is made.
  const PDFW_UINT before = pdf_->xref->entries->count;
  // Make registers what it creates, so the unchanged entry count below shows that the type was
  // refused before an object was added.
  EXPECT_EQ(Make(static_cast<PDFW_AnnotType>(17)), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(pdf_->xref->entries->count, before);
  // Without this reset, the detail read at the end could not be told apart from that of the
  // refused subtype.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_StampAnnot_New(pdf_->mmgr, pdf_->xref, {0, 0, 1, 1}, static_cast<PDFW_StampAnnotName>(99), "x",
                                nullptr),
            nullptr);
  // The detail is the refused stamp name, 99, passed on unchanged.
  EXPECT_EQ(PDFW_GetErrorDetail(pdf_), 99u);
}

// Sets a highlight that writes /H first, so that there is an entry to remove. Inverting the box is
// the PDF default for links, and so it is expressed by having no /H at all.
TEST_F(AnnotationTest, HighlightOfTheViewerRemovesTheEntry) {
  PDFW_Annotation link = Make(PDFW_ANNOT_LINK);
  PDFW_LinkAnnot_SetHighlightMode(link, PDFW_ANNOT_INVERT_BORDER);
  EXPECT_NE(Text(link).find("/H /O"), std::string::npos);
  ASSERT_EQ(PDFW_LinkAnnot_SetHighlightMode(link, PDFW_ANNOT_INVERT_BOX), PDFW_OK);
  // The blank after /H keeps the search from matching longer keys that begin with the same letter.
  EXPECT_EQ(Text(link).find("/H "), std::string::npos);
  // A border style outside the five is recorded; the empty dictionary stays.
  EXPECT_EQ(PDFW_Annotation_SetBorderStyle(link, static_cast<PDFW_BSSubtype>(5), 1, 0, 0, 0), PDFW_ERR_BORDER_STYLE);
  EXPECT_TRUE(Raised().empty());
  // The bad border style was recorded without calling the handler, so Raised() was empty although
  // an error is pending. It has to be cleared explicitly.
  PDFW_ResetError(pdf_);
  EXPECT_NE(Text(link).find("/BS <<\n>>"), std::string::npos);
}

// Follows a 3D annotation from its loaded stream to its appearance, then builds measurements, a
// projection and a markup note on the same page.
TEST_F(AnnotationTest, ThreeDAnnotationShowsItsStream) {
  // The length is given because the data holds a zero byte. Built from the bare literal, the
  // string would end after "U3D" with 3 bytes instead of 8.
  const std::string model("U3D\0data", 8);
  PDFW_U3D u3d = PDFW_LoadU3DFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(model.data()), 8);
  ASSERT_NE(u3d, nullptr);
  PDFW_Annotation annot = PDFW_Page_Create3DAnnot(page_, {0, 0, 100, 50}, u3d);
  ASSERT_NE(annot, nullptr);
  // Object ids carry type bits above the number. They are masked off to get the number that a
  // reference such as "7 0 R" shows.
  const std::string ref = std::to_string(u3d->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  const std::string text = Text(annot);
  // The expected text stops after "/N " because the object number of the appearance form is not
  // fixed by the test.
  EXPECT_NE(text.find("/Subtype /3D\n/F 68\n/Contents (3D Model)\n/3DA <<\n/A /PV\n/TB false\n>>\n/3DD " + ref +
                      "\n/AP <<\n/N "),
            std::string::npos)
      << text;
  // The empty appearance is a form with the annotation's rectangle as its box.
  auto* appearance = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(annot, "AP", PDFW_OCLASS_DICT));
  ASSERT_NE(appearance, nullptr);
  auto* form = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(appearance, "N", PDFW_OCLASS_DICT));
  ASSERT_NE(form, nullptr);
  EXPECT_NE(Text(form).find("/Subtype /Form\n/BBox [ 0 0 100 50 ]"), std::string::npos) << Text(form);
  // The earlier checks needed the stream reference in /3DD. From this call on, the entry must read
  // false.
  ASSERT_EQ(PDFW_3DAnnot_Set3DView(annot), PDFW_OK);
  EXPECT_NE(Text(annot).find("/3DD false"), std::string::npos);

  PDFW_Annotation projection = PDFW_Page_CreateProjectionAnnot(page_, {0, 0, 1, 1}, "p", nullptr);
  PDFW_ExData exdata = PDFW_Page_Create3DAnnotExData(page_);
  PDFW_3DMeasure measure = PDFW_Page_Create3DC3DMeasure(page_, {1, 2, 3}, {4, 5, 6});
  // Checks the three objects together before they are linked to one another below.
  ASSERT_TRUE(projection && exdata && measure);
  EXPECT_EQ(PDFW_3DMeasure_SetTextSize(measure, 12), PDFW_OK);
  EXPECT_EQ(PDFW_3DMeasure_SetName(measure, "M1"), PDFW_OK);
  EXPECT_EQ(PDFW_3DC3DMeasure_SetTextBoxSize(measure, 20, 10), PDFW_OK);
  EXPECT_EQ(PDFW_3DC3DMeasure_SetText(measure, "note", nullptr), PDFW_OK);
  EXPECT_EQ(PDFW_3DC3DMeasure_SetProjectionAnotation(measure, projection), PDFW_OK);
  EXPECT_EQ(PDFW_3DMeasure_SetColor(measure, {1, 0, 0}), PDFW_OK);
  EXPECT_EQ(PDFW_3DAnnotExData_Set3DMeasurement(exdata, measure), PDFW_OK);
  EXPECT_EQ(PDFW_ProjectionAnnot_SetExData(projection, exdata), PDFW_OK);
  // Entries appear in the order of the calls above, so reordering the setters changes this text.
  // The prefix ends at "/S " since the projection's object number follows.
  EXPECT_EQ(Text(measure).rfind("<<\n/A1 [ 1 2 3 ]\n/TP [ 4 5 6 ]\n/Type /3DMeasure\n/Subtype /3DC\n/TS 12\n"
                                "/TRL (M1)\n/TB [ 20 10 ]\n/UT (note)\n/S ",
                                0),
            0u);
  // A measurement's colour names its colour space first, unlike the bare numbers in an
  // annotation's /C.
  EXPECT_NE(Text(measure).find("/C [ /DeviceRGB 1 0 0 ]"), std::string::npos);
  EXPECT_NE(Text(exdata).find("/Type /ExData\n/Subtype /3DM\n/M3DREF "), std::string::npos);

  // Points and directions go in as values that can be traced to their keys: 1 0 0 to /A1, 2 0 0 to
  // /A2 and 1.5 1 0 to /TP. The fractions 1.5 and 1.25 are exact in binary, so their printed form
  // is predictable.
  PDFW_3DMeasure pd3 = PDFW_Page_CreatePD33DMeasure(page_, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1.5f, 1, 0},
                                                    {0, 1, 0}, 1.25f, "mm");
  ASSERT_NE(pd3, nullptr);
  EXPECT_NE(Text(pd3).find("/AP [ 0 0 1 ]\n/A1 [ 1 0 0 ]\n/A2 [ 2 0 0 ]\n/D1 [ 0 1 0 ]\n/TP [ 1.5 1 0 ]\n"
                           "/TY [ 0 1 0 ]\n/V 1.25\n/U (mm)\n/Type /3DMeasure\n/Subtype /PD3\n"),
            std::string::npos)
      << Text(pd3);
  // With zero vectors and a null unit string the call must return null instead of a half-filled
  // measurement.
  EXPECT_EQ(PDFW_Page_CreatePD33DMeasure(page_, {}, {}, {}, {}, {}, {}, 1, nullptr), nullptr);

  PDFW_Annotation note = PDFW_Page_CreateTextAnnot(page_, {0, 0, 1, 1}, "n", nullptr);
  PDFW_Dict view = PDFW_Page_Create3DView(page_, u3d, annot, "V1");
  // Links a plain text note to a view of the 3D annotation. The link is stored in an /ExData
  // dictionary of subtype Markup3D, inside the note itself.
  ASSERT_EQ(PDFW_Annot_Set3DView(pdf_->mmgr, note, annot, view), PDFW_OK);
  EXPECT_NE(Text(note).find("/ExData <<\n/Type /ExData\n/Subtype /Markup3D\n/3DA "), std::string::npos);
}

}  // namespace
