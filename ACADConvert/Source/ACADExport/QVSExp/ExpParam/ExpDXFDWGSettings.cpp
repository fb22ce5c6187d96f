/*
 * Keeps at most one cached, reference-counted settings object for each of the two types and ties
 * its life to the configuration files. GetSettings creates the object, its constructor loads the
 * configuration, and the last Release deletes it, whereupon the destructor saves. Loading prefers
 * the type's own file and falls back to the older shared one together with the advanced options. A
 * file named by the user is read over these values and stops the saving. The dialog edits a copy
 * that is assigned back on OK.
 */
#include "ExpDXFDWGSettings.h"

#include "ExpDWGDXFDialog.h"
#include "ExpDWGDXFDialogEx.h"
#include "ExpResource.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"
#include "XMLConfigServ.h"

#include <tarven/Files.h>
#include <tvapi/Enums.h>

#include <memory>

namespace {

constexpr unsigned kDwgDescriptionId = 2;   // IDS_DWG_DESCRIPTION
constexpr unsigned kDxfDescriptionId = 3;   // IDS_DXF_DESCRIPTION
constexpr unsigned kOldFileId = 41;         // IDS_ACADEXPORT_CFG
constexpr unsigned kDwgFileId = 61;         // IDS_ACADEXPORT_DWG_CFG
constexpr unsigned kDxfFileId = 62;         // IDS_ACADEXPORT_DXF_CFG
constexpr unsigned kDwgFilterId = 50;       // IDS_FILTER_DWG
constexpr unsigned kDxfFilterId = 51;       // IDS_FILTER_DXF
constexpr unsigned kDwgDialogId = 12504;    // IDD_SETTINGS_DWG
constexpr unsigned kDxfDialogId = 12505;    // IDD_SETTINGS_DXF
constexpr unsigned kHelpId = 12506;
constexpr wchar_t kSection[] = L"Settings";

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

std::wstring configPath(unsigned nameId) {
  std::wstring path;
  LibCECoreFunc::GetFullPathFromSystemPath(text(nameId), path, tvapi::tvConfigurations);
  return path;
}

bool isDwg(ExpDXFDWGSettingsBase::SettingsType type) { return type == ExpDXFDWGSettingsBase::st_DWG; }

}  // namespace

// Null until GetSettings creates the object, and null again after its last Release.
ExpDXFDWGSettings* ExpDXFDWGSettings::m_pSettingsDXF = nullptr;
ExpDXFDWGSettings* ExpDXFDWGSettings::m_pSettingsDWG = nullptr;

// The smart pointer gives back one reference instead of deleting, since others may still hold the
// object.
void ExpDXFDWGSettingsRelease::operator()(ExpDXFDWGSettings* settings) const {
  if (settings)
    settings->Release();
}

// Returned by reference so that GetSettings and Release can change the static pointer itself.
ExpDXFDWGSettings*& ExpDXFDWGSettings::cacheOf(SettingsType type) {
  return isDwg(type) ? m_pSettingsDWG : m_pSettingsDXF;
}

ExpDXFDWGSettingsPtr ExpDXFDWGSettings::GetSettings(SettingsType type) {
  ExpDXFDWGSettings*& cached = cacheOf(type);
  if (cached) {
    cached->AddRef();
    return ExpDXFDWGSettingsPtr(cached);
  }
  // The new object is handed out without AddRef, so its count has to start at 1 for this first
  // holder. The cache is set only after the constructor has ended.
  cached = new ExpDXFDWGSettings(type);
  return ExpDXFDWGSettingsPtr(cached);
}

tvapi::ILibExpACADSettings* ExpDXFDWGSettings::GetSettingsInterface(SettingsType type) {
  ExpDXFDWGSettingsPtr settings = GetSettings(type);
  // QueryInterface adds no reference, so the caller receives just the one GetSettings took and
  // gives it back with Release. If there is no face, the smart pointer gives it back on return.
  auto* face = static_cast<tvapi::ILibExpACADSettings*>(settings->QueryInterface(tvapi::IID_ILibExpACADSettings));
  if (!face)
    return nullptr;
  // The reference GetSettings took goes to the caller with the face.
  settings.release();
  return face;
}

