// Small checks the curve tests share: the part of recorded lines from a
// marker on, points and vectors compared within a tolerance, and DXF groups
// of three values.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "support/RecordingDxfFiler.h"

#include <string>
#include <vector>

namespace qvtest {

// The lines from the first that equals `marker` on; none without it.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, const std::string& marker);

void expectNear(const QVGePoint3d& actual, const QVGePoint3d& expected, double tol = 1e-12);
void expectNear(const QVGeVector3d& actual, const QVGeVector3d& expected, double tol = 1e-12);

// A group of three values, as a "Point3d" or "Vector3d" writer makes it.
DxfItem dxfTriple(int code, const char* kind, double x, double y, double z);

}  // namespace qvtest
