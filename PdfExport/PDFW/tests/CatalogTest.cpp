// The catalog's settings and the destinations of a page.
#include "support/PdfwTestSupport.h"

#include <functional>
#include <iterator>
#include <string>

namespace {

using pdfwtest::MMgrFixture;
using pdfwtest::Written;

// Checks what the catalog functions write into the catalog dictionary and read back from it, and
// the destinations that point at a page. The fixture makes a fresh xref and catalog for each test
// from the base fixture's mmgr_. Tests call a setter, then compare the written text of the object,
// whole through Written or one value through Entry. DestinationTest builds on the same set-up and
// adds a page to the same xref. Errors land in the shared error_, so a test that provokes one
// resets it before it goes on to the next check.
class CatalogTest : public MMgrFixture {
 protected:
  void SetUp() override {
    MMgrFixture::SetUp();
    // The xref has to exist before the catalog, which is made in it. Because it starts empty, the
    // object numbers are predictable: the page tree is expected as "2 0 R".
    xref_ = PDFW_Xref_New(mmgr_, 0);
    catalog_ = PDFW_Catalog_New(mmgr_, xref_);
    ASSERT_NE(catalog_, nullptr);
  }
  void TearDown() override {
    // xref_ was made from mmgr_, so it is freed before the base fixture's TearDown runs. catalog_
    // gets no free of its own.
    PDFW_Xref_Free(xref_);
    MMgrFixture::TearDown();
  }
  // The written value of one entry, "<none>" without it.
  std::string Entry(PDFW_Dict dict, const char* key) {
    const std::string text = Written(mmgr_, dict);
    const std::string start = std::string("/") + key + " ";
    // The newline in front ties the key to the start of a line, so the value in "/Type /Pages" is
    // not taken for the key Pages. The space at the end of start keeps a short key from matching a
    // longer one that begins with it.
    const size_t at = text.find("\n" + start);
    if (at == std::string::npos)
      return "<none>";
    // The value ends with its line, so a nested dictionary yields just its opening "<<". The
    // closing ">>" stands on a line of its own, so even the last entry has a newline after it.
    const size_t end = text.find('\n', at + 1);
    // For "\n/PageLayout /OneColumn\n" with at = 0, start is 12 characters long, the value begins
    // at 13 and end is 23. The length is 23 - 0 - 1 - 12 = 10, which gives "/OneColumn".
    return text.substr(at + 1 + start.size(), end - at - 1 - start.size());
  }

