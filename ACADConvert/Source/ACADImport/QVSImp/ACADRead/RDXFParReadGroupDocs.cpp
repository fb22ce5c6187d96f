/*
 * Runs the parameters dialog for a DXF or DWG import and carries its answers into the import
 * settings. Execute copies the tuning into dlgParam_ through the Fill methods, creates the dialog
 * from it and, once the user accepts, copies dlgParam_ back through the Update methods and saves.
 * The Cm methods work directly on the tuning and on the dialog's rows, without waiting for that
 * acceptance. The drawing is opened on first need and kept in m_pDB until the object goes. Layouts
 * and line types are matched to their dialog rows by index alone, so both sides must keep the same
 * order.
 */
#include "ACADRead/RDXFParReadGroupDocs.h"

#include "ACADRead/ParamsDialogImpEventHandler.h"
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/Tuning.h"
#include "ImpSpecSymbols.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpHostAppServicesWraper.h"
#include "ImpParam.h"
#include "ImpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ConverterSymbols.h>
#include <tarven/CurveStylesBank.h>
#include <tarven/Files.h>
#include <tarven/Gui.h>
#include <tarven/Resources.h>

#include <fstream>
#include <locale>
#include <sstream>

namespace {

constexpr unsigned IDS_EMPTY = 555;
constexpr unsigned IDS_FILTR_ALS = 679;
constexpr unsigned READ_DXF_DIALOG_CAPTION = 669;
constexpr unsigned READ_INCH = 707;
constexpr unsigned READ_MM = 708;
constexpr unsigned READ_DWG_DIALOG_CAPTION = 713;
constexpr unsigned IDS_HATCH_STEP_PREFIX_STR = 848;
constexpr unsigned IDS_FOLDER_PROTECTED_ERR_PREF = 854;
constexpr unsigned IDS_FOLDER_PROTECTED_ERR_SUF = 855;
constexpr unsigned IDS_FILE_PROTECTED_ERR_PREF = 856;
constexpr unsigned IDS_FILE_PROTECTED_ERR_SUF = 857;
constexpr unsigned IDS_FILE_OPEN_ERR_PREF = 858;
constexpr unsigned IDS_FILE_OPEN_ERR_SUF = 859;

constexpr double kInch = 25.4;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// The settings hand out counted references; the dialog holds one of each.
ACADIFC_Tuning& takeTuning(ImpSettings& settings) { return *settings.GetTuning(); }
ACADIFC_AcadReading& takeReading(ImpSettings& settings) { return *settings.GetReading(); }

// Gives 0.4, 0.5 and so on up to 1.5, twelve values. Counting in whole tenths and dividing, rather
// than adding 0.1 repeatedly, keeps rounding errors from piling up.
std::vector<double> tenthSteps() {
  std::vector<double> values;
  for (int i = 4; i <= 15; ++i)
    values.push_back(i / 10.0);
  return values;
}

}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays good for later
// callers.
const std::vector<double>& RDXFParReadGroupDocs::Scales() {
  static const std::vector<double> scales = {0.0001, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                             0.1,    0.25,  0.5,    0.75,  1,    2,     4,
                                             5,      10,    50,     100,   500,  1000,  10000};
  return scales;
}

// The settings pointer is dereferenced in the initialiser list and must not be null. The tuning
// and the reader taken here are counted references, which the destructor gives back. The number of
// system styles is read once, and lineTypeRow relies on that number for every row it builds.
RDXFParReadGroupDocs::RDXFParReadGroupDocs(ImpSettings* settings, ACAD_Format format, std::wstring& source,
                                           std::wstring& target, bool filesChecked, bool oneFile)
    : m_filesChecked(filesChecked),
      tuning(takeTuning(*settings)),
      acadReading(takeReading(*settings)),
      fileFormat(format),
      m_systemStyleCount(GetGrCurveStylesBank().GetStyleCount()),
      m_Settings(*settings),
      m_readOneFile(oneFile ? 1 : 0),
      fragmentT5Name(target),
      dxfFileName(source) {
  dlgParam_.renameSingleButton_ = true;
  dlgParam_.upperCaseTitle_ = true;
  dlgParam_.helpId_ = oneFile ? 12504 : 12507;
  dlgParam_.readToFile_ = true;
  dlgParam_.readToFileEnabled_ = true;
}

