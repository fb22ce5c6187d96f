// OdHatchPatternLine: one family of parallel dashed lines of a hatch
// pattern.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector2d.h>

struct OdHatchPatternLine {
  double m_dLineAngle = 0.0;
  QVGePoint2d m_basePoint;
  QVGeVector2d m_patternOffset;
  QVGeDoubleArray m_dashes;
};
