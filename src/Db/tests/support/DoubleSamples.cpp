/*
 * Builds a list of doubles that starts with fixed values and goes on with `count` random ones from
 * a generator seeded by the caller. The values are made positive, and a last pass over the whole
 * list draws the signs.
 */
#include "support/DoubleSamples.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace qvtest {

std::vector<double> sampleDoubles(size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> out;
  // The fixed part has 2098 powers of two, at most 3 * 632 values around powers of ten and 21
  // single ones, 4015 together, so 4200 spares a reallocation.
  out.reserve(count + 4200);

  // Fixed points of interest.
  for (int e = -1074; e <= 1023; ++e)
    out.push_back(std::ldexp(1.0, e));
  // 1e-323 is two steps above zero, so even its lower neighbour is not zero.
  for (int e = -323; e <= 308; ++e) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", e);
    const double p = std::strtod(text, nullptr);
    out.push_back(p);
    out.push_back(std::nextafter(p, 0.0));
    if (p < DBL_MAX)
      out.push_back(std::nextafter(p, HUGE_VAL));
  }
  const double ends[] = {DBL_MAX, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_TRUE_MIN, 2 * DBL_TRUE_MIN,
                         std::nextafter(DBL_MAX, 0.0), 9007199254740992.0, 9007199254740993.0 - 2,
                         0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 2.675, 1e23, 5e-324, 0.5, 1.5, 2.5, 12.5, 13.5};
  for (double v : ends)
    out.push_back(v);

  const size_t start = out.size();
  while (out.size() < start + count) {
    double v = 0;
    switch (rng() % 6) {
      case 0:
      case 1: {  // any bit pattern
        // The sign bit is cleared here because the last loop sets the signs.
        uint64_t bits = rng() & ~(uint64_t(1) << 63);
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 2: {  // a short decimal, as typed into a drawing
        char text[48];
        std::snprintf(text, sizeof text, "%llu.%llue%d", static_cast<unsigned long long>(rng() % 1000000),
                      static_cast<unsigned long long>(rng() % 100000), static_cast<int>(rng() % 40) - 20);
        v = std::strtod(text, nullptr);
        break;
      }
      case 3: {  // an integer, small or up to 2^64
        const int bits = 1 + static_cast<int>(rng() % 64);
        // The shift stays within 0 to 63, as a shift by 64 would be undefined. With bits = 3 the
        // value is 0 to 7.
        v = static_cast<double>(rng() >> (64 - bits));
        break;
      }
      case 4: {  // an exact tie at some decimal place: odd multiple of 2^-k
        const int k = 1 + static_cast<int>(rng() % 30);
        // With k = 1 and a draw of 2 this gives 5 / 2 = 2.5.
        v = std::ldexp(static_cast<double>((rng() % 100000) * 2 + 1), -k);
        break;
      }
      default: {  // subnormals and the lowest normals
        // The low 53 bits leave an exponent field of 0 or 1.
        uint64_t bits = rng() & ((uint64_t(1) << 53) - 1);
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
    }
    // A dropped value does not lengthen the list, so the loop draws another and `count` values are
    // still added.
    if (!std::isfinite(v) || v == 0)
      continue;
    out.push_back(v);
  }
  for (double& v : out) {
    if (rng() & 1)
      v = -v;
  }
  return out;
}

}  // namespace qvtest
