#include <QV/Wrapper/OdDbObjectId.h>

#include <QV/Base/RxObject.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

// Without an engine id: it outlives every pool.
const OdDbObjectId OdDbObjectId::kNull(static_cast<OdDbStub*>(nullptr));

namespace {

QVDbObjectId* pooledId(const QVDbObjectId& id) { return Memory::alloc<QVDbObjectId>(id); }

}  // namespace

OdDbObjectId::OdDbObjectId() : m_id(nullptr) {
  Memory::ensure();
  m_id = Memory::alloc<QVDbObjectId>();
}

OdDbObjectId::OdDbObjectId(const OdDbObjectId& other)
    : m_id(other.m_id == nullptr ? nullptr : pooledId(*other.m_id)) {}

OdDbObjectId::OdDbObjectId(OdDbStub* stub) : m_id(stub == nullptr ? nullptr : stub->m_id) {}

OdDbObjectId::~OdDbObjectId() { m_id = nullptr; }

OdDbObjectId& OdDbObjectId::operator=(const OdDbObjectId& other) {
  if (this != &other)
    m_id = other.m_id == nullptr ? nullptr : pooledId(*other.m_id);
  return *this;
}

OdDbObjectId& OdDbObjectId::operator=(OdDbStub* stub) {
  m_id = stub == nullptr ? nullptr : stub->m_id;
  return *this;
}

OdDbObjectId::operator QVDbObjectId() const { return m_id == nullptr ? QVDbObjectId::kNull : *m_id; }

bool OdDbObjectId::isNull() const { return m_id == nullptr || m_id->isNull(); }

bool OdDbObjectId::isValid() const { return m_id != nullptr && m_id->isValid(); }

// The objects named, not their handles: a host's and an external
// reference's objects of one handle are different objects.
bool OdDbObjectId::operator==(const OdDbObjectId& other) const {
  return static_cast<QVDbObjectId>(*this) == static_cast<QVDbObjectId>(other);
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const {
  return static_cast<QVDbObjectId>(*this) < static_cast<QVDbObjectId>(other);
}

OdDbHandle OdDbObjectId::getHandle() const {
  const QVDbHandle handle = m_id == nullptr ? QVDbHandle() : m_id->handle();
  return OdDbHandle(static_cast<unsigned long>(static_cast<std::uint64_t>(handle)));
}

OdSmartPtr<OdDbObject> OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
  QVRxObject* object = nullptr;
  try {
    object = static_cast<QVDbObjectId>(*this).safeOpenObject(engineMode, openErased);
  } catch (const std::exception&) {
    Log::Get("dev")->error("%s", QVWrapperMessages::kOpenFailed);
    return nullptr;
  }
  return castObjectInternal(object);
}

OdSmartPtr<OdDbObject> OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  try {
    return castObjectInternal(static_cast<QVDbObjectId>(*this).safeOpenObject(WrapHelper::ToQV(mode), openErased));
  } catch (...) {
    Log::Get("dev")->error("%s", QVWrapperMessages::kOpenFailed);
    return nullptr;
  }
}
