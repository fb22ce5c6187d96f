/*
 * Drives the export dialogs without a screen. A recording presenter stands for the host: a script
 * receives the session, reads or changes its controls, presses buttons through the handler, and
 * returns true for OK or false for Cancel. DialogTest covers the settings shown and written back
 * and the layer and symbol files; FilePageTest adds the page that chooses sources and outputs.
 * File choosers are answered from a list queued before the dialog opens, one entry for each
 * chooser in turn. The session stays readable after the dialog closes, so many checks follow
 * ShowDialog.
 */
#include "ExpDWGDXFDialog.h"
#include "ExpDWGDXFDialogEx.h"
#include "ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"

#include "support/ExportFixture.h"

#include <tarven/ConverterSymbols.h>

#include "LibFunc/LibCECoreFunc.h"

namespace {

using exptest::ExportTest;
using dialogs::ConverterDwgDxfExportDialogParam;

// Puts a recording presenter in the host's place for each test. The base fixture must be set up
// first, and the reference held here is dropped before the base is torn down.
class DialogTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    presenter_ = new tvhost::RecordingPresenter;
    tvhost::SetDialogsPresenter(presenter_);
  }
  void TearDown() override {
    presenter_ = nullptr;
    ExportTest::TearDown();
  }
  // Must be set before ShowDialog; a later call replaces the script for the dialogs that follow.
  void script(tvhost::ExportDialogScript s) { presenter_->SetExportDialogScript(std::move(s)); }
  std::shared_ptr<tvhost::ExportDialogSession> session() const { return presenter_->LastExportDialog(); }
  // Written by hand: no file chooser or map is needed to set a record up.
  static ExpDXFDWGSettingsBase settings() {
    ExpDXFDWGSettingsBase s(ExpDXFDWGSettingsBase::st_DWG);
    // The empty name loads the default layer map, which gives the dialog its twenty layer rows.
    // The symbol map stays empty unless a test fills it.
    s.GetLACHolder().LoadLACMap(L"");
    return s;
  }

  dialogs::RefPtr<tvhost::RecordingPresenter> presenter_;
};

// To the caller this looks like Cancel: ShowDialog gives false.
TEST_F(DialogTest, WithoutAPresenterNothingIsShown) {
  tvhost::SetDialogsPresenter(nullptr);
  ExpDXFDWGSettingsBase s = settings();
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  EXPECT_FALSE(dlg.ShowDialog());
}

