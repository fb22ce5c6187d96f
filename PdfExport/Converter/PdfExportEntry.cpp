// The plug-in's entry points, its three callbacks and its one menu command.
#include "Converter/PdfExportConverter.h"

#include "Utils/Convert/PdfConvert.h"
#include "Utils/PdfExportUtils.h"
#include "Utils/PdfInitStruct.h"
#include "res/PdfExportRes.h"

#include <tarven/FileDialogs.h>
#include <tarven/Files.h>
#include <tarven/Gui.h>
#include <tarven/MessageBox.h>
#include <tarven/PrintView.h>
#include <tvapi/Documents.h>

#define PDFEXPORT_ENTRY extern "C" __attribute__((visibility("default")))

namespace PdfExportUtils {

namespace {
// The plug-in's one command: save the active document as PDF.
constexpr unsigned kSaveAsPdf = 1;
constexpr int kLibraryTitle = PdfRes::IDR_LIBID;
}  // namespace

// The proposal for the output file: the document's folder and pure name with
// the extension text.
std::wstring ProposeOutputName(const std::wstring& fileName, const std::wstring& extension) {
  if (fileName.empty())
    return {};
  std::wstring folder, pure;
  if (IOSDirExtract(fileName, folder) != 0 || IOSPureFileExtract(fileName, pure) != 0)
    return {};
  std::wstring name = folder;
  if (name.empty() || name.back() != L'/')
    name += L'/';
  name += pure;
  if (name.back() != L'.')
    name += L'.';
  return name + extension;
}

void ExecuteCommand(unsigned command) {
  if (command != kSaveAsPdf)
    return;
  tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetActiveDocument();
  // Tarven's active work window is the frame of its active document.
  if (!document || !document->GetFrame()) {
    const wchar_t* text = LoadStr(PdfRes::IDS_PDF_NOACTIVEDOC);
    if (text && *text)
      SysMessageBox(text, LoadStr(kLibraryTitle), 0, 0, nullptr, nullptr);
    return;
  }
  if (!GetDocHost(document))
    return;
  const std::wstring filter = LoadStr(PdfRes::IDS_PDF_FILTER);
  const std::wstring extension = LoadStr(PdfRes::IDS_PDF_EXT);
  const std::wstring proposal = ProposeOutputName(document->GetFileName(), extension);
  std::wstring chosen;
  if (ChoiseOrSaveFileBase(extension, proposal, filter, chosen, false, false,
                           static_cast<tvapi::tvSystemPathTypeEnum>(-1), nullptr) == 0)
    return;
  bool confirmed = false;
  {
    PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
    confirmed = converter->VisualEditConvertParam(GuiApp().GetActiveWindow(), 1);
  }
  if (confirmed)
    PdfConvert(std::wstring(), chosen, true, true);
}

}  // namespace PdfExportUtils

namespace {

void RunImport(unsigned command, tvapi::tvRunCommandModeEnum mode) {
  if (mode == 0)
    PdfExportUtils::ExecuteCommand(command);
}

tvapi::ILibraryConverterPtr GetConverter() {
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  // The smart pointer adds its own reference; the handle gives its back.
  return tvapi::ILibraryConverterPtr(converter.get());
}

}  // namespace

PDFEXPORT_ENTRY bool LoadTarvenLibrary(tvapi::IApplication&, tvapi::ITarvenLibraryActions& actions) {
  actions.RegisterRunCommand(&RunImport);
  actions.RegisterTitleId([] { return 100; });
  actions.RegisterConverter(&GetConverter);
  return true;
}

PDFEXPORT_ENTRY void UnloadTarvenLibrary() { PdfExportUtils::Data::PdfInitStruct::ClearData(); }
