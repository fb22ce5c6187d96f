// The 2D export dialog's controller against a recording dialog: what it
// shows at the start, the range text through the page-export modes, range
// and page errors, and the clamps and mappings of a confirmed dialog.
#include "Utils/Convert/PdfConvert.h"
#include "Utils/Convert/PdfExportDialog.h"

#include "support/ExportFixture.h"

#include <functional>
#include <optional>

using Param = dialogs::SaveToPDFEXPORTParam;

namespace {

// Records what the controller shows; runs the test's edits as the user's
// and confirms or cancels.
class RecordingDialog : public dialogs::ISaveToPDFEXPORTDlg {
 public:
  explicit RecordingDialog(Param& param) : params(param) {}
  long AddRef() override { return ++count; }
  // Counts without deleting at zero, so a test can still read the dialog after the controller has
  // let go of it.
  long Release() override { return --count; }
  void ShowRangeError(bool on) override { rangeError = on; }
  void MarkRangeField(bool on) override { rangeField = on; }
  void ShowPageError(bool on) override { pageError = on; }
  void SetPageErrorText(const std::wstring& text) override { pageErrorText = text; }
  void SetPreviewPage(int p, int n, int c) override {
    position = p;
    number = n;
    countPages = c;
  }
  void SetPaperSize(double w, double h) override {
    paperW = w;
    paperH = h;
  }
  // Stands in for the user's whole session: the edits run at once, on the controller's live
  // record, then the record is copied and the scripted answer returned. Edits may be empty, which
  // means confirming or cancelling what was shown.
  bool RunModal() override {
    if (edits)
      edits(*this);
    after.emplace(params);
    return confirm;
  }
  const Param& Params() const override { return params; }

  // The controller's record while the dialog runs, and a copy of it as the
  // dialog closed (the controller goes after ShowDialog).
  Param& params;
  std::optional<Param> after;
  long count = 0;
  bool rangeError = false, rangeField = false, pageError = false;
  std::wstring pageErrorText;
  int position = 0, number = 0, countPages = 0;
  // The start value -1 tells a paper size that was never set from the 0 shown when there is no
  // page to preview.
  double paperW = -1, paperH = -1;
  std::function<void(RecordingDialog&)> edits;
  bool confirm = true;
};

class Presenter : public exporttest::ScriptedPresenter<RecordingDialog>, public dialogs::IPdfDialogsPresenter {
 public:
  dialogs::ISaveToPDFEXPORTDlgPtr CreateSaveToPDFEXPORTDlg(Param& param) override {
    return dialogs::ISaveToPDFEXPORTDlgPtr(open(param));
  }
};

class ExportDialogTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    presenter_ = new Presenter;
    // The presenter belongs to the host and outlives a single test unless it is taken back, which
    // TearDown does before the base class cleans up. presenter_ stays a plain pointer for
    // scripting the next dialog.
    tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(presenter_));
    // The stored settings are shared by the process, so the resolution is put to a known value
    // before each test.
    PdfExportUtils::Data::PdfInitStruct::GetData().extResolution = 100;
  }
  void TearDown() override {
    tvhost::SetDialogsPresenter(nullptr);
    ExportTest::TearDown();
  }
  // The working record prepared for the active document, as the pipeline
  // hands it to the dialog.
  PdfExportUtils::Data::PdfInitStruct& prepared(int currentPage = 0) {
    IfDocPreviewInfo* host = GetActiveDocHost();
    // Set before InitStrData, which fills the working record from the host. The record comes back
    // by reference, so a test can still change it before the dialog opens.
    tvhost::SetCurrentPage(host->GetApiDocument(), currentPage);
    InitStrData(_str(), *host, nullptr, true);
    return _str();
  }
  bool run(std::function<void(RecordingDialog&)> edits, bool confirm = true) {
    presenter_->edits = std::move(edits);
    presenter_->confirm = confirm;
    // The controller lives for this call alone, and its parameters go with it. Tests must
    // therefore read the copy in shown().after and not shown().params.
    PdfExportDialog dialog(nullptr, _str());
    const bool result = dialog.ShowDialog();
    return result;
  }
  // This name hides the message counter shown(int) of the base class, which has to be called as
  // ExportTest::shown.
  RecordingDialog& shown() { return *presenter_->dialog; }

  Presenter* presenter_ = nullptr;
};

