#include <u3d/IFXCOM.h>

#include <dlfcn.h>

namespace {
void* g_core = nullptr;
}

IFXRESULT IFXCOMInitialize() {
  if (!g_core)
    g_core = ::dlopen("libIFXCore.so", RTLD_NOW | RTLD_LOCAL);
  // This loader builds no scene, so the runtime never counts as started.
  if (g_core) {
    ::dlclose(g_core);
    g_core = nullptr;
  }
  return IFX_E_NOT_FOUND;
}

IFXRESULT IFXCOMUninitialize() { return IFX_OK; }
