// A hatch's pattern lines as a pattern file states them: the hatch's angle
// and scale taken off again, offsets along each line's own direction.
#pragma once

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdHatchPatternLine.h>

class QVDbHatch;

namespace facade {

OdArray<OdHatchPatternLine> patternAsFileStatesIt(const QVDbHatch* hatch);

}  // namespace facade
