/*
 * Runs the import dialogs without a screen. A recording presenter hands the dialog's controls to a
 * script, which checks and edits them, presses buttons through the handler and returns true for OK
 * or false for Cancel. The tests then compare the settings, the paths and the config file with
 * what the script did. A script has to be set before the run, and the recorded session is read
 * after it; a run gives 1 when accepted and 2 when cancelled, refused or without a presenter. The
 * later fixtures build on the first one for the 3D dialog, the symbols page and the line types
 * page.
 */
#include "ACADRead/ParamsDialogImpEventHandler.h"
#include "ACADRead/RDXFParReadGroupDocs.h"
#include "ACADRead/ReadDWGDXFToModelDlg.h"
#include "support/ImportFixture.h"
#include <QvCommaLocale.h>

#include <QV/Db/DbDatabase.h>
#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

const std::wstring kMm = L"mm", kInch = L"inch";

// The method captions are read once per process (as labels they never
// change), so the tests take them as the host gives them.
std::wstring res(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

class ImportDialogTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    for (auto [id, text] : std::initializer_list<std::pair<unsigned, const wchar_t*>>{
             {669, L"Read DXF"}, {713, L"Read DWG"}, {707, L"inch"}, {708, L"mm"},
             {788, L"Dimensions"}, {789, L"Hatches"}, {787, L"Leaders"}, {845, L"Polylines"},
             {848, L"Step"}, {851, L"Replace %s?"}, {853, L"Import"},
             {854, L"folder<"}, {855, L">folder"}, {856, L"file<"}, {857, L">file"}})
      tvhost::SetResourceText(L"QVSImport", id, text);
    settings_ = ImpSettings::GetSettings();
    tuning_ = settings_->GetTuning();
    source_ = wpath("plan.dxf");
    target_ = wpath("plan.frw");
  }
  void TearDown() override {
    // Gives back the tuning that SetUp() took from the settings, before the settings themselves
    // are let go.
    tuning_->ExtRelease();
    settings_.reset();
    presenter_ = nullptr;
    ImportTest::TearDown();
  }
  // Each call makes a new presenter, so session() speaks of the latest run. Without a call
  // presenter_ is null and session() must not be used. An empty script, as in present(nullptr),
  // still has the controls recorded, and the run ends as a cancel.
  void present(tvhost::ImportDialogScript script) {
    presenter_ = new tvhost::RecordingPresenter;
    presenter_->SetImportDialogScript(std::move(script));
    tvhost::SetDialogsPresenter(presenter_);
  }
  std::shared_ptr<tvhost::ImportDialogSession> session() const { return presenter_->LastImportDialog(); }
  // The settings' tuning: the dialog's conversion options are its own.
  ACADIFC_Tuning& tuning() { return *tuning_; }
  // Makes a new dialog for each run. The dialog writes chosen paths back into source_ and target_,
  // so a second run in the same test starts from what the first one left there.
  int run(ACAD_Format format = fmtDXF, bool oneFile = true) {
    RDXFParReadGroupDocs dlg(settings_.get(), format, source_, target_, false, oneFile);
    return dlg.Execute();
  }

  ImpSettingsPtr settings_;
  ACADIFC_Tuning* tuning_ = nullptr;
  dialogs::RefPtr<tvhost::RecordingPresenter> presenter_;
  std::wstring source_, target_;
};

TEST_F(ImportDialogTest, WithoutPresenterNothingIsShownOrSaved) {
  // 3 differs from the starting scale of 1, so a reset to the default would be noticed.
  tuning().SetScale(3);
  EXPECT_EQ(run(), 2);
  EXPECT_FALSE(fs::exists(configFile()));
  EXPECT_EQ(tuning().GetScale(), 3);
  EXPECT_EQ(target_, wpath("plan.frw"));
}

TEST_F(ImportDialogTest, CaptionFollowsTheSourceFormat) {
  struct Case {
    ACAD_Format format;
    unsigned id;
    const wchar_t* title;
  };
  for (const Case& c : {Case{fmtDXF, 669, L"Read DXF"}, Case{fmtDWG, 713, L"Read DWG"}}) {
    present(nullptr);
    RDXFParReadGroupDocs dlg(settings_.get(), c.format, source_, target_, false, true);
    EXPECT_EQ(dlg.GetCaptionId(), c.id);
    EXPECT_EQ(dlg.Execute(), 2);
    EXPECT_EQ(session()->controls.title_, c.title);
  }
}

