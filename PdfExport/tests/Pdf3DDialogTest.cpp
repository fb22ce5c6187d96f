// The 3D export dialog's controller against a recording dialog: the record
// it shows, what a confirmed dialog stores, the handlers, the preview's
// limits, and the model's presentation state switched off and restored.
#include "Utils/Convert/Pdf3DDialog.h"
#include "Utils/Convert/PdfConvert.h"

#include "support/ExportFixture.h"
#include "support/ModelFixture.h"

#include <functional>
#include <optional>

using Param = dialogs::SaveToPDF3DParam;
using namespace modeltest;

namespace {

// Stands in for the dialog window. It works on the caller's own record by reference, so edits made
// by a test are seen by the controller as a user's input would be.
class RecordingDialog : public dialogs::ISaveToPDF3DDlg {
 public:
  explicit RecordingDialog(Param& param) : params(param) {}
  long AddRef() override { return ++count; }
  // Releasing only counts and never deletes, so a test can still read the dialog after the
  // controller has let go of it.
  long Release() override { return --count; }
  bool RunModal() override {
    if (edits)
      edits(*this);
    // The copy is taken after any edits have run, so tests that read it as the settings first
    // shown run the dialog without edits.
    shownAtStart.emplace(params);
    return confirm;
  }
  const Param& Params() const override { return params; }

  Param& params;
  std::optional<Param> shownAtStart;
  long count = 0;
  std::function<void(RecordingDialog&)> edits;
  bool confirm = true;
};

// Joins the scripted part, which holds the edits, the answer and the last dialog, with the
// presenter interface through which the controller asks for a dialog.
class Presenter : public exporttest::ScriptedPresenter<RecordingDialog>, public dialogs::IPdf3DDialogsPresenter {
 public:
  dialogs::ISaveToPDF3DDlgPtr CreateSaveToPDF3DDlg(Param& param) override {
    return dialogs::ISaveToPDF3DDlgPtr(open(param));
  }
};

class Pdf3DDialogTest : public exporttest::ExportTest {
 protected:
  // The base class prepares the host first, and only then are the presenter and the model put in.
  // The raw pointer is kept to script the dialogs; the test never deletes it itself.
  void SetUp() override {
    ExportTest::SetUp();
    presenter_ = new Presenter;
    tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(presenter_));
    top_ = &AddPart(doc_, L"Unit", {}, ComponentKind::Assembly);
    doc_.SetTopComponent(top_);
    str_.m_doc = &host_;
    str_.pageDefinedFormat = true;
    // Switched off so that a confirmed dialog can be seen to switch it on. It is a global, so
    // TearDown sets it back to true.
    PdfExportUtils::Data::g_dialogSaveSettings = false;
  }
  void TearDown() override {
    tvhost::SetDialogsPresenter(nullptr);
    PdfExportUtils::Data::g_dialogSaveSettings = true;
    ExportTest::TearDown();
  }
  // Builds a controller for one dialog and destroys it on return. Whatever a test checks after
  // run() is therefore the state after the controller has restored the model.
  bool run(std::function<void(RecordingDialog&)> edits, bool confirm = true) {
    presenter_->edits = std::move(edits);
    presenter_->confirm = confirm;
    Pdf3DDialog dialog(nullptr, str_, BMPOutProjection());
    return dialog.ShowDialog();
  }
  const Param& shown() { return *presenter_->dialog->shownAtStart; }

  Presenter* presenter_ = nullptr;
  D3ModelDocument doc_;
  // Refers to doc_, so it must stay declared after it: members are built in the order of their
  // declaration.
  ModelHost host_{doc_};
  Component3D* top_ = nullptr;
  PdfExportUtils::Data::PdfInitStruct str_;
};

