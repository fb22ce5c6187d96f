// Small checks the curve tests share: the part of recorded lines from a
// marker on, the DXF groups of an object's subclass, points and vectors
// compared within a tolerance, and DXF groups of three values.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "support/RecordingDxfFiler.h"

#include <string>
#include <vector>

class QVDbFilerController;
class QVDbObjectImpl;

namespace qvtest {

// The lines from the first that equals `marker` on; none without it.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, const std::string& marker);

// Expects `object` to write its DXF fields through a recording filer of
// `type` with `controller` and, from the subclass marker of `subclass` on,
// exactly that marker and then `groups`.
void expectSubclassGroups(const QVDbObjectImpl& object, QVDbFilerController& controller, const std::string& subclass,
                          const std::vector<std::string>& groups, QVDB::FilerType type = QVDB::kFileFiler);

void expectNear(const QVGePoint3d& actual, const QVGePoint3d& expected, double tol = 1e-12);
void expectNear(const QVGeVector3d& actual, const QVGeVector3d& expected, double tol = 1e-12);

// A group of three values, as a "Point3d" or "Vector3d" writer makes it.
DxfItem dxfTriple(int code, const char* kind, double x, double y, double z);

}  // namespace qvtest
