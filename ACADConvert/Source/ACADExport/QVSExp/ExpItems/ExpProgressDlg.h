// The progress of one export: Tarven's dialog with the file names and a
// percentage that advances once per written object; its cancel button stops
// the walks at their next check. Process-wide, so that the walkers advance
// and poll it without holding the dialog.
#pragma once

#include <tarven/Gui.h>

#include <atomic>
#include <string>

class ICancelButtonDialog {
 public:
  virtual void OnCancel() = 0;

 protected:
  virtual ~ICancelButtonDialog() = default;
};

class ProgressDlgEventHandler final : public dialogs::IProgressDlgEventsHandler {
 public:
  explicit ProgressDlgEventHandler(ICancelButtonDialog* dlg) : dlg_(dlg) {}
  void CancelButtonClick() override {
    if (dlg_)
      dlg_->OnCancel();
  }
  long AddRef() override { return ++m_counter; }
  long Release() override;
  // The dialog is gone: a late click reaches nobody.
  void Detach() { dlg_ = nullptr; }

 private:
  ICancelButtonDialog* dlg_;
  std::atomic<long> m_counter{0};
};

namespace dlg {

class ExpProgressDlg final : public ICancelButtonDialog {
 public:
  ExpProgressDlg(long nObjCnt, const std::wstring& strSrc, const std::wstring& strDest);
  ~ExpProgressDlg() override;
  ExpProgressDlg(const ExpProgressDlg&) = delete;
  ExpProgressDlg& operator=(const ExpProgressDlg&) = delete;

  void Start();
  void Stop();
  void OnCancel() override;

  static void MoveProgress();
  static bool IsCancelled() { return bCanceled_; }
  // Every conversion starts uncancelled, with a dialog or without.
  static void ResetCancel() { bCanceled_ = false; }

  const dialogs::ProgressDialogParam& Param() const { return dlgParam_; }

 private:
  static long nObjCnt_;
  static long nCurObjCnt_;
  static bool bCanceled_;
  static dialogs::IProgressDlgPtr dlg_;

  dialogs::ProgressDialogParam dlgParam_;
  dialogs::IProgressDlgEventsHandlerPtr m_progEventsHandler;
};

}  // namespace dlg