RDXFParReadGroupDocs::~RDXFParReadGroupDocs() {
  // The dialog goes first: its event object refers back to this object.
  dlg_.reset();
  // Has nothing to do after a completed Execute, which closes the document itself and leaves the
  // pointer null.
  CloseTmpDoc();
  // Closed, not just forgotten: left open it would stay the engine's working
  // database after the import.
  if (!m_pDB.isNull())
    m_Settings.GetImpServiceWraper().CloseDB(m_pDB);
  // One release for each reference taken in the constructor, after the last use of the reader and
  // the tuning.
  acadReading.ExtRelease();
  tuning.ExtRelease();
}

unsigned RDXFParReadGroupDocs::GetCaptionId() const {
  switch (fileFormat) {
    case fmtDXF:
      return READ_DXF_DIALOG_CAPTION;
    case fmtDWG:
      return READ_DWG_DIALOG_CAPTION;
  }
  return 0;
}

// Returns 1 when the user accepted and the settings were saved, and 2 when there is no presenter,
// no dialog could be made or the user backed out. Backing out skips the copying below, but line
// type edits already made by the Cm methods remain in the tuning.
int RDXFParReadGroupDocs::Execute() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  if (!presenter)
    return 2;
  CreateTmpDoc();
  dlgParam_.title_ = text(GetCaptionId());
  dlgParam_.oneFile_ = m_readOneFile != 0;
  dlgParam_.fileTabVisible_ = m_readOneFile != 0;
  // The parameters have to be complete before the dialog is created from them. FillDataParams may
  // already open the drawing at this point, while dlg_ is still null, to list its layouts.
  FillFileParams();
  FillDataParams();
  FillPropertiesParams();
  FillSymbolsParams();
  FillLStylesParams();
  dlg_ = presenter->CreateConverterDwgDxfImportDlg(dlgParam_);
  if (!dlg_) {
    CloseTmpDoc();
    return 2;
  }
  auto handler = dialogs::RefPtr<ParamsDialogImpEventHandler>::Attach(new ParamsDialogImpEventHandler(*this));
  dlg_->SetEventsHandler(handler);
  if (m_readOneFile)
    ChekcOutFilesPaths();
  dlg_->SetTargetConfirmed(m_filesChecked);

  int result = 2;
  if (dlg_->Show()) {
    // These answers belong to a single file with its own target. For a group of files the tuning
    // keeps the values it had.
    if (m_readOneFile) {
      fragmentT5Name = dlgParam_.filePath_;
      tuning.SetNewFile(dlgParam_.readToFile_);
      m_Settings.SetShowReport(dlgParam_.showReport_);
      tuning.SetCurLayer(dlgParam_.readOnCurrentLayer_);
      tuning.SetBlindMode(!dlgParam_.showOnScreen_);
    }
    // The unit is recognised by comparing the chosen text with the resource text that
    // FillPropertiesParams offered. It must be set before the scale, because the scale's
    // conversion below asks the tuning for the unit.
    tuning.SetInch(dlgParam_.measures_ == text(READ_INCH));
    tuning.SetStoreToModelSpace(!dlgParam_.readDataFromSheetSpace_);
    tuning.SetExactViewportLimits(dlgParam_.viewScreenBoundsByGabarite_);
    tuning.SetCastToT5Text(dlgParam_.makeTextsSystem_);
    tuning.SetConvertToWindows(dlgParam_.convertTextsOEMtoANSI_);
    // The object choices are collected in gridOptions first and handed to the tuning by Init. The
    // polyline choice does not travel that way: UpdateObjParamData writes it straight to the
    // tuning.
    UpdateObjParamData(gridOptions);
    tuning.GetConvertOptions().Init(gridOptions);
    tuning.SetWidthKoef(dlgParam_.textsNarrow_);
    tuning.SetHeightKoef(dlgParam_.textHeightCoefficient_);
    // The tuning holds the scale with the inch factor included: a dialog scale of 2 in inches is
    // stored as 50.8, and FillPropertiesParams divides by 25.4 to show 2 again. A scale of zero or
    // nearly zero is ignored and the previous one stays.
    if (dlgParam_.scale_ > 1e-6)
      tuning.SetScale(tuning.IsInch() ? dlgParam_.scale_ * kInch : dlgParam_.scale_);
    UpdateSpecSymbols();
    tuning.SetCastToT5LStyles(dlgParam_.setLineStylesConformity_);
    UpdateLStyles();
    if (WsStyleDefinitionContainer* styles = GetGrCurveStylesBank().GetCurrentContainer())
      m_Settings.SetStyleContainer(*styles);
    if (m_readOneFile)
      UpdateReadLayoutSetting();
    m_Settings.Save();
    result = 1;
  }
  CloseTmpDoc();
  return result;
}

