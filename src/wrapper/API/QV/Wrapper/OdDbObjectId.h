// OdDbObjectId: the facade's object id, holding the engine id as a value.
// A copy costs no allocation: a walk over a large drawing copies ids for
// every entity it writes or reads.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbHandle.h>
#include <QV/Wrapper/OdSmartPtr.h>

class OdDbObject;

// Opaque to callers; its first member points at an engine id.
struct OdDbStub {
  QVDbObjectId* m_id;
};

class OdDbObjectId {
 public:
  static const OdDbObjectId kNull;

  // The null id; the pool is made when there is none, as converters that
  // define an id first rely on.
  OdDbObjectId();
  OdDbObjectId(const OdDbObjectId& other) = default;
  // The stub's engine id; null for a null stub.
  OdDbObjectId(OdDbStub* stub);
  virtual ~OdDbObjectId();

  OdDbObjectId& operator=(const OdDbObjectId& other) = default;
  OdDbObjectId& operator=(OdDbStub* stub);

  operator QVDbObjectId() const;

  bool isNull() const;
  bool isValid() const;
  // Equal when both name the same object (both null included).
  bool operator==(const OdDbObjectId& other) const;
  bool operator!=(const OdDbObjectId& other) const { return !(*this == other); }
  bool operator<(const OdDbObjectId& other) const;

  OdDbHandle getHandle() const;

  // The most derived wrapper of the object; null, with a log line, when it
  // does not open. An open mode outside the table throws.
  OdSmartPtr<OdDbObject> safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // As safeOpenObject, but never throws.
  OdSmartPtr<OdDbObject> openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  // The engine id, for the facade's calls that fill it in.
  QVDbObjectId* engineId() { return &m_id; }
  const QVDbObjectId* engineId() const { return &m_id; }

 private:
  QVDbObjectId m_id;
};

class OdDbHardPointerId : public OdDbObjectId {
 public:
  OdDbHardPointerId() = default;
  OdDbHardPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
};
