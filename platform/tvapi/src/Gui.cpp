// The GUI application object: no window is ever open; dialogs come from the
// presenter the host is given, none by default.
#include "HostState.h"
#include "Text.h"

#include <tarven/Gui.h>
#include <tvhost/Host.h>

namespace {

class ApplicationUI final : public IApplicationUI {
 public:
  tvapi::WindowHandle GetActiveWindow() override { return nullptr; }
  dialogs::IDialogsPresenterPtr GetDialogsPresenter() override { return tvhost::state::presenter(); }
  void EnableMainWindow(bool enable) override {
    tvhost::LogEvent(std::string("gui main-window=") + (enable ? "1" : "0"));
  }
};

class RecordingProgressDlg final : public dialogs::IProgressDlg {
 public:
  explicit RecordingProgressDlg(double cancelAt) : cancelAt_(cancelAt) {}
  long AddRef() override { return ++count_; }
  long Release() override {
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
    if (cancelAt_ >= 0 && percent >= cancelAt_ && handler_) {
      cancelAt_ = -1;
      tvhost::LogEvent("progress cancel-click");
      // The handler may drop the dialog's last other reference.
      dialogs::RefPtr<dialogs::IProgressDlg> keep(this);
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

  long count_ = 0;
  double cancelAt_;
  dialogs::IProgressDlgEventsHandlerPtr handler_;
};

}  // namespace

IApplicationUI& GuiApp() {
  static ApplicationUI* ui = new ApplicationUI;
  return *ui;
}

tvapi::WindowHandle GetAppMainWindowHandle() { return nullptr; }

namespace tvhost {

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
  return new RecordingProgressDlg(cancelAtPercent_);
}

}  // namespace tvhost
