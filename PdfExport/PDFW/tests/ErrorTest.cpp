// The error record: set, raise and check, and the handler contract.
#include "support/PdfwTestSupport.h"

namespace {

using pdfwtest::HandlerLog;

// Keeps one error record and one call log for each test. The log travels as the record's user
// data, so the recording handler can write to it and a test can tell a stored code from a reported
// one.
class ErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFW_Error_Init(&error_, &log_);
    // Assigned after the init call, because initialising a record leaves its handler null.
    error_.error_fn = pdfwtest::RecordingHandler;
  }
  PDFW_Error_Rec error_{};
  HandlerLog log_;
};

TEST_F(ErrorTest, SetRecordsWithoutCallingTheHandler) {
  EXPECT_EQ(PDFW_SetError(&error_, PDFW_ERR_NO_MEMORY, 7), PDFW_ERR_NO_MEMORY);
  EXPECT_EQ(PDFW_Error_GetCode(&error_), PDFW_ERR_NO_MEMORY);
  EXPECT_EQ(PDFW_Error_GetDetailCode(&error_), 7u);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(ErrorTest, RaiseCallsTheHandlerOnceWithCodeAndDetail) {
  EXPECT_EQ(PDFW_RaiseError(&error_, PDFW_ERR_PAGE_LAYOUT, 6), PDFW_ERR_PAGE_LAYOUT);
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_PAGE_LAYOUT);
  EXPECT_EQ(log_.calls[0].detail, 6u);
}

TEST_F(ErrorTest, RaisingZeroRecordsTheDetailOnly) {
  EXPECT_EQ(PDFW_RaiseError(&error_, 0, 5), 0u);
  EXPECT_EQ(error_.detail_no, 5u);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(ErrorTest, WithoutHandlerRaiseAndCheckReturnTheCode) {
  // With no handler to consult, both calls just hand back the code.
  error_.error_fn = nullptr;
  EXPECT_EQ(PDFW_RaiseError(&error_, PDFW_ERR_ZLIB, 0), PDFW_ERR_ZLIB);
  EXPECT_EQ(PDFW_CheckError(&error_), PDFW_ERR_ZLIB);
}

TEST_F(ErrorTest, CheckReportsARecordedCode) {
  // A clean record gives 0 and leaves the handler alone; the same call reports once a code is
  // stored.
  EXPECT_EQ(PDFW_CheckError(&error_), 0u);
  EXPECT_TRUE(log_.calls.empty());
  PDFW_SetError(&error_, PDFW_ERR_FILE_OPEN, 2);
  EXPECT_EQ(PDFW_CheckError(&error_), PDFW_ERR_FILE_OPEN);
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_FILE_OPEN);
  EXPECT_EQ(log_.calls[0].detail, 2u);
}

// Takes the user data to be the error record itself, so a test using it must first point user_data
// there.
void ClearingHandler(PDFW_STATUS, PDFW_STATUS, void* user_data) {
  PDFW_Error_Reset(static_cast<PDFW_Error>(user_data));
}

TEST_F(ErrorTest, AHandlerThatClearsTurnsTheRaiseIntoSuccess) {
  error_.user_data = &error_;
  error_.error_fn = ClearingHandler;
  // The result reflects the record after the handler has run: the code goes in, the handler resets
  // it, and 0 comes back.
  EXPECT_EQ(PDFW_RaiseError(&error_, PDFW_ERR_VERSION_CAP, 0), 0u);
  PDFW_SetError(&error_, PDFW_ERR_VERSION_CAP, 0);
  EXPECT_EQ(PDFW_CheckError(&error_), 0u);
}

TEST_F(ErrorTest, ResetKeepsHandlerAndUserData) {
  PDFW_SetError(&error_, PDFW_ERR_ZLIB, 3);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(error_.error_no, 0u);
  EXPECT_EQ(error_.detail_no, 0u);
  EXPECT_EQ(error_.error_fn, pdfwtest::RecordingHandler);
  EXPECT_EQ(error_.user_data, &log_);

  PDFW_Error_Rec copy{};
  PDFW_SetError(&error_, PDFW_ERR_ZLIB, 3);
  PDFW_CopyError(&copy, &error_);
  EXPECT_EQ(copy.error_no, PDFW_ERR_ZLIB);
  EXPECT_EQ(copy.detail_no, 3u);
  EXPECT_EQ(copy.error_fn, pdfwtest::RecordingHandler);
  EXPECT_EQ(copy.user_data, &log_);

  // Unlike a reset, initialising a used record also drops its handler.
  PDFW_Error_Init(&copy, nullptr);
  EXPECT_EQ(copy.error_fn, nullptr);
  EXPECT_EQ(copy.error_no, 0u);
}

}  // namespace
