// QVDbStubImpl: the engine's stub, one per handle of a database, at a fixed
// address for the database's life.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>

class QVDbStubImpl : public QVDbStub {
 public:
  QVDbStubImpl(QVDbDatabase* database, const QVDbHandle& handle);
  QVDbStubImpl(const QVDbStubImpl&) = delete;
  QVDbStubImpl& operator=(const QVDbStubImpl&) = delete;
  ~QVDbStubImpl() override;

  QVDbDatabase* database() const override;
  const QVDbHandle& getHandle() const override;
  QVDbHandle handle() const override;
  QVRxObject* getObject() override;
  void setObject(QVRxObject* object) override;
  QVDbStub* Owner() override;
  const QVDbStub* Owner() const override;
  void SetOwner(QVDbStub* owner) override;
  QVDbStub* OwnerId() const override;
  bool IsNull() const override;
  bool Flags(unsigned mask) const override;
  unsigned SetFlags(unsigned value, unsigned mask) override;
  void bindObject(QVDbObject* object) override;
  void erasePermanently() override;
  void setLoader(QVDbObjLoader* loader) override;

  void detachObject();

 private:
  QVDbHandle m_handle;
  QVRxObject* m_object = nullptr;
  QVDbStub* m_owner = nullptr;
  QVDbDatabase* m_database;
  QVDbObjLoader* m_loader = nullptr;
  unsigned m_flags = 0;
};
