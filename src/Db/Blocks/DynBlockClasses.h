// The runtime-class plumbing the dynamic-block classes share: each looks its
// class up by name on every call, so a class removed from the registry
// answers nothing instead of a dangling description.
#pragma once

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

namespace qvdynblock {

// Dynamic-block classes are registered from this version on.
constexpr int kDwgVersion = 25;
constexpr int kMaintenance = 55;
// Proxy flags of the classes that files carry: erase, clone, disjoint
// (0x481).
constexpr int kFiledProxyFlags = 1153;
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";

// The object itself for its own class, then its class's extension, then
// what the parent class answers; null while the class is not registered.
template <class Parent, class T>
QVRxObject* queryX(const T* self, QVRxClass* own, const QVRxClass* protocol) {
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<T*>(self);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return self->Parent::queryX(protocol);
}

// Whether a count read from a DWG record is one the record's data can hold,
// at `bits` bits at least per item; logs the record otherwise.
inline bool countFits(QVDbDwgFiler* filer, const QVDbObjectImpl& object, long long count, std::uint64_t bits,
                      const char* what) {
  if (count >= 0 && filer->bitsCover(static_cast<std::uint64_t>(count), bits))
    return true;
  Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, what,
                          static_cast<unsigned long long>(object.objectId().handle()), count);
  return false;
}

// Takes the next group of the object's data when it has `code`; any other
// is handed back.
inline bool takeGroup(QVDbDxfFiler* filer, int code) {
  if (filer->atEOF())
    return false;
  if (filer->nextItem() == code)
    return true;
  filer->pushBackItem();
  return false;
}

}  // namespace qvdynblock
