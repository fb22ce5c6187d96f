// Names of the engine's status codes, for messages and logs.
#pragma once

#include <QV/Base/ErrorStatus.h>

// The name of a status code ("eOk", "eInvalidInput", ...), valid for the life of
// the process; "UnknownError" for a code the engine does not define.
const wchar_t* acadErrorStatusText(QVDB::ErrorStatus code);
