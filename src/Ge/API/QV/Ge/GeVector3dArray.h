// QVGeVector3dArray: the engine's growable array of QVGeVector3d.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeVector3d.h>

class QVGeVector3dArray : public QVArray<QVGeVector3d> {
 public:
  using QVArray<QVGeVector3d>::QVArray;
};
