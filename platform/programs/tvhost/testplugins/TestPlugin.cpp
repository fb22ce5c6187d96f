// Plug-ins that tvhost's tests run: an import, an export and an application
// library, each doing what the source file's first word says.
#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Resources.h>
#include <tarven/ViewOpt.h>
#include <tvapi/tvapi.h>

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

#define EXPORTED extern "C" __attribute__((visibility("default")))

void load(ResourceIdMap& ids) {
  ids[{L"IDS_CANT_OPEN_FILE", ResourceIdType::string}] = 42;
  ids[{L"IDS_CAPTION_ERROR", ResourceIdType::string}] = 43;
}

[[maybe_unused]] ResourceModuleHandle module() {
  static const ResourceModuleHandle handle = InitResourceModuleHandle(&load, L"TestPlugin", 10);
  return handle;
}

[[maybe_unused]] std::string firstWord(const std::wstring& path) {
  XFile file(path, XFile::modeRead);
  char buffer[64] = {};
  const std::size_t n = file.IsOpen() ? file.Read(buffer, sizeof buffer - 1) : 0;
  std::string text(buffer, n);
  return text.substr(0, text.find_first_of(" \n"));
}

[[maybe_unused]] bool writeText(const std::wstring& path, const std::string& text) {
  XFile file(path, XFile::modeWrite);
  return file.IsOpen() && file.Write(text.data(), text.size()) == text.size();
}

// Counts as Tarven's library converters do; the library may go when only
// Tarven's reference is left (or, for the export, never while it is loaded).
class TestConverter final : public tvapi::ILibraryConverter {
 public:
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override {
    const uint32_t left = count_ ? --count_ : 0;
    if (left == 0)
      delete this;
    return left;
  }
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override {
    return iid == tvapi::IID_ILibraryConverter || iid == tvapi::IID_ILibraryObject ? this : nullptr;
  }
  tvapi::IAPIObjectPtr GetConverterParameters(int) override { return nullptr; }
#ifdef TVHOST_TEST_export
  bool CanUnloadLibrary() override { return false; }
#else
  bool CanUnloadLibrary() override { return count_ == 1; }
#endif
  std::wstring GetFilter(int, bool, int&) override { return {}; }
  int Convert(const std::wstring& inputFile, const std::wstring& outfile, int command, bool) override;
  bool VisualEditConvertParam(tvapi::WindowHandle, int) override { return true; }
  void* GetCOMConverterParameters(int) override { return nullptr; }

 private:
  uint32_t count_ = 0;
};

#ifdef TVHOST_TEST_import
// The source names what to do: "write" a fragment into the target, show an
// "error" or a "warning", "throw", or do "nothing".
int TestConverter::Convert(const std::wstring& inputFile, const std::wstring& outfile, int command, bool) {
  const std::string what = firstWord(inputFile);
  if (what == "error") {
    SysMessageBox(L"cannot read the drawing", L"Import", 16);
    return 0;
  }
  if (what == "warning") {
    SysMessageBox(L"the drawing is of an old version", L"Import", 0x30);
    return 0;
  }
  if (what == "throw")
    throw std::runtime_error("the import gave up");
  if (what != "write")
    return 1;
  tvapi::ITarvenDocumentPtr document =
      GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, false);
  tvapi::ITarvenDocument2DPtr document2D(document);
  tvapi::IViewPtr view = document2D->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  tvapi::ILayerPtr layer = view->GetLayers()->GetLayer(0);
  layer->SetName(L"command " + std::to_wstring(command));
  layer->Update();
  tvapi::ILineSegmentPtr line = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  line->SetX2(10);
  line->Update();
  const bool saved = document->SaveAs(outfile);
  document->Close(tvapi::tdDoNotSaveChanges);
  return saved ? 1 : 0;
}
#else
// The source is a document: the target gets the count of its line segments,
// or an error is shown when it cannot be opened.
int TestConverter::Convert(const std::wstring& inputFile, const std::wstring& outfile, int command, bool) {
  tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Open(inputFile, false, true);
  tvapi::ITarvenDocument2DPtr document2D(document);
  if (!document2D) {
    SysMessageBoxIdRes(42, module(), 16);
    return 0;
  }
  tvapi::IViewPtr view = document2D->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  const std::size_t segments = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->GetCount();
#ifdef TVHOST_TEST_pdf
  // The export dialog's settings as Tarven keeps them.
  const ViewOpt& opt = GetViewOpt(false);
  const auto number = [](double value) {
    char text[32] = {};
    std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 9);
    return std::string(text);
  };
  const PageSize sheet = opt.GetDataSheetFormat();
  const std::string text = "%PDF-1.4\n% command " + std::to_string(command) + " segments " +
                           std::to_string(segments) + "\n% scale " + number(opt.scale) + " resolution " +
                           std::to_string(int(opt.resolution)) + " colour " + std::to_string(int(opt.colorType)) +
                           " sheet " + number(sheet.width) + "x" + number(sheet.height) +
                           (sheet.userFormat ? " user" : "") + "\n";
#else
  const std::string text = "command " + std::to_string(command) + " segments " + std::to_string(segments) + "\n";
#endif
  const bool written = writeText(outfile, text);
  document->Close(tvapi::tdDoNotSaveChanges);
  return written ? 1 : 0;
}
#endif

}  // namespace

#ifdef TVHOST_TEST_import
EXPORTED tvapi::ILibraryConverter* GetImportConverter() { return new TestConverter; }
#endif

#ifdef TVHOST_TEST_export
EXPORTED tvapi::ILibraryConverter* GetExportConverter() { return new TestConverter; }
#endif

#ifdef TVHOST_TEST_pdf
EXPORTED bool LoadTarvenLibrary(tvapi::IApplication&, tvapi::ITarvenLibraryActions& actions) {
  actions.RegisterRunCommand([](unsigned int, tvapi::tvRunCommandModeEnum) {});
  actions.RegisterTitleId([] { return 100; });
  actions.RegisterConverter([] { return tvapi::ILibraryConverterPtr(new TestConverter); });
  return true;
}

EXPORTED void UnloadTarvenLibrary() {}
#endif
