// QVDbObjectId: the run-time reference to a drawing object, a pointer to the
// object's stub. Ids are plain values: copying one copies the pointer, and two
// ids are equal when they point to the same stub.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>

#include <cstdint>

class QVDbDatabase;
class QVDbStub;
class QVRxObject;

class QVDbObjectId {
 public:
  static const QVDbObjectId kNull;

  constexpr QVDbObjectId() : m_id(nullptr) {}
  constexpr QVDbObjectId(QVDbStub* stub) : m_id(stub) {}

  QVDbObjectId& operator=(const QVDbStub* stub);

  // The stub itself, for the database library that keeps it. Explicit, so
  // that comparisons with stubs stay the ones below.
  explicit operator QVDbStub*() const { return m_id; }
  bool isNull() const { return m_id == nullptr; }

  // Addresses compared as unsigned numbers.
  bool operator<(const QVDbObjectId& other) const { return address(m_id) < address(other.m_id); }
  bool operator>(const QVDbObjectId& other) const { return address(m_id) > address(other.m_id); }
  bool operator==(const QVDbObjectId& other) const { return m_id == other.m_id; }
  bool operator!=(const QVDbObjectId& other) const { return m_id != other.m_id; }
  bool operator<(const QVDbStub* stub) const { return address(m_id) < address(stub); }
  bool operator>(const QVDbStub* stub) const { return address(m_id) > address(stub); }
  bool operator<=(const QVDbStub* stub) const { return address(m_id) <= address(stub); }
  bool operator>=(const QVDbStub* stub) const { return address(m_id) >= address(stub); }
  bool operator==(const QVDbStub* stub) const { return m_id == stub; }
  bool operator!=(const QVDbStub* stub) const { return m_id != stub; }

  // False for the null id and for a stub without object and loader; a stub
  // that throws while asked counts as invalid.
  bool isValid() const;
  QVDbDatabase* database() const;
  QVDbDatabase* originalDatabase() const;
  // The null handle for the null id.
  QVDbHandle handle() const;
  // 0 for the null id.
  std::uint64_t asOldId() const;
  // The object still waits to be read from the drawing.
  bool objectLeftOnDisk() const;

  // The object, loaded first when it is still on disk; null for the null id.
  // Mode and flag are accepted for the callers' sake: objects have no open
  // state, and erased objects are returned like others.
  QVRxObject* openObject(QVDB::OpenMode mode = QVDB::kForRead, bool openErased = false) const;
  // eOk with the object, or eNullObjectId when there is none.
  QVDB::ErrorStatus openObject(QVRxObject*& object, QVDB::OpenMode mode = QVDB::kForRead,
                               bool openErased = false) const;
  // Throws logic_error "File needs recovery." when there is no object.
  QVRxObject* safeOpenObject(QVDB::OpenMode mode = QVDB::kForRead, bool openErased = false) const;
  // Typed forms, defined by the database library (QV/Db/DbTypedOpen.h):
  // null for an object of another class (after a warning), logic_error
  // "epic fail" for one that is no database object.
  template <class T>
  T* openObject(QVDB::OpenMode mode = QVDB::kForRead, bool openErased = false) const;
  template <class T>
  T* safeOpenObject(QVDB::OpenMode mode = QVDB::kForRead, bool openErased = false) const;

  bool isErased() const;
  // Erased itself, without object, or owned (at any depth) by such an object.
  bool isEffectivelyErased() const;

  // A redirected id asks its stub for the target, which is not implemented.
  void convertToRedirectedId();

  // Writes `text` as it is (no format) at warning level on channel "base".
  void log(const char* text) const;

 private:
  static std::uintptr_t address(const QVDbStub* stub) { return reinterpret_cast<std::uintptr_t>(stub); }

  QVDbStub* m_id;
};
