/*
 * Moves the export settings into the host dialog's record, runs the dialog and, on OK, moves the
 * record back. Single values are copied field by field in ShowDialog, while symbols and layers
 * travel as rows: the Fill methods build rows from the settings' maps, and the ToMap methods write
 * rows into those maps. The button handlers use the same record while the dialog is open, so they
 * rebuild the rows after loading a map and read them before saving one. What a button changes goes
 * into the settings record at once, without waiting for OK.
 */
#include "ExpDWGDXFDialog.h"

#include "ExpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "ParamsDialogExpEventHandler.h"

#include <tarven/ConverterSymbols.h>

namespace {

// The order is that of the version enum from tv_Autocad_v15 on; ShowDialog and VersionOfText both
// count by this offset, so a new version's text goes at its place in the enum.
constexpr unsigned kVersionTextIds[] = {8, 44, 45, 46, 57, 63};  // IDS_AUTOCAD_2000 .. 2018
constexpr unsigned kEmptySymbolId = 11;                         // IDS_EMPTY_SYMBOLS_STRING
constexpr unsigned kFilterAcsId = 13;                           // IDS_FILTER_ACS
constexpr unsigned kFilterLacId = 18;                           // IDS_FILTER_LAC
// The kinds' names have consecutive ids from here on: kind 3 has the text with id 22.
constexpr unsigned kFirstKindNameId = 19;                       // IDS_BASICLINES, kind 0

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

}  // namespace

// rSettings is kept by reference and must outlive the dialog.
ExpDWGDXFDialog::ExpDWGDXFDialog(tvapi::WindowHandle pParent, unsigned uResID, unsigned uHelpID,
                                 ExpDXFDWGSettingsBase& rSettings)
    : m_rSettings(rSettings), m_hWnd(pParent), dlgTitle_(text(uResID)) {
  dlgParam_.renameSingleButton_ = true;
  dlgParam_.upperCaseTitle_ = true;
  dlgParam_.helpId_ = int(uHelpID);
  dlgParam_.oneFile_ = true;
  dlgParam_.curDoc_ = true;
  dlgParam_.curDocEnabled_ = true;
  dlgParam_.partsListSheetsAssemblingTabVisible_ = true;
}

ExpDWGDXFDialog::~ExpDWGDXFDialog() = default;

void ExpDWGDXFDialog::getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const {
  src.clear();
  dst.clear();
}

const std::vector<std::wstring>& ExpDWGDXFDialog::VersionTexts() {
  // The texts are made on the first call and live until the process ends, so the returned
  // reference stays valid.
  static const std::vector<std::wstring> texts = [] {
    std::vector<std::wstring> made;
    for (unsigned id : kVersionTextIds)
      made.push_back(text(id));
    return made;
  }();
  return texts;
}

tv_AutoCadFileVersionEnum ExpDWGDXFDialog::VersionOfText(const std::wstring& versionText) {
  const std::vector<std::wstring>& texts = VersionTexts();
  // Position 0 is not compared, because the fallback gives its version anyway. A match at position
  // 3 gives tv_Autocad_v15 + 3.
  for (std::size_t i = 1; i < texts.size(); ++i)
    if (texts[i] == versionText)
      return tv_AutoCadFileVersionEnum(tv_Autocad_v15 + int(i));
  return tv_Autocad_v15;
}

