// QVDbViewSymbolImpl: the implementation base of the view symbols. It adds
// nothing to the entity's data; the symbols file, dump and draw as plain
// entities.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbViewSymbolImpl : public QVDbEntityImpl {
 public:
  QVDbViewSymbolImpl() = default;
  ~QVDbViewSymbolImpl() override = default;
};