// Two settings reach the dialog inverted: NotTrueTypeToTxt set to true shows useAutoCadFont_ off,
// and NarrowAutoCorrection set to false shows textNarrowsSetByUser_ on. The script copies the
// controls and cancels, and the copy is checked afterwards.
TEST_F(DialogTest, RecordCarriesTheValuesRangesAndVersionTexts) {
  ExpDXFDWGSettingsBase s = settings();
  s.SetOutStreamPrecision(7);
  s.SetNarrowDimScript(1.25);
  s.SetNotTrueTypeToTxt(true);
  s.SetNarrowAutoCorrection(false);
  s.SetSpecColumnCount(3);
  s.SetNameFileSpecSymbols(L"sym.acs");
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  ConverterDwgDxfExportDialogParam shown;
  script([&](tvhost::ExportDialogSession& d) {
    shown = d.controls;
    return false;
  });
  EXPECT_FALSE(dlg.ShowDialog());
  EXPECT_EQ(shown.title_, text(12504));
  EXPECT_EQ(shown.helpId_, 12506);
  EXPECT_TRUE(shown.renameSingleButton_ && shown.upperCaseTitle_ && shown.oneFile_);
  EXPECT_FALSE(shown.fileTabVisible_);
  EXPECT_TRUE(shown.partsListSheetsAssemblingTabVisible_);
  const std::vector<std::wstring> versions{text(8), text(44), text(45), text(46), text(57), text(63)};
  EXPECT_EQ(shown.formatVersionCollection_, versions);
  // The record's version was not set here, so this is the starting one, the last in the list.
  EXPECT_EQ(shown.formatVersion_, text(63));
  EXPECT_EQ(shown.numberOfDecimalPlaces_, 7u);
  EXPECT_EQ(shown.minNumberOfDecimalPlaces_, 0u);
  EXPECT_EQ(shown.maxNumberOfDecimalPlaces_, 16u);
  EXPECT_EQ(shown.minSheetsInRow_, 1u);
  EXPECT_EQ(shown.maxSheetsInRow_, 200u);
  EXPECT_EQ(shown.sheetsInRow_, 3u);
  EXPECT_EQ(shown.minSpaceBetweenSheets_, 0u);
  EXPECT_EQ(shown.maxSpaceBetweenSheets_, 50u);
  EXPECT_EQ(shown.spaceBetweenSheets_, 5u);
  EXPECT_EQ(shown.textNarrowsDefaultValue_, 0.96);
  EXPECT_EQ(shown.textNarrowsMinValue_, 0.1);
  EXPECT_EQ(shown.textNarrowsMaxValue_, 3.0);
  EXPECT_EQ(shown.annotationObjectsTextNarrows_, 1.25);
  EXPECT_FALSE(shown.useAutoCadFont_);
  EXPECT_TRUE(shown.textNarrowsSetByUser_);
  EXPECT_TRUE(shown.writePreview_);
  EXPECT_TRUE(shown.uniteLayersWithEqualNames_);
  EXPECT_EQ(shown.symbolsFilePath_, L"sym.acs");
  // Row i is named by text 19 + i, so the last row, 19, has text 38. Row 9 is the dimension kind,
  // as in ExpLACParam::ObjLAC; the kinds from 20 on get no row.
  ASSERT_EQ(shown.objToLayerCollection_.size(), 20u);
  EXPECT_EQ(shown.objToLayerCollection_[0].objName_, text(19));
  EXPECT_EQ(shown.objToLayerCollection_[19].objName_, text(38));
  EXPECT_EQ(shown.objToLayerCollection_[9].layerName_, L"DIM");
  EXPECT_EQ(shown.objToLayerCollection_[9].color_, 0xFF00FFu);
  // Cancel changes nothing.
  EXPECT_EQ(s.GetOutStreamPrecision(), 7);
}

// A version in the record, the text picked in the dialog, and the version the record must hold
// after OK.
struct VersionCase {
  int version;   // in the record
  int chosen;    // index of the version text confirmed, -1 an empty text
  int result;
};

// The version is the index of the text plus 4: index 0 gives 4 and index 5 gives 9. An empty text
// gives 4 even when the record held 9, and the last case starts from version 3, which has no text
// in the list.
const VersionCase kVersions[] = {{9, 0, 4}, {9, -1, 4}, {4, 1, 5}, {5, 2, 6}, {6, 3, 7}, {7, 4, 8}, {8, 5, 9}, {3, 5, 9}};

TEST_F(DialogTest, ConfirmedVersionTextGivesTheVersion) {
  for (const VersionCase& c : kVersions) {
    ExpDXFDWGSettingsBase s = settings();
    s.SetAcadFileVersion(tv_AutoCadFileVersionEnum(c.version));
    ExpDWGDXFDialog dlg(nullptr, 12505, 12506, s);
    std::wstring shownVersion = L"?";
    script([&](tvhost::ExportDialogSession& d) {
      shownVersion = d.controls.formatVersion_;
      // The index is looked up in the list the dialog itself offers, so the case does not depend
      // on the wording of the texts.
      d.controls.formatVersion_ = c.chosen < 0 ? L"" : d.controls.formatVersionCollection_[std::size_t(c.chosen)];
      return true;
    });
    ASSERT_TRUE(dlg.ShowDialog());
    EXPECT_EQ(int(s.GetAcadFileVersion()), c.result) << c.version << " " << c.chosen;
    // A version below 4 is shown as an empty text, not as the nearest one listed.
    if (c.version < 4) {
      EXPECT_EQ(shownVersion, L"");
    }
  }
}

