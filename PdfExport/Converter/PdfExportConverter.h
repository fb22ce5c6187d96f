// The converter object Tarven's save-as machinery asks for: a counted
// singleton that hands its work to the export pipeline.
#pragma once

#include <tvapi/Library.h>

#include <cstdint>
#include <memory>

class PdfExportConverter : public tvapi::ILibraryConverter {
 public:
  struct Releaser {
    void operator()(PdfExportConverter* converter) const { converter->Release(); }
  };
  using Handle = std::unique_ptr<PdfExportConverter, Releaser>;

  // The singleton with a reference for the handle.
  static Handle GetConverter();
  static bool Exists() { return m_converter != nullptr; }

  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override;

  tvapi::IAPIObjectPtr GetConverterParameters(int command) override;
  bool CanUnloadLibrary() override { return true; }
  std::wstring GetFilter(int docType, bool saveAs, int& command) override;
  int Convert(const std::wstring& inputFile, const std::wstring& outFile, int command, bool showParam) override;
  bool VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int command) override;
  void* GetCOMConverterParameters(int) override { return nullptr; }

  uint32_t UseCount() const { return m_useCount; }

 private:
  PdfExportConverter() = default;
  virtual ~PdfExportConverter() = default;

  uint32_t m_useCount = 1;
  static PdfExportConverter* m_converter;
};
