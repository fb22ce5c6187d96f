// Tarven's user interface: the GUI application object and the dialogs it
// presents.
#pragma once

#include <tvapi/Library.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace dialogs {

// Counted items of the dialog machinery.
class IRefItem {
 public:
  virtual ~IRefItem() = default;
  virtual long AddRef() = 0;
  virtual long Release() = 0;
};

// Holds one reference; made from a pointer it adds one.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* item) : p_(item) {
    if (p_)
      p_->AddRef();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.p_) {}
  RefPtr(RefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  // Takes over a reference the caller holds.
  static RefPtr Attach(T* item) {
    RefPtr result;
    result.p_ = item;
    return result;
  }
  void reset() {
    if (T* p = std::exchange(p_, nullptr))
      p->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

struct BaseDialogParam {
  bool isResizable_ = false;
  bool isReadOnly_ = false;
  bool renameSingleButton_ = false;
  bool isChecked_ = false;
  bool upperCaseTitle_ = false;
  int helpId_ = -1;
  tvapi::WindowHandle parent_ = nullptr;
  std::wstring title_;
  std::wstring positiveButton_;
  std::wstring negativeButton_;
  std::wstring cancelButton_;
  std::wstring additionalButton_;
  std::wstring checkBoxTitle_;
};

struct ProgressDialogParam : BaseDialogParam {
  std::wstring sourceFile_;
  std::wstring outputFile_;
  std::wstring outputFileLabel_;
  std::wstring messageText_;
};

class IProgressDlgEventsHandler : public IRefItem {
 public:
  virtual void CancelButtonClick() = 0;
};
using IProgressDlgEventsHandlerPtr = RefPtr<IProgressDlgEventsHandler>;

class IProgressDlg : public IRefItem {
 public:
  virtual void Show() = 0;
  virtual void SetTopmost(bool topmost) = 0;
  virtual void Close() = 0;
  // Percent, 0 to 100.
  virtual void SetProgress(double percent) = 0;
  virtual void SetTitle(const std::wstring& text) = 0;
  virtual void SetSourceFile(const std::wstring& text) = 0;
  virtual void SetOutputFile(const std::wstring& text) = 0;
  virtual void SetOutputFileLabel(const std::wstring& text) = 0;
  virtual void ShowPathLabels(bool show) = 0;
  virtual void SetMessageText(const std::wstring& text) = 0;
  virtual void EnableCancel(bool enable) = 0;
  virtual void SetEventsHandler(const IProgressDlgEventsHandlerPtr& handler) = 0;
};
using IProgressDlgPtr = RefPtr<IProgressDlg>;

// Tarven's information dialog: a text to read and one button.
class IInformationDlg : public IRefItem {
 public:
  virtual void SetText(const std::wstring& text) = 0;
  virtual void Show(bool modal) = 0;
};
using IInformationDlgPtr = RefPtr<IInformationDlg>;

struct ConverterDwgDxfExportDialogParam;
class IConverterDwgDxfExportDlg;
struct ConverterDwgDxfImportDialogParam;
class IConverterDwgDxfImportDlg;
struct ReadDwgDialogParam;
class IReadDwgDlg;

// Makes Tarven's dialogs from their parameter records.
class IDialogsPresenter : public IRefItem {
 public:
  virtual IProgressDlgPtr CreateProgressDlg(const ProgressDialogParam& param) = 0;
  // The export settings dialog over the record (tarven/ExportDialogs.h);
  // a presenter that does not make one gives null.
  virtual RefPtr<IConverterDwgDxfExportDlg> CreateConverterDwgDxfExportDlg(
      ConverterDwgDxfExportDialogParam& param);
  // The 2D import settings dialog over the record (tarven/ImportDialogs.h);
  // a presenter that does not make one gives null.
  virtual RefPtr<IConverterDwgDxfImportDlg> CreateConverterDwgDxfImportDlg(
      ConverterDwgDxfImportDialogParam& param);
  // The 3D import settings dialog; a presenter that does not make one gives null.
  virtual RefPtr<IReadDwgDlg> CreateReadDwgDlg(ReadDwgDialogParam& param);
  // A presenter that does not make one gives null.
  virtual IInformationDlgPtr CreateInformationDlg(const BaseDialogParam& param);
};
using IDialogsPresenterPtr = RefPtr<IDialogsPresenter>;

}  // namespace dialogs

class IApplicationUI {
 public:
  virtual ~IApplicationUI() = default;
  // Null when no window is open.
  virtual tvapi::WindowHandle GetActiveWindow() = 0;
  // Null when dialogs cannot be shown.
  virtual dialogs::IDialogsPresenterPtr GetDialogsPresenter() = 0;
  // Off while a library shows a dialog of its own or works through a
  // conversion; the main window takes no input then.
  virtual void EnableMainWindow(bool enable) = 0;
};

IApplicationUI& GuiApp();
// The parent of dialogs; null when no window is open.
tvapi::WindowHandle GetAppMainWindowHandle();
