// QVDbFrameImpl: the implementation of the frame base: an entity with
// nothing of its own.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbFrameImpl : public QVDbEntityImpl {
 public:
  QVDbFrameImpl() = default;
  ~QVDbFrameImpl() override;
};
