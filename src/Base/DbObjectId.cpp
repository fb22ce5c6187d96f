#include <QV/Base/DbObjectId.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbStub.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned kErasedMask = QVDbStub::kErased | QVDbStub::kErasedPermanently;

// An empty stub that is not being loaded but still yields an object.
bool erasedAsEmpty(QVDbStub* stub) {
  return stub->IsNull() && !stub->Flags(QVDbStub::kLoading) && stub->getObject() != nullptr;
}

}  // namespace

const QVDbObjectId QVDbObjectId::kNull;

QVDbObjectId& QVDbObjectId::operator=(const QVDbStub* stub) {
  // Ids refer to stubs they never change; the database hands out const ones.
  m_id = const_cast<QVDbStub*>(stub);
  return *this;
}

bool QVDbObjectId::isValid() const {
  if (m_id == nullptr)
    return false;
  try {
    return !m_id->IsNull();
  } catch (...) {
    return false;
  }
}

QVDbDatabase* QVDbObjectId::database() const { return m_id ? m_id->database() : nullptr; }

QVDbDatabase* QVDbObjectId::originalDatabase() const { return database(); }

QVDbHandle QVDbObjectId::handle() const { return m_id ? m_id->getHandle() : QVDbHandle(); }

std::uint64_t QVDbObjectId::asOldId() const { return m_id ? static_cast<std::uint64_t>(m_id->handle()) : 0; }

bool QVDbObjectId::objectLeftOnDisk() const { return m_id != nullptr && m_id->Flags(QVDbStub::kLeftOnDisk); }

QVRxObject* QVDbObjectId::openObject(QVDB::OpenMode, bool) const { return m_id ? m_id->getObject() : nullptr; }

QVDB::ErrorStatus QVDbObjectId::openObject(QVRxObject*& object, QVDB::OpenMode mode, bool openErased) const {
  object = openObject(mode, openErased);
  return object ? QVDB::eOk : QVDB::eNullObjectId;
}

QVRxObject* QVDbObjectId::safeOpenObject(QVDB::OpenMode mode, bool openErased) const {
  QVRxObject* object = openObject(mode, openErased);
  if (object == nullptr)
    throw std::logic_error(QVDB::BaseMessages::kFileNeedsRecovery);
  return object;
}

bool QVDbObjectId::isErased() const {
  if (m_id == nullptr)
    return true;
  if (erasedAsEmpty(m_id))
    return true;
  return m_id->Flags(kErasedMask);
}

bool QVDbObjectId::isEffectivelyErased() const {
  if (m_id == nullptr)
    return true;
  // Owner chains of damaged drawings may loop back; a stub met twice ends the
  // walk without finding an erased owner.
  std::vector<const QVDbStub*> visited;
  for (QVDbStub* stub = m_id;;) {
    if (erasedAsEmpty(stub) || stub->Flags(kErasedMask))
      return true;
    if (stub->getObject() == nullptr)
      return true;
    visited.push_back(stub);
    stub = stub->OwnerId();
    if (stub == nullptr || std::find(visited.begin(), visited.end(), stub) != visited.end())
      return false;
  }
}

void QVDbObjectId::convertToRedirectedId() {
  if (m_id == nullptr || !m_id->Flags(QVDbStub::kRedirected))
    return;
  const QVDbStub* target = nullptr;
  m_id->getData<const QVDbStub*>(0x20000, target, false);
  m_id = const_cast<QVDbStub*>(target);
}

void QVDbObjectId::log(const char* text) const { Log::Get("base")->warn("%s", text ? text : ""); }