TEST_F(ExportDialogTest, AOnePageDocumentOpensWithRangeOneAndAllPages) {
  document(1);
  prepared();
  ASSERT_TRUE(run(nullptr));
  EXPECT_EQ(shown().after->pageExport, Param::All);
  EXPECT_EQ(shown().after->sequence, Param::SequenceAll);
  EXPECT_EQ(_str().pageRangeStr, L"1");
  // The help topic depends on the document: 15712 for this single page, 15713 for the five pages
  // in the next test.
  EXPECT_EQ(shown().after->helpId_, 15712);
  EXPECT_EQ(shown().after->type, Param::Sheet);
  EXPECT_FALSE(shown().rangeError);
  EXPECT_EQ(shown().countPages, 1);
}

TEST_F(ExportDialogTest, PageExportModesSwitchTheRangeTextAndRestoreWhatWasTyped) {
  document(5);
  auto& str = prepared(2);
  str.pageRange = 2;
  // Range mode with an empty text: the dialog must fill in the whole document, "1-5".
  str.pageRangeStr.clear();
  std::vector<std::wstring> texts;
  ASSERT_TRUE(run([&](RecordingDialog& d) {
    texts.push_back(d.params.range);
    d.params.handler.OnRangeChanged(L"2-4");
    texts.push_back(_str().pageRangeStr);
    // The page index counts from zero, so 2 becomes the range text "3".
    _str().curentPage = 2;
    d.params.handler.OnPagesExportChanged(Param::Current);
    texts.push_back(_str().pageRangeStr);
    // Going back to Range must bring back the typed "2-4"; the text "3" of the Current mode must
    // not overwrite it.
    d.params.handler.OnPagesExportChanged(Param::Range);
    texts.push_back(_str().pageRangeStr);
    d.params.handler.OnPagesExportChanged(Param::All);
    texts.push_back(_str().pageRangeStr);
  }));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"1-5", L"2-4", L"3", L"2-4", L"1-5"}));
  EXPECT_EQ(shown().after->helpId_, 15713);
}

TEST_F(ExportDialogTest, ARangeTextThatNamesNoPageShowsTheRangeMarkAndNoPaper) {
  document(3);
  prepared();
  ASSERT_TRUE(run([](RecordingDialog& d) {
    d.params.handler.OnPagesExportChanged(Param::Range);
    // A text that cannot be read as pages, unlike the "9" in the next test, which can be read but
    // lies outside the document.
    d.params.handler.OnRangeChanged(L"2-x");
  }));
  EXPECT_TRUE(shown().rangeError);
  EXPECT_TRUE(shown().rangeField);
  // With no usable range the preview falls back to page 1 of 1 with a paper size of zero.
  EXPECT_EQ(shown().position, 1);
  EXPECT_EQ(shown().countPages, 1);
  EXPECT_EQ(shown().paperW, 0);
  EXPECT_EQ(shown().paperH, 0);
}

TEST_F(ExportDialogTest, AnAcceptedRangeWithoutPagesReadsNothingPastTheList) {
  document(3);
  prepared();
  ASSERT_TRUE(run([](RecordingDialog& d) {
    d.params.handler.OnPagesExportChanged(Param::Range);
    // Well formed, so no error is shown, but none of the three pages matches and the page list is
    // empty.
    d.params.handler.OnRangeChanged(L"9");
    // Choosing a page while the list is empty must not look one up in it.
    d.params.handler.OnCurrentPageChanged(4);
  }));
  EXPECT_FALSE(shown().rangeError);
  EXPECT_EQ(shown().countPages, 0);
  EXPECT_EQ(shown().paperW, 0);
  EXPECT_TRUE(_str().numPageArr.empty());
}

