// QVGeVector2dArray: the engine's growable array of QVGeVector2d.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeVector2d.h>

class QVGeVector2dArray : public QVArray<QVGeVector2d> {
 public:
  using QVArray<QVGeVector2d>::QVArray;
};