// Each control is changed in the script and read back from the record after OK. The five narrowing
// factors are all different, so two that changed places would be noticed. The font and set-by-user
// switches come back inverted, as they were shown.
TEST_F(DialogTest, OkWritesEveryControlBack) {
  ExpDXFDWGSettingsBase s = settings();
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  script([](tvhost::ExportDialogSession& d) {
    auto& c = d.controls;
    c.considerLinesThickness_ = false;
    c.transformLinesIntoPolylines_ = false;
    c.transferColorSetForLayer_ = true;
    c.numberOfDecimalPlaces_ = 3;
    c.transferPointsLikeMacroObjects_ = true;
    c.useAutoCadFont_ = true;
    c.tablesTextNarrows_ = 0.5;
    c.mainInscriptionTextNarrows_ = 0.6;
    c.techDemandsTextNarrows_ = 0.7;
    c.textNarrowsOnDraft_ = 0.8;
    c.annotationObjectsTextNarrows_ = 0.9;
    c.textNarrowsSetByUser_ = true;
    c.uniteLayersWithEqualNames_ = false;
    c.distributeTarvenObjectsOnAutoCADLayers_ = true;
    c.lineStyleByLayer_ = true;
    c.exportBrushAsWipeout_ = false;
    c.writePreview_ = false;
    c.exportFragmentsToBlockReference_ = true;
    c.sheetsInRow_ = 12;
    c.spaceBetweenSheets_ = 40;
    c.separateSheets_ = false;
    // Typed straight into the control, with no button pressed; the name in the record must stay
    // empty.
    c.symbolsFilePath_ = L"typed.acs";
    c.objToLayerCollection_[1].layerName_ = L"THIN";
    c.objToLayerCollection_[1].changeLayer_ = false;
    c.objToLayerCollection_[1].color_ = 0x42;
    return true;
  });
  ASSERT_TRUE(dlg.ShowDialog());
  EXPECT_FALSE(s.GetExportLineWeight());
  EXPECT_FALSE(s.GetExportLinesByPoly());
  EXPECT_TRUE(s.GetColorByLayer());
  EXPECT_EQ(s.GetOutStreamPrecision(), 3);
  EXPECT_TRUE(s.GetExportPointsByMacro());
  EXPECT_FALSE(s.GetNotTrueTypeToTxt());
  EXPECT_EQ(s.GetNarrowTable(), 0.5);
  EXPECT_EQ(s.GetNarrowStamp(), 0.6);
  EXPECT_EQ(s.GetNarrowDemand(), 0.7);
  EXPECT_EQ(s.GetNarrowDraft(), 0.8);
  EXPECT_EQ(s.GetNarrowDimScript(), 0.9);
  EXPECT_FALSE(s.GetNarrowAutoCorrection());
  EXPECT_FALSE(s.GetCombineLayers());
  EXPECT_TRUE(s.GetColorsLayers());
  EXPECT_TRUE(s.GetStyleLinesByLayer());
  EXPECT_FALSE(s.GetExpBckgrColorFillingAsWipeout());
  EXPECT_FALSE(s.GetWriteThumbnailImg());
  EXPECT_TRUE(s.GetExpFrgInsAsBlockRef());
  EXPECT_EQ(s.GetSpecColumnCount(), 12);
  EXPECT_EQ(s.GetSpecSheetDistance(), 40);
  EXPECT_FALSE(s.GetSpecSheet2Block());
  // File names are set by the page buttons only.
  EXPECT_EQ(s.GetNameFileSpecSymbols(), L"");
  const ExpLACParam& thin = s.GetLACHolder().GetMap().at(ExpLACParam::olc_ThinLine);
  EXPECT_EQ(thin.m_strLayerName, L"THIN");
  EXPECT_FALSE(thin.m_bChangeLayer);
  EXPECT_EQ(thin.m_crColor, 0x42);
  // Filled beforehand, so the check proves that a dialog without the file page empties the lists
  // and does not merely leave them alone.
  std::vector<std::wstring> src{L"x"}, dst{L"y"};
  dlg.getFileNames(src, dst);
  EXPECT_TRUE(src.empty() && dst.empty());
}

