// The converters' own converter interface, which ACADLibConverter hands to
// Tarven. Counted: each AddRef is matched by a Release.
#pragma once

#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>

class IACADConverter {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual tvapi::IAPIObjectPtr GetConverterParameters(int command) = 0;
  virtual bool CanUnloadLibrary() = 0;
  virtual std::wstring GetFilter(int docType, bool saveAs, int& command) = 0;
  virtual int Convert(const std::wstring& inputFile, const std::wstring& outfile, int command,
                      bool showParam) = 0;
  virtual bool VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int command) = 0;
  virtual void* GetLegacyConverterParameters(int command) = 0;

 protected:
  virtual ~IACADConverter() = default;
};
