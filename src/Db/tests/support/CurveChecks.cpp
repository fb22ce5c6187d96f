/*
 * Checks recorded DXF lines and coordinates for the curve tests. expectSubclassGroups files an
 * object into a recording filer, has linesFrom cut the recording down to the part from the
 * subclass marker on, and compares that part whole.
 */
#include "support/CurveChecks.h"

#include <gtest/gtest.h>

#include "Objects/DbObjectImpl.h"

#include <algorithm>

namespace qvtest {

std::vector<std::string> linesFrom(const std::vector<std::string>& lines, const std::string& marker) {
  const auto at = std::find(lines.begin(), lines.end(), marker);
  return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at, lines.end());
}

// The recording is compared up to its end, so groups of a further subclass written after `groups`
// fail the check too. A missing marker leaves no lines and fails as well, since `expected` holds
// at least the marker.
void expectSubclassGroups(const QVDbObjectImpl& object, QVDbFilerController& controller, const std::string& subclass,
                          const std::vector<std::string>& groups, QVDB::FilerType type) {
  RecordingDxfFiler filer(type);
  filer.setController(&controller);
  ASSERT_EQ(object.dxfOutFields(&filer), QVDB::eOk);
  const std::string marker = "100 String " + subclass;
  std::vector<std::string> expected = {marker};
  expected.insert(expected.end(), groups.begin(), groups.end());
  EXPECT_EQ(linesFrom(filer.lines(), marker), expected);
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

// ofDouble makes the group with x as its first value; y and z then fill the second and third.
DxfItem dxfTriple(int code, const char* kind, double x, double y, double z) {
  DxfItem item = DxfItem::ofDouble(code, x);
  item.kind = kind;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

}  // namespace qvtest
