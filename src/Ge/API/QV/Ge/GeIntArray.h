// QVGeIntArray: the engine's growable array of ints.
#pragma once

#include <QV/Base/Array.h>

class QVGeIntArray : public QVArray<int> {
 public:
  using QVArray<int>::QVArray;
};