TEST_F(ImportDialogTest, OneFileFillsTheFilePageAndOkWritesItBack) {
  // These three are set against what the script will choose, so each check after the run proves a
  // write. Blind mode is the reverse of showOnScreen_: true here shows as false in the controls,
  // and the script's true comes back as blind mode off.
  tuning().SetBlindMode(true);
  tuning().SetCurLayer(true);
  tuning().SetNewFile(false);
  present([&](tvhost::ImportDialogSession& d) {
    const auto& c = d.controls;
    EXPECT_EQ(c.helpId_, 12504);
    EXPECT_TRUE(c.oneFile_ && c.fileTabVisible_);
    EXPECT_TRUE(c.renameSingleButton_ && c.upperCaseTitle_);
    EXPECT_EQ(c.sourceFilePath_, source_);
    EXPECT_EQ(c.filePath_, target_);
    EXPECT_FALSE(c.readToFile_);
    EXPECT_TRUE(c.readToFileEnabled_);
    EXPECT_TRUE(c.readOnCurrentLayer_);
    EXPECT_FALSE(c.showOnScreen_);
    EXPECT_EQ(c.scaleCollection_.size(), 21u);
    EXPECT_EQ(c.scaleCollection_.front(), 0.0001);
    EXPECT_EQ(c.scaleCollection_.back(), 10000);
    EXPECT_EQ(c.textsNarrowCollection_.size(), 12u);
    EXPECT_DOUBLE_EQ(c.textsNarrowCollection_.back(), 1.5);
    EXPECT_EQ(c.measureCollection_, (std::vector<std::wstring>{kMm, kInch}));
    EXPECT_TRUE(d.handler);
    d.controls.filePath_ = wpath("other.frw");
    d.controls.readToFile_ = true;
    d.controls.readOnCurrentLayer_ = false;
    d.controls.showOnScreen_ = true;
    d.controls.showReport_ = true;
    d.controls.textsNarrow_ = 0.8;
    d.controls.textHeightCoefficient_ = 1.2;
    // Stored the other way round: reading from the sheets turns IsStoreToModelSpace() off.
    d.controls.readDataFromSheetSpace_ = true;
    return true;
  });
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(target_, wpath("other.frw"));
  EXPECT_TRUE(tuning().IsNewFile());
  EXPECT_FALSE(tuning().IsCurLayer());
  EXPECT_FALSE(tuning().IsBlindMode());
  EXPECT_TRUE(settings_->ShowReport());
  EXPECT_EQ(tuning().GetWidthKoef(), 0.8);
  EXPECT_EQ(tuning().GetHeightKoef(), 1.2);
  EXPECT_FALSE(tuning().IsStoreToModelSpace());
  EXPECT_TRUE(fs::exists(configFile()));
}