TEST_F(ExportDialogTest, PageErrorsShowTheirTexts) {
  const struct {
    double scale;
    int resolution;
    int text;
  } kCases[] = {{0.05, 100, 113}, {100, 10000, 112}};
  for (const auto& c : kCases) {
    document(1);
    prepared();
    ASSERT_TRUE(run([&](RecordingDialog& d) {
      // Resolution first, so that both values of the case are in force when the scale change
      // triggers the last check.
      d.params.handler.OnResolutionChanged(c.resolution);
      d.params.handler.OnScaleChanged(c.scale);
    }));
    EXPECT_TRUE(shown().pageError) << c.text;
    // The test host answers a text as its number behind a prefix, so the message can be checked
    // without its wording.
    EXPECT_EQ(shown().pageErrorText, L"PdfExport#" + std::to_wstring(c.text));
    EXPECT_EQ(shown().paperW, 0);
  }
}

TEST_F(ExportDialogTest, ConfirmedValuesAreClampedAndMapped) {
  const struct {
    double scale;
    int resolution;
    double storedScale;
    int storedResolution;
  } kCases[] = {{500, 0, 100, 1}, {0.001, 20000, 0.01, 10000}, {2, 1, 2, 1}, {1, 2, 1, 2}};
  for (const auto& c : kCases) {
    document(1);
    prepared();
    ASSERT_TRUE(run([&](RecordingDialog& d) {
      // Written straight into the record without a handler call, so the limits are tested where a
      // confirmed dialog is stored.
      d.params.scale = c.scale;
      d.params.resolution = c.resolution;
    }));
    EXPECT_DOUBLE_EQ(_str().extScale, c.storedScale) << c.scale;
    EXPECT_EQ(_str().extResolution, c.storedResolution) << c.resolution;
    EXPECT_TRUE(_str().changedByDialog);
  }
}

TEST_F(ExportDialogTest, LongTermStoreMapsToPdfALevels) {
  const struct {
    // The dialog offers fewer choices than there are levels, so confirming without an edit can
    // change the stored one: 1B is shown as ISO 2005 and comes back as 1A, 3U is shown as ISO 2011
    // and comes back as 2A.
    ePdfA_type stored;
    Param::LongTermStore shown;
    ePdfA_type back;
  } kCases[] = {{pdfA_Unused, Param::disabled, pdfA_Unused},
                {pdfA_1A, Param::formatISO2005, pdfA_1A},
                {pdfA_1B, Param::formatISO2005, pdfA_1A},
                {pdfA_2A, Param::formatISO2011, pdfA_2A},
                {pdfA_3U, Param::formatISO2011, pdfA_2A}};
  for (const auto& c : kCases) {
    document(1);
    prepared().formatPdfA = c.stored;
    Param::LongTermStore seen = Param::disabled;
    ASSERT_TRUE(run([&](RecordingDialog& d) { seen = d.params.longTerm; }));
    EXPECT_EQ(seen, c.shown) << c.stored;
    EXPECT_EQ(_str().formatPdfA, c.back) << c.stored;
  }
}

TEST_F(ExportDialogTest, ColourModeFourShowsAsBlackAndIsStoredAsZero) {
  document(1);
  prepared().colorType = oct_CurrentColorScheme;
  // Starts with a value other than the expected one, so the test fails if the edits never run.
  Param::Color seen = Param::FromObject;
  ASSERT_TRUE(run([&](RecordingDialog& d) { seen = d.params.color; }));
  EXPECT_EQ(seen, Param::Black);
  // The stored mode changes although nothing was edited, because the dialog's colour is mapped
  // back on confirming.
  EXPECT_EQ(_str().colorType, oct_BlackWhite);
}

TEST_F(ExportDialogTest, TheLastValidScaleStaysForThePreviewWhileTyping) {
  document(2);
  prepared();
  ASSERT_TRUE(run([&](RecordingDialog& d) {
    d.params.handler.OnScaleChanged(2);
    d.params.handler.OnScaleChanged(500);
    // The field still holds 500 when the dialog closes. Confirming takes that text and limits it
    // to 100; the valid 2 from before serves the preview and is not what gets stored.
    d.params.scale = 500;
  }));
  EXPECT_DOUBLE_EQ(_str().extScale, 100);
}