// The rows follow the host's symbol array, with the index as the symbol number, and the map is
// rebuilt from them on OK. Number 0 is cleared and dropped, 1 had an empty text and goes, 2 is
// added and 3 stays. Number 9 has no row among the four and is kept as it was.
TEST_F(DialogTest, SymbolRowsAddAndDropMappings) {
  tvhost::SetSymbolsArray({500, 501, 502, 503});
  ExpDXFDWGSettingsBase s = settings();
  s.GetSymbolsHolder().GetMapSHX() = {{0, L"%%c"}, {1, L""}, {3, L"keep"}, {9, L"beyond"}};
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  // Shown in a row that has no replacement. A row still holding it on OK makes no mapping, which
  // is why number 1 is missing from the expected map.
  const std::wstring placeholder = text(11);
  script([&](tvhost::ExportDialogSession& d) {
    auto& rows = d.controls.specSymbolCollection_;
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].number_, 0);
    EXPECT_EQ(rows[0].tSymbol_, 500);
    EXPECT_EQ(rows[0].acadSymbol_, L"%%c");
    EXPECT_EQ(rows[1].acadSymbol_, placeholder);
    EXPECT_EQ(rows[2].acadSymbol_, placeholder);
    rows[0].acadSymbol_ = L"";     // cleared: dropped
    rows[2].acadSymbol_ = L"new";  // typed into an unmapped row: added
    return true;
  });
  ASSERT_TRUE(dlg.ShowDialog());
  const ExpSymbolsMapHolder::map_t expected{{2, L"new"}, {3, L"keep"}, {9, L"beyond"}};
  EXPECT_EQ(s.GetSymbolsHolder().GetMapSHX(), expected);
}

// A file that cannot be read leaves the path empty and the twenty rows in place. The save button
// takes the names from the rows as edited at that moment, the default button brings back the
// built-in ones, and loading the saved file restores the edit.
TEST_F(DialogTest, LayerFileButtonsLoadSaveAndFallBack) {
  writeBytes(path("bad.lac"), "not a storage");
  // Used in order: the first load, the save, then the second load. The default button opens no
  // chooser and takes none.
  tvhost::ScriptFileChoices({{wpath("bad.lac")}, {wpath("saved.lac")}, {wpath("saved.lac")}});
  ExpDXFDWGSettingsBase s = settings();
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  script([&](tvhost::ExportDialogSession& d) {
    d.handler->LACFileButtonClick();
    EXPECT_EQ(d.layersFilePath, L"");
    EXPECT_EQ(d.controls.objToLayerCollection_.size(), 20u);
    // Row 8 is the text kind, whose default layer is "FOR"; the checks below tell the edited name
    // from the default by it.
    d.controls.objToLayerCollection_[8].layerName_ = L"TEXTS";
    d.handler->LACSaveButtonClick();
    EXPECT_EQ(d.layersFilePath, wpath("saved.lac"));
    d.handler->LACDefaultFileButtonClick();
    EXPECT_EQ(d.layersFilePath, L"");
    EXPECT_EQ(d.controls.objToLayerCollection_[8].layerName_, L"FOR");
    d.handler->LACFileButtonClick();
    EXPECT_EQ(d.layersFilePath, wpath("saved.lac"));
    EXPECT_EQ(d.controls.objToLayerCollection_[8].layerName_, L"TEXTS");
    return false;
  });
  EXPECT_FALSE(dlg.ShowDialog());
  // The file written by the save button stays after Cancel.
  ExpLACMapHolder saved;
  ASSERT_TRUE(saved.LoadLACMap(wpath("saved.lac")));
  EXPECT_EQ(saved.GetMap().at(ExpLACParam::olc_Text).m_strLayerName, L"TEXTS");
}

// Goes through load, edit, save and default in one dialog. The saved file must hold both the entry
// loaded from in.acs and the one typed later, and the default button must not change what was
// saved.
TEST_F(DialogTest, SymbolFileButtonsLoadSaveAndDefault) {
  tvhost::SetSymbolsArray({500, 501});
  // The length is given because the text contains NULs; without it the string would end after "0".
  // The eleven characters are one record, number 0 with "builtin", and the empty string that
  // closes the list.
  tvhost::SetResourceData(L"QVSExport", 2009, std::wstring(L"0\0builtin\0\0", 11));
  converter::symbols::WriteTableToFile(wpath("in.acs"), {{1, 0, L"from file"}});
  tvhost::ScriptFileChoices({{wpath("in.acs")}, {wpath("out.acs")}});
  ExpDXFDWGSettingsBase s = settings();
  ExpDWGDXFDialog dlg(nullptr, 12504, 12506, s);
  script([&](tvhost::ExportDialogSession& d) {
    d.handler->SymbolsFileButtonClick();
    EXPECT_EQ(d.symbolsFilePath, wpath("in.acs"));
    EXPECT_EQ(d.controls.specSymbolCollection_[1].acadSymbol_, L"from file");
    d.controls.specSymbolCollection_[0].acadSymbol_ = L"typed";
    d.handler->SymbolsSaveButtonClick();
    EXPECT_EQ(d.symbolsFilePath, wpath("out.acs"));
    d.handler->SymbolsDefaultFileButtonClick();
    EXPECT_EQ(d.symbolsFilePath, L"");
    EXPECT_EQ(d.controls.specSymbolCollection_[0].acadSymbol_, L"builtin");
    return true;
  });
  ASSERT_TRUE(dlg.ShowDialog());
  // The default button was pressed last, so OK stores an empty name even though a file was loaded
  // and another saved before.
  EXPECT_EQ(s.GetNameFileSpecSymbols(), L"");
  ExpSymbolsMapHolder saved;
  ASSERT_TRUE(saved.LoadFromFile(wpath("out.acs"), true));
  EXPECT_EQ(saved.GetMapSHX(), (ExpSymbolsMapHolder::map_t{{0, L"typed"}, {1, L"from file"}}));
}

