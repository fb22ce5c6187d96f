/*
 * Adds to the settings dialog the choice of source documents and the naming of their outputs.
 * Sources come from the current document or from a file choice, and BuildDestinations derives an
 * output for each at the same index. The steps run in a fixed order, sources, destinations, then
 * ChekcOutFilesPaths, because each reads what the one before it left. The values are kept in
 * dlgParam_ for a dialog still to be created and passed to dlg_ when there is one, so the methods
 * work before and during the dialog.
 */
#include "ExpDWGDXFDialogEx.h"

#include "ExpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Files.h>
#include <tarven/OpenSave.h>

#include <set>

namespace {

constexpr unsigned kFilter2DDocsId = 47;     // IDS_FILTER_2D_DOCS
constexpr unsigned kChooseFolderId = 48;     // IDS_CHOOSE_FOLDER
constexpr unsigned kUnnamedId = 49;          // IDS_DOCUMENT_UNNAMED
constexpr unsigned kFilePrefId = 64;         // IDS_FILE_PROTECTED_ERR_PREF
constexpr unsigned kFilesPrefId = 65;        // IDS_FILES_PROTECTED_ERR_PREF
constexpr unsigned kFolderPrefId = 66;       // IDS_FOLDER_PROTECTED_ERR_PREF
constexpr unsigned kFileSufId = 67;          // IDS_FILE_PROTECTED_ERR_SUF
constexpr unsigned kFilesSufId = 68;         // IDS_FILES_PROTECTED_ERR_SUF
constexpr unsigned kFolderSufId = 69;        // IDS_FOLDER_PROTECTED_ERR_SUF
// Tarven's drawing documents.
constexpr wchar_t kDocumentsMask[] = L"*.tvd";

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// Tested for the current document only; files picked in DocButtonClick do not pass through here.
bool isExportable(tvapi::DocumentTypeEnum type) {
  return type == tvapi::tvDocumentDrawing || type == tvapi::tvDocumentFragment ||
         type == tvapi::tvDocumentPartsList;
}

// The path up to and including its last "/"; empty without one.
std::wstring folderOf(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Only the last component's extension goes: "a.b/plan" keeps its name whole.
std::wstring withoutExtension(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'/');
  const std::size_t dot = path.rfind(L'.');
  // In "a.b/plan" the dot is at 1 and the slash at 3, so the dot belongs to the folder and the
  // path is returned unchanged.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    return path;
  return path.substr(0, dot);
}

}  // namespace

ExpDWGDXFDialogEx::ExpDWGDXFDialogEx(tvapi::WindowHandle pParent, unsigned uResID, unsigned uHelpID,
                                     ExpDXFDWGSettingsBase& rSettings, std::wstring strExt,
                                     std::wstring strFilter)
    : ExpDWGDXFDialog(pParent, uResID, uHelpID, rSettings),
      m_strFilter(std::move(strFilter)),
      m_strExt(std::move(strExt)) {}

ExpDWGDXFDialogEx::~ExpDWGDXFDialogEx() = default;

void ExpDWGDXFDialogEx::getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const {
  src = m_vSrcFiles;
  dst = m_vDstFiles;
}

bool ExpDWGDXFDialogEx::ShowDialog() {
  // Set before the base creates the dialog, this makes the base run ChekcOutFilesPaths once the
  // dialog exists. On the first call dlg_ is still null, so PreparePage fills dlgParam_ alone.
  dlgParam_.fileTabVisible_ = true;
  PreparePage();
  return ExpDWGDXFDialog::ShowDialog();
}

void ExpDWGDXFDialogEx::PreparePage() {
  tvapi::ITarvenDocumentPtr doc = LibFunc::GetCurrentDocument();
  if (doc && isExportable(doc->GetDocumentType())) {
    dlgParam_.curDocEnabled_ = true;
    dlgParam_.curDoc_ = true;
    ApplyCurrentDocument(true);
  } else {
    // With no current document of a usable type the box is cleared and disabled, and the sources
    // have to be chosen with DocButtonClick.
    dlgParam_.curDocEnabled_ = false;
    dlgParam_.curDoc_ = false;
  }
}

