// Readable GoogleTest output for the engine's strings.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/String.h>

#include <ostream>

namespace QVDB {
void PrintTo(const String& text, std::ostream* os);
}
void PrintTo(const AnsiString& text, std::ostream* os);
