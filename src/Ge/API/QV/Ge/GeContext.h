// The geometry library's globals: the default and the zero tolerance and the
// arbitrary-axis rule, and the overflow-safe vector lengths.
#pragma once

#include <QV/Ge/GeTol.h>

class QVGeVector2d;
class QVGeVector3d;

struct QVGeContext {
  // 1e-10 for both tolerances: the default of the whole library.
  static const QVGeTol gTol;
  // 0 for both tolerances.
  static const QVGeTol gZeroTol;
  // Fills `axis` with a unit vector perpendicular to `normal`; an application
  // may install another rule.
  static void (*gOrthoVector)(const QVGeVector3d& normal, QVGeVector3d& axis);
};

// The arbitrary-axis rule of DWG/DXF object coordinate systems: world Y crossed
// with the unit normal when the normal is near the Z axis (|x| and |y| below
// 1/64), world Z crossed with it otherwise. A zero normal gives a zero axis.
void defaultOrthoVector(const QVGeVector3d& normal, QVGeVector3d& axis);

// Lengths computed without overflow, by scaling with the largest coordinate.
double QVGeSlowVector3Length(const QVGeVector3d& v);
double QVGeSlowVector2Length(const QVGeVector2d& v);
