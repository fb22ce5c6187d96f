#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>

#include "FacadeBoundary.h"

namespace facade {

// A default-constructed record gets an engine record of its own that
// belongs to no database; the pool owns it.
QVDbDimStyleTableRecord* dimstyleRecordOf(OdDbDimStyleTableRecord* record) {
  if (record == nullptr)
    fail(eNullObject, QVWrapperMessages::kNullArgument);
  if (record->m_object == nullptr)
    record->m_object = engineCall([] { return Memory::alloc<QVDbDimStyleTableRecord>(); });
  return engineAs<QVDbDimStyleTableRecord>(record->m_object);
}

}  // namespace facade
