// The import's one progress manager: Tarven's progress dialog with nested
// levels, the kernel's progress indicator, the target of the cancel button
// and the source of the kernel's message texts. One exists per process at a
// time, for one conversion.
#pragma once

#include "ACADRead/ifc/IProgressManager.h"

#include <tarven/Gui.h>

#include <gmk/GkProgress.h>

#include <atomic>
#include <memory>
#include <cstdint>
#include <stack>
#include <string>

// What one level of the dialog shows.
struct ProgressData {
  ProgressData();
  // The values back to their start; the dialog's texts stay.
  void Reset();

  dialogs::ProgressDialogParam dlgParam_;
  double m_dProgress = 0;
  int32_t m_nProgress = 0;
  uint32_t m_range = 100;
  uint32_t m_step = 1;
  bool m_bUserClickCancel = false;
  bool m_bCancelEnabled = true;
  bool m_showLabels = true;
};

class ICancelButtonDialog {
 public:
  virtual void OnCancel() = 0;

 protected:
  ~ICancelButtonDialog() = default;
};

// Held by Tarven's dialog too, hence the atomic count.
class ProgressDlgEventHandler : public dialogs::IProgressDlgEventsHandler {
 public:
  explicit ProgressDlgEventHandler(ICancelButtonDialog* dlg) : dlg_(dlg) {}
  long AddRef() override { return long(++m_counter); }
  long Release() override;
  // Nothing once detached.
  void CancelButtonClick() override;
  // The manager is going; Tarven's dialog may hold the handler longer.
  void Detach() { dlg_ = nullptr; }

 private:
  ICancelButtonDialog* dlg_;
  std::atomic<int64_t> m_counter{0};
};

// Reads messages into m_str; the plain one reads texts only.
class StrVisitorBase : public TStrVisitor<std::wstring> {
 public:
  virtual ~StrVisitorBase() = default;
  bool Visit(const std::wstring& text) override {
    m_text = text;
    m_str = m_text.c_str();
    return true;
  }

  const wchar_t* m_str = nullptr;

 protected:
  std::wstring m_text;
};

// The kernel's converter steps as the import's texts.
class StrVisitorConverters : public StrVisitorBase, public TStrVisitor<GkeProgBarId_Converters> {
 public:
  using StrVisitorBase::Visit;
  bool Visit(const GkeProgBarId_Converters& id) override;
};

class GetMsgImp : public IGetMsg {
 public:
  GetMsgImp() : m_visitor(new StrVisitorBase) {}
  ~GetMsgImp() override { delete m_visitor; }
  GetMsgImp(const GetMsgImp&) = delete;
  GetMsgImp& operator=(const GetMsgImp&) = delete;

  const wchar_t* Msg(IStrData& data) override;
  // Takes the visitor over; null and the one installed are ignored.
  void SetStrVisitor(StrVisitorBase* visitor);

 private:
  StrVisitorBase* m_visitor;
};

// A simpler wrapper over one Tarven progress dialog, kept in class statics.
class ProgressDLG : public ICancelButtonDialog {
 public:
  static constexpr int RANGE = 100;

  ProgressDLG(unsigned resID, unsigned helpID);
  virtual ~ProgressDLG();
  ProgressDLG(const ProgressDLG&) = delete;
  ProgressDLG& operator=(const ProgressDLG&) = delete;

  // The wrapper and, when Tarven gives one, its dialog with the events
  // handler.
  static std::unique_ptr<ProgressDLG> CreateProgressDialog(unsigned dlgID);

  void Init(const std::wstring& input, const std::wstring& doc);
  // Shown only when it moved by more than a hundredth.
  void SetProgressPersent(double value);
  void SetLimit(int max);
  void MeterProgress();
  void SetPos(int pos, int limit);
  void ResetCounter();
  void EnableCancelBtn(bool enable);
  void ShowWindow();
  void OnCancel() override;
  void DestroyWindow();

  static bool IsCancelWork() { return cancelWork; }
  static bool HasDialog() { return bool(dlg_); }
  const dialogs::ProgressDialogParam& Param() const { return dlgParam_; }

  bool progressForReadDoc = false;

 private:
  void show(double percent);
  void closeDialog();

  int m_limit = 0;
  int m_pos = 0;
  dialogs::ProgressDialogParam dlgParam_;
  // Its own reference keeps the handler alive for the detach.
  dialogs::IProgressDlgEventsHandlerPtr m_ownHandler;
  ProgressDlgEventHandler* m_handler = nullptr;

  static dialogs::IProgressDlgPtr dlg_;
  static dialogs::IProgressDlgEventsHandlerPtr m_progEventsHandler;
  static double prevProgressValue;
  static bool cancelWork;
};

class CProgressManager : public IProgressManager,
                         public IProgressIndicator,
                         public ICancelButtonDialog,
                         public GetMsgImp {
 public:
  // None when Tarven's configuration has bit 0x200; else the one instance.
  static CProgressManager* CreateProgressManager();
  static CProgressManager* GetProgressManager() { return m_pProgressManager; }
  static void CloseProgressManager();

  void BeginProgressDialog(tvapi::WindowHandle hwndParent, unsigned resId, unsigned titleId);
  void Init(tvapi::WindowHandle hwndParent, unsigned resId, unsigned titleId);
  void Init(const ProgressData& data);

  void SetProgressPercent(double value) override;
  void ResetCounter() override;
  void SetPath(const wchar_t* inputFileName, const wchar_t* docFileName) override;
  void EndProgressDialog() override;
  ~CProgressManager() override;

  bool Initialize(std::size_t range, std::size_t step, IStrData& msg) override;
  bool Progress(std::size_t done) override;
  bool Success() override;
  bool IsCancel() override;
  void SetCancel(bool cancel) override;
  void Stop() override;
  void OnCancel() override;
  const wchar_t* Msg(IStrData& data) override { return GetMsgImp::Msg(data); }

  void EnableCancel(bool enable);
  void ShowPathLabels(bool show);
  void SetWindowTopmost(bool topmost);

  const ProgressData& CurrentLevel() const { return dlgData_; }
  std::size_t Depth() const { return dataStack_.size(); }
  bool HasDialog() const { return bool(dlg_); }

 private:
  CProgressManager() = default;
  CProgressManager(const CProgressManager&) = delete;
  CProgressManager& operator=(const CProgressManager&) = delete;

  ProgressData dlgData_;
  dialogs::IProgressDlgPtr dlg_;
  std::stack<ProgressData> dataStack_;
  dialogs::IProgressDlgEventsHandlerPtr m_progEventsHandler;
  ProgressDlgEventHandler* m_handler = nullptr;

  static CProgressManager* m_pProgressManager;
};
