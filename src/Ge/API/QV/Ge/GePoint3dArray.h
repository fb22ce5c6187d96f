// QVGePoint3dArray: the engine's growable array of QVGePoint3d.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>

class QVGePoint3dArray : public QVArray<QVGePoint3d> {
 public:
  using QVArray<QVGePoint3d>::QVArray;

  // Replaces the contents by copies of [first, last). Throws logic_error
  // "Assignment of a subrange from self is not allowed." when first lies in
  // this array's elements and "eInvalidInput" when last comes before first;
  // the array is unchanged then.
  void assign(const QVGePoint3d* first, const QVGePoint3d* last);
};
