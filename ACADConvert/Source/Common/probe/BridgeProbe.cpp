// A plug-in of the smallest kind built on the bridge, twice under two module
// names, so that tests can load both into one host as Tarven loads the
// import and the export: each must keep its own bridge statics, and show
// nothing of the bridge outside.
#include "ACADApp/ACADLibConverter.h"
#include "ACADApp/ModuleInstance.h"
#include "LibFunc/LibFunk.h"

#include <cwchar>

namespace {

void noTable(ResourceIdMap&) {}

// A converter that lives as long as the plug-in.
class ProbeConverter final : public IACADConverter {
 public:
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override { return --count_; }
  tvapi::IAPIObjectPtr GetConverterParameters(int) override { return nullptr; }
  bool CanUnloadLibrary() override { return true; }
  std::wstring GetFilter(int, bool, int&) override { return BRIDGE_PROBE_NAME; }
  int Convert(const std::wstring&, const std::wstring&, int, bool) override { return 0; }
  bool VisualEditConvertParam(tvapi::WindowHandle, int) override { return false; }
  void* GetLegacyConverterParameters(int) override { return nullptr; }

 private:
  uint32_t count_ = 0;
};

ProbeConverter converter;

}  // namespace

ResourceModuleHandle ModuleInstance() {
  return InitResourceModuleHandle(&noTable, BRIDGE_PROBE_NAME, std::wcslen(BRIDGE_PROBE_NAME));
}

// What a test compares between the two plug-ins.
struct BridgeProbeState {
  void* dispatcher;
  void* wrapper;
  unsigned docDepth;
};

extern "C" __attribute__((visibility("default"))) tvapi::ILibraryConverter* GetProbeConverter() {
  return ACADLibConverter::GetConverter(converter);
}

extern "C" __attribute__((visibility("default"))) BridgeProbeState BridgeProbe(bool init) {
  LibFunc::Doc2DDispatcher& disp = LibFunc::Doc2DDispatcher::GetDocDisp();
  if (init)
    disp.Init();
  else
    disp.Reset();
  return {&disp, ACADLibConverter::Current(), unsigned(disp.DocDepth())};
}
