// The U3D SDK's runtime start and stop.
#pragma once

using IFXRESULT = long;
constexpr IFXRESULT IFX_OK = 0;
constexpr IFXRESULT IFX_E_NOT_FOUND = -2;

// Negative when the SDK's runtime cannot be started.
IFXRESULT IFXCOMInitialize();
IFXRESULT IFXCOMUninitialize();
