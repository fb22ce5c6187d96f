#include "Text/MTextData.h"

#include <QV/Ge/GeContext.h>

#include <cmath>

void QVMTextRendererData::setXDirWithCheck(const QVGeVector3d& v) {
  XDir = v;
  const double t = QVGeContext::gTol.equalVector();
  const double squared = v.lengthSqrd();
  if (std::fabs(squared - 1.0) <= t * t)
    return;
  const double length = std::sqrt(squared);
  if (std::fabs(length - 1.0) <= t)
    return;
  if (length < t * t)
    XDir = QVGeVector3d(1.0, 0.0, 0.0);
  else
    XDir = v / length;
}

void QVMTextRendererData::deepCopy(const QVMTextRendererData* source) {
  if (source != nullptr && source != this)
    *this = *source;
}

QVBackgroundData::QVBackgroundData() { BackgroundColor.setColorMethod(QVCmEntityColor::kNone); }
