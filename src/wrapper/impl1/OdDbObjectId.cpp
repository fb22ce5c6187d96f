#include <QV/Wrapper/OdDbObjectId.h>

#include <QV/Base/RxObject.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

// Made before any pool, and needing none.
const OdDbObjectId OdDbObjectId::kNull(static_cast<OdDbStub*>(nullptr));

namespace {

QVDbObjectId idOf(const OdDbStub* stub) {
  return stub == nullptr || stub->m_id == nullptr ? QVDbObjectId() : *stub->m_id;
}

}  // namespace

OdDbObjectId::OdDbObjectId() { Memory::ensure(); }

OdDbObjectId::OdDbObjectId(OdDbStub* stub) : m_id(idOf(stub)) {}

OdDbObjectId::~OdDbObjectId() = default;

OdDbObjectId& OdDbObjectId::operator=(OdDbStub* stub) {
  m_id = idOf(stub);
  return *this;
}

OdDbObjectId::operator QVDbObjectId() const { return m_id; }

bool OdDbObjectId::isNull() const { return m_id.isNull(); }

bool OdDbObjectId::isValid() const { return m_id.isValid(); }

// The objects named, not their handles: a host's and an external
// reference's objects of one handle are different objects.
bool OdDbObjectId::operator==(const OdDbObjectId& other) const {
  return static_cast<QVDbObjectId>(*this) == static_cast<QVDbObjectId>(other);
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const {
  return static_cast<QVDbObjectId>(*this) < static_cast<QVDbObjectId>(other);
}

OdDbHandle OdDbObjectId::getHandle() const {
  const QVDbHandle handle = m_id.handle();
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
