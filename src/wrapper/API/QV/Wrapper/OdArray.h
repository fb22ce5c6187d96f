// OdArray: the engine's array under the facade's name, passed to engine
// operations as it is.
#pragma once

#include <QV/Base/Array.h>

template <class T>
using OdArray = QVArray<T>;
