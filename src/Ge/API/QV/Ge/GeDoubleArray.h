// QVGeDoubleArray: the engine's growable array of doubles.
#pragma once

#include <QV/Base/Array.h>

class QVGeDoubleArray : public QVArray<double> {
 public:
  using QVArray<double>::QVArray;
};
