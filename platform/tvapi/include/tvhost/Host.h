// The host's side of the stand-in: what tests and the tvhost program use to
// watch and steer Tarven. Plug-ins never include it.
#pragma once

#include <tarven/ExportDialogs.h>
#include <tarven/Gui.h>
#include <tarven/ImportDialogs.h>
#include <tarven/Resources.h>
#include <tvapi/Objects2D.h>
#include <tvapi/Views.h>

#include <cstdint>
#include <functional>

class GkCurve;
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvhost {

// Marks a drawing text as drawn mirror-inverted, as Tarven's mirroring does
// (the object interface has no call for it).
void SetTextMirrored(const tvapi::IDrawingTextPtr& text, bool mirrored);
// A row of a parts list's table, its cells from the first column on.
void AddPartsListRow(const tvapi::ITarvenDocumentPtr& list, const std::vector<std::wstring>& cells);
// Makes a macro stand for a Tarven object drawn of its objects: a view
// pointer (tvDrWPointer) or an associative table (tvReportTable,
// tvEmbodimentsTable, tvArrayParamTable); it answers that drawing-object type
// and the host breaks it down into copies of its objects, as a macro.
void SetMacroKind(const tvapi::IMacroObjectPtr& macro, int kind);
// Makes a macro a view pointer with that designation text (one of its
// objects) and the pointer linked to it (null: none).
void SetViewPointerParts(const tvapi::IMacroObjectPtr& pointer, const tvapi::IDrawingTextPtr& designation,
                         const tvapi::IMacroObjectPtr& linked);
// Makes the view an associative view whose 2D association holds those of
// its objects, bounded by the curve (none for null).
void SetViewAssociation(const tvapi::IViewPtr& view, const std::vector<tvapi::IDrawingObjectPtr>& objects,
                        const GkCurve* boundary);
// Marks a layer as one from another document, named after it with the
// prefix, as Tarven's external layers are.
void SetLayerExternal(const tvapi::ILayerPtr& layer, bool external, const std::wstring& prefix);
// Inserts a view of another document into the view: a model object of its
// own (no interface of the object API draws it), on the current layer.
tvapi::IDrawingObjectPtr AddInsertedView(const tvapi::IViewPtr& view, const std::wstring& name, unsigned state);
struct InsertedLayer {
  int number = 0;
  std::wstring name;
  uint32_t color = 0;
  bool visible = true;
  unsigned state = 0;
  bool external = true;
  std::wstring prefix;
};
// One more layer the inserted view brings.
void AddInsertedViewLayer(const tvapi::IDrawingObjectPtr& insertedView, const InsertedLayer& layer);
// The objects a macro holds, in the order they went in (views list only the
// macro); none for anything else.
std::vector<tvapi::IDrawingObjectPtr> MacroObjects(const tvapi::IAPIObjectPtr& macro);

// Host-global effects, one line each, in the order they happened.
const std::vector<std::string>& Events();
// The lines so far, and the log emptied.
std::vector<std::string> TakeEvents();
void LogEvent(std::string line);
// A call the host does not model: logs "UNIMPLEMENTED <name>"; the caller
// then gives its neutral answer.
void Unimplemented(std::string_view name);

// Message boxes with the error icon (flags 0x10 in the icon bits) shown so far.
int ErrorMessageBoxCount();
// Message boxes of any icon shown so far.
int MessageBoxCount();

// Answers of the next message boxes, in order; a box beyond them answers its
// default button.
void ScriptMessageBoxAnswers(std::vector<int> answers);
// What the next file choosers give, in order: the names chosen, or none for
// a cancelled chooser. A chooser beyond them is cancelled.
void ScriptFileChoices(std::vector<std::vector<std::wstring>> choices);
// How the next read-error dialogs (tarven/ReadErrorDialog.h) are left: the
// dialog's result and the check box; a dialog beyond them is closed.
struct ReadErrorDialogAnswer {
  int button = 0;
  bool checked = false;
};
void ScriptReadErrorDialogs(std::vector<ReadErrorDialogAnswer> answers);
// The presenter that GuiApp() gives; none by default.
void SetDialogsPresenter(dialogs::IDialogsPresenterPtr presenter);
// The text of a string resource, in place of the one the host makes up.
void SetResourceText(std::wstring_view module, unsigned id, std::wstring text);

// The text of a data resource (NUL characters included), in place of the
// module's file.
void SetResourceData(std::wstring_view module, unsigned id, std::wstring text);
// The special-symbol ids the host lists (converter::symbols::GetSymbolsArray);
// none at start.
void SetSymbolsArray(std::vector<int> ids);

// What an export settings dialog was given and shown, and its controls,
// which a script edits as the user would.
struct ExportDialogSession {
  dialogs::ConverterDwgDxfExportDialogParam controls;
  dialogs::IConvDwgDxfExpDlgEventsHandlerPtr handler;
  std::wstring inputFiles, outputPath, symbolsFilePath, layersFilePath;
  // Each file-access message as prefix, list and suffix joined by "|".
  std::vector<std::wstring> messages;
  bool accessError = false;
  bool shown = false;
};
using ExportDialogScript = std::function<bool(ExportDialogSession&)>;

// What a 2D import settings dialog was given and shown, and its controls,
// which a script edits as the user would.
struct ImportDialogSession {
  dialogs::ConverterDwgDxfImportDialogParam controls;
  dialogs::IConvDwgDxfImpDlgEventsHandlerPtr handler;
  std::wstring inFileName, outFileName, symbolsFileName, lineStylesFileName;
  bool targetConfirmed = false;
  // Each warning as prefix, path and suffix joined by "|".
  std::vector<std::wstring> warnings;
  bool warningVisible = false;
  // OK presses the handler's positive-close check refused.
  int refusedCloses = 0;
  bool shown = false;
};
// Its answer is OK (true) or Cancel; an OK the handler refuses ends as Cancel.
using ImportDialogScript = std::function<bool(ImportDialogSession&)>;

// The same for a 3D import settings dialog.
struct ReadDwgDialogSession {
  dialogs::ReadDwgDialogParam controls;
  dialogs::IReadDWGDXFDialogExtEventsHandlerPtr handler;
  std::wstring targetPath;
  bool shown = false;
};
using ReadDwgDialogScript = std::function<bool(ReadDwgDialogSession&)>;

// The menu command opensave::GetMenuCommand answers (0 at start) and the
// application configuration VI::GetAppConfig answers (0 at start).
void SetMenuCommand(int command);
void SetAppConfig(unsigned config);

// Breaks the view between the two abscissae of its coordinates; from >= to
// joins it again.
void BreakView(const tvapi::IViewPtr& view, double from, double to);

// The desktop's pixels per inch that DefaultResolution answers; 0 (at
// start) for none set, which gives 96.
void SetDesktopPixelsPerInch(int ppi);

// Back to a host just started: every document closed unsaved, options,
// scripts, resources and the log as at start.
void Reset();

// The values read from the host's records and the records looked at as
// the referrers of one, since the process started: every walk over a
// document's records reads some of each, so what a look-up of styles,
// groups or an object's parts costs is counted without a clock.
uint64_t RecordReads();

// A number the object's record holds (its integers read as reals), for
// tests; `absent` when the object is none of the host's or lacks it.
double RecordNumber(const tvapi::IAPIObjectPtr& object, std::string_view property, double absent = 0);

// Log text forms: a quoted text with escapes, a real as "%.17g".
std::string Quote(std::wstring_view text);
// The text of the quoted form at `pos` of a line, `pos` then past it; none
// for a form Quote does not give.
std::optional<std::wstring> Unquote(std::string_view line, std::size_t& pos);
std::string Real(double value);

// A presenter whose dialogs log every call ("progress <call> ...") and can be
// cancelled as a user would.
class RecordingPresenter : public dialogs::IDialogsPresenter {
 public:
  // A cancel click once a progress dialog is set to this percent or more;
  // negative: never.
  explicit RecordingPresenter(double cancelAtPercent = -1) : cancelAtPercent_(cancelAtPercent) {}
  long AddRef() override { return ++count_; }
  long Release() override;
  dialogs::IProgressDlgPtr CreateProgressDlg(const dialogs::ProgressDialogParam& param) override;
  // Export dialogs log their calls ("exportdlg <call> ...") and, when shown,
  // run the script: its answer is the modal result. Without one the user cancels.
  dialogs::IConverterDwgDxfExportDlgPtr CreateConverterDwgDxfExportDlg(
      dialogs::ConverterDwgDxfExportDialogParam& param) override;
  void SetExportDialogScript(ExportDialogScript script) { exportScript_ = std::move(script); }
  // Import dialogs log their calls ("importdlg <call> ...") and, when shown,
  // run the script. Without one the user cancels.
  dialogs::IConverterDwgDxfImportDlgPtr CreateConverterDwgDxfImportDlg(
      dialogs::ConverterDwgDxfImportDialogParam& param) override;
  void SetImportDialogScript(ImportDialogScript script) { importScript_ = std::move(script); }
  std::shared_ptr<ImportDialogSession> LastImportDialog() const { return lastImport_; }
  // 3D import dialogs log their calls ("readdwgdlg <call> ...") and run the
  // script when shown. Without one the user cancels.
  dialogs::IReadDwgDlgPtr CreateReadDwgDlg(dialogs::ReadDwgDialogParam& param) override;
  void SetReadDwgDialogScript(ReadDwgDialogScript script) { readDwgScript_ = std::move(script); }
  std::shared_ptr<ReadDwgDialogSession> LastReadDwgDialog() const { return lastReadDwg_; }
  // Information dialogs log their calls ("infodlg <call> ...").
  dialogs::IInformationDlgPtr CreateInformationDlg(const dialogs::BaseDialogParam& param) override;
  // The session of the export dialog made last; null before the first.
  std::shared_ptr<ExportDialogSession> LastExportDialog() const { return lastExport_; }

 private:
  long count_ = 0;
  double cancelAtPercent_;
  ExportDialogScript exportScript_;
  std::shared_ptr<ExportDialogSession> lastExport_;
  ImportDialogScript importScript_;
  std::shared_ptr<ImportDialogSession> lastImport_;
  ReadDwgDialogScript readDwgScript_;
  std::shared_ptr<ReadDwgDialogSession> lastReadDwg_;
};

}  // namespace tvhost
