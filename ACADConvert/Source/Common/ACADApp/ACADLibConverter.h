// The plug-in's converter as Tarven's library converter: answers Tarven's
// interface ids, counts Tarven's references and forwards every operation.
// One wrapper exists per plug-in at a time.
#pragma once

#include "ACADApp/IACADConverter.h"

#include <tvapi/tvapi.h>

#include <cstdint>

class ACADLibConverter final : public tvapi::ILibraryConverter {
 public:
  // The plug-in's wrapper with a reference added, or a new one for the
  // converter with count 0.
  static ACADLibConverter* GetConverter(IACADConverter& converter);

  explicit ACADLibConverter(IACADConverter& converter);
  ~ACADLibConverter() override;
  ACADLibConverter(const ACADLibConverter&) = delete;
  ACADLibConverter& operator=(const ACADLibConverter&) = delete;

  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override;
  tvapi::IAPIObjectPtr GetConverterParameters(int command) override;
  bool CanUnloadLibrary() override;
  std::wstring GetFilter(int docType, bool saveAs, int& command) override;
  int Convert(const std::wstring& inputFile, const std::wstring& outfile, int command,
              bool showParam) override;
  bool VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int command) override;
  void* GetCOMConverterParameters(int command) override;

  uint32_t UseCount() const { return m_useCount; }
  // The plug-in's wrapper, null when none exists.
  static ACADLibConverter* Current() { return m_libConverter; }

 private:
  uint32_t m_useCount = 0;
  IACADConverter* m_converter;
  static ACADLibConverter* m_libConverter;
};
