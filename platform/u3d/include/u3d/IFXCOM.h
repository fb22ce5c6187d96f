// The U3D SDK's runtime start and stop.
#pragma once

using IFXRESULT = long;
constexpr IFXRESULT IFX_OK = 0;
constexpr IFXRESULT IFX_E_NOT_FOUND = -2;

// Negative when the runtime cannot be started: the writer of our own is
// off. The SDK's core library is not used, wherever one lies.
IFXRESULT IFXCOMInitialize();
IFXRESULT IFXCOMUninitialize();

namespace u3d {
// Whether our own writer may stand in for the SDK: off, as a user's export
// must not take its scene, which no viewer shows, for one the SDK wrote;
// tests switch it on.
void SetOwnWriterEnabled(bool enabled);
// Whether the runtime is started.
bool RuntimeStarted();
}  // namespace u3d