ExpDXFDWGSettings::ExpDXFDWGSettings(SettingsType type) : m_xDXFDWGSettings(type) {
  // The maps and the background fill are set up before LoadConfig, so that values from the
  // configuration come last and are not overwritten.
  ExpSymbolsMapHolder& symbols = m_xDXFDWGSettings.GetSymbolsHolder();
  symbols.LoadSymbolMap(std::wstring(), true);
  symbols.LoadSymbolMap(std::wstring(), false);
  m_xDXFDWGSettings.GetLACHolder().LoadLACMap(std::wstring());
  m_xDXFDWGSettings.BackgroundFillOn(false);
  LoadConfig();
  // Counts the living settings objects; the destructor takes this one off again.
  ++ExpTarvenConverter::m_uSettingsObjCnt;
}

ExpDXFDWGSettings::~ExpDXFDWGSettings() {
  SaveConfig();
  --ExpTarvenConverter::m_uSettingsObjCnt;
}

// The count is kept through the cache of this type, not through this, as in Release and
// QueryInterface. With nothing cached the result is 0.
uint32_t ExpDXFDWGSettings::AddRef() {
  ExpDXFDWGSettings* cached = cacheOf(m_xDXFDWGSettings.GetType());
  if (!cached)
    return 0;
  return uint32_t(++cached->m_useCount);
}

uint32_t ExpDXFDWGSettings::Release() {
  ExpDXFDWGSettings*& cached = cacheOf(m_xDXFDWGSettings.GetType());
  // With nothing cached, or a count already below 1, nothing is lowered or deleted.
  if (!cached || cached->m_useCount < 1)
    return cached ? uint32_t(cached->m_useCount) : 0;
  const intptr_t left = --cached->m_useCount;
  if (left == 0) {
    // The cache is emptied before the delete, so code run by the destructor cannot get the dying
    // object from it. cached refers to a static pointer and left is a local, so both may be used
    // after the object is gone.
    ExpDXFDWGSettings* dying = cached;
    cached = nullptr;
    delete dying;
  }
  return uint32_t(left);
}

// Both ids give the same pointer. No reference is added, so a caller who keeps it must call
// AddRef.
tvapi::IAPIObject* ExpDXFDWGSettings::QueryInterface(tvapi::IAPIObjectIID id) {
  if (id != tvapi::IID_IAPIObject && id != tvapi::IID_ILibExpACADSettings)
    return nullptr;
  ExpDXFDWGSettings* cached = cacheOf(m_xDXFDWGSettings.GetType());
  return cached ? static_cast<tvapi::ILibExpACADSettings*>(cached) : nullptr;
}

void ExpDXFDWGSettings::LoadConfig() {
  const std::wstring file = configPath(isDwg(m_xDXFDWGSettings.GetType()) ? kDwgFileId : kDxfFileId);
  // IOSFileExists returns 0 for a file that exists. Once the type's own file has been saved, the
  // older one is no longer read.
  if (IOSFileExists(file) == 0) {
    XMLConfigServ xml(file, kSection);
    xml.Load();
    m_xDXFDWGSettings.LoadFromXML(xml);
    m_xDXFDWGSettings.LoadAdvSettingsFromXML(xml);
    m_xCommonSettings.LoadFromXML(xml);
    return;
  }
  TryLoadOldComf();
}

void ExpDXFDWGSettings::TryLoadOldComf() {
  // The older file serves both types, each with a section of its own.
  const std::wstring section = isDwg(m_xDXFDWGSettings.GetType()) ? L"ExpDWGSettings" : L"ExpDXFSettings";
  const std::wstring file = configPath(kOldFileId);
  if (IOSFileExists(file) == 0) {
    XMLConfigServ xml(file, section);
    xml.Load();
    m_xDXFDWGSettings.LoadFromXML(xml);
    m_xCommonSettings.LoadFromXML(xml);
  }
  ExpSettingsBase::LoadConfig();
  // The four switches are set last and so win over what the older file gave. The defaults 0, 1, 1,
  // 0 repeat those in ExpAdvancedSettings::Reload and must agree with them: a file holding only
  // some of the keys gets no defaults there and relies on these.
  const ExpAdvancedSettings* adv = GetAdvancedSettings();
  m_xDXFDWGSettings.SetStyleLinesByLayer(adv->get<int>(ExpAdvancedSettings::lineStyleByLayerODN.c_str(), 0) != 0);
  m_xDXFDWGSettings.SetExpBckgrColorFillingAsWipeout(
      adv->get<int>(ExpAdvancedSettings::fillingAsWipeoutODN.c_str(), 1) != 0);
  m_xDXFDWGSettings.SetWriteThumbnailImg(adv->get<int>(ExpAdvancedSettings::saveThumbnailODN.c_str(), 1) != 0);
  m_xDXFDWGSettings.SetExpFrgInsAsBlockRef(
      adv->get<int>(ExpAdvancedSettings::oneBlockFrgInsertODN.c_str(), 0) != 0);
}

