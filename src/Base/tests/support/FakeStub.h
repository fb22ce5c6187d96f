// A stub of the kind the database library keeps behind each object id, with
// the state set directly by the test.
#pragma once

#include <QV/Base/DbStub.h>

#include <functional>

namespace qvtest {

class FakeStub : public QVDbStub {
 public:
  explicit FakeStub(QVDbHandle handle = QVDbHandle()) : m_handle(handle) {}

  QVDbDatabase* database() const override;
  const QVDbHandle& getHandle() const override;
  QVDbHandle handle() const override;
  // A pending load (kLeftOnDisk with a loader) runs `load` once and drops
  // the loader; the flag without a loader is the fatal inconsistency.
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
  // Only remembers whether there is a loader: the fake owns none.
  void setLoader(QVDbObjLoader* loader) override;

  QVDbHandle m_handle;
  QVRxObject* m_object = nullptr;
  QVDbStub* m_owner = nullptr;
  QVDbDatabase* m_database = nullptr;
  bool m_hasLoader = false;
  std::function<void(FakeStub&)> m_load;
  unsigned m_flags = 0;
  // IsNull throws, as a stub of a damaged database might.
  bool m_throwOnIsNull = false;
  int m_getObjectCalls = 0;
  int m_loads = 0;
};

}  // namespace qvtest
