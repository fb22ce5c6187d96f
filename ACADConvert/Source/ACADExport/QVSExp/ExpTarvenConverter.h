// The export's converter object: one per process, counted, held by Tarven
// through the bridge's library converter. It runs one conversion per file
// pair: a new drawing, the Tarven document walked into it, the file written.
#pragma once

#include "ACADApp/IACADConverter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ExpDocument;
class ExpDXFDWGSettings;
class ExpDXFDWGSettingsBase;
class ExpSettingsBase;

// Numbers of generated blocks and files; five start at 0 with every conversion.
namespace counters {
struct macro { static uint32_t value; };
struct dimension_block { static uint32_t value; };
struct dimension_arrow { static uint32_t value; };
struct embeded_raster_image { static uint32_t value; };
struct wipeout_coloring { static uint32_t value; };
struct associative_table { static uint32_t value; };
struct viewpointer { static uint32_t value; };
struct text_block { static uint32_t value; };
}  // namespace counters

class ExpTarvenConverter;
using ExpConverterPtr = std::unique_ptr<ExpTarvenConverter, std::function<void(ExpTarvenConverter*)>>;

class ExpTarvenConverter : public IACADConverter {
 public:
  static ExpConverterPtr GetConverter();

  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObjectPtr GetConverterParameters(int command) override;
  bool CanUnloadLibrary() override;
  std::wstring GetFilter(int docType, bool saveAs, int& command) override;
  int Convert(const std::wstring& src, const std::wstring& dst, int command, bool show) override;
  bool VisualEditConvertParam(tvapi::WindowHandle parentWindow, int command) override;
  void* GetLegacyConverterParameters(int command) override;
  ~ExpTarvenConverter() override;

  bool PerformConversion(const std::wstring& src, const std::wstring& dst, ExpDXFDWGSettings& settings, bool show);
  void PrepareConversion(ExpDXFDWGSettingsBase& params);
  void CompleteConversion();
  static int GetDwgVersion(ExpSettingsBase& settings);
  static int GetDwgVersion(int formatVersion);
  static int GetDxfPrecision(ExpSettingsBase& settings);
  static void GetDocFileName(const ExpDocument& doc, std::wstring& name);

  uint32_t UseCount() const { return m_refCount; }

  // Export settings objects alive; the library is not unloaded while any is.
  static unsigned m_uSettingsObjCnt;
  static std::wstring m_strDestFile;

 private:
  ExpTarvenConverter() = default;

  uint32_t m_refCount = 1;
  bool m_bAutosaveSrc = true;
  static ExpTarvenConverter* m_pConverter;
};