  PDFW_Xref xref_ = nullptr;
  PDFW_Catalog catalog_ = nullptr;
};

TEST_F(CatalogTest, ANewCatalogHoldsItsPageTree) {
  EXPECT_TRUE(PDFW_Catalog_Validate(catalog_));
  EXPECT_EQ(catalog_->header.obj_class, 0x0211);
  PDFW_Pages root = PDFW_Catalog_GetRoot(catalog_);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(PDFW_Pages_Validate(root));
  EXPECT_EQ(Written(mmgr_, catalog_), "<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
  EXPECT_EQ(Written(mmgr_, root), "<<\n/Type /Pages\n/Kids [ ]\n/Count 0\n>>");
  EXPECT_EQ(error_.error_no, PDFW_OK);

  // The page tree's root is a dictionary as well, but validation tells the kinds apart and also
  // raises the error.
  EXPECT_FALSE(PDFW_Catalog_Validate(root));
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_OBJECT);
  PDFW_Error_Reset(&error_);
  // The root is looked up through the Pages entry, so without that entry there is no root to
  // return, although the page tree object was created.
  PDFW_Dict_RemoveElement(catalog_, "Pages");
  EXPECT_EQ(PDFW_Catalog_GetRoot(catalog_), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_CATALOG_WITHOUT_ROOT);
}

TEST_F(CatalogTest, PageLayoutsAndModesUseTheirNames) {
  const char* layouts[] = {"SinglePage",  "OneColumn",   "TwoColumnLeft",
                           "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
  EXPECT_EQ(PDFW_Catalog_GetPageLayout(catalog_), PDFW_PAGE_LAYOUT_EOF);
  // i serves as enum value and as index into the names, so the array has to keep the order of the
  // enum.
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(PDFW_Catalog_SetPageLayout(catalog_, static_cast<PDFW_PageLayout>(i)), PDFW_OK);
    EXPECT_EQ(Entry(catalog_, "PageLayout"), std::string("/") + layouts[i]);
    EXPECT_EQ(PDFW_Catalog_GetPageLayout(catalog_), i);
  }
  const char* modes[] = {"UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments"};
  // A missing page mode reads as UseNone, a real mode, while a missing layout reads as the EOF
  // value. A caller can't tell an unset mode from UseNone.
  EXPECT_EQ(PDFW_Catalog_GetPageMode(catalog_), PDFW_PAGE_MODE_USE_NONE);
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(PDFW_Catalog_SetPageMode(catalog_, static_cast<PDFW_PageMode>(i)), PDFW_OK);
    EXPECT_EQ(Entry(catalog_, "PageMode"), std::string("/") + modes[i]);
    EXPECT_EQ(PDFW_Catalog_GetPageMode(catalog_), i);
  }
  // Beyond the name tables nothing is read out of bounds.
  EXPECT_EQ(PDFW_Catalog_SetPageLayout(catalog_, PDFW_PAGE_LAYOUT_EOF), PDFW_ERR_PAGE_LAYOUT);
  PDFW_Error_Reset(&error_);
  // The six modes are 0 to 5, so 6 is the first value without a name.
  EXPECT_EQ(PDFW_Catalog_SetPageMode(catalog_, static_cast<PDFW_PageMode>(6)), PDFW_ERR_PAGE_MODE);
  PDFW_Error_Reset(&error_);

  // AddName bypasses the setters' checks and replaces the valid names left by the loops. A name in
  // neither table reads like a missing entry.
  PDFW_Dict_AddName(catalog_, "PageLayout", "Spiral");
  PDFW_Dict_AddName(catalog_, "PageMode", "Spiral");
  EXPECT_EQ(PDFW_Catalog_GetPageLayout(catalog_), PDFW_PAGE_LAYOUT_EOF);
  EXPECT_EQ(PDFW_Catalog_GetPageMode(catalog_), PDFW_PAGE_MODE_USE_NONE);
}

TEST_F(CatalogTest, ViewerPreferencesFollowTheirBits) {
  // 0x21 is 0x01 for HideToolbar plus 0x20 for PrintScaling. The getter below reports 0x01, so the
  // value read can differ from the value set.
  ASSERT_EQ(PDFW_Catalog_SetViewerPreference(catalog_, 0x21), PDFW_OK);
  EXPECT_EQ(Entry(catalog_, "ViewerPreferences"), "<<");
  auto prefs = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(catalog_, "ViewerPreferences", PDFW_OCLASS_DICT));
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(Written(mmgr_, prefs), "<<\n/HideToolbar true\n/PrintScaling /None\n>>");
  EXPECT_EQ(PDFW_Catalog_GetViewerPreference(catalog_), 0x01u);

  // 0x1E is 0x02 + 0x04 + 0x08 + 0x10, one bit for each of the four entries. Setting replaces the
  // earlier preferences instead of adding to them, so prefs must be fetched again.
  ASSERT_EQ(PDFW_Catalog_SetViewerPreference(catalog_, 0x1E), PDFW_OK);
  prefs = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(catalog_, "ViewerPreferences", PDFW_OCLASS_DICT));
  EXPECT_EQ(Written(mmgr_, prefs),
            "<<\n/HideMenubar true\n/HideWindowUI true\n/FitWindow true\n/CenterWindow true\n>>");
  EXPECT_EQ(PDFW_Catalog_GetViewerPreference(catalog_), 0x1Eu);

  // With no bit set the whole entry goes away, not just its contents. Doing it again with nothing
  // left to remove still succeeds.
  ASSERT_EQ(PDFW_Catalog_SetViewerPreference(catalog_, 0), PDFW_OK);
  EXPECT_EQ(PDFW_Dict_GetItem(catalog_, "ViewerPreferences", PDFW_OCLASS_DICT), nullptr);
  EXPECT_EQ(PDFW_Catalog_GetViewerPreference(catalog_), 0u);
  EXPECT_EQ(PDFW_Catalog_SetViewerPreference(catalog_, 0), PDFW_OK);
}

