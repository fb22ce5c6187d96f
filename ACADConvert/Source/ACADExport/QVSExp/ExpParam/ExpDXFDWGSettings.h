// The settings object of one output type, as Tarven and the converter hold
// it: at most one per type, counted, saved to its file when the last
// reference goes.
#pragma once

#include "ExpCommonSettings.h"
#include "ExpDXFDWGSettingsBase.h"
#include "ExpSettingsBase.h"

#include <tvapi/ILibExpACADSettings.h>
#include <tvapi/Library.h>

#include <cstdint>
#include <memory>
#include <string>

class ExpDXFDWGSettings;

struct ExpDXFDWGSettingsRelease {
  void operator()(ExpDXFDWGSettings* settings) const;
};
using ExpDXFDWGSettingsPtr = std::unique_ptr<ExpDXFDWGSettings, ExpDXFDWGSettingsRelease>;

class ExpDXFDWGSettings : public ExpSettingsBase, public tvapi::ILibExpACADSettings {
 public:
  using SettingsType = ExpDXFDWGSettingsBase::SettingsType;

  // The live object of the type with one more reference, made (and read)
  // when there is none.
  static ExpDXFDWGSettingsPtr GetSettings(SettingsType type);
  // The host's face of the object of the type, the reference handed over to
  // the caller, who releases it.
  static tvapi::ILibExpACADSettings* GetSettingsInterface(SettingsType type);

  ExpDXFDWGSettingsBase& GetSettingsDXFDWG() override { return m_xDXFDWGSettings; }
  const ExpDXFDWGSettingsBase& GetSettingsDXFDWG() const override { return m_xDXFDWGSettings; }
  ExpCommonSettings& GetSettingsCommon() override { return m_xCommonSettings; }