bool ExpDWGDXFDialog::ShowDialog() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  if (!presenter)
    return false;
  // p is the member record itself, not a copy: the button handlers rebuild its rows during
  // ShowModal, and the choices are read from it after OK.
  dialogs::ConverterDwgDxfExportDialogParam& p = dlgParam_;
  p.title_ = dlgTitle_;
  p.parent_ = m_hWnd;

  p.formatVersionCollection_ = VersionTexts();
  const int version = int(m_rSettings.GetAcadFileVersion());
  p.formatVersion_.clear();
  // Only a version inside the range is turned into an index; for another one no text is chosen
  // beforehand.
  if (version >= tv_Autocad_v15 && version <= tv_Autocad_v32)
    p.formatVersion_ = p.formatVersionCollection_[std::size_t(version - tv_Autocad_v15)];
  p.considerLinesThickness_ = m_rSettings.GetExportLineWeight();
  p.transformLinesIntoPolylines_ = m_rSettings.GetExportLinesByPoly();
  p.transferColorSetForLayer_ = m_rSettings.GetColorByLayer();
  p.transferPointsLikeMacroObjects_ = m_rSettings.GetExportPointsByMacro();
  p.numberOfDecimalPlaces_ = unsigned(m_rSettings.GetOutStreamPrecision());
  p.minNumberOfDecimalPlaces_ = 0;
  p.maxNumberOfDecimalPlaces_ = 16;

  // The dialog asks the opposite of what the settings hold, here and at textNarrowsSetByUser_.
  // Both are negated again on the way back, so the two places must change together.
  p.useAutoCadFont_ = !m_rSettings.GetNotTrueTypeToTxt();
  p.textNarrowsDefaultValue_ = 0.96;
  p.textNarrowsMinValue_ = 0.1;
  p.textNarrowsMaxValue_ = 3;
  p.textNarrowsOnDraft_ = m_rSettings.GetNarrowDraft();
  p.annotationObjectsTextNarrows_ = m_rSettings.GetNarrowDimScript();
  p.tablesTextNarrows_ = m_rSettings.GetNarrowTable();
  p.techDemandsTextNarrows_ = m_rSettings.GetNarrowDemand();
  p.mainInscriptionTextNarrows_ = m_rSettings.GetNarrowStamp();
  p.textNarrowsSetByUser_ = !m_rSettings.GetNarrowAutoCorrection();

  p.symbolsFilePath_ = m_rSettings.GetNameFileSpecSymbols();
  FillSymbolRows();

  p.uniteLayersWithEqualNames_ = m_rSettings.GetCombineLayers();
  p.distributeTarvenObjectsOnAutoCADLayers_ = m_rSettings.GetColorsLayers();
  p.layersFilePath_ = m_rSettings.GetNameFileLayerAndColor();
  FillLayerRows();

  p.lineStyleByLayer_ = m_rSettings.GetStyleLinesByLayer();
  p.exportBrushAsWipeout_ = m_rSettings.GetExpBckgrColorFillingAsWipeout();
  p.writePreview_ = m_rSettings.GetWriteThumbnailImg();
  p.exportFragmentsToBlockReference_ = m_rSettings.GetExpFrgInsAsBlockRef();

  p.partsListSheetsAssemblingTabVisible_ = true;
  p.sheetsInRow_ = unsigned(m_rSettings.GetSpecColumnCount());
  p.minSheetsInRow_ = 1;
  p.maxSheetsInRow_ = 200;
  p.spaceBetweenSheets_ = unsigned(m_rSettings.GetSpecSheetDistance());
  p.minSpaceBetweenSheets_ = 0;
  p.maxSpaceBetweenSheets_ = s_nMaxDistance;
  p.separateSheets_ = m_rSettings.GetSpecSheet2Block();

  dlg_ = presenter->CreateConverterDwgDxfExportDlg(p);
  if (!dlg_)
    return false;
  dialogs::IConvDwgDxfExpDlgEventsHandlerPtr handler(new ParamsDialogExpEventHandler(*this));
  dlg_->SetEventsHandler(handler);
  // The check reports through dlg_, so it can run only after the dialog is created. In this class
  // it does nothing; the dialog with the file page overrides it.
  if (p.fileTabVisible_)
    ChekcOutFilesPaths();
  const bool ok = dlg_->ShowModal();
  // Without OK none of these values is written back, but names and maps the buttons have already
  // changed stay changed. A caller who wants Cancel to undo them passes a copy of its settings.
  if (ok) {
    m_rSettings.SetAcadFileVersion(VersionOfText(p.formatVersion_));
    m_rSettings.SetExportLineWeight(p.considerLinesThickness_);
    m_rSettings.SetExportLinesByPoly(p.transformLinesIntoPolylines_);
    m_rSettings.SetColorByLayer(p.transferColorSetForLayer_);
    m_rSettings.SetOutStreamPrecision(int(p.numberOfDecimalPlaces_));
    m_rSettings.SetExportPointsByMacro(p.transferPointsLikeMacroObjects_);
    m_rSettings.SetNotTrueTypeToTxt(!p.useAutoCadFont_);
    m_rSettings.SetNarrowTable(p.tablesTextNarrows_);
    m_rSettings.SetNarrowStamp(p.mainInscriptionTextNarrows_);
    m_rSettings.SetNarrowDemand(p.techDemandsTextNarrows_);
    m_rSettings.SetNarrowDraft(p.textNarrowsOnDraft_);
    m_rSettings.SetNarrowDimScript(p.annotationObjectsTextNarrows_);
    m_rSettings.SetNarrowAutoCorrection(!p.textNarrowsSetByUser_);
    SymbolRowsToMap();
    m_rSettings.SetCombineLayers(p.uniteLayersWithEqualNames_);
    m_rSettings.SetColorsLayers(p.distributeTarvenObjectsOnAutoCADLayers_);
    LayerRowsToMap();
    m_rSettings.SetStyleLinesByLayer(p.lineStyleByLayer_);
    m_rSettings.SetExpBckgrColorFillingAsWipeout(p.exportBrushAsWipeout_);
    m_rSettings.SetWriteThumbnailImg(p.writePreview_);
    m_rSettings.SetExpFrgInsAsBlockRef(p.exportFragmentsToBlockReference_);
    m_rSettings.SetSpecColumnCount(int(p.sheetsInRow_));
    m_rSettings.SetSpecSheetDistance(int(p.spaceBetweenSheets_));
    m_rSettings.SetSpecSheet2Block(p.separateSheets_);
  }
  return ok;
}

