#include "ACADRead/ProgressManager.h"

#include "ImpResource.h"

#include <tarven/Options.h>
#include <tarven/Resources.h>

#include <cmath>

CProgressManager* CProgressManager::m_pProgressManager = nullptr;
dialogs::IProgressDlgPtr ProgressDLG::dlg_;
dialogs::IProgressDlgEventsHandlerPtr ProgressDLG::m_progEventsHandler;
double ProgressDLG::prevProgressValue = 0;
bool ProgressDLG::cancelWork = false;

namespace {

// Tarven runs without dialogs.
constexpr unsigned kNoDialogs = 0x200;

constexpr unsigned IDD_R3D_PROGRESS_DIALOG = 12534;
constexpr unsigned IDS_READING_INTO = 559;
constexpr unsigned IDS_OPERATION_CANCELED = 560;
constexpr unsigned IDS_SCAN_FILE = 558;
// The least move of the bar worth showing.
constexpr double kProgressStep = 0.01;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

}  // namespace

ProgressData::ProgressData() {
  dlgParam_.renameSingleButton_ = true;
  dlgParam_.upperCaseTitle_ = true;
  dlgParam_.helpId_ = -1;
}

void ProgressData::Reset() {
  m_step = 1;
  m_bUserClickCancel = false;
  m_bCancelEnabled = true;
  m_showLabels = true;
  m_nProgress = 0;
  m_range = 100;
  m_dProgress = 0;
}

long ProgressDlgEventHandler::Release() {
  const int64_t left = --m_counter;
  if (left == 0)
    delete this;
  return long(left);
}

void ProgressDlgEventHandler::CancelButtonClick() {
  if (dlg_)
    dlg_->OnCancel();
}

bool StrVisitorConverters::Visit(const GkeProgBarId_Converters& id) {
  unsigned resource = 0;
  switch (id) {
    case pbarId_Cnv_Parse_Data: resource = 834; break;
    case pbarId_Cnv_Create_Objects: resource = 835; break;
    case pbarId_Cnv_Process_Surfaces: resource = 836; break;
    case pbarId_Cnv_Create_Model: resource = 837; break;
    case pbarId_Cnv_Write_Model: resource = 838; break;
    default: break;
  }
  if (resource == 0) {
    m_str = nullptr;
    return true;
  }
  m_text = text(resource);
  m_str = m_text.c_str();
  return true;
}

const wchar_t* GetMsgImp::Msg(IStrData& data) {
  m_visitor->m_str = nullptr;
  if (data.Accept(*m_visitor))
    return m_visitor->m_str;
  return nullptr;
}

void GetMsgImp::SetStrVisitor(StrVisitorBase* visitor) {
  if (!visitor || visitor == m_visitor)
    return;
  delete m_visitor;
  m_visitor = visitor;
}

// ------------------------------------------------------------ the manager

CProgressManager* CProgressManager::CreateProgressManager() {
  if (VI::GetAppConfig() & kNoDialogs)
    return m_pProgressManager;
  if (!m_pProgressManager)
    m_pProgressManager = new CProgressManager;
  return m_pProgressManager;
}

void CProgressManager::CloseProgressManager() {
  if (!m_pProgressManager)
    return;
  delete m_pProgressManager;
  m_pProgressManager = nullptr;
}

CProgressManager::~CProgressManager() {
  while (!dataStack_.empty())
    dataStack_.pop();
  EndProgressDialog();
  if (m_handler)
    m_handler->Detach();
  m_progEventsHandler.reset();
  dlg_.reset();
}

