/*
 * Registers the iterator's runtime class and answers type queries through that registration.
 * desc() looks the class up by name on each call, so type queries depend on rxInit having run and
 * rxUninit not yet.
 */
#include <QV/Db/DbObjectIterator.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"ObjectIterator";

}  // namespace

QVDbObjectIterator::~QVDbObjectIterator() = default;

QVRxObject* QVDbObjectIterator::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the query ends here; the base class is not asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbObjectIterator*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbObjectIterator::isA() const { return desc(); }

QVRxClass* QVDbObjectIterator::desc() { return dwgClassMapDesc(kClassName); }

// Registered as the class's constructor, so creating an iterator through its class always throws.
QVRxObject* QVDbObjectIterator::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kObjectIteratorPseudoConstructor);
}

void QVDbObjectIterator::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbObjectIterator::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbObjectIterator::rxUninit() { deleteQVRxClass(desc()); }