// Runs without edits, so the record holds just what the controller filled in. ISO id 2 with the
// user format off is shown as the standard size A2.
TEST_F(Pdf3DDialogTest, TheRecordShowsTheSettings) {
  str_.pageSize.userFormat = false;
  str_.pageSize.isoId = 2;
  str_.pageSize.multiplicity = 3;
  str_.pageSize.horizontal = true;
  str_.grayScale = true;
  str_.drawQuality = 70;
  ASSERT_TRUE(run(nullptr));
  const Param& p = shown();
  ASSERT_TRUE(p.paperSize.has_value());
  EXPECT_EQ(*p.paperSize, Param::SF_A2);
  EXPECT_EQ(p.multiplicity, 3);
  EXPECT_EQ(p.orientation, Param::horizontal);
  EXPECT_TRUE(p.isShadesOfGray);
  EXPECT_FALSE(p.isSettingsSaved);
  EXPECT_EQ(p.accuracy, 70u);
  EXPECT_EQ(p.helpId_, 15714);
  EXPECT_TRUE(p.renameSingleButton_);
  EXPECT_TRUE(p.upperCaseTitle_);
}

// The dialog knows only two formats, so several stored kinds share one entry and a plain
// confirmation can change the setting: 1B is shown as the 2005 format and stored back as 1A, while
// 3B and 3U come back as 2A.
TEST_F(Pdf3DDialogTest, SavingTypeBothWays) {
  const struct {
    ePdfA_type stored;
    Param::LongTermSavingType shown;
    ePdfA_type back;
  } cases[] = {{pdfA_Unused, Param::disabled, pdfA_Unused}, {pdfA_1A, Param::formatISO2005, pdfA_1A},
               {pdfA_1B, Param::formatISO2005, pdfA_1A},     {pdfA_2A, Param::formatISO2011, pdfA_2A},
               {pdfA_3B, Param::formatISO2011, pdfA_2A},     {pdfA_3U, Param::formatISO2011, pdfA_2A}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.stored));
    str_.formatPdfA = c.stored;
    ASSERT_TRUE(run(nullptr));
    EXPECT_EQ(shown().savingType, c.shown);
    EXPECT_EQ(str_.formatPdfA, c.back);
  }
}

