// The U3D SDK's runtime start and stop.
#pragma once

using IFXRESULT = long;
constexpr IFXRESULT IFX_OK = 0;
constexpr IFXRESULT IFX_E_NOT_FOUND = -2;

// Negative when the SDK's runtime cannot be started: neither the SDK's core
// library in the folder U3D_LIBDIR names nor the writer of our own.
IFXRESULT IFXCOMInitialize();
IFXRESULT IFXCOMUninitialize();

namespace u3d {
// Whether our own writer may stand in for a missing SDK: off, as a user's
// export must not take its scene, which no viewer shows, for one the SDK
// wrote; tests switch it on.
void SetOwnWriterEnabled(bool enabled);
// Whether the last successful start found the SDK's core library.
bool SdkLibraryFound();
// Whether the runtime is started.
bool RuntimeStarted();
}  // namespace u3d
