// OwnerIdUpdateFiler: makes an id the owner of every object that an object
// owns, by walking the object's dwgOutFields and catching its ownership
// references. Made on the stack for one update.
#pragma once

#include <QV/Db/DbIdFiler.h>

class QVDbObject;

class OwnerIdUpdateFiler : public QVDbIdFiler {
 public:
  explicit OwnerIdUpdateFiler(QVDbDatabase* database) : m_pDb(database) {}

  // The objects `object` owns get `newOwner`; the status of dwgOutFields.
  QVDB::ErrorStatus updateSubObjectsIds(const QVDbObject* object, const QVDbObjectId& newOwner);

  // An owned object still left on disk is loaded first, so that the load
  // does not overwrite the new owner.
  void WriteSoftOwnershipId(const QVDbObjectId& id) override;
  void WriteHardOwnershipId(const QVDbObjectId& id) override;
  void addReference(QVDbObjectId id, QVDB::ReferenceType type) override;
  QVDbDatabase* database() const override;

 private:
  QVDbStub* m_pNewOwner = nullptr;
  QVDbDatabase* m_pDb;
};
