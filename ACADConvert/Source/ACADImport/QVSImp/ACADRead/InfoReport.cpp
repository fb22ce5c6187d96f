/*
 * Counts what the converters report and turns the counts into the text of a dialog. AddBug adds up
 * by reason and kind of object, FormBody writes the header and one piece for each reason into
 * m_output, and Show displays m_output as it stands, so SetInOutFiles and FormBody must come
 * before it. The report is one static object that outlives an import, so the counts of one run
 * stay until Clear.
 */
#include "ACADRead/InfoReport.h"

#include "ImpParam.h"
#include "ImpResource.h"

#include <tarven/Resources.h>

#include <cwchar>
#include <vector>

namespace {

constexpr unsigned IDS_RESULT_REPORT_SRC_FILE = 809;
constexpr unsigned IDS_CAPTION_LINE = 833;
constexpr unsigned IDS_INFO_REPORT_TITLE = 844;
// Room for the number a reason's format takes.
constexpr std::size_t kNumberRoom = 20;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

}  // namespace

CInfoReport::CInfoReport() {
  m_dialogParam.renameSingleButton_ = true;
  m_dialogParam.upperCaseTitle_ = true;
  m_dialogParam.helpId_ = -1;
  m_dialogParam.title_ = text(IDS_INFO_REPORT_TITLE);
}

CInfoReport* CInfoReport::GetInfoDump() {
  // Made at the first call, even when the settings then lead to null; later calls return the same
  // object with the counts it has gathered.
  static CInfoReport report;
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || !settings->ShowReport() || settings->IsBatchProcessing())
    return nullptr;
  return &report;
}

// Negative enum values and counts below 1 are dropped, so an entry in the map means at least one
// object. A new pair starts at 0: adding 2 and then 3 texts for the same reason leaves 5.
void CInfoReport::AddBug(enTypeErrors typeError, enTypeDWGObjs typeObj, int cntBug) {
  if (int(typeError) < 0 || int(typeObj) < 0 || cntBug < 1)
    return;
  m_errs[typeError][typeObj] += cntBug;
}

void CInfoReport::Clear() {
  m_errs.clear();
  m_inputFile = OdString(L"");
  m_outputFile = OdString(L"");
  m_output.clear();
}

void CInfoReport::SetInOutFiles(const OdString& inputFile, const OdString& outputFile) {
  m_inputFile = inputFile;
  m_outputFile = outputFile;
}

// The output file, then the source file under its caption.
void CInfoReport::FormHeader(std::wstring& str) const {
  str = std::wstring(m_outputFile.c_str()) + L"\r\n" + text(IDS_RESULT_REPORT_SRC_FILE) + L"\r\n" +
        m_inputFile.c_str() + L"\r\n";
}

void CInfoReport::FormBody() {
  FormHeader(m_output);
  bool first = true;
  // The map is ordered by enum value, so the pieces come in that order, not in the order of the
  // reports. The caption line stands between pieces, not before the first.
  for (const auto& [reason, objects] : m_errs) {
    std::wstring piece;
    if (!first)
      piece += text(IDS_CAPTION_LINE) + L"\r\n";
    first = false;
    // These two reasons show one number summed over all kinds, and their resource text is the
    // format that takes it. The length reason lists its kinds one by one instead.
    if (reason == teExceedFontHeight || reason == teTooSmallSegWidth) {
      int sum = 0;
      for (const auto& entry : objects)
        sum += entry.second;
      const std::wstring format = GetStringName(reason);
      // An int prints to at most 11 characters, so the extra room holds it, and the added 1 is for
      // the terminator.
      std::vector<wchar_t> buffer(format.size() + kNumberRoom + 1, L'\0');
      std::swprintf(buffer.data(), buffer.size(), format.c_str(), sum);
      piece += std::wstring(buffer.data()) + L"\r\n";
    } else if (reason == teDegenerateLengthLess0_0001) {
      piece += GetStringName(reason) + L"\r\n";
      FormListObjs(objects, &piece);
    }
    m_output += piece;
  }
}

void CInfoReport::FormListObjs(const std::map<enTypeDWGObjs, int>& objs, std::wstring* resultStr) const {
  if (!resultStr)
    return;
  // Three segments give "- ", the name of the kind and "(3)". A kind without a name of its own,
  // such as tdoText, leaves the name empty.
  for (const auto& [kind, count] : objs)
    *resultStr += L"- " + GetStringName(kind) + L"(" + std::to_wstring(count) + L")\r\n";
}

std::wstring CInfoReport::GetStringName(enTypeErrors type) {
  switch (type) {
    case teDegenerateLengthLess0_0001: return text(810);
    case teExceedFontHeight: return text(832);
    case teTooSmallSegWidth: return text(842);
  }
  return std::wstring();
}

std::wstring CInfoReport::GetStringName(enTypeDWGObjs type) {
  switch (type) {
    case tdoLineSeg: return text(811);
    case tdo2DPolyline: return text(812);
    default: return std::wstring();
  }
}

void CInfoReport::Show() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  // Held in a member, so the reference to the dialog lasts beyond this call.
  m_dlg = presenter ? presenter->CreateInformationDlg(m_dialogParam) : dialogs::IInformationDlgPtr();
  if (!m_dlg)
    return;
  m_dlg->SetText(m_output);
  m_dlg->Show(true);
}