// A second call keeps the document already made. If creation fails the pointer stays null and the
// dialog still opens.
void RDXFParReadGroupDocs::CreateTmpDoc() {
  if (m_ptrTmpDoc)
    return;
  m_ptrTmpDoc = LibFunc::CreateDocument(tvapi::tvDocumentFragment, false);
  if (m_ptrTmpDoc)
    LibFunc::SetCurrentDocument(m_ptrTmpDoc);
}

void RDXFParReadGroupDocs::CloseTmpDoc() {
  if (!m_ptrTmpDoc)
    return;
  m_ptrTmpDoc->Close(tvapi::tdDoNotSaveChanges);
  // Cleared so that a repeated call, such as the destructor's after Execute, does not close the
  // document twice.
  m_ptrTmpDoc = nullptr;
}

void RDXFParReadGroupDocs::FillFileParams() {
  if (!m_readOneFile)
    return;
  dlgParam_.sourceFilePath_ = dxfFileName;
  dlgParam_.filePath_ = fragmentT5Name;
  // Without a document to read into, a new file is the only choice, so the box is ticked and
  // locked whatever the tuning says.
  const bool noDoc = tuning.IsDocNotFound();
  dlgParam_.readToFile_ = noDoc ? true : tuning.IsNewFile();
  dlgParam_.readToFileEnabled_ = !noDoc;
  dlgParam_.showReport_ = m_Settings.ShowReport();
  dlgParam_.readOnCurrentLayer_ = tuning.IsCurLayer();
  dlgParam_.showOnScreen_ = !tuning.IsBlindMode();
}

void RDXFParReadGroupDocs::FillDataParams() {
  // The dialog asks the opposite question: reading from the sheet space is on when the tuning does
  // not store to the model space. Execute inverts it again on the way back.
  dlgParam_.readDataFromSheetSpace_ = !tuning.IsStoreToModelSpace();
  dlgParam_.viewScreenBoundsByGabarite_ = tuning.IsExactViewportLimits();
  // With the option already on, the sheet list must be ready when the dialog opens, so the layouts
  // are read now.
  if (dlgParam_.readDataFromSheetSpace_)
    OnReadFromPaperSpace();
}

