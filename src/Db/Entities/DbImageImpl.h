// QVDbImageImpl: the implementation of the image base: an entity with
// nothing of its own.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbImageImpl : public QVDbEntityImpl {
 public:
  QVDbImageImpl() = default;
  ~QVDbImageImpl() override;
};