TEST_F(CatalogTest, PageLabelsGoIntoTheNumberTree) {
  for (PDFW_UINT page : {0u, 4u}) {
    PDFW_Dict label = PDFW_Dict_New(mmgr_);
    // Page 0 gets style D and page 4 gets r. The two labels then stand in Nums as pairs of page
    // index and dictionary.
    PDFW_Dict_AddName(label, "S", page ? "r" : "D");
    ASSERT_EQ(PDFW_Catalog_AddPageLabel(catalog_, page, label), PDFW_OK);
  }
  auto labels = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(catalog_, "PageLabels", PDFW_OCLASS_DICT));
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(Written(mmgr_, labels), "<<\n/Nums [ 0 <<\n/S /D\n>> 4 <<\n/S /r\n>> ]\n>>");
}

class DestinationTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    page_ = PDFW_Page_New(mmgr_, xref_);
    ASSERT_NE(page_, nullptr);
    // obj_id carries flag bits such as PDFW_OTYPE_INDIRECT beside the number, so they are masked
    // off before the number is compared with a written reference.
    page_number_ = std::to_string(page_->header.obj_id & PDFW_OBJ_ID_MASK);
  }
  std::string Text(PDFW_Destination dst) { return Written(mmgr_, dst); }

  PDFW_Page page_ = nullptr;
  std::string page_number_;
};

TEST_F(DestinationTest, ANewDestinationFitsItsPage) {
  PDFW_Destination dst = PDFW_Destination_New(mmgr_, page_, xref_);
  ASSERT_NE(dst, nullptr);
  EXPECT_EQ(dst->header.obj_class, 0x0710);
  EXPECT_TRUE(dst->header.obj_id & PDFW_OTYPE_INDIRECT);
  EXPECT_TRUE(PDFW_Destination_Validate(dst));
  EXPECT_EQ(Text(dst), "[ " + page_number_ + " 0 R /Fit ]");

  // A catalog is a valid dictionary but no page, so no destination is made for it.
  EXPECT_EQ(PDFW_Destination_New(mmgr_, catalog_, xref_), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_PAGE);
}

TEST_F(DestinationTest, EachSetterWritesItsView) {
  PDFW_Destination dst = PDFW_Destination_New(mmgr_, page_, xref_);
  const std::string ref = "[ " + page_number_ + " 0 R ";
  struct Case {
    // The setter is held as a function, so filling the table changes nothing. dst is altered when
    // the loop calls set.
    std::function<PDFW_STATUS()> set;
    std::string view;
  };
  const Case cases[] = {
      {[&] { return PDFW_Destination_SetXYZ(dst, 0, 0, 1); }, "/XYZ 0 0 1 ]"},
      {[&] { return PDFW_Destination_SetXYZ(dst, 10.5f, 700, 32); }, "/XYZ 10.5 700 32 ]"},
      {[&] { return PDFW_Destination_SetXYZ(dst, 1, 2, 0.1f); }, "/XYZ 1 2 0.1 ]"},
      {[&] { return PDFW_Destination_SetFit(dst); }, "/Fit ]"},
      {[&] { return PDFW_Destination_SetFitH(dst, 500); }, "/FitH 500 ]"},
      {[&] { return PDFW_Destination_SetFitV(dst, 20); }, "/FitV 20 ]"},
      {[&] { return PDFW_Destination_SetFitR(dst, 1, 2, 3, 4); }, "/FitR 1 2 3 4 ]"},
      {[&] { return PDFW_Destination_SetFitB(dst); }, "/FitB ]"},
      {[&] { return PDFW_Destination_SetFitBH(dst, 7); }, "/FitBH 7 ]"},
      {[&] { return PDFW_Destination_SetFitBV(dst, 8); }, "/FitBV 8 ]"},
  };
  // One after the other: only the last view stays.
  for (const Case& c : cases) {
    // A setter must drop the old operands: after /FitR 1 2 3 4 the text has to be just /FitB, with
    // the page reference still in front.
    ASSERT_EQ(c.set(), PDFW_OK) << c.view;
    EXPECT_EQ(Text(dst), ref + c.view);
  }
  // Ten rewrites of the array must leave the page it refers to intact.
  EXPECT_TRUE(PDFW_Page_Validate(page_));
}