void RDXFParReadGroupDocs::FillPropertiesParams() {
  const bool inch = tuning.IsInch();
  dlgParam_.scaleCollection_ = Scales();
  // Undoes the inch factor that Execute puts in, so the user sees the plain scale.
  dlgParam_.scale_ = inch ? tuning.GetScale() / kInch : tuning.GetScale();
  // The limits are wider than the offered list, which runs from 0.0001 to 10000, so values outside
  // the list can be accepted too. The two text coefficients below follow the same pattern, with
  // 0.4 to 1.5 offered within 0.1 to 4.
  dlgParam_.scaleMin_ = 1e-5;
  dlgParam_.scaleMax_ = 1e5;
  dlgParam_.textsNarrowCollection_ = tenthSteps();
  dlgParam_.textsNarrow_ = tuning.GetWidthKoef();
  dlgParam_.textsNarrowMin_ = 0.1;
  dlgParam_.textsNarrowMax_ = 4;
  dlgParam_.textHeightCoefficientCollection_ = tenthSteps();
  dlgParam_.textHeightCoefficient_ = tuning.GetHeightKoef();
  dlgParam_.textHeightCoefficientMin_ = 0.1;
  dlgParam_.textHeightCoefficientMax_ = 4;
  dlgParam_.measureCollection_ = {text(READ_MM), text(READ_INCH)};
  dlgParam_.measures_ = text(inch ? READ_INCH : READ_MM);
  dlgParam_.makeTextsSystem_ = tuning.IsCastToT5Text();
  dlgParam_.convertTextsOEMtoANSI_ = tuning.IsConvertToWindows();

  dlgParam_.objParamCollection_.clear();
  for (const auto& [type, method] : tuning.GetConvertOptions().Options()) {
    dialogs::ConvertObjParam row;
    row.name_ = text(GetId(type));
    FillTARVENCombobox(row, method, type);
    dlgParam_.objParamCollection_.push_back(std::move(row));
  }
  // Polylines are not among the conversion options: their row is made from
  // the tuning's own polyline values.
  ConvertMethod pline;
  pline.impTypes = {imp_asLine, imp_asColorFilling, imp_asHatch};
  switch (tuning.GetModifyPolyLineFlag()) {
    case pl_toLine:
      pline.curImpType = imp_asLine;
      break;
    case pl_toHatch:
      pline.curImpType = imp_asHatch;
      break;
    case pl_toColoring:
      pline.curImpType = imp_asColorFilling;
      break;
    default:
      // This value is not among the three offered, so FillTARVENCombobox marks none of them as
      // current.
      pline.curImpType = imp_asNo;
      break;
  }
  pline.dblParam = tuning.GetStepHatchFotPolyLine();
  dialogs::ConvertObjParam row;
  row.name_ = text(GetId(ot_pline));
  FillTARVENCombobox(row, pline, ot_pline);
  dlgParam_.objParamCollection_.push_back(std::move(row));
}

// Adds one choice to the row for each way the object can be imported. Dimensions, hatches and
// leaders get a list of parameters with every way except the macro, a polyline imported as a hatch
// gets a number for the hatch step, and other choices carry a name alone.
void RDXFParReadGroupDocs::FillTARVENCombobox(dialogs::ConvertObjParam& row, const ConvertMethod& method,
                                              ObjType objType) {
  for (ImportObjType m : method.impTypes) {
    dialogs::TarvenObj choice;
    // Importing as an object is shown under the object's own type name, not under a name for the
    // method.
    choice.name_ = text(m == imp_asObject ? GetId(objType) : GetId(m));
    const bool paramType = objType == ot_dimensionObj || objType == ot_hatchObj || objType == ot_leaderObj;
    if (paramType && m != imp_asMacro) {
      choice.type = dialogs::ComboBox;
      for (ParmsObjConversion p : method.parmsConversion)
        if (p != pc_noParm)
          choice.options.push_back(text(GetId(p)));
      choice.curOptionStr_ = text(GetId(method.curParam));
    } else if (objType == ot_pline && m == imp_asHatch) {
      choice.type = dialogs::Spin;
      choice.valuePrefix_ = text(IDS_HATCH_STEP_PREFIX_STR);
      choice.curOptionDbl_ = method.dblParam;
      choice.minValue_ = 0.01;
      choice.maxValue_ = 100;
    }
    // The current choice is copied before the move on the next line empties it.
    if (m == method.curImpType)
      row.curOption_ = choice;
    row.options.push_back(std::move(choice));
  }
}

