// The engine's number and text conversions. Fixed and general notation and
// the reading of numbers are correctly rounded and independent of the C
// locale; only the exponent formats 'e' and 'E' go through the C library.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/String.h>

#include <cstddef>

// Writes the text of `value` into `buffer`, at most `size` bytes with the
// terminating NUL; a longer text is cut. Formats:
//   'f'       fixed notation with `precision` fraction digits (negative: 0),
//             showing the shortest digits that read back when no more are needed
//   'e', 'E'  the C library's exponent notation with `precision` fraction digits
//   'g', 'G'  QVFltToG with the exponent letter 'e' or 'E'
// Any other format is an internal error. `style` matters only to 'g' and 'G'.
void QVDoubleToStr(char* buffer, size_t size, double value, char format, int precision, int style);

// The same text, whole however long it is: as 8-bit text in the default code
// page, and as a wide string made from that.
AnsiString QVDoubleToStr(double value, char format, int precision, int style);
QVDB::String QVDoubleToWStr(double value, char format, int precision, int style);

// General notation with `precision` significant digits (at least 1), in
// exponent form when the decimal exponent is below -4 or not below the
// precision. style 1 keeps trailing zeros and always writes the point ("12."),
// style 2 keeps at least one fraction digit ("12.0", "1.0E+20"), any other
// style drops trailing zeros and a bare point. `buffer` must hold
// max(precision, 1) + 8 bytes.
void QVFltToG(char* buffer, double value, int precision, int exponentLetter, int style);

// The double that `text` denotes, correctly rounded: leading white space, an
// optional sign, digits with an optional "." and an optional exponent. No
// "inf", "nan" or hexadecimal forms. `end` receives the position after the
// last character used, or `text` when there is no number (the result is then
// +0). Out of range gives infinity or zero with the sign.
double QVStrToD(const char* text, char** end = nullptr);
double QVStrToD(const wchar_t* text, wchar_t** end = nullptr);