// A symbol's key in the map is its position in GetSymbolsArray, not its own code: ids[7] is looked
// up under 7 and gets a row with number_ 7. The list is emptied first, so a repeated call does not
// double the rows.
void ExpDWGDXFDialog::FillSymbolRows() {
  const ExpSymbolsMapHolder::map_t& shx = m_rSettings.GetSymbolsHolder().GetMapSHX();
  const std::wstring placeholder = text(kEmptySymbolId);
  const std::vector<int> ids = converter::symbols::GetSymbolsArray();
  dlgParam_.specSymbolCollection_.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    dialogs::SpecSymbolParam row;
    row.number_ = int(i);
    row.tSymbol_ = ids[i];
    const auto found = shx.find(int(i));
    // A missing entry and an empty one look alike to the user: both show the placeholder.
    row.acadSymbol_ = found != shx.end() && !found->second.empty() ? found->second : placeholder;
    dlgParam_.specSymbolCollection_.push_back(std::move(row));
  }
}

// An entry that exists takes the row's text whatever it is, while a new one is added only for a
// real text. If key 4 holds "A" and its row now shows the placeholder, the first loop stores the
// placeholder and the second erases key 4.
void ExpDWGDXFDialog::SymbolRowsToMap() {
  ExpSymbolsMapHolder::map_t& shx = m_rSettings.GetSymbolsHolder().GetMapSHX();
  const std::wstring placeholder = text(kEmptySymbolId);
  for (const dialogs::SpecSymbolParam& row : dlgParam_.specSymbolCollection_) {
    const auto found = shx.find(row.number_);
    if (found != shx.end())
      found->second = row.acadSymbol_;
    else if (!row.acadSymbol_.empty() && row.acadSymbol_ != placeholder)
      shx.emplace(row.number_, row.acadSymbol_);
  }
  // erase returns the iterator after the removed entry, which keeps the loop valid. Entries
  // without a row are swept too when they are empty.
  for (auto it = shx.begin(); it != shx.end();)
    it = it->second.empty() || it->second == placeholder ? shx.erase(it) : std::next(it);
}

// One row for each entry, in the map's order. A kind absent from the map gets no row, and
// LayerRowsToMap adds no entry for it.
void ExpDWGDXFDialog::FillLayerRows() {
  dlgParam_.objToLayerCollection_.clear();
  for (const auto& [kind, entry] : m_rSettings.GetLACHolder().GetMap()) {
    dialogs::ObjLayerParam row;
    row.changeLayer_ = entry.m_bChangeLayer;
    // The colour crosses as a bit pattern: -1 becomes 4294967295 here and is turned back into -1
    // in LayerRowsToMap.
    row.color_ = uint32_t(entry.m_crColor);
    row.objName_ = text(kFirstKindNameId + unsigned(kind));
    row.layerName_ = entry.m_strLayerName;
    dlgParam_.objToLayerCollection_.push_back(std::move(row));
  }
}