void CProgressManager::BeginProgressDialog(tvapi::WindowHandle hwndParent, unsigned resId, unsigned titleId) {
  const bool open = bool(dlg_);
  if (open) {
    dataStack_.push(dlgData_);
    dlgData_.Reset();
  }
  Init(hwndParent, resId, titleId);
  if (open)
    return;
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  if (!presenter)
    return;
  dialogs::IProgressDlgPtr dlg = presenter->CreateProgressDlg(dlgData_.dlgParam_);
  if (!dlg)
    return;
  dlg_ = dlg;
  if (m_handler)
    m_handler->Detach();
  m_handler = new ProgressDlgEventHandler(static_cast<ICancelButtonDialog*>(this));
  m_progEventsHandler = dialogs::IProgressDlgEventsHandlerPtr(m_handler);
  dlg_->SetEventsHandler(m_progEventsHandler);
  dlg_->Show();
}

void CProgressManager::Init(tvapi::WindowHandle hwndParent, unsigned resId, unsigned titleId) {
  dialogs::ProgressDialogParam& param = dlgData_.dlgParam_;
  param.parent_ = hwndParent;
  param.title_ = text(titleId != 0 ? titleId : resId != 0 ? resId : IDD_R3D_PROGRESS_DIALOG);
  param.outputFileLabel_ = text(IDS_READING_INTO);
  if (dlg_) {
    dlg_->SetTitle(param.title_);
    dlg_->SetOutputFileLabel(param.outputFileLabel_);
  }
}

void CProgressManager::Init(const ProgressData& data) {
  dlgData_ = data;
  if (!dlg_)
    return;
  const dialogs::ProgressDialogParam& param = dlgData_.dlgParam_;
  dlg_->ShowPathLabels(dlgData_.m_showLabels);
  dlg_->SetMessageText(param.messageText_);
  dlg_->SetOutputFile(param.outputFile_);
  dlg_->SetProgress(dlgData_.m_dProgress * 100);
  dlg_->SetOutputFileLabel(param.outputFileLabel_);
  dlg_->SetSourceFile(param.sourceFile_);
  dlg_->SetTitle(param.title_);
  dlg_->EnableCancel(dlgData_.m_bCancelEnabled);
}

void CProgressManager::EndProgressDialog() {
  if (!dataStack_.empty()) {
    ProgressData outer = dataStack_.top();
    dataStack_.pop();
    Init(outer);
    return;
  }
  if (!dlg_)
    return;
  dlg_->Close();
  dlg_.reset();
  dlgData_.Reset();
}

void CProgressManager::SetPath(const wchar_t* inputFileName, const wchar_t* docFileName) {
  dialogs::ProgressDialogParam& param = dlgData_.dlgParam_;
  if (inputFileName) {
    param.sourceFile_ = inputFileName;
    if (dlg_)
      dlg_->SetSourceFile(param.sourceFile_);
  }
  if (docFileName) {
    param.outputFile_ = docFileName;
    if (dlg_)
      dlg_->SetOutputFile(param.outputFile_);
  }
}

void CProgressManager::SetProgressPercent(double value) {
  dlgData_.m_dProgress = value;
  if (dlg_)
    dlg_->SetProgress(value * 100);
}

void CProgressManager::ResetCounter() {
  dlgData_.m_dProgress = 0;
  dlgData_.m_nProgress = 0;
  if (dlg_)
    dlg_->SetProgress(0);
}

void CProgressManager::EnableCancel(bool enable) {
  dlgData_.m_bCancelEnabled = enable;
  if (dlg_)
    dlg_->EnableCancel(enable);
}

void CProgressManager::ShowPathLabels(bool show) {
  dlgData_.m_showLabels = show;
  if (dlg_)
    dlg_->ShowPathLabels(show);
}

void CProgressManager::SetWindowTopmost(bool topmost) {
  if (dlg_)
    dlg_->SetTopmost(topmost);
}

bool CProgressManager::Initialize(std::size_t range, std::size_t step, IStrData& msg) {
  dlgData_.m_range = uint32_t(range);
  dlgData_.m_step = uint32_t(step);
  if (const wchar_t* message = Msg(msg))
    dlgData_.dlgParam_.messageText_ = message;
  if (dlg_)
    dlg_->SetMessageText(dlgData_.dlgParam_.messageText_);
  return true;
}

