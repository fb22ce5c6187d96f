/*
 * Forwards a walk over a symbol table to an implementation object that holds the position, and
 * registers the class with the runtime class system. A caller places the walk with start or seek,
 * then repeats done, getRecord or getRecordId, and step. The class descriptor is looked up by name
 * in desc, which isA, queryX and rxUninit rely on.
 */
#include <QV/Db/DbSymbolTableIterator.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "SymbolTables/DbSymbolTableIteratorImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"QVDbSymbolTableIterator";

}  // namespace

QVDbSymbolTableIterator::QVDbSymbolTableIterator() : m_pImpl(new QVDbSymbolTableIteratorImpl) {}

// Takes ownership of impl: the destructor deletes it, so it must come from new and no one else may
// delete it.
QVDbSymbolTableIterator::QVDbSymbolTableIterator(QVDbSymbolTableIteratorImpl* impl) : m_pImpl(impl) {}

QVDbSymbolTableIterator::~QVDbSymbolTableIterator() { delete m_pImpl; }

QVRxObject* QVDbSymbolTableIterator::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSymbolTableIterator*>(this);
  // An extension found on this class's own descriptor comes before whatever the base class would
  // answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbSymbolTableIterator::isA() const { return desc(); }

void QVDbSymbolTableIterator::start(bool atBeginning, bool skipErased) { m_pImpl->start(atBeginning, skipErased); }

bool QVDbSymbolTableIterator::done() const { return m_pImpl->done(); }

QVDB::ErrorStatus QVDbSymbolTableIterator::getRecordId(QVDbObjectId& id) const { return m_pImpl->getRecordId(id); }

QVDB::ErrorStatus QVDbSymbolTableIterator::getRecord(QVDbSymbolTableRecord*& record, QVDB::OpenMode mode,
                                                     bool openErased) const {
  return m_pImpl->getRecord(record, mode, openErased);
}

void QVDbSymbolTableIterator::step(bool forward, bool skipErased) { m_pImpl->step(forward, skipErased); }

QVDB::ErrorStatus QVDbSymbolTableIterator::seek(QVDbObjectId id) { return m_pImpl->seek(id); }

QVDB::ErrorStatus QVDbSymbolTableIterator::seek(const QVDbSymbolTableRecord* record) { return m_pImpl->seek(record); }

QVRxClass* QVDbSymbolTableIterator::desc() { return dwgClassMapDesc(kClassName); }

// Creation through the class descriptor ends in this exception, so iterators come from the
// constructors instead.
QVRxObject* QVDbSymbolTableIterator::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kSymbolTableIteratorPseudoConstructor);
}

void QVDbSymbolTableIterator::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbSymbolTableIterator::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbSymbolTableIterator::rxUninit() { deleteQVRxClass(desc()); }
