// The import's converter object: converts one DWG or DXF file into a Tarven
// 2D document or 3D model, with Tarven's interactive machinery (undo,
// notifications, autosave, backup copies) off for the conversion.
#pragma once

#include "ACADApp/IACADConverter.h"
#include "ImpParam.h"

#include <functional>
#include <memory>

class DXFConverter;
class ImpTarvenConverter;
// Holds one reference; its deleter releases it.
using ImpConverterPtr = std::unique_ptr<IACADConverter, std::function<void(IACADConverter*)>>;

class ImpTarvenConverter : public IACADConverter {
 public:
  static ImpConverterPtr GetConverter();

  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObjectPtr GetConverterParameters(int lCommand) override;
  // Only Tarven's wrapper holds it, and Tarven holds no settings interface.
  bool CanUnloadLibrary() override;
  std::wstring GetFilter(int docType, bool saveAs, int& command) override;
  // 1 when the file was imported, 0 otherwise.
  int Convert(const std::wstring& bstrSrc, const std::wstring& bstrDest, int lCommand, bool bShow) override;
  bool VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int command) override;
  void* GetLegacyConverterParameters(int command) override;
  ~ImpTarvenConverter() override;

  static ImpSettingsPtr PrepareConversion();
  static void CompleteConversion();

  uint32_t UseCount() const { return m_useCount; }
  // Settings interfaces handed to Tarven and not yet released by it.
  static unsigned SettingsHeldByTarven();

 private:
  ImpTarvenConverter() = default;

  uint32_t m_useCount = 0;
  static ImpTarvenConverter* m_converter;
  static bool m_bOldSendLibraryNotify;
  static bool m_bOldExtLineScaling;
  static bool m_bOldAutosave;
  static bool m_bOldBackup;
};

// Tarven's 3D import back end, one per process from its first use to exit.
DXFConverter* Get3DConverter();