// Works back from the dialog's texts to ids: the row's name gives the object type and the chosen
// option's name gives the import method. The names must therefore be the same resource texts that
// the Fill methods put in.
void RDXFParReadGroupDocs::UpdateObjParamData(ConvertOptions& options) {
  for (const dialogs::ConvertObjParam& row : dlgParam_.objParamCollection_) {
    const ObjType type = GetObjTypeId(row.name_);
    const ImportObjType method = GetTypeImpId(row.curOption_.name_);
    // The parameter is read according to the kind of control, a number from a spin box or a text
    // from a combo box. A choice with neither leaves the held parameter as it was.
    if (ConvertMethod* held = options.GetConvertMethod(type)) {
      held->curImpType = method;
      if (row.curOption_.type == dialogs::Spin)
        held->dblParam = row.curOption_.curOptionDbl_;
      else if (row.curOption_.type == dialogs::ComboBox)
        held->curParam = GetParamId(row.curOption_.curOptionStr_);
      continue;
    }
    // Reached when the options hold no entry for the type. Polylines are the one such case
    // handled, and their values go to the tuning's own flag and step. The step is written for a
    // hatch only, so another choice keeps the last step.
    if (type != ot_pline)
      continue;
    switch (method) {
      case imp_asColorFilling:
        tuning.SetModifyPolyLineFlag(pl_toColoring);
        break;
      case imp_asLine:
        tuning.SetModifyPolyLineFlag(pl_toLine);
        break;
      case imp_asHatch:
        tuning.SetModifyPolyLineFlag(pl_toHatch);
        tuning.SetStepHatchFotPolyLine(row.curOption_.curOptionDbl_);
        break;
      default:
        break;
    }
  }
}

// Relies on OnReadFromPaperSpace having made the sheets in the order of the layouts. When the
// lists differ in length, the surplus layouts keep their flags.
void RDXFParReadGroupDocs::UpdateReadLayoutSetting() {
  std::vector<sLayout>& layouts = tuning.GetLayouts();
  const std::vector<dialogs::SheetInfo>& sheets = dlgParam_.sheetCollection_;
  for (std::size_t i = 0; i < layouts.size() && i < sheets.size(); ++i)
    layouts[i].m_bRead = sheets[i].read_;
}

// Holds one database at a time. The held one is returned when its file name equals the requested
// name exactly; any other name gives null and does not replace it. A failed read leaves m_pDB
// null, so the next call tries again.
OdDbDatabasePtr RDXFParReadGroupDocs::GetDatabase(const std::wstring& name) {
  if (name.empty())
    return OdDbDatabasePtr();
  if (!m_pDB.isNull()) {
    const OdString held = m_pDB->getFilename();
    if (name == std::wstring(held.c_str()))
      return m_pDB;
    return OdDbDatabasePtr();
  }
  m_pDB = acadReading.ReadFile(dlg_ ? dlg_->GetWindowHandle() : nullptr, name, false);
  return m_pDB;
}

// Lists the drawing's layouts for the dialog, filling the tuning's list and the sheet rows in one
// order, as UpdateReadLayoutSetting needs. Does nothing for a group of files, or when the drawing
// cannot be had.
void RDXFParReadGroupDocs::OnReadFromPaperSpace() {
  if (!m_readOneFile)
    return;
  OdDbDatabasePtr db = GetDatabase(dxfFileName);
  if (db.isNull())
    return;
  std::vector<sLayout>& layouts = tuning.GetLayouts();
  // Built once per import: the reader empties the list after the paper space.
  if (!layouts.empty())
    return;
  acadReading.GetLayouts(*db, layouts);
  for (const sLayout& layout : layouts) {
    dialogs::SheetInfo sheet;
    sheet.read_ = layout.m_bRead;
    sheet.name_ = layout.m_name;
    dlgParam_.sheetCollection_.push_back(std::move(sheet));
  }
  // During the first filling there is no dialog yet, and it will be created from the finished
  // list.
  if (dlg_)
    dlg_->UpdateCollection(dialogs::LayoutParamCollection);
}

