/*
 * Chooses between id and pointer when built; getField later opens the id or returns the pointer.
 */
#include "Objects/FieldContainer.h"

#include <QV/Db/DbField.h>

FieldContainer::FieldContainer(QVDbField* field) {
  if (field != nullptr && field->isDBRO())
    m_id = field->objectId();
  else
    m_pField = field;
}

QVDbField* FieldContainer::getField(QVDB::OpenMode mode) const {
  if (m_id.isNull())
    return m_pField;
  return dynamic_cast<QVDbField*>(m_id.openObject(mode));
}
