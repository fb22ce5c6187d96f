// A drawing for the dimension tests: the dimension style drawing with a
// block table, blocks added to it, and dimensions of any kind in model
// space.
#pragma once

#include <QV/Base/DbObjectId.h>

#include <stdexcept>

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
  // A new dimension of any kind in model space with the standard style.
  template <class T>
  T* add() {
    auto* dimension = new T;
    QVDbObjectId id;
    if (db.addAcDbObject(id, dimension, modelSpace) != QVDB::eOk)
      throw std::runtime_error("the test drawing refused a dimension");
    dimension->setDimensionStyle(standardDimStyle);
    return dimension;
  }

  QVDbObjectId blockTable;
};

}  // namespace qvtest