void ExpDWGDXFDialogEx::ApplyCurrentDocument(bool state) {
  // Clearing the box keeps the present sources and outputs; only setting it replaces them.
  if (!state)
    return;
  m_vSrcFiles.clear();
  m_vDstFiles.clear();
  tvapi::ITarvenDocumentPtr doc = LibFunc::GetCurrentDocument();
  if (!doc) {
    dlgParam_.inputFiles_.clear();
    dlgParam_.outputPath_.clear();
    if (dlg_) {
      dlg_->SetInputFiles(dlgParam_.inputFiles_);
      dlg_->SetOutputPath(dlgParam_.outputPath_);
    }
    return;
  }
  if (!isExportable(doc->GetDocumentType()))
    return;
  const std::wstring path = doc->GetFileName();
  // A document without a file name still takes its place in the list as an empty path.
  // BuildDestinations recognises it by that and names its output from the unnamed text.
  m_vSrcFiles.push_back(path);
  dlgParam_.inputFiles_ = path.empty() ? text(kUnnamedId) : path;
  if (dlg_)
    dlg_->SetInputFiles(dlgParam_.inputFiles_);
  BuildDestinations();
}

// A single source is shown by its full path, several by their names: x.tvd and y.tvd read "x.tvd,
// y.tvd". A path whose name cannot be extracted is shown whole.
void ExpDWGDXFDialogEx::SetSourcesText() {
  if (m_vSrcFiles.size() == 1) {
    dlgParam_.inputFiles_ = m_vSrcFiles.front();
  } else {
    std::wstring joined;
    for (const std::wstring& src : m_vSrcFiles) {
      std::wstring name;
      if (IOSFileExtract(src, name) != 0)
        name = src;
      if (!joined.empty())
        joined += L", ";
      joined += name;
    }
    dlgParam_.inputFiles_ = joined;
  }
  if (dlg_)
    dlg_->SetInputFiles(dlgParam_.inputFiles_);
}

// Several sources share one output folder. A single one gets its output beside itself: with the
// extension ".dwg", "/p/plan.tvd" gives "/p/plan.dwg".
void ExpDWGDXFDialogEx::BuildDestinations() {
  m_vDstFiles.clear();
  if (m_vSrcFiles.size() >= 2) {
    // A folder already set, such as one picked in FileButtonClick, is kept; only an empty one is
    // taken from the first source. It has to end with "/", since the join below adds none.
    if (m_strFolder.empty())
      m_strFolder = folderOf(m_vSrcFiles.front());
    // Sources of one name from different folders would overwrite each
    // other's output: later ones get a number.
    std::set<std::wstring> taken;
    for (const std::wstring& src : m_vSrcFiles) {
      std::wstring name;
      if (IOSFileExtract(src, name) != 0) {
        // The lists stay parallel; the empty output is reported as not writable.
        m_vDstFiles.emplace_back();
        continue;
      }
      const std::wstring stem = withoutExtension(name);
      std::wstring dst = m_strFolder + stem + m_strExt;
      // The whole output name is tested, so a numbered name cannot meet an earlier one either.
      // Three sources named plan give "plan.dwg", "plan (2).dwg" and "plan (3).dwg"; for the
      // third, n = 2 is found taken.
      for (int n = 2; taken.count(dst); ++n)
        dst = m_strFolder + stem + L" (" + std::to_wstring(n) + L")" + m_strExt;
      taken.insert(dst);
      m_vDstFiles.push_back(dst);
    }
    dlgParam_.outputPath_ = m_strFolder;
    if (dlg_)
      dlg_->SetOutputPath(dlgParam_.outputPath_);
    return;
  }
  if (m_vSrcFiles.empty())
    return;
  std::wstring dst;
  if (m_vSrcFiles.front().empty()) {
    LibCECoreFunc::FullFileName(text(kUnnamedId), dst);
    dst += m_strExt;
  } else {
    dst = withoutExtension(m_vSrcFiles.front()) + m_strExt;
  }
  m_vDstFiles.push_back(dst);
  dlgParam_.outputPath_ = dst;
  if (dlg_)
    dlg_->SetOutputPath(dlgParam_.outputPath_);
}

