#include "ACADRead/ParamsDialogImpEventHandler.h"

#include "ACADRead/LUtils.h"
#include "ACADRead/RDXFParReadGroupDocs.h"
#include "ACADRead/Tuning.h"
#include "ImpResource.h"
#include "ImpSpecSymbols.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Resources.h>

namespace {

constexpr unsigned FILTR_READ_DXF = 692;
constexpr unsigned IDS_FILTR_ACS = 697;
constexpr unsigned FILTR_READ_DWG1 = 701;
constexpr unsigned FILTR_READ_FRW = 720;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

}  // namespace

long ParamsDialogImpEventHandler::AddRef() { return long(++m_counter); }

long ParamsDialogImpEventHandler::Release() {
  const int64_t left = --m_counter;
  if (left == 0) {
    delete this;
    return 0;
  }
  return long(left);
}

void ParamsDialogImpEventHandler::SourceFileButtonClick() {
  const bool dxf = dlg_.Format() == fmtDXF;
  std::wstring name;
  if (!LibCECoreFunc::ChoiceFile(dxf ? L"*.dxf" : L"*.dwg", text(dxf ? FILTR_READ_DXF : FILTR_READ_DWG1), name,
                                 false, -1) ||
      name.empty())
    return;
  dlg_.FilesChecked() = false;
  if (dlg_.Dialog())
    dlg_.Dialog()->SetTargetConfirmed(false);
  dlg_.SourceName() = name;
  dlg_.SetInFileName(name);
  std::wstring target = name;
  LU_ConvertFileNameToDesired(target, L".frw");
  dlg_.TargetName() = target;
  dlg_.SetOutFileName(target);
  dlg_.Param().filePath_ = target;
  dlg_.ChekcOutFilesPaths();
}

void ParamsDialogImpEventHandler::FileButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::SaveFile(L"*.frw", text(FILTR_READ_FRW), name, dlg_.TargetName(), false, -1) || name.empty())
    return;
  dlg_.TargetName() = name;
  dlg_.SetOutFileName(name);
  dlg_.Param().filePath_ = name;
  if (dlg_.Dialog())
    dlg_.Dialog()->SetTargetConfirmed(true);
  dlg_.ChekcOutFilesPaths();
}

bool ParamsDialogImpEventHandler::TryPositiveClose() {
  const std::wstring& path = dlg_.Param().filePath_;
  if (dlg_.Dialog() && dlg_.Dialog()->IsTargetConfirmed())
    return LU_ChevkOpenFileFoReWrite(path);
  return LU_ChevkExistedFileFoReWrite(path);
}

void ParamsDialogImpEventHandler::ReadDataFromSheetSpaceChanged(bool on) {
  if (on)
    dlg_.OnReadFromPaperSpace();
}

void ParamsDialogImpEventHandler::SymbolsFileButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::ChoiceFile(L"*.acs", text(IDS_FILTR_ACS), name, false, tvapi::tvSystemFiles) || name.empty())
    return;
  nameFileSpecSymbols = name;
  reloadSymbols();
}

void ParamsDialogImpEventHandler::SymbolsDefaultFileButtonClick() {
  nameFileSpecSymbols.clear();
  reloadSymbols();
}

void ParamsDialogImpEventHandler::SymbolsSaveButtonClick() {
  std::wstring name;
  if (!LibCECoreFunc::SaveFile(L"*.acs", text(IDS_FILTR_ACS), name, nameFileSpecSymbols, false, -1) ||
      name.empty())
    return;
  if (dlg_.Dialog())
    dlg_.Dialog()->ApplyCollection(dialogs::ImpSpecSymbolCollection);
  dlg_.UpdateSpecSymbols();
  if (!LoadSpecSymbols(false, nameFileSpecSymbols, arraySpecSymbols).FillFileSymbolsFromArrayFile(name))
    return;
  nameFileSpecSymbols = name;
  dlg_.SetSymbolsFileName(nameFileSpecSymbols);
}

// The table from the file now named (or the built-in one), shown again.
void ParamsDialogImpEventHandler::reloadSymbols() {
  LoadSpecSymbols(false, nameFileSpecSymbols, arraySpecSymbols).GetFileNameAndArraySymbols(false);
  dlg_.FillListSpecSymbols();
  if (dlg_.Dialog())
    dlg_.Dialog()->UpdateCollection(dialogs::ImpSpecSymbolCollection);
  dlg_.SetSymbolsFileName(nameFileSpecSymbols);
}
void ParamsDialogImpEventHandler::LineTypesFileButtonClick() { dlg_.CmLoadFileALS(); }
void ParamsDialogImpEventHandler::LineTypesDefaultFileButtonClick() { dlg_.CmDefaultLStyles(); }
void ParamsDialogImpEventHandler::LineTypesSaveButtonClick() { dlg_.CmSaveFileALS(); }
void ParamsDialogImpEventHandler::LineTypesReadFromAcadButtonClick() { dlg_.CmScanDwg(); }
void ParamsDialogImpEventHandler::LineTypesAddButtonClick(int row) { dlg_.CmAddAccordance(row); }
void ParamsDialogImpEventHandler::LineTypesDeleteButtonClick(int row) { dlg_.CmDelAccordance(row); }