void RDXFParReadGroupDocs::ChekcOutFilesPaths() {
  const std::wstring& target = fragmentT5Name;
  if (target.empty() || !dlg_)
    return;
  const std::size_t slash = target.rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? target : target.substr(0, slash + 1);
  std::wstring prefix, suffix, path;
  bool warn = false;
  // At most one warning is shown, and the folder comes first: the file is tested only when its
  // folder passed. For a target of out/a the folder tested is out/ with its slash. Zero from
  // either check means writable.
  if (IOSCheckWritableDir(folder) != 0) {
    warn = true;
    prefix = text(IDS_FOLDER_PROTECTED_ERR_PREF);
    path = folder;
    suffix = text(IDS_FOLDER_PROTECTED_ERR_SUF);
  } else if (IOSCheckWritableFile(target, true, true) != 0) {
    warn = true;
    path = target;
    // A file that cannot be written is reported as open or as protected, so the user learns which
    // obstacle to remove.
    const bool open = IsOpen(target);
    prefix = text(open ? IDS_FILE_OPEN_ERR_PREF : IDS_FILE_PROTECTED_ERR_PREF);
    suffix = text(open ? IDS_FILE_OPEN_ERR_SUF : IDS_FILE_PROTECTED_ERR_SUF);
  }
  if (warn)
    dlg_->ShowFileWarning(prefix, path, suffix);
  // Called without a warning as well, so that one left from an earlier target is hidden.
  dlg_->SetFileWarningVisible(warn);
}

void RDXFParReadGroupDocs::SetInFileName(const std::wstring& name) {
  if (dlg_)
    dlg_->SetInFileName(name);
}

void RDXFParReadGroupDocs::SetOutFileName(const std::wstring& name) {
  if (dlg_)
    dlg_->SetOutFileName(name);
}

void RDXFParReadGroupDocs::SetSymbolsFileName(const std::wstring& name) {
  if (dlg_)
    dlg_->SetSymbolsFileName(name);
}

void RDXFParReadGroupDocs::FillLStylesParams() {
  dlgParam_.setLineStylesConformity_ = tuning.IsCastToT5LStyles();
  dlgParam_.lineTypesFilePath_ = tuning.GetNameFileLStyles(true);
  FillListViewLStyles();
}

// Builds one dialog row from one line type entry. The styles offered are the system ones, numbered
// from zero, followed by those of the current container if there is one.
dialogs::LineTypeParam RDXFParReadGroupDocs::lineTypeRow(const std::wstring& name, int acadColor, double thick,
                                                         const WsStyleId& style) const {
  dialogs::LineTypeParam row;
  row.name_ = name;
  row.color_ = GetWinColor(unsigned(acadColor), 0, 0);
  // -3 stands for no thickness of the entry's own.
  row.thicknessEnabled_ = thick + 3 > 1e-6;
  // A value of -3 gives 0 in the test above, so the field is disabled and shows 0.18 merely as a
  // starting value. An entry of 0.5 gives 3.5, is enabled and shows 0.5. UpdateLStyles writes -3
  // back for a disabled field, so the 0.18 never reaches the tuning from there.
  row.thickness_ = row.thicknessEnabled_ ? thick : 0.18;
  for (int i = 0; i < m_systemStyleCount; ++i)
    row.styles_.push_back(WsStyleId(i, WsStyleId::cs_system));
  if (const WsStyleDefinitionContainer* styles = GetGrCurveStylesBank().GetCurrentContainer())
    for (std::size_t i = 0; i < styles->GetCount(); ++i)
      row.styles_.push_back(styles->GetDefinition(i)->GetStyleId());
  row.curStyle_ = style;
  return row;
}