// A row carries the kind's shown name but not its number, so the kind is found by fetching the
// names again and comparing. The names must therefore differ: of two equal ones the first kind
// would take both rows.
void ExpDWGDXFDialog::LayerRowsToMap() {
  ExpLACMapHolder::map& lac = m_rSettings.GetLACHolder().GetMap();
  for (const dialogs::ObjLayerParam& row : dlgParam_.objToLayerCollection_) {
    // A name that matches no kind leaves olc_End; a row whose kind has no entry in the map is
    // skipped.
    ExpLACParam::ObjLAC kind = ExpLACParam::olc_End;
    for (int k = ExpLACParam::olc_BasicLines; k <= ExpLACParam::olc_ChangeList; ++k)
      if (text(kFirstKindNameId + unsigned(k)) == row.objName_) {
        kind = ExpLACParam::ObjLAC(k);
        break;
      }
    const auto found = lac.find(kind);
    if (found == lac.end())
      continue;
    found->second.m_bChangeLayer = row.changeLayer_;
    found->second.m_crColor = int32_t(row.color_);
    found->second.m_strLayerName = row.layerName_;
  }
}

void ExpDWGDXFDialog::SymbolsDefaultFileButtonClick() {
  m_rSettings.SetNameFileSpecSymbols(std::wstring());
  if (dlg_)
    dlg_->SetSymbolsFilePath(std::wstring());
  // The order matters: the map is loaded, the rows are rebuilt from it, and only then is the
  // dialog told to take them. Updating it earlier would show the old rows.
  m_rSettings.GetSymbolsHolder().LoadSymbolMap(std::wstring(), true);
  FillSymbolRows();
  if (dlg_)
    dlg_->UpdateParameter(dialogs::ExpSpecSymbolCollection);
}

void ExpDWGDXFDialog::SymbolsFileButtonClick() {
  std::wstring name;
  // Nothing has been changed up to here, so giving up the choice leaves name, map and rows as they
  // were.
  if (!LibCECoreFunc::ChoiceFile(L"*.acs", text(kFilterAcsId), name, false, -1))
    return;
  m_rSettings.SetNameFileSpecSymbols(name);
  if (dlg_)
    dlg_->SetSymbolsFilePath(name);
  m_rSettings.GetSymbolsHolder().LoadSymbolMap(name, true);
  FillSymbolRows();
  if (dlg_)
    dlg_->UpdateParameter(dialogs::ExpSpecSymbolCollection);
}

void ExpDWGDXFDialog::SymbolsSaveButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::SaveFile(L"*.acs", text(kFilterAcsId), name, m_rSettings.GetNameFileSpecSymbols(), false,
                               -1))
    return;
  // The open dialog may hold edits that dlgParam_ does not have yet. They are read first, or the
  // saved file would miss them.
  if (dlg_)
    dlg_->ReadParameter(dialogs::ExpSpecSymbolCollection);
  // This also drops empty and placeholder entries, so they do not reach the file.
  SymbolRowsToMap();
  m_rSettings.GetSymbolsHolder().SaveSymbolMap(name);
  m_rSettings.SetNameFileSpecSymbols(name);
  if (dlg_)
    dlg_->SetSymbolsFilePath(name);
}

void ExpDWGDXFDialog::LACDefaultFileButtonClick() {
  m_rSettings.SetNameFileLayerAndColor(std::wstring());
  if (dlg_)
    dlg_->SetLayersFilePath(std::wstring());
  m_rSettings.GetLACHolder().LoadLACMap(std::wstring());
  FillLayerRows();
  if (dlg_)
    dlg_->UpdateParameter(dialogs::ObjLayerCollection);
}

void ExpDWGDXFDialog::LACFileButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::ChoiceFile(L"*.lac", text(kFilterLacId), name, false, -1))
    return;
  m_rSettings.SetNameFileLayerAndColor(name);
  // A file that does not load is not remembered: the name is emptied again, and the dialog is
  // given the name the settings end up with. The rows then show what the map holds after the
  // attempt.
  if (!m_rSettings.GetLACHolder().LoadLACMap(name))
    m_rSettings.SetNameFileLayerAndColor(std::wstring());
  if (dlg_)
    dlg_->SetLayersFilePath(m_rSettings.GetNameFileLayerAndColor());
  FillLayerRows();
  if (dlg_)
    dlg_->UpdateParameter(dialogs::ObjLayerCollection);
}

void ExpDWGDXFDialog::LACSaveButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::SaveFile(L"*.lac", text(kFilterLacId), name, m_rSettings.GetNameFileLayerAndColor(),
                               false, -1))
    return;
  // The same order as for the symbols: dialog to rows, rows to map, map to file.
  if (dlg_)
    dlg_->ReadParameter(dialogs::ObjLayerCollection);
  LayerRowsToMap();
  m_rSettings.GetLACHolder().SaveLACMap(name);
  m_rSettings.SetNameFileLayerAndColor(name);
  if (dlg_)
    dlg_->SetLayersFilePath(name);
}
