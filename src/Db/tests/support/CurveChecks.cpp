#include "support/CurveChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvtest {

std::vector<std::string> linesFrom(const std::vector<std::string>& lines, const std::string& marker) {
  const auto at = std::find(lines.begin(), lines.end(), marker);
  return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at, lines.end());
}

void expectNear(const QVGePoint3d& actual, const QVGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectNear(const QVGeVector3d& actual, const QVGeVector3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

DxfItem dxfTriple(int code, const char* kind, double x, double y, double z) {
  DxfItem item = DxfItem::ofDouble(code, x);
  item.kind = kind;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

}  // namespace qvtest
