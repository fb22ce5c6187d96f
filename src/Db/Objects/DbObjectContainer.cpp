/*
 * Empties a sub-object list and has later entries count as database ids.
 */
#include "Objects/DbObjectContainer.h"

QVDbObjectContainer::QVDbObjectContainer(unsigned int) {}

QVDbObjectContainer::~QVDbObjectContainer() = default;

void QVDbObjectContainer::clearEntityList() {
  m_ids.clear();
  m_databaseResident = true;
}