TEST_F(ImportDialogTest, CancelWritesAndSavesNothing) {
  present([](tvhost::ImportDialogSession& d) {
    d.controls.filePath_ = L"/elsewhere.frw";
    d.controls.scale_ = 7;
    // Had this been taken, blind mode would be on after the run.
    d.controls.showOnScreen_ = false;
    return false;
  });
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(target_, wpath("plan.frw"));
  EXPECT_EQ(tuning().GetScale(), 1);
  EXPECT_FALSE(tuning().IsBlindMode());
  EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(ImportDialogTest, SeveralFilesLeaveTheFilePageAlone) {
  present([&](tvhost::ImportDialogSession& d) {
    EXPECT_EQ(d.controls.helpId_, 12507);
    EXPECT_FALSE(d.controls.oneFile_ || d.controls.fileTabVisible_);
    EXPECT_TRUE(d.controls.sourceFilePath_.empty() && d.controls.filePath_.empty());
    EXPECT_TRUE(d.controls.readToFile_ && d.controls.readToFileEnabled_);
    EXPECT_FALSE(d.controls.showOnScreen_ || d.controls.showReport_ || d.controls.readOnCurrentLayer_);
    // The tuning is not blind at this point, yet the box is shown unticked, because the file page
    // is not filled for several files. If OK took the page's values, this false would switch blind
    // mode on, which the last check rules out.
    d.controls.showOnScreen_ = false;
    return true;
  });
  // Takes out the events logged so far, so that the search after the run sees those of this
  // dialog.
  tvhost::TakeEvents();
  EXPECT_EQ(run(fmtDXF, false), 1);
  // No target check ran, and the file page's values were not taken.
  EXPECT_TRUE(session()->warnings.empty());
  for (const std::string& line : tvhost::Events())
    EXPECT_EQ(line.find("warning-visible"), std::string::npos) << line;
  EXPECT_EQ(target_, wpath("plan.frw"));
  EXPECT_FALSE(tuning().IsBlindMode());
}

TEST_F(ImportDialogTest, ScaleFollowsTheUnit) {
  struct Case {
    bool inchAtStart;
    double stored;
    double shown;
    std::wstring unit;
    double typed;
    double kept;
  };
  // With inches at the start the dialog shows the stored scale divided by 25.4, so 25.4 appears as
  // 1. On OK the typed number is multiplied by 25.4 if the unit is then inches: 2 typed in inches
  // is kept as 2 * 25.4 = 50.8. The unit chosen at OK counts, not the one at the start, which is
  // why the second row keeps 1.
  const Case cases[] = {
      {true, 25.4, 1, kInch, 1, 25.4},    // inch shown and kept
      {true, 25.4, 1, kMm, 1, 1},         // switched to millimetres
      {false, 2, 2, kInch, 2, 50.8},      // switched to inches
      {false, 3, 3, kMm, 1e-6, 3},        // too small: left as it was
      {false, 3, 3, kMm, 0, 3},
  };
  for (const Case& c : cases) {
    // Set anew for each row, as the OK of the row before has written its own unit and scale into
    // the same tuning.
    tuning().SetInch(c.inchAtStart);
    tuning().SetScale(c.stored);
    present([&](tvhost::ImportDialogSession& d) {
      EXPECT_DOUBLE_EQ(d.controls.scale_, c.shown);
      EXPECT_EQ(d.controls.measures_, c.inchAtStart ? kInch : kMm);
      d.controls.measures_ = c.unit;
      d.controls.scale_ = c.typed;
      return true;
    });
    EXPECT_EQ(run(), 1);
    EXPECT_DOUBLE_EQ(tuning().GetScale(), c.kept);
    EXPECT_EQ(tuning().IsInch(), c.unit == kInch);
  }
}

TEST_F(ImportDialogTest, TreatmentRowsFollowTheObjectTypesWithPolylinesLast) {
  std::vector<dialogs::ConvertObjParam> rows;
  present([&](tvhost::ImportDialogSession& d) {
    // Copied out, so the rows can be compared with the tuning's options once the dialog has
    // closed.
    rows = d.controls.objParamCollection_;
    return false;
  });
  run();
  const auto& options = tuning().GetConvertOptions().Options();
  // The one row more is the polylines' row, which has no entry among the convert options. The loop
  // below therefore stops one short of the last row.
  ASSERT_EQ(rows.size(), options.size() + 1);
  std::size_t i = 0;
  for (const auto& entry : options)
    EXPECT_EQ(GetObjTypeId(rows[i++].name_), entry.first);
  EXPECT_EQ(rows.front().name_, L"Dimensions");
  EXPECT_EQ(rows.back().name_, L"Polylines");

  // Dimensions: the object choice takes the object type's caption, and every
  // choice but the macro offers the parameter combo box.
  const dialogs::ConvertObjParam& dims = rows.front();
  bool sawObject = false;
  for (const dialogs::TarvenObj& choice : dims.options) {
    if (choice.name_ == L"Dimensions")
      sawObject = true;
    EXPECT_EQ(choice.type, choice.name_ == res(781) ? dialogs::None : dialogs::ComboBox) << choice.name_.size();
  }
  EXPECT_TRUE(sawObject);

  const dialogs::ConvertObjParam& pline = rows.back();
  ASSERT_EQ(pline.options.size(), 3u);
  EXPECT_EQ(pline.options[0].name_, res(846));
  EXPECT_EQ(pline.options[1].name_, res(840));
  // The one polyline choice with a number: its step runs from 0.01 to 100 and starts at 0.25.
  // ChosenTreatmentsReachTheTuning picks this choice by its index, so the order of the three
  // matters there too.
  const dialogs::TarvenObj& hatch = pline.options[2];
  EXPECT_EQ(hatch.name_, res(847));
  EXPECT_EQ(hatch.type, dialogs::Spin);
  EXPECT_EQ(hatch.valuePrefix_, L"Step");
  EXPECT_EQ(hatch.minValue_, 0.01);
  EXPECT_EQ(hatch.maxValue_, 100);
  EXPECT_EQ(hatch.curOptionDbl_, 0.25);
  EXPECT_EQ(pline.curOption_.name_, res(846));
}

TEST_F(ImportDialogTest, ChosenTreatmentsReachTheTuning) {
  // Starts as a macro, so that finding an object afterwards can only come from the script's
  // choice.
  tuning().GetConvertOptions().SetImportTypeObject(ot_dimensionObj, imp_asMacro);
  present([](tvhost::ImportDialogSession& d) {
    auto& rows = d.controls.objParamCollection_;
    // Dimensions as objects; polylines as hatches with a step of 2.5.
    for (const dialogs::TarvenObj& choice : rows.front().options)
      if (choice.name_ == L"Dimensions")
        rows.front().curOption_ = choice;
    // The choice is copied whole and the step is then set in the copy. OK reads the step from
    // curOption_, so a change made in options[2] after this line would not count.
    rows.back().curOption_ = rows.back().options[2];
    rows.back().curOption_.curOptionDbl_ = 2.5;
    return true;
  });
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(tuning().GetImportTypeObject(ot_dimensionObj), imp_asObject);
  EXPECT_EQ(tuning().GetModifyPolyLineFlag(), pl_toHatch);
  EXPECT_EQ(tuning().GetStepHatchFotPolyLine(), 2.5);
}

TEST_F(ImportDialogTest, TargetWarningNamesTheUnwritableFolder) {
  target_ = wpath("missing/plan.frw");
  present([](tvhost::ImportDialogSession&) { return false; });
  run();
  ASSERT_EQ(session()->warnings.size(), 1u);
  // The warning is put together from the texts 854 and 855 with the folder between them, parted by
  // bars. The folder is named without the file but with its closing slash.
  EXPECT_EQ(session()->warnings[0], L"folder<|" + wpath("missing/") + L"|>folder");
  EXPECT_TRUE(session()->warningVisible);

  // The same dialog with a target in a folder that exists, to show that the warning goes away.
  // present() is called again to get a fresh session.
  target_ = wpath("plan.frw");
  present([](tvhost::ImportDialogSession&) { return false; });
  run();
  EXPECT_TRUE(session()->warnings.empty());
  EXPECT_FALSE(session()->warningVisible);
}

TEST_F(ImportDialogTest, TargetChosenThenAnotherSourceAsksAgainBeforeOverwriting) {
  // Both targets must exist already, or there would be no overwriting to ask about.
  writeBytes(path("chosen.frw"), "x");
  writeBytes(path("next.frw"), "x");
  // Choices are used up in the order of the button clicks: the first goes to the target button,
  // the second to the source button.
  tvhost::ScriptFileChoices({{wpath("chosen.frw")}, {wpath("next.dxf")}});
  // The first OK: the chosen target is confirmed, nothing is asked; the new
  // source's target is not, and the user refuses its overwriting.
  tvhost::ScriptMessageBoxAnswers({tvIdNo});
  bool firstClose = false;
  present([&](tvhost::ImportDialogSession& d) {
    d.handler->FileButtonClick();
    EXPECT_TRUE(d.targetConfirmed);
    EXPECT_EQ(d.outFileName, wpath("chosen.frw"));
    // The button leaves its path in outFileName; the script carries it over into the edit field,
    // which is what closing looks at.
    d.controls.filePath_ = wpath("chosen.frw");
    firstClose = d.handler->TryPositiveClose();
    d.handler->SourceFileButtonClick();
    EXPECT_FALSE(d.targetConfirmed);
    EXPECT_EQ(d.inFileName, wpath("next.dxf"));
    // The new target is made from the new source's name, next.dxf giving next.frw. As the user did
    // not pick it, the earlier confirmation no longer holds.
    EXPECT_EQ(d.outFileName, wpath("next.frw"));
    d.controls.filePath_ = wpath("next.frw");
    // OK is pressed, but the scripted No refuses the close, so the run counts one refused close
    // and ends with 2. The paths set by the buttons stay in source_ and target_ all the same.
    return true;
  });
  EXPECT_EQ(run(), 2);
  EXPECT_TRUE(firstClose);
  EXPECT_EQ(session()->refusedCloses, 1);
  EXPECT_EQ(source_, wpath("next.dxf"));
  EXPECT_EQ(target_, wpath("next.frw"));
  EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(ImportDialogTest, CancelledFileChoosersChangeNothing) {
  // No file choices are scripted here, so both buttons act as if the user had cancelled the
  // chooser.
  present([](tvhost::ImportDialogSession& d) {
    d.handler->FileButtonClick();
    d.handler->SourceFileButtonClick();
    EXPECT_TRUE(d.inFileName.empty() && d.outFileName.empty());
    return false;
  });
  run();
  EXPECT_EQ(source_, wpath("plan.dxf"));
  EXPECT_EQ(target_, wpath("plan.frw"));
}

TEST_F(ImportDialogTest, EventObjectCountsItsReferences) {
  RDXFParReadGroupDocs dlg(settings_.get(), fmtDXF, source_, target_, false, true);
  auto* handler = new ParamsDialogImpEventHandler(dlg);
  // The object starts with a count of one for its creator, hence 2 here. The second Release()
  // brings the count to 0, and the pointer must not be used after it.
  EXPECT_EQ(handler->AddRef(), 2);
  EXPECT_EQ(handler->Release(), 1);
  EXPECT_EQ(handler->Release(), 0);
}

TEST_F(ImportDialogTest, TheSheetListShowsTheDrawingsLayouts) {
  {
    // The inner block ends the database before the dialog opens the file written from it. A new
    // database comes with the two layouts expected below; the model space is not listed as a
    // sheet.
    QVDbDatabase drawing;
    ASSERT_EQ(drawing.dxfOut(source_.c_str()), QVDB::eOk);
  }
  tuning().SetStoreToModelSpace(false);
  std::vector<std::wstring> names;
  present([&](tvhost::ImportDialogSession& d) {
    for (const dialogs::SheetInfo& sheet : d.controls.sheetCollection_)
      names.push_back(sheet.name_);
    return false;
  });
  run();
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Layout1", L"Layout2"}));
}

TEST_F(ImportDialogTest, UnreadableSourceGivesNoDatabaseAndAnEmptySheetList) {
  writeBytes(path("plan.dxf"), "not a drawing");
  tuning().SetStoreToModelSpace(false);
  present([&](tvhost::ImportDialogSession& d) {
    EXPECT_TRUE(d.controls.sheetCollection_.empty());
    // Asks for the sheets once more while the dialog is open, as the list could be filled at
    // opening or on this change. Both ways must end with an empty list.
    d.handler->ReadDataFromSheetSpaceChanged(true);
    EXPECT_TRUE(d.controls.sheetCollection_.empty());
    return false;
  });
  EXPECT_EQ(run(), 2);
  EXPECT_TRUE(tuning().GetLayouts().empty());
}

}  // namespace

namespace {

class ReadTo3DDialogTest : public ImportDialogTest {
 protected:
  // The counterpart of present() for the 3D dialog. Tests that use it read session3D(), since
  // session() gives the other dialog's record.
  void present3D(tvhost::ReadDwgDialogScript script) {
    presenter_ = new tvhost::RecordingPresenter;
    presenter_->SetReadDwgDialogScript(std::move(script));
    tvhost::SetDialogsPresenter(presenter_);
  }
  std::shared_ptr<tvhost::ReadDwgDialogSession> session3D() const { return presenter_->LastReadDwgDialog(); }
  int run3D(ACAD_Format format = fmtDXF) {
    // Set at each run, so a path taken over by an earlier dialog does not carry on into the next.
    target_ = wpath("plan.a3d");
    ReadDWGDXFToModelDlg dlg(*settings_, format, source_, target_);
    return dlg.ShowDialog();
  }
};

TEST_F(ReadTo3DDialogTest, WithoutPresenterNothingIsSaved) {
  EXPECT_EQ(run3D(), 2);
  EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(ReadTo3DDialogTest, RecordIsFilledFromTheSettings) {
  // The list's items each end in a null, the list in one more.
  static constexpr wchar_t kScales[] = L"0.5\0" L"1\0" L"x\0" L"25.4\0";
  // std::size counts the literal's own closing null as well, and that is the extra one which ends
  // the list. The item x is no number and comes out as 0 instead of being left out, so four items
  // give four scales.
  tvhost::SetResourceData(L"QVSImport", 504, std::wstring(kScales, std::size(kScales)));
  settings_->SetStitch3D(true);
  settings_->SetCreateComponentsFiles3D(true);
  for (ACAD_Format format : {fmtDXF, fmtDWG}) {
    present3D(nullptr);
    EXPECT_EQ(run3D(format), 2);
    const dialogs::ReadDwgDialogParam& c = session3D()->controls;
    EXPECT_EQ(c.title_, format == fmtDXF ? L"Read DXF" : L"Read DWG");
    EXPECT_EQ(c.helpId_, 12535);
    EXPECT_TRUE(c.renameSingleButton_ && c.upperCaseTitle_);
    EXPECT_FALSE(c.isResizable_ || c.isReadOnly_ || c.isChecked_);
    EXPECT_TRUE(c.sewSurfaces_ && c.createComponentsFiles_);
    EXPECT_EQ(c.sourcePath_, source_);
    EXPECT_EQ(c.targetPath_, wpath("plan.a3d"));
    EXPECT_EQ(c.scaleCollection_, (std::vector<double>{0.5, 1, 0, 25.4}));
    EXPECT_EQ(c.measureCollection_, (std::vector<std::wstring>{kMm, kInch}));
  }
  EXPECT_FALSE(fs::exists(configFile()));
  // The resource's numbers are written with a point, whatever the locale.
  const qvtest::CommaLocale comma;
  if (!comma.taken())
    GTEST_SKIP() << qvtest::CommaLocale::missing();
  // A reader that followed the locale would stop at the point and make 25 of 25.4. The rows are
  // read again from the same resource, now with the comma in force.
  present3D(nullptr);
  run3D();
  EXPECT_EQ(session3D()->controls.scaleCollection_, (std::vector<double>{0.5, 1, 0, 25.4}));
}

TEST_F(ReadTo3DDialogTest, WithoutTheScaleResourceTheListIsEmpty) {
  // Resource 504 is not set here, and the dialog must still open and be recorded.
  present3D(nullptr);
  run3D();
  EXPECT_TRUE(session3D()->controls.scaleCollection_.empty());
}

TEST_F(ReadTo3DDialogTest, ScaleFollowsTheUnitAndRefusesZero) {
  struct Case {
    bool inchAtStart;
    double stored;
    double shown;
    std::wstring unit;
    double typed;
    double kept;
  };
  // The unit works as in the import dialog: 25.4 stored in inches is shown as 1, and 1 typed in
  // millimetres is kept as 1. Zero and negative numbers are passed over, so the stored 2 stays.
  const Case cases[] = {
      {true, 25.4, 1, kInch, 1, 25.4},
      {true, 25.4, 1, kMm, 1, 1},
      {false, 2, 2, kMm, 0, 2},   // refused: 0 would flatten the model
      {false, 2, 2, kMm, -1, 2},
  };
  for (const Case& c : cases) {
    settings_->SetInches3D(c.inchAtStart);
    settings_->SetScale3D(c.stored);
    present3D([&](tvhost::ReadDwgDialogSession& d) {
      EXPECT_DOUBLE_EQ(d.controls.scale_, c.shown);
      EXPECT_EQ(d.controls.measure_, c.inchAtStart ? kInch : kMm);
      d.controls.measure_ = c.unit;
      d.controls.scale_ = c.typed;
      d.controls.sewSurfaces_ = true;
      return true;
    });
    // A scale that is passed over does not stop the OK: the run still gives 1, and the unit and
    // the sewing are stored.
    EXPECT_EQ(run3D(), 1);
    EXPECT_DOUBLE_EQ(settings_->GetScale3D(), c.kept);
    EXPECT_EQ(settings_->GetInches3D(), c.unit == kInch);
    EXPECT_TRUE(settings_->GetStitch3D());
  }
  EXPECT_TRUE(fs::exists(configFile()));
}

TEST_F(ReadTo3DDialogTest, TargetButtonThenCancelKeepsThePathButSavesNothing) {
  tvhost::ScriptFileChoices({{wpath("model.a3d")}});
  // Read first and then reversed in the script, so the check holds whichever value the settings
  // start with.
  const bool stitch = settings_->GetStitch3D();
  present3D([&](tvhost::ReadDwgDialogSession& d) {
    d.handler->TargetPathButtonClick();
    d.controls.sewSurfaces_ = !stitch;
    return false;
  });
  EXPECT_EQ(run3D(), 2);
  EXPECT_EQ(session3D()->targetPath, wpath("model.a3d"));
  // The button's path goes to the caller even after a cancel, unlike the settings, which wait for
  // an OK.
  EXPECT_EQ(target_, wpath("model.a3d"));
  EXPECT_EQ(settings_->GetStitch3D(), stitch);
  EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(ReadTo3DDialogTest, OkTakesTheTargetOfTheRecord) {
  present3D([&](tvhost::ReadDwgDialogSession& d) {
    // Typed into the field without the button, so on OK the path has to come from the controls.
    d.controls.targetPath_ = wpath("typed.a3d");
    d.controls.createComponentsFiles_ = true;
    return true;
  });
  EXPECT_EQ(run3D(), 1);
  EXPECT_EQ(target_, wpath("typed.a3d"));
  EXPECT_TRUE(settings_->GetCreateComponentsFiles3D());
}

}  // namespace

namespace {

class SymbolsPageTest : public ImportDialogTest {
 protected:
  // The table is given with its length, 4 + 4 + 5 = 13 characters, because it holds nulls. Its
  // literal is split after each pair, as a digit straight after \0 would be read as part of the
  // same character.
  void SetUp() override {
    ImportDialogTest::SetUp();
    tvhost::SetResourceText(L"QVSImport", 555, L"(empty)");
    // Two entries for symbol 0, none for symbol 1, one beyond Tarven's list.
    tvhost::SetResourceData(L"QVSImport", 501, std::wstring(L"0\0a\0" L"0\0b\0" L"5\0z\0\0", 13));
    // The place in this list is the symbol's number: symbol 0 has the code 100 and symbol 1 the
    // code 200.
    tvhost::SetSymbolsArray({100, 200});
  }
};

TEST_F(SymbolsPageTest, RowsFollowTarvensListThenTheEntriesBeyondIt) {
  std::vector<dialogs::SpecSymbolParam> rows;
  present([&](tvhost::ImportDialogSession& d) {
    rows = d.controls.specSymbolCollection_;
    return false;
  });
  run();
  struct Row {
    int number, code;
    std::wstring text;
  };
  // Symbol 0 has two entries and so two rows with the same code. Symbol 1 has none and gets one
  // row with the marker from resource 555. Entry 5 lies past the end of the two codes, so its code
  // is 0.
  const Row expected[] = {{0, 100, L"a"}, {0, 100, L"b"}, {1, 200, L"(empty)"}, {5, 0, L"z"}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].number_, expected[i].number) << i;
    EXPECT_EQ(rows[i].tSymbol_, expected[i].code) << i;
    EXPECT_EQ(rows[i].acadSymbol_, expected[i].text) << i;
  }
}

TEST_F(SymbolsPageTest, OkTakesTheEditedRowsButNotTheEmptyMarker) {
  present([](tvhost::ImportDialogSession& d) {
    auto& rows = d.controls.specSymbolCollection_;
    rows[1].acadSymbol_.clear();  // emptied by the user: kept, empty
    return true;
  });
  EXPECT_EQ(run(), 1);
  // The row of symbol 1 still shows the marker and is dropped. An emptied text is something else:
  // it stays as an entry that replaces the symbol with nothing.
  const SymbolsReplacementList expected = {{0, L"a"}, {0, L""}, {5, L"z"}};
  EXPECT_EQ(arraySpecSymbols, expected);
}

TEST_F(SymbolsPageTest, SavedFileBecomesTheTableInUse) {
  // The same file twice: first as the place to save to, then as the file to load.
  tvhost::ScriptFileChoices({{wpath("mine.acs")}, {wpath("mine.acs")}});
  present([&](tvhost::ImportDialogSession& d) {
    d.controls.specSymbolCollection_[0].acadSymbol_ = L"q";
    d.handler->SymbolsSaveButtonClick();
    EXPECT_EQ(d.symbolsFileName, wpath("mine.acs"));
    // Going back to the built-in table in between brings back a and forgets the file name, so the
    // q seen later must have been read from the saved file.
    d.handler->SymbolsDefaultFileButtonClick();
    EXPECT_EQ(d.symbolsFileName, L"");
    EXPECT_EQ(d.controls.specSymbolCollection_[0].acadSymbol_, L"a");
    d.handler->SymbolsFileButtonClick();
    EXPECT_EQ(d.symbolsFileName, wpath("mine.acs"));
    EXPECT_EQ(d.controls.specSymbolCollection_[0].acadSymbol_, L"q");
    return false;
  });
  run();
  EXPECT_TRUE(fs::exists(path("mine.acs")));
  // The dialog was cancelled, yet the file loaded last stays the one in use.
  EXPECT_EQ(nameFileSpecSymbols, wpath("mine.acs"));
}

}  // namespace

namespace {

// Opening the dialog loads the default table, so each script sets up the
// table it needs once the dialog is open.
class LineTypesPageTest : public ImportDialogTest {
 protected:
  // Runs the dialog with the script, the table kept as the dialog made it.
  void runPage(std::function<bool(tvhost::ImportDialogSession&)> script) {
    present(std::move(script));
    // Built here and not through run(), because the scripts need the dialog itself to refill the
    // page after changing the table.
    RDXFParReadGroupDocs dlg(settings_.get(), fmtDXF, source_, target_, false, true);
    dlg_ = &dlg;
    dlg.Execute();
    // The dialog is a local of this method, so the pointer holds good while Execute() runs and no
    // longer.
    dlg_ = nullptr;
  }
  RDXFParReadGroupDocs* dlg_ = nullptr;
};

TEST_F(LineTypesPageTest, EntryWithoutThicknessShowsTheDefaultAndKeepsMinusThree) {
  runPage([&](tvhost::ImportDialogSession& d) {
    dlg_->Param().lineTypeParamCollection_.clear();
    while (tuning().GetSizeLStyles() != 0)
      tuning().DeleteLineTypeAndStyle(0);
    // With unsigned(-1) as the first argument, entries line up in the order of the calls. The
    // thickness of -3 stands for an entry that has none.
    tuning().InsertLineTypeAndStyle(unsigned(-1), 1, L"DASHED", WsStyleId(2, WsStyleId::cs_system), -3);
    dlg_->FillListViewLStyles();
    const dialogs::LineTypeParam& row = dlg_->Param().lineTypeParamCollection_.at(0);
    EXPECT_FALSE(row.thicknessEnabled_);
    EXPECT_EQ(row.thickness_, 0.18);
    EXPECT_EQ(row.name_, L"DASHED");
    EXPECT_EQ(row.curStyle_.value, WsStyleId(2, WsStyleId::cs_system).value);
    // The script's controls still hold the rows made at opening. The rebuilt ones are copied over
    // them, as OK writes back what it finds in the controls.
    d.controls.lineTypeParamCollection_ = dlg_->Param().lineTypeParamCollection_;
    return true;
  });
  ASSERT_EQ(tuning().GetSizeLStyles(), 1u);
  // The 0.18 was for display: with the thickness switched off, OK keeps the -3.
  EXPECT_EQ(tuning().GetAcadLineThick(0), -3);
  EXPECT_EQ(tuning().GetAcadLineColor(0), 1);
}

TEST_F(LineTypesPageTest, AddCopiesTheSelectedRowButNotItsName) {
  runPage([&](tvhost::ImportDialogSession& d) {
    while (tuning().GetSizeLStyles() != 0)
      tuning().DeleteLineTypeAndStyle(0);
    tuning().InsertLineTypeAndStyle(unsigned(-1), 1, L"DASHED", WsStyleId(2, WsStyleId::cs_system), -3);
    tuning().InsertLineTypeAndStyle(unsigned(-1), 3, L"CENTER", WsStyleId(3, WsStyleId::cs_system), 0.5);
    tuning().InsertLineTypeAndStyle(unsigned(-1), 5, L"HIDDEN", WsStyleId(4, WsStyleId::cs_system), 0.35);
    dlg_->FillListViewLStyles();
    // -1 means that no row is selected, and the new entry gets plain values: system style 1,
    // colour 0 and no thickness. 2 selects the third row, HIDDEN, whose style 4, colour 5 and
    // thickness 0.35 are copied.
    d.handler->LineTypesAddButtonClick(-1);
    d.handler->LineTypesAddButtonClick(2);
    return false;
  });
  // Three entries and two additions, the new ones at 3 and 4. The script ended with a cancel, so
  // the button works on the tuning at once and does not wait for OK.
  ASSERT_EQ(tuning().GetSizeLStyles(), 5u);
  EXPECT_EQ(tuning().GetT5LineStyle(3).value, WsStyleId(1, WsStyleId::cs_system).value);
  EXPECT_EQ(tuning().GetAcadLineColor(3), 0);
  EXPECT_EQ(tuning().GetAcadLineThick(3), -3);
  EXPECT_EQ(*tuning().GetAcadLineType(3), L"");
  EXPECT_EQ(tuning().GetT5LineStyle(4).value, WsStyleId(4, WsStyleId::cs_system).value);
  EXPECT_EQ(tuning().GetAcadLineColor(4), 5);
  EXPECT_EQ(tuning().GetAcadLineThick(4), 0.35);
  EXPECT_EQ(*tuning().GetAcadLineType(4), L"");
}

TEST_F(LineTypesPageTest, DeleteKeepsTheLastRow) {
  std::size_t rowsLeft = 0;
  runPage([&](tvhost::ImportDialogSession& d) {
    while (tuning().GetSizeLStyles() != 0)
      tuning().DeleteLineTypeAndStyle(0);
    tuning().InsertLineTypeAndStyle(unsigned(-1), 1, L"A", WsStyleId(2, WsStyleId::cs_system), -3);
    tuning().InsertLineTypeAndStyle(unsigned(-1), 3, L"B", WsStyleId(3, WsStyleId::cs_system), 0.5);
    dlg_->FillListViewLStyles();
    // With no row selected nothing goes. The next click removes A, and the last one is refused
    // because B is the sole row left: 2, 2, 1, 1.
    d.handler->LineTypesDeleteButtonClick(-1);
    d.handler->LineTypesDeleteButtonClick(0);
    d.handler->LineTypesDeleteButtonClick(0);
    rowsLeft = dlg_->Param().lineTypeParamCollection_.size();
    return false;
  });
  EXPECT_EQ(rowsLeft, 1u);
  ASSERT_EQ(tuning().GetSizeLStyles(), 1u);
  EXPECT_EQ(*tuning().GetAcadLineType(0), L"B");
}

TEST_F(LineTypesPageTest, ScanWithoutReadableSourceKeepsEntriesAndDropsTheFileName) {
  writeBytes(path("plan.dxf"), "not a drawing");
  unsigned before = 0;
  runPage([&](tvhost::ImportDialogSession& d) {
    // Counted inside the script, since opening the dialog loads the default table and a count
    // taken earlier could differ.
    before = tuning().GetSizeLStyles();
    d.handler->LineTypesReadFromAcadButtonClick();
    EXPECT_EQ(d.lineStylesFileName, L"");
    return false;
  });
  EXPECT_EQ(tuning().GetSizeLStyles(), before);
  EXPECT_TRUE(tuning().GetNameFileLStyles(false).empty());
}

}  // namespace
