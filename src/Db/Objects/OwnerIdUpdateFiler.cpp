/*
 * Gives the objects an object owns a new owner, by having the object write its fields to this
 * filer, which re-owns each non-null ownership id it receives.
 */
#include <QV/Db/OwnerIdUpdateFiler.h>

#include <QV/Base/DbStub.h>
#include <QV/Db/DbObject.h>

QVDB::ErrorStatus OwnerIdUpdateFiler::updateSubObjectsIds(const QVDbObject* object, const QVDbObjectId& newOwner) {
  // Set before dwgOutFields, because the write calls it triggers read this owner.
  m_pNewOwner = static_cast<QVDbStub*>(newOwner);
  return object->dwgOutFields(this);
}

void OwnerIdUpdateFiler::WriteSoftOwnershipId(const QVDbObjectId& id) {
  if (id.isNull())
    return;
  // An object still on disk is opened first, so the owner is set after that.
  if (id.objectLeftOnDisk())
    id.openObject();
  static_cast<QVDbStub*>(id)->SetOwner(m_pNewOwner);
}

void OwnerIdUpdateFiler::WriteHardOwnershipId(const QVDbObjectId& id) { WriteSoftOwnershipId(id); }

void OwnerIdUpdateFiler::addReference(QVDbObjectId id, QVDB::ReferenceType type) {
  if (type == QVDB::kSoftOwnershipRef || type == QVDB::kHardOwnershipRef)
    WriteSoftOwnershipId(id);
}

QVDbDatabase* OwnerIdUpdateFiler::database() const { return m_pDb; }