// Without a standard size the user format is switched on and the id becomes 4, even though the
// case before left 3. The multiplicity is stored in one byte, so 300 becomes 300 - 256 = 44.
TEST_F(Pdf3DDialogTest, ConfirmedChoicesAreStored) {
  struct Case {
    const char* what;
    std::optional<Param::EnPaperSize> paper;
    int multiplicity;
    bool userFormat;
    int isoId;
    int storedMultiplicity;
  } cases[] = {{"standard A3", Param::SF_A3, 2, false, 3, 2},
               {"no standard size", std::nullopt, 1, true, 4, 1},
               {"multiplicity 300", Param::SF_A4, 300, false, 4, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(run([&](RecordingDialog& d) {
      d.params.paperSize = c.paper;
      d.params.multiplicity = c.multiplicity;
      d.params.isShadesOfGray = true;
      d.params.accuracy = 90;
      d.params.isSettingsSaved = true;
    }));
    EXPECT_EQ(str_.pageSize.userFormat, c.userFormat);
    EXPECT_EQ(str_.pageSize.isoId, c.isoId);
    EXPECT_EQ(int(str_.pageSize.multiplicity), c.storedMultiplicity);
    EXPECT_TRUE(str_.grayScale);
    EXPECT_EQ(str_.drawQuality, 90);
    EXPECT_TRUE(PdfExportUtils::Data::g_dialogSaveSettings);
  }
}

// Size and orientation reach the settings only through the handlers. The record says 500 x 600 and
// vertical, yet 80 x 120.5 and horizontal from the handler calls are what is stored.
TEST_F(Pdf3DDialogTest, SizeAndOrientationComeFromTheHandlers) {
  ASSERT_TRUE(run([](RecordingDialog& d) {
    // The record's own fields are not read back for these.
    d.params.width = 500;
    d.params.height = 600;
    d.params.orientation = Param::vertical;
    d.params.handler.OnSizeChanged(80, 120.5);
    d.params.handler.OnOrientationChanged(Param::horizontal);
    d.params.isShadesOfGray = true;
    d.params.handler.OnGrayScaleChanged(true);
    d.params.accuracy = 33;
    d.params.handler.OnAccuracyChanged(33);
  }));
  // A width of 80 shows no paper in the preview but is stored.
  EXPECT_FLOAT_EQ(str_.pageSize.width, 80);
  EXPECT_FLOAT_EQ(str_.pageSize.height, 120.5);
  EXPECT_TRUE(str_.pageSize.horizontal);
  EXPECT_TRUE(str_.grayScale);
  EXPECT_EQ(str_.drawQuality, 33);
}

// The checks sit inside the edits because they concern the time while the dialog is open: a
// handler writes to the settings at once, without waiting for the dialog to be confirmed.
TEST_F(Pdf3DDialogTest, HandlersChangeTheRecordWhileTheDialogRuns) {
  run(
      [&](RecordingDialog& d) {
        d.params.handler.OnGrayScaleChanged(true);
        d.params.handler.OnAccuracyChanged(12);
        EXPECT_TRUE(str_.grayScale);
        EXPECT_EQ(str_.drawQuality, 12);
      },
      false);
}

// Both sides must lie within 90..10000, limits included. One side outside is enough to show no
// paper at all: 300 x 89.9 gives 0 x 0, not a sheet cut to the limit.
TEST(Pdf3DPreview, PaperOnlyWithinItsLimits) {
  const struct {
    double w, h, shownW, shownH;
  } cases[] = {{80, 200, 0, 0},      {90, 90, 90, 90},         {210, 297, 210, 297},
               {10000, 500, 10000, 500}, {10001, 500, 0, 0}, {300, 89.9, 0, 0}};
  for (const auto& c : cases) {
    const auto [w, h] = Pdf3DPreviewPaper(c.w, c.h);
    EXPECT_EQ(w, c.shownW) << c.w << " x " << c.h;
    EXPECT_EQ(h, c.shownH) << c.w << " x " << c.h;
  }
}

// The presentation state must come back whether the dialog is confirmed or cancelled, so both ways
// run from the same start.
TEST_F(Pdf3DDialogTest, ThePresentationStateIsCleanWhileOpenAndRestoredAfter) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    const int marker = 1;
    // The selection holds bare addresses, so any object's address will do to recognise it again
    // afterwards.
    doc_.selection = {&marker};
    doc_.crossSectionApplied = true;
    top_->exploded = true;
    // Even flags on and odd ones off: a restore that set all flags alike would be noticed.
    for (int f = 0; f < d3DisplayFlagCount; ++f)
      doc_.SetDisplayFlag(D3DisplayFlag(f), f % 2 == 0);
    str_.colorType = oct_BlackWhite;
    bool sawClean = false;
    run(
        [&](RecordingDialog&) {
          sawClean = doc_.selection.empty() && !doc_.crossSectionApplied && !top_->exploded &&
                     str_.colorType == oct_ColorElm;
          for (int f = 0; f < d3DisplayFlagCount; ++f) {
            // While the dialog is open every display flag is on except hideAllSurfaces, which
            // keeps the value it had.
            const bool expected = D3DisplayFlag(f) == hideAllSurfaces ? f % 2 == 0 : true;
            EXPECT_EQ(doc_.GetDisplayFlag(D3DisplayFlag(f)), expected) << f;
          }
        },
        confirm);
    EXPECT_TRUE(sawClean);
    EXPECT_EQ(doc_.selection, std::vector<const void*>{&marker});
    EXPECT_TRUE(doc_.crossSectionApplied);
    EXPECT_TRUE(top_->exploded);
    EXPECT_EQ(str_.colorType, oct_BlackWhite);
    for (int f = 0; f < d3DisplayFlagCount; ++f)
      EXPECT_EQ(doc_.GetDisplayFlag(D3DisplayFlag(f)), f % 2 == 0) << f;
  }
  // Two runs with two actions each: the exploded view is taken back when the dialog opens and put
  // on again afterwards.
  EXPECT_EQ(doc_.dismantleActions, 4);
}

