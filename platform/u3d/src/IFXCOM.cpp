#include <u3d/IFXCOM.h>

namespace {

bool g_ownWriter = false;
int g_starts = 0;

}  // namespace

IFXRESULT IFXCOMInitialize() {
  if (g_starts > 0) {
    ++g_starts;
    return IFX_OK;
  }
  // The scene is written by our own classes alone: the SDK's C++ interfaces
  // cannot be bound without its headers, so a core library found on disk
  // writes nothing and starts nothing.
  if (!g_ownWriter)
    return IFX_E_NOT_FOUND;
  ++g_starts;
  return IFX_OK;
}

IFXRESULT IFXCOMUninitialize() {
  if (g_starts > 0)
    --g_starts;
  return IFX_OK;
}

namespace u3d {
void SetOwnWriterEnabled(bool enabled) { g_ownWriter = enabled; }
bool RuntimeStarted() { return g_starts > 0; }
}  // namespace u3d
