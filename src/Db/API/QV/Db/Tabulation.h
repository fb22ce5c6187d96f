// Tabulation: one tab stop of a paragraph of multi-line text.
#pragma once

struct Tabulation {
  enum Kind : int {
    kLeft = 0,
    kCentre = 1,
    kRight = 2,
    kDecimalPoint = 3,
    kDecimalComma = 4,
    kDecimalBlank = 5,
  };

  double position = 0.0;
  int kind = kLeft;
  // Every stop a format code gives.
  bool isSet = false;
};
