// QVGeSurface: the public base of surfaces.
#pragma once

#include <QV/Ge/GeEntity3d.h>

class QVGeSurface : public QVGeEntity3d {
 public:
  QVGeSurface();
  // Builds the entity base only: no implementation is attached.
  QVGeSurface(const QVGeSurface& other);

  bool project(const QVGePoint3d& point, QVGePoint3d& projected, const QVGeTol& tol = QVGeContext::gTol) const;
};
