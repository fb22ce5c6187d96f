/*
 * Gives callers a walk over an xrecord's values by handing each step to an implementation object,
 * which is owned here and deleted with the iterator. The xrecord picks that object, so its text
 * layout stays hidden from the caller. The rest registers the class: rxInit enters it under its
 * name, desc looks it up by that name, and rxUninit removes it.
 */
#include <QV/Db/DbXrecordIterator.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXrecord.h>

#include "Dictionaries/DbXrecordImpl.h"
#include "Dictionaries/DbXrecordIteratorImpl.h"

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"QVDbXrecordIterator";

}  // namespace

QVDbXrecordIterator::QVDbXrecordIterator() : m_pImpl(new QVDbXrecordIteratorImpl) {}

QVDbXrecordIterator::QVDbXrecordIterator(const QVDbXrecord* xrecord)
    : m_pImpl(QVDbXrecordImpl::getImpl(xrecord)->newIteratorImpl()) {}

// Takes ownership: the destructor deletes impl, so the caller must not delete it as well.
QVDbXrecordIterator::QVDbXrecordIterator(QVDbXrecordIteratorImpl* impl) : m_pImpl(impl) {}

QVDbXrecordIterator::~QVDbXrecordIterator() { delete m_pImpl; }

QVRxObject* QVDbXrecordIterator::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the answer is null, and the base class is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbXrecordIterator*>(this);
  // An object the class holds for this protocol wins over the base class's answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbXrecordIterator::isA() const { return desc(); }

void QVDbXrecordIterator::start() { m_pImpl->start(); }

bool QVDbXrecordIterator::done() const { return m_pImpl->done(); }

bool QVDbXrecordIterator::next() { return m_pImpl->next(); }

int QVDbXrecordIterator::curRestype() const { return m_pImpl->curRestype(); }

resbuf* QVDbXrecordIterator::getCurResbuf(QVDbDatabase*) const { return m_pImpl->getCurResbuf(); }

QVRxClass* QVDbXrecordIterator::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbXrecordIterator::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kXrecordIteratorPseudoConstructor); }

void QVDbXrecordIterator::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbXrecordIterator::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbXrecordIterator::rxInit(void (*)()) { rxInit(); }

void QVDbXrecordIterator::rxUninit() { deleteQVRxClass(desc()); }
