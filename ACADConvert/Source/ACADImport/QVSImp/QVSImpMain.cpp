/*
 * Runs a DWG or DXF import for a Tarven command and hands Tarven the library's converter. The menu
 * command fixes 2D or 3D and whether a parameters dialog opens; the files are collected next, then
 * the first source gets its target, the dialog is shown if asked for, and the sources are
 * converted one after another. The mode lives in the shared ImpSettings, so it must be stored
 * there before a target name is derived. Both exported functions keep exceptions from reaching
 * their caller.
 */
#include "QVSImpMain.h"

#include "ACADApp/ACADLibConverter.h"
#include "ACADRead/ImpFileContainer.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/RDXFParReadGroupDocs.h"
#include "ACADRead/ReadDWGDXFToModelDlg.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Gui.h>
#include <tarven/NativeWindow.h>
#include <tarven/OpenSave.h>

namespace {

constexpr int ID_READ_DXF = 3;
constexpr int kMenu2DWithoutDialog = 3443;
constexpr int kMenu3DWithoutDialog = 40037;
constexpr int kMenu3DWithDialog = 40038;
// What a parameters dialog answers when the user confirms it.
constexpr int kDialogConfirmed = 1;

// Tarven's active window takes the input again once the files are read.
void reactivateActiveWindow() {
  if (NativeWindow* window = NativeWindow::FromHandle(GuiApp().GetActiveWindow()))
    if (INativeWindow* native = window->GetNativeWindow())
      native->Activate(true);
}

enum class Preparation { kNoTuning, kDeclined, kProceed };

// Whether the import goes into a new document, the target, and whether it
// may be written.
Preparation prepareFileToCollectData(ImpSettings& settings, const std::wstring& source, std::wstring& target,
                                     bool showDialog) {
  ACADIFC_Tuning* tuning = settings.GetTuning();
  if (!tuning)
    return Preparation::kNoTuning;
  const bool to3D = settings.GetReadingTo3D();
  if (to3D) {
    tuning->SetNewFile(true);
  } else {
    // Holds when there is no current document at all; with one, the test below replaces it.
    tuning->SetDocNotFound(true);
    if (tvapi::ITarvenDocumentPtr current = LibFunc::GetCurrentDocument()) {
      const tvapi::DocumentTypeEnum type = current->GetDocumentType();
      // A local fragment's own document takes nothing from outside.
      const tvapi::IFragmentDocumentPtr fragment{current};
      const bool fragmentTest = fragment && fragment->IsLocalFragment();
      // A drawing or an ordinary fragment can take the import. A document of another type, or a
      // local fragment, counts as not found, and the step below then turns the import to a new
      // file.
      tuning->SetDocNotFound(fragmentTest ||
                             (type != tvapi::tvDocumentDrawing && type != tvapi::tvDocumentFragment));
    }
    if (!tuning->IsNewFile() && tuning->IsDocNotFound())
      tuning->SetNewFile(true);
  }
  CopyAndConvertName(target, source);
  bool proceed = true;
  // The overwrite question belongs to a 2D import into a new file without a dialog, so kDeclined
  // cannot come back when a dialog is to follow.
  if (!showDialog && tuning->IsNewFile() && !to3D)
    proceed = LU_ChevkExistedFileFoReWrite(target);
  tuning->ExtRelease();
  return proceed ? Preparation::kProceed : Preparation::kDeclined;
}

}  // namespace

OpeningOptions GetOpeningOptions(int menuCommand) {
  switch (menuCommand) {
    case kMenu2DWithoutDialog: return {false, false};
    case kMenu3DWithoutDialog: return {false, true};
    case kMenu3DWithDialog: return {true, true};
    default: return {true, false};
  }
}

// Leaves docName as it was when the source is empty or no settings exist. The extension follows
// the mode stored in the settings at the time of the call.
void CopyAndConvertName(std::wstring& docName, const std::wstring& fileName) {
  if (fileName.empty() || !ImpSettings::Exists())
    return;
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  docName = fileName;
  LU_ConvertFileNameToDesired(docName, settings->GetReadingTo3D() ? L".a3d" : L".frw");
}

extern "C" tvapi::ILibraryConverter* GetImportConverter() {
  try {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    if (!converter)
      return nullptr;
    return ACADLibConverter::GetConverter(*converter);
  } catch (...) {
    return nullptr;
  }
}

extern "C" void RunImport(int commandId, int) {
  try {
    // The mode comes first: a batch asks about the targets it will write.
    const OpeningOptions opening = GetOpeningOptions(opensave::GetMenuCommand());
    const std::wstring checked = !opening.bReadTo3D ? L".frw" : opening.bShowSettingsDlg ? L".a3d" : L"";
    ImpFileContainer files(commandId == ID_READ_DXF ? fmtDXF : fmtDWG, checked);
    if (files.GetCount() == 0)
      return;
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    if (!converter)
      return;
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    if (!settings)
      return;
    settings->GetImpServiceWraper().SetDxfTextAdjustAlignment();
    // Must precede prepareFileToCollectData, which reads the mode back to choose the new-file rule
    // and the target's extension.
    settings->SetReadingTo3D(opening.bReadTo3D);
    settings->SetBatchProcessing(files.GetCount() >= 2);
    std::wstring source = files.Next();
    std::wstring target;
    if (source.empty())
      return;
    const Preparation prepared = prepareFileToCollectData(*settings, source, target, opening.bShowSettingsDlg);
    if (prepared == Preparation::kNoTuning)
      return;
    const ACAD_Format format = commandId == ID_READ_DXF ? fmtDXF : fmtDWG;
    if (opening.bShowSettingsDlg) {
      int answer = 0;
      if (opening.bReadTo3D) {
        ReadDWGDXFToModelDlg dialog(*settings, format, source, target);
        answer = dialog.ShowDialog();
      } else {
        RDXFParReadGroupDocs dialog(settings.get(), format, source, target, files.IsFilesСhecked(),
                                    files.GetCount() == 1);
        answer = dialog.Execute();
      }
      // One dialog serves the whole batch: any other answer ends the run before a single file is
      // converted.
      if (answer != kDialogConfirmed)
        return;
    } else if (prepared == Preparation::kDeclined) {
      return;
    }
    // An empty path marks the end of the files. Convert's answer is not looked at, so the loop
    // goes on to the next source whatever it returns.
    while (!source.empty()) {
      // In a batch each source, the first included, gets its own target; a single file keeps the
      // one settled above.
      if (files.GetCount() >= 2)
        CopyAndConvertName(target, source);
      converter->Convert(std::wstring(source), std::wstring(target), commandId, true);
      source = files.Next();
    }
    reactivateActiveWindow();
  } catch (...) {
    // Nothing crosses into Tarven.
  }
}
