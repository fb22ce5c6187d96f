// Comparisons of kernel values within a tolerance, naming both values when they fail.
#pragma once

#include <gmk/GkPoint3D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace gmktest {

// Twelve digits, because the default six would print 1.0000001 as 1 and a failure could show two
// equal values.
inline std::string text(const GkCartPoint& p) {
  std::ostringstream out;
  out.precision(12);
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

inline std::string text(const GkCartPoint3D& p) {
  std::ostringstream out;
  out.precision(12);
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Compares axis by axis, not by distance, and the limit itself passes: with eps 1, (0, 0) is near
// (1, 1) although they are 1.41 apart. A NaN coordinate fails, since each comparison with it is
// false.
inline ::testing::AssertionResult Near(const GkCartPoint& a, const GkCartPoint& b, double eps) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text(a) << " is not within " << eps << " of " << text(b);
}

inline ::testing::AssertionResult Near(const GkCartPoint3D& a, const GkCartPoint3D& b, double eps) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text(a) << " is not within " << eps << " of " << text(b);
}

// Vectors are compared as points, so they follow the same rule and print in the same form.
inline ::testing::AssertionResult Near(const GkVector& a, const GkVector& b, double eps) {
  return Near(GkCartPoint(a.x, a.y), GkCartPoint(b.x, b.y), eps);
}

inline ::testing::AssertionResult Near(const GkVector3D& a, const GkVector3D& b, double eps) {
  return Near(GkCartPoint3D(a.x, a.y, a.z), GkCartPoint3D(b.x, b.y, b.z), eps);
}

}  // namespace gmktest
