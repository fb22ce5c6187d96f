// QVDbDetailSymbolImpl: the detail symbol's data, which is the entity's.
#pragma once

#include "Entities/DbViewSymbolImpl.h"

class QVDbDetailSymbolImpl : public QVDbViewSymbolImpl {
 public:
  QVDbDetailSymbolImpl() = default;
  ~QVDbDetailSymbolImpl() override = default;
};
