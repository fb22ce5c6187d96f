// What a wire frame's normalisation works to: two accuracies, a flag and the
// math version.
#pragma once

#include <cstdint>

struct GkCreatePartsParams {
  double lengthAccuracy = 0;
  double angleAccuracy = 0;
  bool flag = false;
  uint32_t mathVersion = 0;
};