// ShowDialog works on a copy: Cancel leaves the column count at 1, and OK brings in the 8. The
// block ends the settings pointer's life before the converter's count of settings objects is
// checked for 0.
TEST_F(DialogTest, SettingsTakeTheWorkingCopyOnlyAfterOk) {
  {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    script([](tvhost::ExportDialogSession& d) {
      d.controls.sheetsInRow_ = 8;
      return false;
    });
    EXPECT_FALSE(settings->ShowDialog(nullptr));
    EXPECT_EQ(session()->controls.title_, text(12505));
    EXPECT_EQ(settings->GetSpecColumnCount(), 1);
    script([](tvhost::ExportDialogSession& d) {
      d.controls.sheetsInRow_ = 8;
      return true;
    });
    EXPECT_TRUE(settings->ShowDialog(nullptr));
    EXPECT_EQ(settings->GetSpecColumnCount(), 8);
    std::vector<std::wstring> src{L"x"}, dst;
    settings->getFileNames(src, dst);
    EXPECT_TRUE(src.empty() && dst.empty());
  }
  EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 0u);
}

// The file page over documents of the host.
class FilePageTest : public DialogTest {
 protected:
  tvapi::ITarvenDocumentPtr newDocument(tvapi::DocumentTypeEnum type = tvapi::tvDocumentDrawing) {
    return GetTarvenApplication()->GetDocuments()->Add(type, true);
  }
  // The page run with a script; the lists it gave.
  bool run(ExpDWGDXFDialogEx& dlg, tvhost::ExportDialogScript s) {
    script(std::move(s));
    const bool ok = dlg.ShowDialog();
    dlg.getFileNames(src, dst);
    return ok;
  }
  ExpDXFDWGSettingsBase s = settings();
  std::vector<std::wstring> src, dst;
};

// An unsaved document has no path, so its source entry is an empty string, not a missing one. The
// output name is built from text 49, made a full path by FullFileName, with the extension added.
TEST_F(FilePageTest, UnsavedCurrentDrawingGoesToTheWorkFolder) {
  newDocument();
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    EXPECT_TRUE(d.controls.fileTabVisible_);
    EXPECT_TRUE(d.controls.curDoc_);
    EXPECT_TRUE(d.controls.curDocEnabled_);
    return true;
  }));
  EXPECT_EQ(src, std::vector<std::wstring>{L""});
  EXPECT_EQ(dlg.Param().inputFiles_, text(49));
  std::wstring full;
  LibCECoreFunc::FullFileName(text(49), full);
  EXPECT_EQ(dst, std::vector<std::wstring>{full + L".dwg"});
  EXPECT_EQ(session()->controls.outputPath_, full + L".dwg");
}

// Paths relative to the test's folder: where the document is saved and the output the page must
// propose.
struct SavedCase {
  const char* saved;
  const char* expected;
};

// Only the last component's extension goes.
const SavedCase kSaved[] = {{"dir/plan.tvd", "dir/plan.dwg"},
                            {"a.b/plan", "a.b/plan.dwg"},
                            {"a.b/plan.v2.tvd", "a.b/plan.v2.dwg"}};

