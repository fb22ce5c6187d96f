// The engine's geometry and colour types under the SDK's names: the facade
// passes them through unconverted.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Db/CmColor.h>

using OdGePoint3d = QVGePoint3d;
using OdGeExtents3d = QVGeExtents3d;
using OdGeScale3d = QVGeScale3d;
using OdCmColor = QVCmColor;
using OdCmEntityColor = QVCmEntityColor;

// True when -tol <= x <= tol, and for a NaN.
inline bool OdZero(double x, double tol = 1e-10) { return !(x < -tol || x > tol); }

#include <QV/Ge/GeTol.h>

// The facade's own global tolerance, 1e-10 for points and vectors.
struct OdGeContext {
  static QVGeTol gTol;
};
