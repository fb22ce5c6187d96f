// CvtFormatter: lays a digit string from the conversion core out in fixed or
// general notation. Digit strings are 0.d1d2... * 10^decpt; decpt 9999 marks
// "Infinity" and "NaN", which are copied as they are.
#pragma once

#include <cstddef>

template <class CharT>
class CvtFormatter {
 public:
  // Fixed notation with exactly `precision` fraction digits (none when 0),
  // padding the digits with zeros. `out` must hold fixedSize(...) characters.
  // Returns the length written, without the terminating NUL.
  static int formatF(CharT* out, const char* digits, int count, int precision, int decpt, int sign);

  // General notation with `precision` significant digits (P, at least 1):
  // exponential form when decpt < -3 or decpt > P. Style 1 keeps trailing zeros
  // and always writes the point, style 2 keeps at least one fraction digit,
  // any other style drops trailing zeros and a bare point. May cut trailing
  // zeros off `digits` in place. `out` must hold generalSize(...) characters.
  // Returns the length written, without the terminating NUL.
  static int formatG(CharT* out, char* digits, int count, int precision, int decpt, int sign, int exponentLetter,
                     int style);

  static size_t fixedSize(int count, int precision, int decpt);
  static size_t generalSize(int count, int precision);
};
