// A drawing for the entity tests: the tables of TableDrawing with layer "0",
// a named-objects dictionary, the ids of the model-space and paper-space
// blocks in the header (records not read: ids without objects), and test
// entities added to it.
#pragma once

#include <QV/Base/DbObjectId.h>

#include <memory>

#include "support/TableDrawing.h"
#include "support/TestObjects.h"

class QVDbDictionary;
class QVDbEntityImpl;
class QVDbFilerController;

namespace qvtest {

class EntityDrawing : public TableDrawing {
 public:
  EntityDrawing();
  ~EntityDrawing();

  // A new entity of the drawing owned by `owner` (model space when null).
  TestEntity* addEntity(QVDbObjectId owner = QVDbObjectId());
  QVDbEntityImpl* impl(QVDbEntity* entity) const;
  // A filer controller of the drawing for `version`.
  QVDbFilerController& controller(int version);

  QVDbDictionary* root = nullptr;
  QVDbObjectId layerZero;
  QVDbObjectId modelSpace;
  QVDbObjectId paperSpace;

 private:
  std::unique_ptr<QVDbFilerController> m_controller;
};

}  // namespace qvtest
