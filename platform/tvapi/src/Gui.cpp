// The GUI application object: the active visible document's frame is the
// active window (it draws nothing); dialogs come from the presenter the host
// is given, none by default.
#include "Document.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/ExportDialogs.h>
#include <tarven/ImportDialogs.h>
#include <tarven/Gui.h>
#include <tarven/NativeWindow.h>
#include <tarven/SystemCursor.h>
#include <tvapi/tvapi.h>

#include <map>
#include <memory>
#include <tvhost/Host.h>

namespace {

// The frame window of a visible document: it draws nothing, and takes
// the input when activated.
class DocumentWindow final : public NativeWindow, public INativeWindow {
 public:
  // The serial is the document's key in frames() and names it in the log.
  explicit DocumentWindow(int serial) : serial_(serial) {}
  INativeWindow* GetNativeWindow() override { return this; }
  void Activate(bool active) override {
    tvhost::LogEvent("window-activate doc=" + std::to_string(serial_) + " on=" + (active ? "1" : "0"));
  }

 private:
  int serial_;
};

// The frames made so far, by document; kept for the process, as handles
// given out must stay valid.
std::map<int, std::unique_ptr<DocumentWindow>>& frames() {
  // The map owns the windows through pointers, so a window's address does not change as other
  // documents are added.
  static std::map<int, std::unique_ptr<DocumentWindow>> made;
  return made;
}

class ApplicationUI final : public IApplicationUI {
 public:
  // The frame of the active document when it is visible.
  tvapi::WindowHandle GetActiveWindow() override {
    tvapi::IApplication* application = GetTarvenApplication();
    // Without an application, or without an active document, this stays null; the cast below then
    // gives null as well and no window is reported.
    tvapi::ITarvenDocumentPtr active = application ? application->GetActiveDocument() : nullptr;
    auto* document = dynamic_cast<tvhost::model::DocumentObject*>(active.get());
    if (!document || !document->GetVisible())
      return nullptr;
    // Indexing adds an empty entry on the first request for a document, filled just below; later
    // requests return the same window, so its handle does not change.
    std::unique_ptr<DocumentWindow>& frame = frames()[document->serial()];
    if (!frame)
      frame = std::make_unique<DocumentWindow>(document->serial());
    // The handle is the address of the NativeWindow base. DocumentWindow has two bases whose
    // addresses can differ, so NativeWindow::FromHandle has to compare with the same cast.
    return static_cast<NativeWindow*>(frame.get());
  }
  dialogs::IDialogsPresenterPtr GetDialogsPresenter() override { return tvhost::state::presenter(); }
  void EnableMainWindow(bool enable) override {
    tvhost::LogEvent(std::string("gui main-window=") + (enable ? "1" : "0"));
  }
};

// A progress dialog without a window: each call becomes a log line, and a press of Cancel can be
// played back at a chosen percentage. It is reference counted and deletes itself when the last
// reference goes.
class RecordingProgressDlg final : public dialogs::IProgressDlg {
 public:
  explicit RecordingProgressDlg(double cancelAt) : cancelAt_(cancelAt) {}
  long AddRef() override { return ++count_; }
  long Release() override {
    // The count is copied first because the member is gone after the delete; the other dialogs
    // here do the same.
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  void Show() override { log("show"); }
  void SetTopmost(bool topmost) override { log("topmost", topmost); }
  void Close() override { log("close"); }
  void SetProgress(double percent) override {
    tvhost::LogEvent("progress percent=" + tvhost::Real(percent));
    // A negative cancelAt_ means no cancel. With 50, a progress of 40 passes, and 55 clicks Cancel
    // if a handler is set; without one the click stays pending for a later call.
    if (cancelAt_ >= 0 && percent >= cancelAt_ && handler_) {
      // Cleared before the handler runs, so the click happens once even if the handler reports
      // progress again from inside the call.
      cancelAt_ = -1;
      tvhost::LogEvent("progress cancel-click");
      // The handler may drop the dialog's last other reference.
      dialogs::RefPtr<dialogs::IProgressDlg> keep(this);
      // A copy, because the handler may call SetEventsHandler and replace handler_ while its own
      // method is still running.
      auto handler = handler_;
      handler->CancelButtonClick();
    }
  }
  void SetTitle(const std::wstring& text) override { log("title", text); }
  void SetSourceFile(const std::wstring& text) override { log("source", text); }
  void SetOutputFile(const std::wstring& text) override { log("output", text); }
  void SetOutputFileLabel(const std::wstring& text) override { log("output-label", text); }
  void ShowPathLabels(bool show) override { log("path-labels", show); }
  void SetMessageText(const std::wstring& text) override { log("message", text); }
  void EnableCancel(bool enable) override { log("cancel-enabled", enable); }
  void SetEventsHandler(const dialogs::IProgressDlgEventsHandlerPtr& handler) override {
    // A null handler is allowed: it detaches the former one, and SetProgress then clicks nothing.
    handler_ = handler;
    log(handler ? "handler" : "no-handler");
  }

 private:
  static void log(const char* call) { tvhost::LogEvent(std::string("progress ") + call); }
  static void log(const char* call, bool flag) {
    tvhost::LogEvent(std::string("progress ") + call + "=" + (flag ? "1" : "0"));
  }
  static void log(const char* call, const std::wstring& text) {
    tvhost::LogEvent(std::string("progress ") + call + "=" + tvhost::text::quote(text));
  }

  // Starts at zero, so the first holder's AddRef makes it one.
  long count_ = 0;
  double cancelAt_;
  dialogs::IProgressDlgEventsHandlerPtr handler_;
};

}  // namespace

IApplicationUI& GuiApp() {
  // Created on first use and not deleted, so the reference stays good even while other statics are
  // being destroyed.
  static ApplicationUI* ui = new ApplicationUI;
  return *ui;
}

tvapi::WindowHandle GetAppMainWindowHandle() { return nullptr; }

namespace tvhost {

// The presenter is counted like its dialogs, so it has to be created with new.
long RecordingPresenter::Release() {
  const long left = --count_;
  if (left == 0)
    delete this;
  return left;
}

dialogs::IProgressDlgPtr RecordingPresenter::CreateProgressDlg(const dialogs::ProgressDialogParam& param) {
  LogEvent("progress create title=" + text::quote(param.title_) + " source=" +
           text::quote(param.sourceFile_) + " output=" + text::quote(param.outputFile_) +
           " output-label=" + text::quote(param.outputFileLabel_) + " message=" +
           text::quote(param.messageText_));
  // The cancel percentage is copied into the dialog, so changing it in the presenter later affects
  // only dialogs created afterwards.
  return new RecordingProgressDlg(cancelAtPercent_);
}

}  // namespace tvhost

// The base presenter has no such dialog: a presenter that does not override this returns null, and
// the caller has to check for it.
dialogs::RefPtr<dialogs::IConverterDwgDxfExportDlg> dialogs::IDialogsPresenter::CreateConverterDwgDxfExportDlg(
    ConverterDwgDxfExportDialogParam&) {
  return nullptr;
}

// Null by default here too; RecordingPresenter overrides it below.
dialogs::IInformationDlgPtr dialogs::IDialogsPresenter::CreateInformationDlg(const BaseDialogParam&) {
  return nullptr;
}

namespace {

// A message dialog that only logs its text and how it was shown. Show returns at once, even when
// modal.
class RecordingInformationDlg final : public dialogs::IInformationDlg {
 public:
  long AddRef() override { return ++count_; }
  long Release() override {
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  void SetText(const std::wstring& text) override { tvhost::LogEvent("infodlg text=" + tvhost::text::quote(text)); }
  void Show(bool modal) override { tvhost::LogEvent(std::string("infodlg show modal=") + (modal ? "1" : "0")); }

 private:
  long count_ = 0;
};

}  // namespace

dialogs::IInformationDlgPtr tvhost::RecordingPresenter::CreateInformationDlg(const dialogs::BaseDialogParam& param) {
  LogEvent("infodlg create title=" + text::quote(param.title_));
  return new RecordingInformationDlg;
}

namespace {

// An export dialog played by a script. The session holds what the user would see and edit, while
// record_ is the caller's own data; the two are kept apart so that a cancelled dialog does not
// copy the edits back. The handler and the script can move single groups between them while the
// dialog is open.
class RecordingExportDlg final : public dialogs::IConverterDwgDxfExportDlg {
 public:
  RecordingExportDlg(dialogs::ConverterDwgDxfExportDialogParam& record,
                     std::shared_ptr<tvhost::ExportDialogSession> session, tvhost::ExportDialogScript script)
      : record_(record), session_(std::move(session)), script_(std::move(script)) {
    // The controls start from the caller's values. The member is used because the session
    // parameter has already been moved from.
    session_->controls = record;
  }
  long AddRef() override { return ++count_; }
  long Release() override {
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  bool ShowModal() override {
    session_->shown = true;
    // The script may drop the dialog's other references through the handler.
    dialogs::RefPtr<dialogs::IConverterDwgDxfExportDlg> keep(this);
    // The script plays the user: it edits the session and returns true for OK. With no script the
    // answer is cancel.
    const bool ok = script_ ? script_(*session_) : false;
    // On OK the whole record is replaced by the controls; on cancel only groups already copied by
    // ReadParameter have reached it.
    if (ok)
      record_ = session_->controls;
    tvhost::LogEvent(std::string("exportdlg show answer=") + (ok ? "ok" : "cancel"));
    return ok;
  }
  void SetEventsHandler(const dialogs::IConvDwgDxfExpDlgEventsHandlerPtr& handler) override {
    // Kept in the session rather than in the dialog, because the script receives only the session
    // and needs the handler to raise events.
    session_->handler = handler;
    tvhost::LogEvent(handler ? "exportdlg handler" : "exportdlg no-handler");
  }
  void SetInputFiles(const std::wstring& text) override { show("input", session_->inputFiles, text); }
  void SetOutputPath(const std::wstring& text) override { show("output", session_->outputPath, text); }
  void SetSymbolsFilePath(const std::wstring& text) override {
    show("symbols-file", session_->symbolsFilePath, text);
  }
  void SetLayersFilePath(const std::wstring& text) override {
    show("layers-file", session_->layersFilePath, text);
  }
  void UpdateParameter(dialogs::ExpParameterType group) override {
    // From the record to the controls: shows a group the caller has changed in its data.
    copyGroup(group, record_, session_->controls);
    tvhost::LogEvent("exportdlg update group=" + std::to_string(int(group)));
  }
  void ReadParameter(dialogs::ExpParameterType group) override {
    // The opposite direction: brings the edited group into the caller's record before the dialog
    // is answered.
    copyGroup(group, session_->controls, record_);
    tvhost::LogEvent("exportdlg read group=" + std::to_string(int(group)));
  }
  void ShowFileAccessMessage(const std::wstring& prefix, const std::wstring& list,
                             const std::wstring& suffix) override {
    // The three parts are joined with bars into one entry, so prefix "a", list "b" and suffix "c"
    // are kept as "a|b|c". Messages add up over the session.
    session_->messages.push_back(prefix + L"|" + list + L"|" + suffix);
    tvhost::LogEvent("exportdlg message prefix=" + tvhost::text::quote(prefix) + " list=" +
                     tvhost::text::quote(list) + " suffix=" + tvhost::text::quote(suffix));
  }
  void SetFileAccessError(bool error) override {
    session_->accessError = error;
    tvhost::LogEvent(std::string("exportdlg access-error=") + (error ? "1" : "0"));
  }

 private:
  // Stores the text in the given session field and logs it, so the session holds the latest value
  // and the log every one.
  static void show(const char* what, std::wstring& into, const std::wstring& text) {
    into = text;
    tvhost::LogEvent(std::string("exportdlg ") + what + "=" + tvhost::text::quote(text));
  }
  // The direction depends only on the argument order, which is why both callers share it. A group
  // without a case copies nothing, though the caller still logs it.
  static void copyGroup(dialogs::ExpParameterType group, const dialogs::ConverterDwgDxfExportDialogParam& from,
                        dialogs::ConverterDwgDxfExportDialogParam& to) {
    switch (group) {
      case dialogs::ExpSpecSymbolCollection:
        to.specSymbolCollection_ = from.specSymbolCollection_;
        break;
      case dialogs::ObjLayerCollection:
        to.objToLayerCollection_ = from.objToLayerCollection_;
        break;
      case dialogs::IsCurrentFileFlag:
        // The flag and its enabled state belong to one group and travel together.
        to.curDoc_ = from.curDoc_;
        to.curDocEnabled_ = from.curDocEnabled_;
        break;
    }
  }

  long count_ = 0;
  // A reference to the caller's record, not a copy: the record must outlive the dialog's use of
  // it.
  dialogs::ConverterDwgDxfExportDialogParam& record_;
  // Shared with the presenter, so the results can still be read after the dialog has deleted
  // itself.
  std::shared_ptr<tvhost::ExportDialogSession> session_;
  tvhost::ExportDialogScript script_;
};

}  // namespace

namespace tarven {

const SystemCursor& GetSystemCursor(SystemCursorType type) {
  // The order matters: index 0 is the arrow and index 1 the wait cursor, as the next line picks
  // them. A type other than wait gets the arrow.
  static const SystemCursor cursors[] = {{arrow}, {wait}};
  return cursors[type == wait ? 1 : 0];
}

}  // namespace tarven

// The cursor is logged as shown for the lifetime of the object; the destructor logs the restore,
// also when the scope is left by an exception.
WaitCursor::WaitCursor(IApplicationUI&, const tarven::SystemCursor& cursor) {
  tvhost::LogEvent(std::string("cursor show=") + (cursor.type == tarven::wait ? "wait" : "arrow"));
}

WaitCursor::~WaitCursor() { tvhost::LogEvent("cursor restore"); }

// Looks the handle up by comparing addresses and does not dereference it, so a handle that is not
// one of these frames simply gives null.
NativeWindow* NativeWindow::FromHandle(tvapi::WindowHandle handle) {
  for (const auto& [serial, frame] : frames())
    if (static_cast<NativeWindow*>(frame.get()) == handle)
      return frame.get();
  return nullptr;
}

namespace tvhost {

dialogs::IConverterDwgDxfExportDlgPtr RecordingPresenter::CreateConverterDwgDxfExportDlg(
    dialogs::ConverterDwgDxfExportDialogParam& param) {
  LogEvent("exportdlg create title=" + text::quote(param.title_) + " help=" + std::to_string(param.helpId_));
  // A new session for each dialog. An earlier dialog keeps its own through its shared pointer,
  // while lastExport_ now refers to this one.
  lastExport_ = std::make_shared<ExportDialogSession>();
  // The script is copied into the dialog, so it must be set in the presenter before this call.
  return new RecordingExportDlg(param, lastExport_, exportScript_);
}

}  // namespace tvhost

// As with the export dialog, null unless the presenter overrides it.
dialogs::RefPtr<dialogs::IConverterDwgDxfImportDlg> dialogs::IDialogsPresenter::CreateConverterDwgDxfImportDlg(
    ConverterDwgDxfImportDialogParam&) {
  return nullptr;
}

namespace {

// The import counterpart of RecordingExportDlg, with the same split between session and record. It
// differs in that an OK from the script can still be refused by the handler, and that file
// warnings and the confirmed target are kept in the session.
class RecordingImportDlg final : public dialogs::IConverterDwgDxfImportDlg {
 public:
  RecordingImportDlg(dialogs::ConverterDwgDxfImportDialogParam& record,
                     std::shared_ptr<tvhost::ImportDialogSession> session, tvhost::ImportDialogScript script)
      : record_(record), session_(std::move(session)), script_(std::move(script)) {
    session_->controls = record;
  }
  long AddRef() override { return ++count_; }
  long Release() override {
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  void SetEventsHandler(const dialogs::IConvDwgDxfImpDlgEventsHandlerPtr& handler) override {
    session_->handler = handler;
    tvhost::LogEvent(handler ? "importdlg handler" : "importdlg no-handler");
  }
  bool Show() override {
    session_->shown = true;
    // Holds a reference for the length of the call, since the script or the handler may release
    // the others while members are still needed below.
    dialogs::RefPtr<dialogs::IConverterDwgDxfImportDlg> keep(this);
    bool ok = script_ ? script_(*session_) : false;
    // The handler is asked only after an OK; a cancel closes without a check, and without a
    // handler the OK stands.
    if (ok && session_->handler) {
      // The check reads the target from the record, as the dialog keeps it.
      record_.filePath_ = session_->controls.filePath_;
      // A refusal turns the answer into cancel and is counted, so a script's OK that was turned
      // down can be told from a plain cancel. The dialog is not shown again: the script runs once
      // per Show.
      if (!session_->handler->TryPositiveClose()) {
        ++session_->refusedCloses;
        ok = false;
      }
    }
    // The rest of the controls reaches the record only once the close has been accepted.
    if (ok)
      record_ = session_->controls;
    tvhost::LogEvent(std::string("importdlg show answer=") + (ok ? "ok" : "cancel"));
    return ok;
  }
  void SetTargetConfirmed(bool confirmed) override {
    // Kept in the session, so IsTargetConfirmed returns what was last set here or what the script
    // put there.
    session_->targetConfirmed = confirmed;
    tvhost::LogEvent(std::string("importdlg target-confirmed=") + (confirmed ? "1" : "0"));
  }
  bool IsTargetConfirmed() override { return session_->targetConfirmed; }
  void ShowFileWarning(const std::wstring& prefix, const std::wstring& path, const std::wstring& suffix) override {
    // Adds the warning to the list; whether one is visible is a separate flag, set by
    // SetFileWarningVisible.
    session_->warnings.push_back(prefix + L"|" + path + L"|" + suffix);
    tvhost::LogEvent("importdlg warning prefix=" + tvhost::text::quote(prefix) + " path=" +
                     tvhost::text::quote(path) + " suffix=" + tvhost::text::quote(suffix));
  }
  void SetFileWarningVisible(bool visible) override {
    session_->warningVisible = visible;
    tvhost::LogEvent(std::string("importdlg warning-visible=") + (visible ? "1" : "0"));
  }
  void UpdateCollection(dialogs::ImpParameterType list) override {
    // From the record to the controls, so the script sees a list the caller has rebuilt.
    copyList(list, record_, session_->controls);
    tvhost::LogEvent("importdlg update list=" + std::to_string(int(list)));
  }
  void ApplyCollection(dialogs::ImpParameterType list) override {
    // From the controls to the record, so the handler can work with the edited list before the
    // dialog closes.
    copyList(list, session_->controls, record_);
    tvhost::LogEvent("importdlg apply list=" + std::to_string(int(list)));
  }
  static void copyList(dialogs::ImpParameterType list, const dialogs::ConverterDwgDxfImportDialogParam& from,
                       dialogs::ConverterDwgDxfImportDialogParam& to) {
    // One list per value; a value without a case leaves both sides unchanged.
    switch (list) {
      case dialogs::ImpSpecSymbolCollection:
        to.specSymbolCollection_ = from.specSymbolCollection_;
        break;
      case dialogs::LineTypeParamCollection:
        to.lineTypeParamCollection_ = from.lineTypeParamCollection_;
        break;
      case dialogs::ConvertObjParamCollection:
        to.objParamCollection_ = from.objParamCollection_;
        break;
      case dialogs::LayoutParamCollection:
        to.sheetCollection_ = from.sheetCollection_;
        break;
    }
  }
  // There is no real window behind the dialog, so callers must accept a null handle.
  tvapi::WindowHandle GetWindowHandle() override { return nullptr; }
  void SetInFileName(const std::wstring& name) override { show("in", session_->inFileName, name); }
  void SetOutFileName(const std::wstring& name) override { show("out", session_->outFileName, name); }
  void SetSymbolsFileName(const std::wstring& name) override { show("symbols", session_->symbolsFileName, name); }
  void SetNameFileLStyles(const std::wstring& name) override {
    show("line-styles", session_->lineStylesFileName, name);
  }

 private:
  static void show(const char* what, std::wstring& into, const std::wstring& text) {
    into = text;
    tvhost::LogEvent(std::string("importdlg ") + what + "=" + tvhost::text::quote(text));
  }

  long count_ = 0;
  // The caller's record by reference, written during Show and ApplyCollection; it must still exist
  // then.
  dialogs::ConverterDwgDxfImportDialogParam& record_;
  std::shared_ptr<tvhost::ImportDialogSession> session_;
  tvhost::ImportDialogScript script_;
};

}  // namespace

namespace tvhost {

dialogs::IConverterDwgDxfImportDlgPtr RecordingPresenter::CreateConverterDwgDxfImportDlg(
    dialogs::ConverterDwgDxfImportDialogParam& param) {
  LogEvent("importdlg create title=" + text::quote(param.title_) + " help=" + std::to_string(param.helpId_));
  // Made before the dialog, whose constructor fills the session's controls from the parameters.
  lastImport_ = std::make_shared<ImportDialogSession>();
  return new RecordingImportDlg(param, lastImport_, importScript_);
}

}  // namespace tvhost

// Null by default, like the other dialogs a presenter may leave out.
dialogs::RefPtr<dialogs::IReadDwgDlg> dialogs::IDialogsPresenter::CreateReadDwgDlg(ReadDwgDialogParam&) {
  return nullptr;
}

namespace {

// The dialog for reading a drawing, scripted like the export dialog. It has no groups to copy:
// apart from the target path, the controls change only through the script, and the record only on
// OK.
class RecordingReadDwgDlg final : public dialogs::IReadDwgDlg {
 public:
  RecordingReadDwgDlg(dialogs::ReadDwgDialogParam& record, std::shared_ptr<tvhost::ReadDwgDialogSession> session,
                      tvhost::ReadDwgDialogScript script)
      : record_(record), session_(std::move(session)), script_(std::move(script)) {
    session_->controls = record;
  }
  long AddRef() override { return ++count_; }
  long Release() override {
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  void SetEventsHandler(const dialogs::IReadDWGDXFDialogExtEventsHandlerPtr& handler) override {
    session_->handler = handler;
    tvhost::LogEvent(handler ? "readdwgdlg handler" : "readdwgdlg no-handler");
  }
  bool Show() override {
    session_->shown = true;
    // Keeps the dialog alive if the script causes its last other reference to be released.
    dialogs::RefPtr<dialogs::IReadDwgDlg> keep(this);
    const bool ok = script_ ? script_(*session_) : false;
    // All or nothing: a cancel leaves the caller's record as it was.
    if (ok)
      record_ = session_->controls;
    tvhost::LogEvent(std::string("readdwgdlg show answer=") + (ok ? "ok" : "cancel"));
    return ok;
  }
  void SetTargetPath(const std::wstring& path) override {
    session_->targetPath = path;
    // The controls get the path as well, because an OK copies the controls over the record and
    // would otherwise bring back the old target.
    session_->controls.targetPath_ = path;
    tvhost::LogEvent("readdwgdlg target=" + tvhost::text::quote(path));
  }

 private:
  long count_ = 0;
  // Refers to the caller's parameters, which have to stay alive until Show has returned.
  dialogs::ReadDwgDialogParam& record_;
  std::shared_ptr<tvhost::ReadDwgDialogSession> session_;
  tvhost::ReadDwgDialogScript script_;
};

}  // namespace

namespace tvhost {

dialogs::IReadDwgDlgPtr RecordingPresenter::CreateReadDwgDlg(dialogs::ReadDwgDialogParam& param) {
  LogEvent("readdwgdlg create title=" + text::quote(param.title_) + " help=" + std::to_string(param.helpId_));
  // Replaces the session of the previous dialog of this kind; read that one's results before
  // creating another, or hold its pointer.
  lastReadDwg_ = std::make_shared<ReadDwgDialogSession>();
  return new RecordingReadDwgDlg(param, lastReadDwg_, readDwgScript_);
}

}  // namespace tvhost
