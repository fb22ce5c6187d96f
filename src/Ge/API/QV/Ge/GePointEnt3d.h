// QVGePointEnt3d: the public base of point entities in space.
#pragma once

#include <QV/Ge/GeEntity3d.h>

class QVGePointEnt3d : public QVGeEntity3d {
 protected:
  QVGePointEnt3d() = default;
  // The entity base only.
  QVGePointEnt3d(const QVGePointEnt3d&) : QVGeEntity3d() {}
};
