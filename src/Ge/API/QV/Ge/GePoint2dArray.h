// QVGePoint2dArray: the engine's growable array of QVGePoint2d.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint2d.h>

class QVGePoint2dArray : public QVArray<QVGePoint2d> {
 public:
  using QVArray<QVGePoint2d>::QVArray;
};