TEST_F(DestinationTest, ZoomsOutsideTheViewersRangeAreRaised) {
  pdfwtest::HandlerLog log;
  error_.error_fn = pdfwtest::RecordingHandler;
  error_.user_data = &log;
  PDFW_Destination dst = PDFW_Destination_New(mmgr_, page_, xref_);
  // A known view is set first. A setter that cleared the array before checking its arguments would
  // lose /FitH 3 and show up below.
  PDFW_Destination_SetFitH(dst, 3);
  struct Case {
    PDFW_REAL left, top, zoom;
  };
  // 0.08 as a float lies just below 0.08.
  const Case refused[] = {{0, 0, 33}, {0, 0, 0.08f}, {-1, 0, 1}, {0, -1, 1}, {0, 0, 32.01f}};
  // Each row breaks one limit: a zoom above 32, a zoom below the lower bound, or a negative left
  // or top.
  for (const Case& c : refused) {
    EXPECT_EQ(PDFW_Destination_SetXYZ(dst, c.left, c.top, c.zoom), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
    PDFW_Error_Reset(&error_);
    EXPECT_EQ(Text(dst), "[ " + page_number_ + " 0 R /FitH 3 ]");
  }
  // Five refusals must make five handler calls, one for each.
  EXPECT_EQ(log.calls.size(), std::size(refused));
}

TEST_F(DestinationTest, SettersRefuseWhatIsNoDestination) {
  // A plain array lacks the destination's class. It is refused by the returned status alone, and
  // error_ stays PDFW_OK.
  PDFW_Array array = PDFW_Array_New(mmgr_);
  EXPECT_EQ(PDFW_Destination_SetFit(array), PDFW_ERR_INVALID_DESTINATION);
  EXPECT_EQ(PDFW_Destination_SetFit(nullptr), PDFW_ERR_INVALID_DESTINATION);
  EXPECT_EQ(error_.error_no, PDFW_OK);
  EXPECT_FALSE(PDFW_Destination_Validate(array));
  PDFW_Array_Free(array);

  // A destination whose first element is no page.
  PDFW_Destination dst = PDFW_Destination_New(mmgr_, page_, xref_);
  // Clearing changes the elements but not the object's class, so dst gets past the check that
  // stopped the plain array. The test of the first element then raises INVALID_PAGE, while the
  // setter itself returns INVALID_DESTINATION.
  PDFW_Array_Clear(dst);
  PDFW_Array_AddName(dst, "NoPage");
  PDFW_Array_AddName(dst, "Fit");
  EXPECT_EQ(PDFW_Destination_SetFitB(dst), PDFW_ERR_INVALID_DESTINATION);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_PAGE);
  PDFW_Error_Reset(&error_);
  EXPECT_FALSE(PDFW_Destination_Validate(dst));
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_PAGE);
}

TEST_F(DestinationTest, OpenActionIsSetAndRemoved) {
  PDFW_Destination dst = PDFW_Destination_New(mmgr_, page_, xref_);
  ASSERT_EQ(PDFW_Catalog_SetOpenAction(catalog_, dst), PDFW_OK);
  // The destination is an indirect object, so the catalog holds a reference to it and not the
  // array itself.
  const std::string ref = std::to_string(dst->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  EXPECT_EQ(Entry(catalog_, "OpenAction"), ref);
  ASSERT_EQ(PDFW_Catalog_SetOpenAction(catalog_, nullptr), PDFW_OK);
  EXPECT_EQ(Entry(catalog_, "OpenAction"), "<none>");
  EXPECT_EQ(PDFW_Catalog_SetOpenAction(catalog_, nullptr), PDFW_OK);
}

}  // namespace