bool CProgressManager::Progress(std::size_t) { return IsCancel(); }

bool CProgressManager::Success() { return Progress(100); }

bool CProgressManager::IsCancel() { return dlgData_.m_bUserClickCancel; }

void CProgressManager::SetCancel(bool cancel) { dlgData_.m_bUserClickCancel = cancel; }

void CProgressManager::Stop() { SetCancel(true); }

void CProgressManager::OnCancel() {
  dlgData_.dlgParam_.messageText_ = text(IDS_OPERATION_CANCELED);
  if (dlg_)
    dlg_->SetMessageText(dlgData_.dlgParam_.messageText_);
  SetCancel(true);
}

// ------------------------------------------------------------ ProgressDLG

ProgressDLG::ProgressDLG(unsigned resID, unsigned helpID) {
  dlgParam_.renameSingleButton_ = true;
  dlgParam_.upperCaseTitle_ = true;
  dlgParam_.title_ = text(resID);
  dlgParam_.helpId_ = int(helpID);
  dlgParam_.messageText_ = text(IDS_SCAN_FILE);
}

ProgressDLG::~ProgressDLG() {
  if (m_handler)
    m_handler->Detach();
}

std::unique_ptr<ProgressDLG> ProgressDLG::CreateProgressDialog(unsigned dlgID) {
  auto wrapper = std::make_unique<ProgressDLG>(dlgID, dlgID);
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  if (!presenter)
    return wrapper;
  dialogs::IProgressDlgPtr dlg = presenter->CreateProgressDlg(wrapper->dlgParam_);
  if (!dlg)
    return wrapper;
  if (dlg_)
    dlg_->Close();
  dlg_ = dlg;
  wrapper->m_handler = new ProgressDlgEventHandler(wrapper.get());
  wrapper->m_ownHandler = dialogs::IProgressDlgEventsHandlerPtr(wrapper->m_handler);
  m_progEventsHandler = wrapper->m_ownHandler;
  dlg_->SetEventsHandler(m_progEventsHandler);
  return wrapper;
}

void ProgressDLG::show(double percent) {
  if (dlg_)
    dlg_->SetProgress(percent);
}

void ProgressDLG::Init(const std::wstring& input, const std::wstring& doc) {
  cancelWork = false;
  if (!dlg_)
    return;
  if (!input.empty())
    dlg_->SetSourceFile(input);
  if (!doc.empty())
    dlg_->SetOutputFile(doc);
  show(0);
}

void ProgressDLG::SetProgressPersent(double value) {
  if (std::fabs(value - prevProgressValue) <= kProgressStep)
    return;
  prevProgressValue = value;
  show(value * RANGE);
}

void ProgressDLG::SetLimit(int max) {
  if (!dlg_)
    return;
  m_limit = max;
  m_pos = 0;
  show(0);
}

void ProgressDLG::MeterProgress() {
  ++m_pos;
  if (m_limit != 0)
    show(double(m_pos * RANGE / m_limit));
}

void ProgressDLG::SetPos(int pos, int limit) {
  if (limit != 0)
    show(double(pos * RANGE / limit));
}

void ProgressDLG::ResetCounter() {
  m_pos = 0;
  prevProgressValue = 0;
  show(0);
}

void ProgressDLG::EnableCancelBtn(bool enable) {
  if (dlg_)
    dlg_->EnableCancel(enable);
}

void ProgressDLG::ShowWindow() {
  if (dlg_)
    dlg_->Show();
}

void ProgressDLG::closeDialog() {
  m_progEventsHandler.reset();
  if (dlg_) {
    dialogs::IProgressDlgPtr dlg = dlg_;
    dlg_.reset();
    dlg->Close();
  }
}

void ProgressDLG::OnCancel() {
  cancelWork = true;
  closeDialog();
}

void ProgressDLG::DestroyWindow() { closeDialog(); }
