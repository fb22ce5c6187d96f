// What an export wrote into a block: its entities, the block a reference
// inserts, a block's name.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

#include <string>
#include <vector>

namespace exportcore {

inline std::vector<OdDbEntityPtr> entitiesOf(const OdDbBlockTableRecordPtr& block) {
  std::vector<OdDbEntityPtr> found;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    found.push_back(it->entity());
  return found;
}

// Null for an entity that is no block reference.
inline OdDbBlockTableRecordPtr blockOf(const OdDbEntityPtr& entity) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get());
  return reference ? OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject(OdDb::kForWrite))
                   : OdDbBlockTableRecordPtr();
}

inline std::wstring nameOf(const OdDbBlockTableRecordPtr& block) {
  return block ? std::wstring(block->getName().c_str()) : std::wstring();
}

}  // namespace exportcore
