#include <u3d/IFXCOM.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

bool g_ownWriter = false;
int g_starts = 0;
void* g_core = nullptr;

// The SDK's core library is looked for only in the folder the variable
// names, never along the loader's search path.
void* openCore() {
  const char* folder = std::getenv("U3D_LIBDIR");
  if (!folder || !*folder)
    return nullptr;
  const std::string path = std::string(folder) + "/libIFXCore.so";
  return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

IFXRESULT IFXCOMInitialize() {
  if (g_starts > 0) {
    ++g_starts;
    return IFX_OK;
  }
  g_core = openCore();
  if (!g_core && !g_ownWriter)
    return IFX_E_NOT_FOUND;
  ++g_starts;
  return IFX_OK;
}

IFXRESULT IFXCOMUninitialize() {
  if (g_starts == 0)
    return IFX_OK;
  if (--g_starts == 0 && g_core) {
    ::dlclose(g_core);
    g_core = nullptr;
  }
  return IFX_OK;
}

namespace u3d {
void SetOwnWriterEnabled(bool enabled) { g_ownWriter = enabled; }
bool SdkLibraryFound() { return g_core != nullptr; }
bool RuntimeStarted() { return g_starts > 0; }
}  // namespace u3d
