// QVGePointEnt3dImpl: the implementation base of point entities in space.
#pragma once

#include "GeEntity3dImpl.h"

class QVGePointEnt3dImpl : public QVGeEntity3dImpl {
 public:
  QVGePointEnt3dImpl() = default;
  QVGePointEnt3dImpl(const QVGePointEnt3dImpl&) = default;
  QVGePointEnt3dImpl& operator=(const QVGePointEnt3dImpl&) = default;
};