  // Counted on the live object of this object's type.
  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID id) override;
  intptr_t UseCount() const { return m_useCount; }

  unsigned int GetAcadFileVersion() override { return m_xDXFDWGSettings.GetAcadFileVersion(); }
  void SetAcadFileVersion(unsigned int v) override {
    m_xDXFDWGSettings.SetAcadFileVersion(tv_AutoCadFileVersionEnum(v));
  }
  bool GetExportLineWeight() override { return m_xDXFDWGSettings.GetExportLineWeight(); }
  void SetExportLineWeight(bool v) override { m_xDXFDWGSettings.SetExportLineWeight(v); }
  bool GetExportLinesByPoly() override { return m_xDXFDWGSettings.GetExportLinesByPoly(); }
  void SetExportLinesByPoly(bool v) override { m_xDXFDWGSettings.SetExportLinesByPoly(v); }
  bool GetColorByLayer() override { return m_xDXFDWGSettings.GetColorByLayer(); }
  void SetColorByLayer(bool v) override { m_xDXFDWGSettings.SetColorByLayer(v); }
  bool GetNotTrueTypeToTxt() override { return m_xDXFDWGSettings.GetNotTrueTypeToTxt(); }
  void SetNotTrueTypeToTxt(bool v) override { m_xDXFDWGSettings.SetNotTrueTypeToTxt(v); }
  bool GetCombineLayers() override { return m_xDXFDWGSettings.GetCombineLayers(); }
  void SetCombineLayers(bool v) override { m_xDXFDWGSettings.SetCombineLayers(v); }
  int GetOutStreamPrecision() override { return m_xDXFDWGSettings.GetOutStreamPrecision(); }
  void SetOutStreamPrecision(int v) override { m_xDXFDWGSettings.SetOutStreamPrecision(v); }
  double GetNarrowDraft() override { return m_xDXFDWGSettings.GetNarrowDraft(); }
  void SetNarrowDraft(double v) override { m_xDXFDWGSettings.SetNarrowDraft(v); }
  double GetNarrowDimScript() override { return m_xDXFDWGSettings.GetNarrowDimScript(); }
  void SetNarrowDimScript(double v) override { m_xDXFDWGSettings.SetNarrowDimScript(v); }
  double GetNarrowTable() override { return m_xDXFDWGSettings.GetNarrowTable(); }
  void SetNarrowTable(double v) override { m_xDXFDWGSettings.SetNarrowTable(v); }
  double GetNarrowDemand() override { return m_xDXFDWGSettings.GetNarrowDemand(); }
  void SetNarrowDemand(double v) override { m_xDXFDWGSettings.SetNarrowDemand(v); }
  double GetNarrowStamp() override { return m_xDXFDWGSettings.GetNarrowStamp(); }
  void SetNarrowStamp(double v) override { m_xDXFDWGSettings.SetNarrowStamp(v); }
  std::wstring GetNameFileSpecSymbols() override { return m_xDXFDWGSettings.GetNameFileSpecSymbols(); }
  void SetNameFileSpecSymbols(const std::wstring& v) override { m_xDXFDWGSettings.SetNameFileSpecSymbols(v); }
  std::wstring GetNameFileLayerAndColor() override { return m_xDXFDWGSettings.GetNameFileLayerAndColor(); }
  void SetNameFileLayerAndColor(const std::wstring& v) override {
    m_xDXFDWGSettings.SetNameFileLayerAndColor(v);
  }
  uint32_t GetBackgroundColor() override { return m_xDXFDWGSettings.GetBackgroundColor(); }
  void SetBackgroundColor(uint32_t v) override { m_xDXFDWGSettings.SetBackgroundColor(v); }
  bool GetTemporarySettings() override { return m_xDXFDWGSettings.GetTemporarySettings(); }
  void SetTemporarySettings(bool v) override { m_xDXFDWGSettings.SetTemporarySettings(v); }
  bool GetExportPointsByMacro() override { return m_xDXFDWGSettings.GetExportPointsByMacro(); }
  void SetExportPointsByMacro(bool v) override { m_xDXFDWGSettings.SetExportPointsByMacro(v); }
  bool GetNarrowAutoCorrection() override { return m_xDXFDWGSettings.GetNarrowAutoCorrection(); }
  void SetNarrowAutoCorrection(bool v) override { m_xDXFDWGSettings.SetNarrowAutoCorrection(v); }
  bool GetSpecSheet2Block() override { return m_xDXFDWGSettings.GetSpecSheet2Block(); }
  void SetSpecSheet2Block(bool v) override { m_xDXFDWGSettings.SetSpecSheet2Block(v); }
  int GetSpecColumnCount() override { return m_xDXFDWGSettings.GetSpecColumnCount(); }
  void SetSpecColumnCount(int v) override { m_xDXFDWGSettings.SetSpecColumnCount(v); }
  int GetSpecSheetDistance() override { return m_xDXFDWGSettings.GetSpecSheetDistance(); }
  void SetSpecSheetDistance(int v) override { m_xDXFDWGSettings.SetSpecSheetDistance(v); }
  bool GetStyleLinesByLayer() override { return m_xDXFDWGSettings.GetStyleLinesByLayer(); }
  void SetStyleLinesByLayer(bool v) override { m_xDXFDWGSettings.SetStyleLinesByLayer(v); }
  bool GetExpBckgrColorFillingAsWipeout() override {
    return m_xDXFDWGSettings.GetExpBckgrColorFillingAsWipeout();
  }
  void SetExpBckgrColorFillingAsWipeout(bool v) override {
    m_xDXFDWGSettings.SetExpBckgrColorFillingAsWipeout(v);
  }
  bool GetWriteThumbnailImg() override { return m_xDXFDWGSettings.GetWriteThumbnailImg(); }
  void SetWriteThumbnailImg(bool v) override { m_xDXFDWGSettings.SetWriteThumbnailImg(v); }
  bool GetExpFrgInsAsBlockRef() override { return m_xDXFDWGSettings.GetExpFrgInsAsBlockRef(); }
  void SetExpFrgInsAsBlockRef(bool v) override { m_xDXFDWGSettings.SetExpFrgInsAsBlockRef(v); }

  // False in every case; the object then keeps to the file and never saves.
  bool LoadConfigFromFile(const std::wstring& file) override;
  void SetAuthor(const std::wstring& v) override { m_xCommonSettings.SetAuthor(v); }
  std::wstring GetAuthor() override { return m_xCommonSettings.GetAuthor(); }
  void SetComments(const std::wstring& v) override { m_xCommonSettings.SetComments(v); }
  std::wstring GetComments() override { return m_xCommonSettings.GetComments(); }
  bool ShowDialog(void* parentWindow) override;
  // The dialog on a working copy, with the file page when bLibManager.
  bool ShowDialog(tvapi::WindowHandle hwndParent, bool bLibManager);
  bool GetFilter(std::wstring& pbstrFilter, int32_t* plCommand) override;
  bool ResetToDefaults() override;

 private:
  explicit ExpDXFDWGSettings(SettingsType type);
  ~ExpDXFDWGSettings() override;

  static ExpDXFDWGSettings*& cacheOf(SettingsType type);
  void LoadConfig();
  void TryLoadOldComf();
  void LoadUsrConfig();
  void SaveConfig();

  ExpDXFDWGSettingsBase m_xDXFDWGSettings;
  ExpCommonSettings m_xCommonSettings;
  intptr_t m_useCount = 1;
  std::wstring m_usrConfFile;

  static ExpDXFDWGSettings* m_pSettingsDXF;
  static ExpDXFDWGSettings* m_pSettingsDWG;
};