void ExpDXFDWGSettings::LoadUsrConfig() {
  // With no name, or no file under it, the settings stay as they are.
  if (m_usrConfFile.empty() || IOSFileExists(m_usrConfFile) != 0)
    return;
  XMLConfigServ xml(m_usrConfFile, kSection);
  xml.Load();
  m_xDXFDWGSettings.LoadFromXML(xml);
  m_xDXFDWGSettings.LoadAdvSettingsFromXML(xml);
  m_xCommonSettings.LoadFromXML(xml);
}

void ExpDXFDWGSettings::SaveConfig() {
  // Once a user's file is named nothing is saved, so its values do not spread into the type's own
  // configuration.
  if (!m_usrConfFile.empty())
    return;
  XMLConfigServ xml(configPath(isDwg(m_xDXFDWGSettings.GetType()) ? kDwgFileId : kDxfFileId), kSection);
  xml.Load();
  m_xDXFDWGSettings.SaveToXML(xml);
  m_xCommonSettings.SaveToXML(xml);
  xml.Save();
}

bool ExpDXFDWGSettings::LoadConfigFromFile(const std::wstring& file) {
  // The name is kept even when no such file exists, and this alone stops SaveConfig from writing.
  m_usrConfFile = file;
  LoadUsrConfig();
  return false;
}

bool ExpDXFDWGSettings::ShowDialog(void* parentWindow) { return ShowDialog(parentWindow, false); }

bool ExpDXFDWGSettings::ShowDialog(tvapi::WindowHandle hwndParent, bool bLibManager) {
  // The dialog and its buttons work on this copy; the member changes only through Assign after OK.
  // The copy is declared before the dialog because the dialog holds a reference to it and must be
  // destroyed first.
  ExpDXFDWGSettingsBase copy(m_xDXFDWGSettings);
  const bool dwg = isDwg(m_xDXFDWGSettings.GetType());
  const std::wstring ext = dwg ? L".dwg" : L".dxf";
  const std::wstring filter = text(dwg ? kDwgFilterId : kDxfFilterId);
  const unsigned resId = dwg ? kDwgDialogId : kDxfDialogId;
  std::unique_ptr<ExpDWGDXFDialog> dialog;
  if (bLibManager)
    dialog = std::make_unique<ExpDWGDXFDialogEx>(hwndParent, resId, kHelpId, copy, ext, filter);
  else
    dialog = std::make_unique<ExpDWGDXFDialog>(hwndParent, resId, kHelpId, copy);
  const bool ok = dialog->ShowDialog();
  if (ok) {
    m_xDXFDWGSettings.Assign(copy);
    // The plain dialog returns two empty lists here, the one with the file page its pairs. Cancel
    // empties the lists as well, so names from an earlier run are not used again.
    dialog->getFileNames(m_vSrcFiles, m_vDstFiles);
  } else {
    m_vSrcFiles.clear();
    m_vDstFiles.clear();
  }
  return ok;
}

bool ExpDXFDWGSettings::GetFilter(std::wstring& pbstrFilter, int32_t* plCommand) {
  // Checked before anything is written, so on failure the filter text is left alone too.
  if (!plCommand)
    return false;
  const bool dwg = isDwg(m_xDXFDWGSettings.GetType());
  pbstrFilter = text(dwg ? kDwgDescriptionId : kDxfDescriptionId);
  *plCommand = dwg ? 2 : 1;
  return true;
}

// Changes the values in memory only; the configuration file follows when the destructor saves.
bool ExpDXFDWGSettings::ResetToDefaults() {
  m_xCommonSettings.Reset();
  m_xDXFDWGSettings.Reset();
  return true;
}