TEST_F(ExportDialogTest, FragmentsAndSheetsResetThePageSequence) {
  for (auto type : {tvapi::tvDocumentDrawing, tvapi::tvDocumentFragment}) {
    document(3, 100, 50, type);
    auto& str = prepared();
    str.pageOddEven = 2;
    // An even-pages choice left over in the record; both of its fields must be reset, or pages
    // would be dropped without the dialog showing it.
    str.m_rangeIndex = p_EVEN;
    ASSERT_TRUE(run(nullptr));
    EXPECT_EQ(_str().pageOddEven, 0) << type;
    EXPECT_EQ(_str().m_rangeIndex, p_All) << type;
    EXPECT_EQ(shown().after->type, type == tvapi::tvDocumentFragment ? Param::Fragment : Param::Sheet);
  }
}

TEST_F(ExportDialogTest, ACancelledDialogChangesNothingStoredAndWithoutPresenterThereIsNone) {
  document(1);
  prepared();
  const double scale = PdfExportUtils::Data::PdfInitStruct::GetData().extScale;
  // The edit is made and then cancelled, so it must not reach the stored settings.
  EXPECT_FALSE(run([](RecordingDialog& d) { d.params.scale = 7; }, false));
  EXPECT_DOUBLE_EQ(PdfExportUtils::Data::PdfInitStruct::GetData().extScale, scale);
  tvhost::SetDialogsPresenter(nullptr);
  PdfExportDialog dialog(nullptr, _str());
  // Without a presenter no dialog can be made; the controller answers as for a cancelled one.
  EXPECT_FALSE(dialog.ShowDialog());
}

TEST_F(ExportDialogTest, TheParametersDialogRefusesAnEmptyFragmentBeforeItOpens) {
  GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  // The fragment was just added and has no content, so message 110 appears and no dialog is
  // created.
  EXPECT_FALSE(ShowPropDlg(nullptr));
  EXPECT_EQ(ExportTest::shown(110), 1);
  EXPECT_FALSE(presenter_->dialog);
  // A drawing opens the dialog; a confirmed one is stored.
  document(1);
  // Scripted on the presenter directly, since ShowPropDlg makes its own controller and does not go
  // through run().
  presenter_->edits = [](RecordingDialog& d) { d.params.resolution = 123; };
  EXPECT_TRUE(ShowPropDlg(nullptr));
  // Read from the stored settings, not the working record: confirming this dialog is what saves
  // them.
  EXPECT_EQ(PdfExportUtils::Data::PdfInitStruct::GetData().extResolution, 123);
}

TEST_F(ExportDialogTest, ThePreviewIsMadeInItsParentRepaintedOnChangesAndGoneWhenDeleted) {
  document(2);
  prepared();
  // Its address serves as the parent window; here it just has to be non-null.
  int parent = 0;
  // Starts non-null, so that the null answer for a missing parent can be told from a call that
  // never happened.
  void* withoutParent = &parent;
  void* window = nullptr;
  int afterCreate = 0, afterScale = 0, afterDelete = 0;
  ASSERT_TRUE(run([&](RecordingDialog& d) {
    withoutParent = d.params.handler.OnCreatePreview(nullptr);
    window = d.params.handler.OnCreatePreview(&parent);
    afterCreate = events("preview-invalidate class=PagePreview");
    d.params.handler.OnScaleChanged(2);
    d.params.handler.OnCurrentPageChanged(1);
    afterScale = events("preview-invalidate class=PagePreview");
    d.params.handler.OnDeletePreview();
    d.params.handler.OnScaleChanged(3);
    afterDelete = events("preview-invalidate class=PagePreview");
  }));
  EXPECT_EQ(withoutParent, nullptr);
  EXPECT_NE(window, nullptr);
  // Making the preview asks for no repaint by itself; the two changes after it ask for one each.
  EXPECT_EQ(afterCreate, 0);
  EXPECT_EQ(afterScale, 2);
  // The scale change after the deletion must not reach the preview that is gone.
  EXPECT_EQ(afterDelete, afterScale);
}

}  // namespace