void RDXFParReadGroupDocs::FillListViewLStyles() {
  std::vector<dialogs::LineTypeParam>& rows = dlgParam_.lineTypeParamCollection_;
  rows.clear();
  for (unsigned j = 0; j < tuning.GetSizeLStyles(); ++j) {
    const std::wstring* name = tuning.GetAcadLineType(j);
    rows.push_back(lineTypeRow(name ? *name : std::wstring(), tuning.GetAcadLineColor(j), tuning.GetAcadLineThick(j),
                               tuning.GetT5LineStyle(j)));
  }
}

// Writes row i to the tuning's entry i, converting the window colour back to a drawing colour.
// This holds only while the add and delete commands change both lists alike.
void RDXFParReadGroupDocs::UpdateLStyles() {
  const std::vector<dialogs::LineTypeParam>& rows = dlgParam_.lineTypeParamCollection_;
  for (unsigned i = 0; i < rows.size(); ++i)
    tuning.SetLineTypeParam(i, rows[i].name_, rows[i].curStyle_, int(GetColorForDxf(rows[i].color_, false)),
                            rows[i].thicknessEnabled_ ? rows[i].thickness_ : -3);
}

void RDXFParReadGroupDocs::SetNameFileLStyles(const std::wstring& name) {
  if (dlg_)
    dlg_->SetNameFileLStyles(name);
}

// The new entry takes colour, thickness and style from the given row but starts with an empty
// name. A row out of range, such as -1, gives system style 1, colour 0 and no thickness of its
// own. Entry and row are added together to keep the lists in step.
void RDXFParReadGroupDocs::CmAddAccordance(int row) {
  WsStyleId style(1, WsStyleId::cs_system);
  int color = 0;
  double thick = -3;
  if (row >= 0 && unsigned(row) < tuning.GetSizeLStyles()) {
    style = tuning.GetT5LineStyle(unsigned(row));
    color = tuning.GetAcadLineColor(unsigned(row));
    thick = tuning.GetAcadLineThick(unsigned(row));
  }
  tuning.InsertLineTypeAndStyle(unsigned(-1), color, L"", style, thick);
  dlgParam_.lineTypeParamCollection_.push_back(lineTypeRow(L"", color, thick, style));
}

void RDXFParReadGroupDocs::CmDelAccordance(int row) {
  std::vector<dialogs::LineTypeParam>& rows = dlgParam_.lineTypeParamCollection_;
  // The last row stays.
  if (rows.size() < 2 || row < 0)
    return;
  // The same index is removed from the tuning and from the rows, since the two lists are paired by
  // position.
  tuning.DeleteLineTypeAndStyle(unsigned(row));
  if (std::size_t(row) < rows.size())
    rows.erase(rows.begin() + row);
}

void RDXFParReadGroupDocs::CmDefaultLStyles() {
  tuning.SetDefaultLStyles();
  SetNameFileLStyles(L"");
  FillListViewLStyles();
  if (dlg_)
    dlg_->UpdateCollection(dialogs::LineTypeParamCollection);
}

void RDXFParReadGroupDocs::CmLoadFileALS() {
  std::wstring name;
  if (!LibCECoreFunc::ChoiceFile(L"*.lac", text(IDS_FILTR_ALS), name, false, tvapi::tvSystemFiles) || name.empty())
    return;
  // The rows are rebuilt from the tuning after the new file is set, and the name displayed is read
  // back from the tuning rather than taken from the file dialog.
  tuning.SetNameFileLStyles(name, true);
  FillListViewLStyles();
  if (dlg_)
    dlg_->UpdateCollection(dialogs::LineTypeParamCollection);
  SetNameFileLStyles(tuning.GetNameFileLStyles(false));
}

