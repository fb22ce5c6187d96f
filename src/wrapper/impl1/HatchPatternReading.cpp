/*
 * Reads a hatch's placed pattern lines from the engine, then undoes the hatch's angle and scale on
 * each. Base points are turned back by the hatch angle, offsets by the line's own full angle.
 */
#include "HatchPatternReading.h"

#include <QV/Db/DbHatch.h>
#include <QV/Ge/GeMatrix2d.h>

#include "FacadeBoundary.h"

namespace facade {

OdArray<OdHatchPatternLine> patternAsFileStatesIt(const QVDbHatch* hatch) {
  OdArray<OdHatchPatternLine> lines;
  engineCall([&] {
    const int count = hatch->numPatternDefinitions();
    for (int i = 0; i < count; ++i) {
      OdHatchPatternLine line;
      double baseX = 0.0;
      double baseY = 0.0;
      double offsetX = 0.0;
      double offsetY = 0.0;
      hatch->getPatternDefinitionAt(i, line.m_dLineAngle, baseX, baseY, offsetX, offsetY, line.m_dashes);
      line.m_basePoint.set(baseX, baseY);
      line.m_patternOffset.set(offsetX, offsetY);
      lines.push_back(line);
    }
  });
  const double angle = hatch->patternAngle();
  const double scale = hatch->patternScale();
  // Rotation first, then the scale.
  const QVGeMatrix2d unplace = QVGeMatrix2d::scaling(1.0 / scale) * QVGeMatrix2d::rotation(-angle);
  for (OdHatchPatternLine& line : lines) {
    // This must come before the hatch angle is taken off: with a hatch at 30 degrees and a line at
    // 75, the offset turns back by 75 and the line angle then becomes 45.
    line.m_patternOffset.rotateBy(-line.m_dLineAngle);
    line.m_dLineAngle -= angle;
    line.m_patternOffset.x /= scale;
    line.m_patternOffset.y /= scale;
    line.m_basePoint.transformBy(unplace);
    for (double& dash : line.m_dashes)
      dash /= scale;
  }
  return lines;
}

}  // namespace facade
