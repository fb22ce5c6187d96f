// Extended graphics states: alpha values, blend modes and the read-only
// state of a graphics state in use.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

using pdfwtest::HandlerLog;
using pdfwtest::Written;

// Adds a cross-reference table and one graphics state to the base fixture's memory manager and
// error record. Handler calls land in log_, while the code stays in error_ until a test resets it.
class ExtGStateTest : public pdfwtest::MMgrFixture {
 protected:
  void SetUp() override {
    MMgrFixture::SetUp();
    error_.error_fn = pdfwtest::RecordingHandler;
    error_.user_data = &log_;
    xref_ = PDFW_Xref_New(mmgr_, 0);
    gstate_ = PDFW_ExtGState_New(mmgr_, xref_);
    ASSERT_NE(gstate_, nullptr);
  }
  void TearDown() override {
    // The table was allocated from mmgr_, so it goes before the base fixture is torn down.
    PDFW_Xref_Free(xref_);
    MMgrFixture::TearDown();
  }

  HandlerLog log_;
  PDFW_Xref xref_ = nullptr;
  PDFW_ExtGState gstate_ = nullptr;
};

TEST_F(ExtGStateTest, IsAnIndirectGraphicsStateDictionary) {
  EXPECT_EQ(gstate_->header.obj_class, 0x0A11);
  EXPECT_TRUE(gstate_->header.obj_id & PDFW_OTYPE_INDIRECT);
  EXPECT_TRUE(PDFW_ExtGState_Validate(gstate_));
  EXPECT_EQ(Written(mmgr_, gstate_), "<<\n/Type /ExtGState\n>>");
}

TEST_F(ExtGStateTest, AlphaValuesFromZeroToOne) {
  EXPECT_EQ(PDFW_ExtGState_SetAlphaStroke(gstate_, 0), PDFW_OK);
  EXPECT_EQ(PDFW_ExtGState_SetAlphaFill(gstate_, 1), PDFW_OK);
  // Setting the same key again replaces the 0 from above, so a single /CA entry is expected.
  EXPECT_EQ(PDFW_ExtGState_SetAlphaStroke(gstate_, 0.25f), PDFW_OK);
  EXPECT_EQ(Written(mmgr_, gstate_), "<<\n/Type /ExtGState\n/CA 0.25\n/ca 1\n>>");
  EXPECT_TRUE(log_.calls.empty());

  for (PDFW_REAL bad : {1.01f, -0.01f}) {
    EXPECT_EQ(PDFW_ExtGState_SetAlphaFill(gstate_, bad), PDFW_ERR_GSTATE_VALUE);
    // Clears the code after each refusal. A code left in the record would make the write below
    // come out empty.
    PDFW_Error_Reset(&error_);
  }
  ASSERT_EQ(log_.calls.size(), 2u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_GSTATE_VALUE);
  // Both refused values left the earlier fill alpha of 1 in place.
  EXPECT_EQ(Written(mmgr_, gstate_), "<<\n/Type /ExtGState\n/CA 0.25\n/ca 1\n>>");
}

TEST_F(ExtGStateTest, BlendModesUseTheirNames) {
  const char* names[] = {"Normal",     "Multiply",  "Screen",    "Overlay",
                         "Darken",     "Lighten",   "ColorDodge", "ColorBurn",
                         "HardLight",  "SoftLight", "Difference", "Exclusion"};
  // The index is cast straight to the enum, so the names must stand in enum order from 0 to 11.
  // Each pass replaces the mode set by the one before.
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(PDFW_ExtGState_SetBlendMode(gstate_, static_cast<PDFW_BlendMode>(i)), PDFW_OK);
    EXPECT_EQ(Written(mmgr_, gstate_), std::string("<<\n/Type /ExtGState\n/BM /") + names[i] + "\n>>");
  }
  EXPECT_EQ(PDFW_ExtGState_SetBlendMode(gstate_, PDFW_BM_EOF), PDFW_ERR_GSTATE_VALUE);
  ASSERT_EQ(log_.calls.size(), 1u);
}

TEST_F(ExtGStateTest, OtherDictionariesAreNoGraphicsState) {
  PDFW_Page page = PDFW_Page_New(mmgr_, xref_);
  EXPECT_FALSE(PDFW_ExtGState_Validate(page));
  EXPECT_EQ(PDFW_ExtGState_SetAlphaStroke(page, 0.5f), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(PDFW_ExtGState_SetBlendMode(nullptr, PDFW_BM_NORMAL), PDFW_ERR_INVALID_OBJECT);
  // A wrong or null object shows in the return value alone: the handler is not called and nothing
  // is recorded.
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(error_.error_no, PDFW_OK);
}

TEST_F(ExtGStateTest, AStateInUseIsReadOnlyUnlessTheHandlerClears) {
  // Overwrites the class by hand with the read-only subclass, which puts the state in use without
  // drawing a page.
  gstate_->header.obj_class = PDFW_OSUBCLASS_EXT_GSTATE_R | PDFW_OCLASS_DICT;
  EXPECT_TRUE(PDFW_ExtGState_Validate(gstate_));
  EXPECT_EQ(PDFW_ExtGState_SetAlphaFill(gstate_, 0.5f), PDFW_ERR_GSTATE_READ_ONLY);
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_GSTATE_READ_ONLY);
  EXPECT_EQ(Written(mmgr_, gstate_), "");  // blocked by the recorded error

  // Without this reset the refusal above would still block the writes that follow.
  PDFW_Error_Reset(&error_);
  error_.error_fn = [](PDFW_STATUS, PDFW_STATUS, void* user_data) {
    PDFW_Error_Reset(static_cast<PDFW_Error>(user_data));
  };
  // The new handler casts its user data to an error record, so the log must be swapped for the
  // record first.
  error_.user_data = &error_;
  // The setter raises the read-only error, finds it cleared by the handler, and goes on to store
  // 0.5.
  EXPECT_EQ(PDFW_ExtGState_SetAlphaFill(gstate_, 0.5f), PDFW_OK);
  EXPECT_EQ(Written(mmgr_, gstate_), "<<\n/Type /ExtGState\n/ca 0.5\n>>");
}

}  // namespace
