// A drawing for the dimension tests: the dimension style drawing with a
// block table, blocks added to it, and dimensions of either linear kind in
// model space.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "support/DimStyleDrawing.h"

class QVDbAlignedDimension;
class QVDbBlockTableRecord;
class QVDbEntity;
class QVDbRotatedDimension;

namespace qvtest {

class DimensionDrawing : public DimStyleDrawing {
 public:
  DimensionDrawing();

  QVDbObjectId addBlock(const wchar_t* name);
  QVDbBlockTableRecord* block(const QVDbObjectId& id) const;
  QVDbObjectId append(const QVDbObjectId& block, QVDbEntity* entity);
  // A new dimension in model space with the standard style.
  QVDbAlignedDimension* addAligned();
  QVDbRotatedDimension* addRotated();

  QVDbObjectId blockTable;
};

}  // namespace qvtest