// Any model document of the host's, not only the scripted one: its flags
// and its exploded top assembly are switched off while the dialog is open
// and back after, and the window's projection is copied for the preview.
TEST_F(Pdf3DDialogTest, AnyModelDocumentIsCleanWhileOpenAndRestoredAfter) {
  // A plain document has no scripted selection or section, so here only the flags, the exploded
  // view and the projection are checked.
  D3Document plain(true);
  ModelHost plainHost(plain);
  plain.SetTopComponent(top_, L"Unit");
  str_.m_doc = &plainHost;
  top_->exploded = true;
  for (int f = 0; f < d3DisplayFlagCount; ++f)
    plain.SetDisplayFlag(D3DisplayFlag(f), f % 2 == 0);
  ViewProjection vp;
  BMPOutProjection window;
  window.m_vp = &vp;
  {
    // The dialog is never shown. The model is already clean after construction and back to its old
    // state once this scope ends, so the constructor and destructor do the work, not ShowDialog.
    Pdf3DDialog dialog(nullptr, str_, window);
    EXPECT_FALSE(top_->exploded);
    for (int f = 0; f < d3DisplayFlagCount; ++f)
      EXPECT_EQ(plain.GetDisplayFlag(D3DisplayFlag(f)), D3DisplayFlag(f) == hideAllSurfaces ? f % 2 == 0 : true) << f;
    ASSERT_NE(dialog.WinData().m_vp, nullptr);
    EXPECT_EQ(dialog.WinData().m_vp->displayMode, 3);
  }
  EXPECT_TRUE(top_->exploded);
  for (int f = 0; f < d3DisplayFlagCount; ++f)
    EXPECT_EQ(plain.GetDisplayFlag(D3DisplayFlag(f)), f % 2 == 0) << f;
  // The host used here is local to the test while the settings live on in the fixture, so they are
  // pointed back to the lasting one.
  str_.m_doc = &host_;
}

// hideAllSurfaces is the one flag the dialog must not force, so it is checked with both starting
// values, during the dialog and after it.
TEST_F(Pdf3DDialogTest, HiddenSurfacesStayHiddenShownStayShown) {
  for (bool hidden : {true, false}) {
    doc_.SetDisplayFlag(hideAllSurfaces, hidden);
    run([&](RecordingDialog&) { EXPECT_EQ(doc_.GetDisplayFlag(hideAllSurfaces), hidden); });
    EXPECT_EQ(doc_.GetDisplayFlag(hideAllSurfaces), hidden);
  }
}

// The preview needs display mode 3, but the window goes on using its own projection. The dialog
// therefore changes a copy: the pointers differ and the original stays in mode 1.
TEST_F(Pdf3DDialogTest, TheWindowsProjectionIsCopiedInDisplayMode3) {
  ViewProjection vp;
  vp.displayMode = 1;
  BMPOutProjection window;
  window.m_vp = &vp;
  Pdf3DDialog dialog(nullptr, str_, window);
  ASSERT_NE(dialog.WinData().m_vp, nullptr);
  EXPECT_NE(dialog.WinData().m_vp, &vp);
  EXPECT_EQ(dialog.WinData().m_vp->displayMode, 3);
  EXPECT_EQ(vp.displayMode, 1);
}

// The accuracy of 99 is written only to the record, without a handler call, so cancelling leaves
// the stored 10. With no presenter there is no dialog to open, and ShowDialog answers false just
// as for a cancelled one.
TEST_F(Pdf3DDialogTest, WithoutAPresenterOrWhenCancelledNothingIsStored) {
  str_.drawQuality = 10;
  EXPECT_FALSE(run([](RecordingDialog& d) { d.params.accuracy = 99; }, false));
  EXPECT_EQ(str_.drawQuality, 10);
  tvhost::SetDialogsPresenter(nullptr);
  Pdf3DDialog dialog(nullptr, str_, BMPOutProjection());
  EXPECT_FALSE(dialog.ShowDialog());
}

}  // namespace