// Uses fragments, so the current-document switch is shown to serve them as well as drawings.
TEST_F(FilePageTest, SavedCurrentDocumentKeepsItsPathWithTheNewExtension) {
  for (const SavedCase& c : kSaved) {
    std::filesystem::create_directories(path(c.saved).parent_path());
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
    ASSERT_TRUE(doc->SaveAs(wpath(c.saved)));
    ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
    ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession&) { return true; }));
    EXPECT_EQ(src, std::vector<std::wstring>{wpath(c.saved)});
    EXPECT_EQ(dst, std::vector<std::wstring>{wpath(c.expected)}) << c.saved;
    EXPECT_FALSE(session()->accessError);
    // Closed so that the next case's document is the only one this test has open.
    doc->Close(tvapi::tdDoNotSaveChanges);
  }
}

// With no document open the switch is off and disabled, and both lists stay empty.
TEST_F(FilePageTest, WithoutAnExportableDocumentTheSwitchIsOff) {
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dxf", text(51));
  ASSERT_FALSE(run(dlg, [](tvhost::ExportDialogSession& d) {
    EXPECT_FALSE(d.controls.curDoc_);
    EXPECT_FALSE(d.controls.curDocEnabled_);
    return false;
  }));
  EXPECT_TRUE(src.empty());
  EXPECT_TRUE(dst.empty());
}

// All outputs go to the folder of the first source, "one". The second "plan" would fall on the
// same name there and becomes "plan (2).dxf". For several files the output field shows the folder
// with its slash, and the input field the bare names, repeats included.
TEST_F(FilePageTest, ChosenSourcesGoToTheFirstSourcesFolderWithUniqueNames) {
  newDocument();
  std::filesystem::create_directories(path("one"));
  std::filesystem::create_directories(path("two"));
  tvhost::ScriptFileChoices({{wpath("one/plan.tvd"), wpath("two/part.tvd"), wpath("two/plan.tvd")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12505, 12506, s, L".dxf", text(51));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    // A document is open, so the switch started on; choosing files turns it off.
    EXPECT_FALSE(d.controls.curDoc_);
    return true;
  }));
  EXPECT_EQ(src.size(), 3u);
  const std::vector<std::wstring> expected{wpath("one/plan.dxf"), wpath("one/part.dxf"), wpath("one/plan (2).dxf")};
  EXPECT_EQ(dst, expected);
  EXPECT_EQ(session()->outputPath, wpath("one") + L"/");
  EXPECT_EQ(session()->inputFiles, L"plan.tvd, part.tvd, plan.tvd");
  EXPECT_FALSE(session()->accessError);
}

TEST_F(FilePageTest, ChosenFolderGetsItsSlashAndTheOutputsMoveThere) {
  std::filesystem::create_directories(path("out"));
  // Two choosers are answered: the source files, then the output folder, which is given without a
  // slash.
  tvhost::ScriptFileChoices({{wpath("a/x.tvd"), wpath("b/y.tvd")}, {wpath("out")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    // The folder of the sources does not exist: the folder message.
    EXPECT_TRUE(d.accessError);
    d.handler->FileButtonClick();
    EXPECT_FALSE(d.accessError);
    return true;
  }));
  EXPECT_EQ(dst, (std::vector<std::wstring>{wpath("out/x.dwg"), wpath("out/y.dwg")}));
  EXPECT_EQ(session()->outputPath, wpath("out") + L"/");
  // Only the missing folder "a" was reported; the move to the existing "out" clears the error and
  // adds no message. A recorded message is its three texts joined by "|".
  ASSERT_EQ(session()->messages.size(), 1u);
  EXPECT_EQ(session()->messages[0], text(66) + L"|" + wpath("a") + L"/|" + text(69));
}

// OK still succeeds although one output cannot be written. The message names b.dwg alone, not the
// two outputs that can be written.
TEST_F(FilePageTest, OutputsThatCannotBeWrittenAreListed) {
  std::filesystem::create_directories(path("src"));
  // A folder in the place of an output file cannot be written.
  std::filesystem::create_directories(path("src/b.dwg"));
  tvhost::ScriptFileChoices({{wpath("src/a.tvd"), wpath("src/b.tvd"), wpath("src/c.tvd")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    return true;
  }));
  ASSERT_EQ(session()->messages.size(), 1u);
  EXPECT_EQ(session()->messages[0], text(65) + L"|" + wpath("src/b.dwg") + L"|" + text(68));
  EXPECT_TRUE(session()->accessError);
}

