// QVDbStubImpl: the engine's stub behind every object id. The database creates
// one per handle, keeps it at one address for its whole life and owns it; the
// stub owns its delayed loader but never its object.
#pragma once

#include <QV/Base/DbStub.h>

class QVDbStubImpl : public QVDbStub {
 public:
  // Stub marks: the bits the stub itself stores or sets; every other bit of
  // the flags word belongs to its users.
  enum : unsigned {
    kVisited = 0x20,
    kHardPointerMark = 0x40,
    kConvertedOnLoad = 0x800,
    // Set by a save on the objects the drawing held when it began, for the
    // length of the save: one erased since is an object the file leaves out.
    kHeldBySave = 0x1000,
    kFiled = 0x40000000,
  };

  QVDbStubImpl(QVDbDatabase* database, const QVDbHandle& handle);
  QVDbStubImpl(const QVDbStubImpl&) = delete;
  QVDbStubImpl& operator=(const QVDbStubImpl&) = delete;
  // Releases the loader; the object is not touched.
  ~QVDbStubImpl() override;

  QVDbDatabase* database() const override;
  const QVDbHandle& getHandle() const override;
  QVDbHandle handle() const override;
  // With kLeftOnDisk set, runs the loader once and drops it; the flag without
  // a loader is an internal inconsistency. A loader that throws stays.
  QVRxObject* getObject() override;
  // The object's own id is not touched.
  void setObject(QVRxObject* object) override;
  QVDbStub* Owner() override;
  const QVDbStub* Owner() const override;
  void SetOwner(QVDbStub* owner) override;
  QVDbStub* OwnerId() const override;
  bool IsNull() const override;
  bool Flags(unsigned mask) const override;
  unsigned SetFlags(unsigned value, unsigned mask) override;
  // The object takes this stub as its id and the stub's database as its own,
  // and the database takes ownership of it.
  void bindObject(QVDbObject* object) override;
  // Marks the stub kErasedPermanently and detaches a loaded object.
  void erasePermanently() override;
  void setLoader(QVDbObjLoader* loader) override;

  // A loaded database object whose id is this stub loses its id, extension
  // dictionary and database; the stub keeps pointing to it.
  void detachObject();

  unsigned flags() const { return m_flags; }

 private:
  QVDbHandle m_handle;
  QVRxObject* m_pObject = nullptr;
  QVDbStub* m_pOwner = nullptr;
  QVDbDatabase* m_pDatabase;
  QVDbObjLoader* m_pLoader = nullptr;
  unsigned m_flags = 0;
};
