// QVDbSectionSymbolImpl: the section symbol's data, which is the entity's.
#pragma once

#include "Entities/DbViewSymbolImpl.h"

class QVDbSectionSymbolImpl : public QVDbViewSymbolImpl {
 public:
  QVDbSectionSymbolImpl() = default;
  ~QVDbSectionSymbolImpl() override = default;
};
