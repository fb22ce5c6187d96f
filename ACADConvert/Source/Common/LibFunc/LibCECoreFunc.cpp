/*
 * Gives the converters plain functions for file names, file dialogs, closing documents, system
 * paths and error boxes, on top of Tarven's own calls. Document objects and editors are turned
 * into references through the transfer service before Tarven is asked to close them. Most
 * functions report failure by 0, false or an untouched output string, so callers should check the
 * result before using the string.
 */
#include "LibFunc/LibCECoreFunc.h"

#include "ACADApp/ModuleInstance.h"
#include "TAPI/TAPILoader.h"

#include <QV/Logger/FileName.h>
#include <tarven/ApiCore.h>
#include <tarven/FileDialogs.h>
#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Options.h>
#include <tarven/Resources.h>
#include <tarven/SystemPaths.h>
#include <tvapi/TransferService.h>

#include <cwchar>

namespace LibCECoreFunc {
namespace {

// Tarven's fixed path buffers, terminating zero included.
constexpr std::size_t kPathBuffer = 260;
// The warning icon with an OK button.
constexpr unsigned kErrorBoxFlags = 48;

// Turns an API object into the reference number that LtDocuments::CloseDocument takes.
int referenceOf(const tvapi::IAPIObjectPtr& object) { return GetTransferService()->GetReference(object); }

int hostName(const wchar_t* name, std::wstring& fileName, unsigned size) {
  if (!name)
    return 0;
  const std::size_t length = std::wcslen(name);
  // Copied straight into the string: a name of any length fits.
  if (size != 0)
    fileName.assign(name, std::min<std::size_t>(length, size));
  // The whole length is returned even when the copy was cut: a name of 10 characters with size 4
  // stores 4 and returns 10. With size 0 a caller asks for the length alone, and a null name
  // returns 0; both leave fileName as it was.
  return static_cast<int>(length);
}

// The kinds that are folders a relative path is resolved inside.
bool isFolderKind(int pathType) {
  // Kinds 4 and 12 to 26, like negative ones and those above 27, are not folders here.
  return (pathType >= 0 && pathType <= 3) || (pathType >= 5 && pathType <= 11) || pathType == 27;
}

}  // namespace

// ----------------------------------------------------------------- files

int OtherFormatFileName(std::wstring& fileName, unsigned size) {
  return hostName(CECore::m_nameOtherFileName, fileName, size);
}

int SaveFormatFileName(std::wstring& fileName, unsigned size) {
  return hostName(CECore::m_nameSaveFileName, fileName, size);
}

void SetNullOtherAndSaveFileNames() {
  // From here on both name functions return 0 and leave the caller's string alone, until the names
  // are set again.
  CECore::m_nameOtherFileName = nullptr;
  CECore::m_nameSaveFileName = nullptr;
}

void FullFileName(const std::wstring& oldName, std::wstring& newName) {
  if (oldName.empty())
    return;
  if (tarven::IsPath(oldName)) {
    // A caller may pass one string as both arguments; a full path then already is the result.
    if (&newName != &oldName && oldName.size() <= kPathBuffer)
      newName = oldName;
    return;
  }
  // Built in a local string, so oldName is still intact while it is read, even when newName is the
  // same string.
  std::wstring full = MakeFullPath(GetCurrWorkPath(), QVFileName::toPath(oldName));
  if (full.size() > kPathBuffer)
    full.clear();
  newName = full;
}

unsigned UniqueFileName(std::wstring& file, unsigned len) {
  if (len == 0 || !RL::IsRight(true))
    return 0;
  const std::wstring name = GetUniqueSystemFileName(true);
  if (name.empty())
    return 0;
  // The name must be shorter than len: 20 characters need a len of at least 21.
  if (name.size() < len) {
    file = name;
    return static_cast<unsigned>(name.size());
  }
  // The caller never learns this name, so it is given back here.
  ReleaseUniqueFileName(name);
  return 0;
}

bool CloseDocument(const std::wstring& fileName) {
  GrDocumentEditor* editor = LtDocuments::FindDocEditor(fileName);
  if (!editor)
    return false;
  // The editor's object is looked up relative to the current document, so without one nothing is
  // closed, even if the editor was found.
  tvapi::ITarvenDocumentPtr current = TAPILoader::instance()->GetDocument();
  if (!current)
    return false;
  tvapi::IAPIObjectPtr object = GetTransferService()->GetObject(
      ToReference(*editor), referenceOf(tvapi::IAPIObjectPtr(current)));
  return object && LtDocuments::CloseDocument(referenceOf(object)) != 0;
}

bool CloseDocument(tvapi::SmartPtr<tvapi::ITarvenDocument>& ptrDoc) {
  if (!ptrDoc)
    return false;
  return LtDocuments::CloseDocument(referenceOf(tvapi::IAPIObjectPtr(ptrDoc))) != 0;
}

unsigned SaveFile(const std::wstring& ext, const std::wstring& filter, std::wstring& name,
                  const std::wstring& oldName, bool preview, int typeDir) {
  return ChoiseOrSaveFileBase(ext, oldName, filter, name, false, preview,
                              static_cast<tvapi::tvSystemPathTypeEnum>(typeDir), nullptr);
}

unsigned ChoiceFile(const std::wstring& ext, const std::wstring& filter, std::wstring& name,
                    bool preview, int typeDir) {
  // name is both input and output: a full path in it becomes the dialog's proposal, anything else
  // proposes nothing. The copy keeps the proposal apart from the string that receives the choice.
  const std::wstring proposal = tarven::IsPath(name) ? name : std::wstring();
  return ChoiseOrSaveFileBase(ext, proposal, filter, name, true, preview,
                              static_cast<tvapi::tvSystemPathTypeEnum>(typeDir), nullptr);
}

bool ChoiceFiles(std::vector<std::wstring>& fileNames, const std::wstring& ext,
                 const std::wstring& filter, bool preview) {
  return ChoiceFilesBase(ext, filter, std::wstring(), fileNames, preview, nullptr);
}

void SystemPathW(std::wstring& path, int pathType) { path = api_core::GetSystemPath(pathType); }

void GetFullPathFromSystemPath(const std::wstring& relPath, std::wstring& outPath, int pathType) {
  std::wstring folder = api_core::GetSystemPath(pathType);
  if (relPath.empty()) {
    // With no relative path the result is the folder itself, closed by a slash that is added only
    // if missing.
    if (folder.empty() || folder.back() != L'/')
      folder += L'/';
    outPath = folder;
    return;
  }
  if (isFolderKind(pathType))
    folder += L"/a.a";
  wchar_t buffer[kPathBuffer] = {};
  IOSFullPathFromRelativePath(nullptr, folder.c_str(), QVFileName::toPath(relPath), buffer,
                              kPathBuffer);
  outPath = buffer;
}

void Error(const std::wstring& err) {
  // The caption comes from the resources of the plug-in this code is linked into.
  const std::wstring caption = ItResId(201, ModuleInstance()).str();
  SysMessageBox(err, caption, kErrorBoxFlags, 0, nullptr, nullptr);
}

void LoadDecomposUnderlineAsLine(bool setUnderlineAsLine) {
  // Without the right the setting keeps its earlier value, and the caller is not told.
  if (RL::IsRight(true))
    TeScanTextLine::bDrawUnderlineAsLine = setUnderlineAsLine;
}

}  // namespace LibCECoreFunc