// With a single output the texts are 64 and 67, where several use 65 and 68. The output button
// then asks for a file, not a folder, and the output field shows the whole file path.
TEST_F(FilePageTest, OneOutputUsesTheSingularMessageAndTheSaveChooser) {
  std::filesystem::create_directories(path("src/a.dwg"));
  tvapi::ITarvenDocumentPtr doc = newDocument();
  ASSERT_TRUE(doc->SaveAs(wpath("src/a.tvd")));
  tvhost::ScriptFileChoices({{wpath("src/other.dwg")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    EXPECT_TRUE(d.accessError);
    d.handler->FileButtonClick();
    EXPECT_FALSE(d.accessError);
    return true;
  }));
  ASSERT_EQ(session()->messages.size(), 1u);
  EXPECT_EQ(session()->messages[0], text(64) + L"|" + wpath("src/a.dwg") + L"|" + text(67));
  EXPECT_EQ(dst, std::vector<std::wstring>{wpath("src/other.dwg")});
  EXPECT_EQ(session()->outputPath, wpath("src/other.dwg"));
}

// The second source ends in a slash and gives no file name. It keeps its place with an empty
// destination, so dst[i] still belongs to src[i] for the sources after it. Its entry in the
// message is the bare folder path.
TEST_F(FilePageTest, SourceWithoutAFileNameKeepsTheListsParallel) {
  std::filesystem::create_directories(path("src"));
  tvhost::ScriptFileChoices({{wpath("src/a.tvd"), wpath("src") + L"/", wpath("src/c.tvd")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    return true;
  }));
  ASSERT_EQ(dst.size(), src.size());
  EXPECT_EQ(dst[0], wpath("src/a.dwg"));
  EXPECT_EQ(dst[1], L"");
  EXPECT_EQ(dst[2], wpath("src/c.dwg"));
  EXPECT_TRUE(session()->accessError);
  ASSERT_EQ(session()->messages.size(), 1u);
  EXPECT_EQ(session()->messages[0], text(65) + L"|" + wpath("src") + L"/|" + text(68));
}

// Choosing files replaces the current document; switching off and on again must drop x and y and
// bring back the document's own path and output.
TEST_F(FilePageTest, TurningTheSwitchBackOnTakesTheCurrentDocumentAgain) {
  tvapi::ITarvenDocumentPtr doc = newDocument();
  std::filesystem::create_directories(path("d"));
  ASSERT_TRUE(doc->SaveAs(wpath("d/cur.tvd")));
  tvhost::ScriptFileChoices({{wpath("d/x.tvd"), wpath("d/y.tvd")}});
  ExpDWGDXFDialogEx dlg(nullptr, 12504, 12506, s, L".dwg", text(50));
  ASSERT_TRUE(run(dlg, [](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    d.handler->CurrentDocumentCheckBoxValueChanged(false);
    d.handler->CurrentDocumentCheckBoxValueChanged(true);
    return true;
  }));
  EXPECT_EQ(src, std::vector<std::wstring>{wpath("d/cur.tvd")});
  EXPECT_EQ(dst, std::vector<std::wstring>{wpath("d/cur.dwg")});
}

// The folders "p" and "q" do not exist, yet OK still passes the lists on. Both outputs go to "p",
// the first source's folder. The later Cancel empties the lists accepted earlier instead of
// keeping them.
TEST_F(FilePageTest, SettingsTakeTheFileListsAfterOkAndDropThemAfterCancel) {
  newDocument();
  tvhost::ScriptFileChoices({{wpath("p/a.tvd"), wpath("q/b.tvd")}});
  ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  script([](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    return true;
  });
  // The second argument asks for the dialog with the file page, which supplies the lists.
  ASSERT_TRUE(settings->ShowDialog(nullptr, true));
  settings->getFileNames(src, dst);
  EXPECT_EQ(src, (std::vector<std::wstring>{wpath("p/a.tvd"), wpath("q/b.tvd")}));
  EXPECT_EQ(dst, (std::vector<std::wstring>{wpath("p/a.dwg"), wpath("p/b.dwg")}));
  script([](tvhost::ExportDialogSession&) { return false; });
  EXPECT_FALSE(settings->ShowDialog(nullptr, true));
  settings->getFileNames(src, dst);
  EXPECT_TRUE(src.empty() && dst.empty());
}

}  // namespace
