/*
 * Builds an owning tree of recorded graphics and dumps it as nested XML. A metafile holds the
 * top-level entities, and an entity keeps primitives and child entities in one list, so a dump
 * follows the order in which they were added. Destroying a node deletes what it holds, so a
 * pointer handed over must come from new and be added just once.
 */
#include <QV/Gi/GiMetafile.h>

#include "GiDumpHelpers.h"

#include <memory>

QVGiEntity::~QVGiEntity() {
  for (QVGiPrimitiveBase* item : m_items)
    delete item;
}

// A null is stored here and skipped by the dump, whereas AddGiEntity drops it.
QVGiPrimitiveBase* QVGiEntity::AddGiPrimitive(QVGiPrimitiveBase* primitive) {
  m_items.push_back(primitive);
  return primitive;
}

QVGiEntity* QVGiEntity::AddChildEntity(QVGiEntity* entity) {
  m_items.push_back(entity);
  return entity;
}

void QVGiEntity::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"GiEntity");
  if (!filer)
    return;
  QVGiDump::writeHex(*filer, m_ownerHandle, L"handle", true);
  if (!m_className.empty())
    filer->WriteString(m_className, L"class", QVGiDump::kNoCode, true);
  if (!m_name.empty())
    filer->WriteString(m_name, L"name", QVGiDump::kNoCode, true);
  for (QVGiPrimitiveBase* item : m_items)
    if (item)
      item->WriteXmlDump(*filer);
}

QVGiMetafile::~QVGiMetafile() {
  for (QVGiEntity* entity : m_entities)
    delete entity;
}

QVGiEntity* QVGiMetafile::AddGiEntity(QVGiEntity* entity) {
  if (entity)
    m_entities.push_back(entity);
  return entity;
}

void QVGiMetafile::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"GiMetafile");
  if (!filer)
    return;
  for (QVGiEntity* entity : m_entities)
    entity->WriteXmlDump(*filer);
}
