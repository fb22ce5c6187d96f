// The progress dialog of one export: its texts, its percentage and its
// cancel button.
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpProgressDlg.h"

namespace {

using exportcore::ExportCoreTest;

// Checks the progress dialog through the events a recording presenter logs and through the
// parameters the dialog holds. The presenter has to be installed before the dialog is made; after
// that, static calls such as MoveProgress() reach the current dialog without naming it. The cancel
// flag is static too and stays set after the dialog is gone, until it is reset.
class Progress : public ExportCoreTest {
 protected:
  // The dialogs Tarven shows log their calls; a click on cancel at that percent.
  static void presenter(double cancelAt = -1) {
    tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter(cancelAt)));
  }
};

TEST_F(Progress, ThePercentageAdvancesOncePerObject) {
  presenter();
  dlg::ExpProgressDlg progress(200, L"a.frw", L"a.dxf");
  progress.Start();
  // 50 steps of 200 make the 25 percent looked for below.
  for (int i = 0; i < 50; ++i)
    dlg::ExpProgressDlg::MoveProgress();
  const auto log = tvhost::TakeEvents();
  EXPECT_TRUE(logged(log, "progress percent=25"));
  EXPECT_TRUE(logged(log, "progress show"));
  EXPECT_EQ(progress.Param().title_, text(2014));
  EXPECT_EQ(progress.Param().outputFileLabel_, text(70));
  EXPECT_EQ(progress.Param().outputFile_, L"a.dxf");
  EXPECT_EQ(progress.Param().sourceFile_, L"a.frw");
  EXPECT_TRUE(progress.Param().renameSingleButton_);
  EXPECT_TRUE(progress.Param().upperCaseTitle_);
}

TEST_F(Progress, AnEmptySourceIsShownUnnamed) {
  presenter();
  dlg::ExpProgressDlg progress(1, L"", L"a.dxf");
  EXPECT_EQ(progress.Param().sourceFile_, text(49));
}

TEST_F(Progress, AnUnknownOrExceededTotalKeepsTheBarWithinItsEnds) {
  presenter();
  struct Case {
    long total;
    int steps;
    const char* last;
  };
  // A total of -1 or 0 gives nothing to divide by, so the bar stays at 0; 3 steps of 2 would be
  // 150 percent and are held at 100.
  const Case cases[] = {{-1, 1, "progress percent=0"}, {0, 2, "progress percent=0"}, {2, 3, "progress percent=100"}};
  for (const Case& c : cases) {
    dlg::ExpProgressDlg progress(c.total, L"a", L"b");
    // Drops the events logged so far, so that the last one read below comes from the steps.
    tvhost::TakeEvents();
    for (int i = 0; i < c.steps; ++i)
      dlg::ExpProgressDlg::MoveProgress();
    const auto log = tvhost::TakeEvents();
    ASSERT_FALSE(log.empty()) << c.total;
    EXPECT_EQ(log.back(), c.last) << c.total;
  }
}

TEST_F(Progress, CancelSetsItsMessageAndTheNextConversionStartsUncancelled) {
  presenter(10);
  {
    dlg::ExpProgressDlg progress(10, L"a", L"b");
    EXPECT_FALSE(dlg::ExpProgressDlg::IsCancelled());
    // One step of 10 is 10 percent, the point at which the presenter clicks cancel.
    dlg::ExpProgressDlg::MoveProgress();
    EXPECT_TRUE(dlg::ExpProgressDlg::IsCancelled());
    EXPECT_EQ(progress.Param().messageText_, text(71));
    EXPECT_TRUE(logged(tvhost::TakeEvents(), "progress message="));
  }
  // Without a dialog nothing moves, and a conversion resets the flag.
  EXPECT_TRUE(dlg::ExpProgressDlg::IsCancelled());
  dlg::ExpProgressDlg::MoveProgress();
  EXPECT_FALSE(logged(tvhost::TakeEvents(), "progress percent"));
  dlg::ExpProgressDlg::ResetCancel();
  EXPECT_FALSE(dlg::ExpProgressDlg::IsCancelled());
}

TEST_F(Progress, WithoutAPresenterThereIsNoDialogAndNoCancel) {
  // No presenter was installed, so the calls below have to do nothing and log nothing.
  dlg::ExpProgressDlg progress(3, L"a", L"b");
  progress.Start();
  dlg::ExpProgressDlg::MoveProgress();
  progress.Stop();
  EXPECT_FALSE(dlg::ExpProgressDlg::IsCancelled());
  EXPECT_FALSE(logged(tvhost::TakeEvents(), "progress"));
}

}  // namespace
