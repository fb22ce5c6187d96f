/*
 * Shows the progress of an export and records its cancellation. The counters, the cancel flag and
 * the dialog pointer are static, so a new ExpProgressDlg resets them for the whole process, and
 * walkers use MoveProgress and IsCancelled without an instance. The event handler is
 * reference-counted apart from the dialog object and is detached when that object goes.
 */
#include "ExpProgressDlg.h"

#include "ExpResource.h"

#include <tarven/Resources.h>

#include <algorithm>

namespace {

constexpr unsigned IDD_WRITE_PROGRESS = 2014;
constexpr unsigned IDS_DOCUMENT_UNNAMED = 49;
constexpr unsigned IDS_WRITING_INTO = 70;
constexpr unsigned IDS_OPERATION_CANCELED = 71;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

}  // namespace

long ProgressDlgEventHandler::Release() {
  // The count is kept in a local, because the member is gone after the delete.
  const long left = --m_counter;
  if (left == 0)
    delete this;
  return left;
}

namespace dlg {

long ExpProgressDlg::nObjCnt_ = 0;
long ExpProgressDlg::nCurObjCnt_ = 0;
bool ExpProgressDlg::bCanceled_ = false;
dialogs::IProgressDlgPtr ExpProgressDlg::dlg_;

ExpProgressDlg::ExpProgressDlg(long nObjCnt, const std::wstring& strSrc, const std::wstring& strDest) {
  dlgParam_.renameSingleButton_ = true;
  dlgParam_.upperCaseTitle_ = true;
  dlgParam_.helpId_ = -1;
  dlgParam_.title_ = text(IDD_WRITE_PROGRESS);
  nObjCnt_ = nObjCnt;
  nCurObjCnt_ = 0;
  bCanceled_ = false;
  // Paired with the destructor, which enables the main window again.
  GuiApp().EnableMainWindow(false);
  dlgParam_.sourceFile_ = strSrc.empty() ? text(IDS_DOCUMENT_UNNAMED) : strSrc;
  dlgParam_.outputFileLabel_ = text(IDS_WRITING_INTO);
  dlgParam_.outputFile_ = strDest;
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  // Without a presenter there is no dialog, and showing, closing and advancing then do nothing.
  dlg_ = presenter ? presenter->CreateProgressDlg(dlgParam_) : nullptr;
  if (dlg_) {
    m_progEventsHandler = new ProgressDlgEventHandler(this);
    dlg_->SetEventsHandler(m_progEventsHandler);
  }
}

ExpProgressDlg::~ExpProgressDlg() {
  // Out of memory this may fail on the way: the process must not end for it.
  try {
    GuiApp().EnableMainWindow(true);
    dlg_ = nullptr;
    // The host may still hold a reference to the handler, so it is cut off from this object before
    // our own reference is dropped.
    if (m_progEventsHandler)
      static_cast<ProgressDlgEventHandler*>(m_progEventsHandler.get())->Detach();
    m_progEventsHandler = nullptr;
  } catch (...) {
  }
}

void ExpProgressDlg::Start() {
  if (dlg_)
    dlg_->Show();
}

void ExpProgressDlg::Stop() {
  if (dlg_)
    dlg_->Close();
}

void ExpProgressDlg::MoveProgress() {
  if (!dlg_)
    return;
  ++nCurObjCnt_;
  // Tarven's count may be unknown (-1) or low: the bar stays within its ends.
  const double percent = nObjCnt_ > 0 ? 100.0 * double(nCurObjCnt_) / double(nObjCnt_) : 0.0;
  dlg_->SetProgress(std::clamp(percent, 0.0, 100.0));
}

void ExpProgressDlg::OnCancel() {
  // Set before the message and regardless of a dialog; the export stops only where a walker polls
  // the flag.
  bCanceled_ = true;
  dlgParam_.messageText_ = text(IDS_OPERATION_CANCELED);
  if (dlg_)
    dlg_->SetMessageText(dlgParam_.messageText_);
}

}  // namespace dlg