void RDXFParReadGroupDocs::CmSaveFileALS() {
  std::wstring name;
  if (!LibCECoreFunc::SaveFile(L"*.lac", text(IDS_FILTR_ALS), name, tuning.GetNameFileLStyles(false), false, -1) ||
      name.empty())
    return;
  std::wostringstream stream;
  // The classic locale keeps numbers in the file independent of the user's regional settings, with
  // a point as the decimal sign.
  stream.imbue(std::locale::classic());
  // The byte order mark has to be the first character of the text.
  stream << wchar_t(0xFEFF);
  // Edits still in the dialog go to the rows first, then from the rows to the tuning, and the file
  // is written from the tuning. In another order the file would miss the latest edits.
  if (dlg_)
    dlg_->ApplyCollection(dialogs::LineTypeParamCollection);
  UpdateLStyles();
  if (!tuning.FillFileLStylesFromArrayFile(stream) || !depr_Facets::SaveUcs2(name, stream.str()))
    return;
  // Reached only after a successful write, so a failed save keeps the previous file name.
  tuning.SetNameFileLStyles(name, false);
  SetNameFileLStyles(tuning.GetNameFileLStyles(false));
}

void RDXFParReadGroupDocs::CmScanDwg() {
  OdDbDatabasePtr db = GetDatabase(dxfFileName);
  if (!db.isNull())
    acadReading.ScanLineTypes(db.get(), tuning);
  // The table no longer stands for a line style file, so its name is cleared in the tuning and in
  // the dialog. This happens even when the drawing could not be opened.
  tuning.SetNameFileLStyles(L"", false);
  SetNameFileLStyles(L"");
  FillListViewLStyles();
  if (dlg_)
    dlg_->UpdateCollection(dialogs::LineTypeParamCollection);
}

void RDXFParReadGroupDocs::FillSymbolsParams() {
  // The name in use when the dialog opened, before the reload may drop it.
  dlgParam_.symbolsFilePath_ = nameFileSpecSymbols;
  // The reload works on arraySpecSymbols, which the list below is built from, so it must come
  // first.
  LoadSpecSymbols(false, nameFileSpecSymbols, arraySpecSymbols).GetFileNameAndArraySymbols(false);
  FillListSpecSymbols();
}

// Gives every known symbol at least one row, with a placeholder text if it has no replacement, and
// then adds the replacements whose number lies beyond the known symbols, with code 0. With three
// codes and entries numbered 1, 1 and 5, the rows are 0 as placeholder, 1, 1, 2 as placeholder and
// 5.
void RDXFParReadGroupDocs::FillListSpecSymbols() {
  const std::vector<int> codes = converter::symbols::GetSymbolsArray();
  const std::wstring empty = text(IDS_EMPTY);
  std::vector<dialogs::SpecSymbolParam>& rows = dlgParam_.specSymbolCollection_;
  rows.clear();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    bool found = false;
    for (const SymbolsReplacementInfo& entry : arraySpecSymbols)
      if (entry.id == i) {
        rows.push_back({int(i), codes[i], entry.text});
        found = true;
      }
    if (!found)
      rows.push_back({int(i), codes[i], empty});
  }
  for (const SymbolsReplacementInfo& entry : arraySpecSymbols)
    if (entry.id >= codes.size())
      rows.push_back({int(entry.id), 0, entry.text});
}

// Rebuilds the replacements from the rows, dropping those that still show the placeholder, so the
// five rows of the example above become three entries again. The placeholder is known by its text,
// which must be the same resource as in FillListSpecSymbols.
void RDXFParReadGroupDocs::UpdateSpecSymbols() {
  const std::wstring empty = text(IDS_EMPTY);
  arraySpecSymbols.clear();
  for (const dialogs::SpecSymbolParam& row : dlgParam_.specSymbolCollection_)
    if (row.acadSymbol_ != empty)
      arraySpecSymbols.push_back({uint32_t(row.number_), row.acadSymbol_});
}
