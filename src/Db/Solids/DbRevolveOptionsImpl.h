// QVDbRevolveOptionsImpl: the fields of the revolve options.
#pragma once

#include <QV/Db/DbRevolveOptions.h>

class QVDbRevolveOptionsImpl {
 public:
  double draftAngle = 0.0;
  double twistAngle = 0.0;
  bool closeToAxis = false;
};
