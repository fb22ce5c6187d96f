/*
 * Loads two plug-ins into the test process and checks that their bridge state stays apart from
 * each other's and from the test's own. Starting the dispatcher in the first raises its document
 * depth to 1 while the other two stay at 0. The converter wrappers are then fetched through the
 * exported entry points, compared, and released until the probes report none.
 */
#include "support/BridgeFixture.h"

#include <dlfcn.h>

namespace {

using bridgetest::BridgeTest;
using namespace tvapi;

// Returned by value through a pointer from dlsym, which checks no types, so the fields must match
// the plug-ins' own definition in order and type.
struct BridgeProbeState {
  void* dispatcher;
  void* wrapper;
  unsigned docDepth;
};
using ProbeFn = BridgeProbeState (*)(bool);
using GetConverterFn = ILibraryConverter* (*)();

// A plug-in loaded as Tarven loads one: its own symbols stay inside it.
class Plugin {
 public:
  // RTLD_NOW makes an unresolved function fail at loading instead of in the middle of a test.
  explicit Plugin(const char* path) : handle_(::dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    // Pointers taken from symbol() must not be called once this has run.
    if (handle_)
      ::dlclose(handle_);
  }
  void* symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }
  bool loaded() const { return handle_ != nullptr; }

 private:
  void* handle_;
};

class TwoPluginsTest : public BridgeTest {};

TEST_F(TwoPluginsTest, EachPluginKeepsItsOwnBridgeAndExportsOnlyItsEntryPoints) {
  Plugin a(QV_BRIDGE_PROBE_A), b(QV_BRIDGE_PROBE_B);
  ASSERT_TRUE(a.loaded()) << ::dlerror();
  ASSERT_TRUE(b.loaded()) << ::dlerror();
  for (const Plugin* plugin : {&a, &b}) {
    EXPECT_TRUE(plugin->symbol("BridgeProbe"));
    EXPECT_TRUE(plugin->symbol("GetProbeConverter"));
    // These are mangled C++ names of the bridge's inner functions. A null result shows they are
    // not exported.
    EXPECT_FALSE(plugin->symbol("_ZN7LibFunc15Doc2DDispatcher10GetDocDispEv"));
    EXPECT_FALSE(plugin->symbol("_ZN16ACADLibConverter12GetConverterER14IACADConverter"));
    EXPECT_FALSE(plugin->symbol("_Z14ModuleInstancev"));
  }
  auto probeA = reinterpret_cast<ProbeFn>(a.symbol("BridgeProbe"));
  auto probeB = reinterpret_cast<ProbeFn>(b.symbol("BridgeProbe"));
  newDocument(tvDocumentDrawing);
  // True starts the plug-in's dispatcher, false only reads its state.
  const BridgeProbeState startedA = probeA(true);
  const BridgeProbeState idleB = probeB(false);
  EXPECT_NE(startedA.dispatcher, idleB.dispatcher);
  EXPECT_NE(startedA.dispatcher, static_cast<void*>(&disp()));
  EXPECT_EQ(startedA.docDepth, 1u);
  EXPECT_EQ(idleB.docDepth, 0u);
  EXPECT_EQ(disp().DocDepth(), 0u);

  // One wrapper per plug-in, each answering for its own converter.
  ILibraryConverter* wrapperA = reinterpret_cast<GetConverterFn>(a.symbol("GetProbeConverter"))();
  ILibraryConverter* wrapperB = reinterpret_cast<GetConverterFn>(b.symbol("GetProbeConverter"))();
  ASSERT_TRUE(wrapperA && wrapperB);
  EXPECT_NE(wrapperA, wrapperB);
  int command = 0;
  EXPECT_EQ(wrapperA->GetFilter(0, false, command), L"Probea");
  EXPECT_EQ(wrapperB->GetFilter(0, false, command), L"Probeb");
  EXPECT_EQ(probeA(false).wrapper, static_cast<void*>(wrapperA));
  EXPECT_EQ(probeB(false).wrapper, static_cast<void*>(wrapperB));
  // The wrapper is handed out without a counted reference, so one AddRef and Release pair ends it.
  // The pointer must not be used afterwards.
  wrapperA->AddRef();
  wrapperA->Release();
  wrapperB->AddRef();
  wrapperB->Release();
  EXPECT_EQ(probeA(false).wrapper, nullptr);
  EXPECT_EQ(probeB(false).wrapper, nullptr);
}

}  // namespace
