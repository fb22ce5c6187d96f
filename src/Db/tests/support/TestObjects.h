// Classes of the database tests: the runtime classes the objects need (the
// engine's start-up registers them in a running program), an object class of
// their own that is not built in, and a delayed loader that counts its runs.
#pragma once

#include <QV/Db/DbObjLoader.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbObject.h>

#include <functional>

namespace qvtest {

// Registers the object classes once per test program.
void registerObjectClasses();

// "QvTestObject", DXF name "QVTESTOBJECT", registered by name only, so that
// a database lists it among its classes.
class TestObject : public QVDbObject {
 public:
  TestObject() = default;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc();

  // Overridable parts of erasing, for the tests.
  QVDB::ErrorStatus subErase(bool erasing) override;
  bool subErasePermanently() override { return m_erasePermanently; }

  QVDB::ErrorStatus m_subEraseStatus = QVDB::eOk;
  int m_subEraseCalls = 0;
  bool m_erasePermanently = true;
};

// "QvTestEntity", DXF name "QVTESTENTITY", registered by name only: an
// entity of nothing but the common data.
class TestEntity : public QVDbEntity {
 public:
  TestEntity() = default;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc();
};

class CountingLoader : public QVDbObjLoader {
 public:
  // `load` runs as the loader's Load; `deleted` counts the loader's end.
  CountingLoader(std::function<void()> load, int* deleted) : m_load(std::move(load)), m_deleted(deleted) {}
  ~CountingLoader() override {
    if (m_deleted)
      ++*m_deleted;
  }
  QVDbObject* Load() override {
    m_load();
    return nullptr;
  }

 private:
  std::function<void()> m_load;
  int* m_deleted;
};

}  // namespace qvtest
