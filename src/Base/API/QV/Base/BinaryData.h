// The engine's byte buffer.
#pragma once

#include <QV/Base/Array.h>

namespace QVDB {
using BinaryData = QVArray<unsigned char>;
}
