#include "support/StringPrinters.h"

#include <cstdio>

namespace QVDB {

// Code points in hex: test strings hold zero characters, surrogates and values
// beyond Unicode that no text form shows faithfully.
void PrintTo(const String& text, std::ostream* os) {
  *os << "String[" << text.length() << "]{";
  for (unsigned long i = 0; i < text.length(); ++i) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%sU+%04X", i ? " " : "", static_cast<unsigned>(text[i]));
    *os << cell;
  }
  *os << "}";
}

}  // namespace QVDB

void PrintTo(const AnsiString& text, std::ostream* os) {
  *os << "AnsiString(cp " << text.codepage() << ")[" << text.length() << "]{";
  for (unsigned long i = 0; i < text.length(); ++i) {
    char cell[8];
    std::snprintf(cell, sizeof cell, "%s%02X", i ? " " : "", static_cast<unsigned char>(text[i]));
    *os << cell;
  }
  *os << "}";
}