void ExpDWGDXFDialogEx::DocButtonClick() {
  std::vector<std::wstring> chosen;
  if (!LibCECoreFunc::ChoiceFiles(chosen, kDocumentsMask, text(kFilter2DDocsId), true))
    return;
  m_vSrcFiles = chosen;
  if (!m_vSrcFiles.empty()) {
    // The sources no longer come from the current document. Should the dialog report the cleared
    // box back, ApplyCurrentDocument does nothing for false and the chosen list survives.
    dlgParam_.curDoc_ = false;
    if (dlg_)
      dlg_->UpdateParameter(dialogs::IsCurrentFileFlag);
    SetSourcesText();
    BuildDestinations();
  }
  ChekcOutFilesPaths();
}

// With two or more sources the user picks a folder and the names are built anew; otherwise the
// user names the one output directly.
void ExpDWGDXFDialogEx::FileButtonClick() {
  if (m_vSrcFiles.size() >= 2) {
    std::wstring folder;
    const std::wstring initial = m_vDstFiles.empty() ? m_strFolder : folderOf(m_vDstFiles.front());
    if (opensave::PickFolder(m_hWnd, text(kChooseFolderId), initial, folder)) {
      // BuildDestinations joins folder and name as they are, so "/out" must become "/out/". The
      // test for empty comes first because back() must not be called on an empty string.
      if (folder.empty() || folder.back() != L'/')
        folder += L'/';
      m_strFolder = folder;
      if (dlg_)
        dlg_->SetOutputPath(m_strFolder);
      const std::wstring shown = dlgParam_.outputPath_;
      BuildDestinations();
      dlgParam_.outputPath_ = shown;
    }
  } else {
    std::wstring name;
    const std::wstring initial = m_vDstFiles.empty() ? std::wstring() : m_vDstFiles.front();
    if (LibCECoreFunc::SaveFile(m_strExt, m_strFilter, name, initial, false, -1)) {
      // The name is taken as the file choice returned it; no extension is added here.
      m_vDstFiles.assign(1, name);
      if (dlg_)
        dlg_->SetOutputPath(name);
    }
  }
  // An output named before there is a source is not checked yet: choosing files builds the
  // destinations anew and checks them then.
  if (!m_vSrcFiles.empty())
    ChekcOutFilesPaths();
}

void ExpDWGDXFDialogEx::CurrentDocumentCheckBoxValueChanged(bool checked) {
  ApplyCurrentDocument(checked);
  if (checked)
    ChekcOutFilesPaths();
}

void ExpDWGDXFDialogEx::ChekcOutFilesPaths() {
  if (m_vDstFiles.empty())
    return;
  const std::wstring folder = m_strFolder.empty() ? folderOf(m_vDstFiles.front()) : m_strFolder;
  // The folder is tested first, and 0 means writable. If it fails, one message names the folder
  // and the outputs are not tried one by one.
  if (IOSCheckWritableDir(folder) != 0) {
    if (dlg_) {
      dlg_->ShowFileAccessMessage(text(kFolderPrefId), folder, text(kFolderSufId));
      dlg_->SetFileAccessError(true);
    }
    return;
  }
  std::wstring failed;
  bool anyFailed = false;
  for (std::size_t i = 0; i < m_vDstFiles.size(); ++i) {
    const std::wstring& dst = m_vDstFiles[i];
    if (IOSCheckWritableFile(dst, true, true) == 0)
      continue;
    if (anyFailed)
      failed += L'\n';
    anyFailed = true;
    // A source without a file name has no output to name: its own path is listed.
    failed += dst.empty() && i < m_vSrcFiles.size() ? m_vSrcFiles[i] : dst;
  }
  if (!dlg_)
    return;
  if (anyFailed) {
    const bool one = m_vDstFiles.size() == 1;
    dlg_->ShowFileAccessMessage(text(one ? kFilePrefId : kFilesPrefId), failed, text(one ? kFileSufId : kFilesSufId));
    dlg_->SetFileAccessError(true);
  } else {
    // A check that passes lifts the error an earlier one set, so choosing another output is enough
    // to clear it.
    dlg_->SetFileAccessError(false);
  }
}
