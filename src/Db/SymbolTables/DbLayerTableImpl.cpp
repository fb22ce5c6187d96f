/*
 * Makes the iterators over the layer table's items and lets them pass over hidden or reconciled
 * layers. A start or step is the base iterator's move followed by skip, which goes on in the same
 * direction until a record may be shown or the iterator is done; with both flags off it returns at
 * once. seek is built on the same start and step, so the flags narrow what it can find.
 */
#include "SymbolTables/DbLayerTableImpl.h"

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableIterator.h>
#include <QV/Db/DbLayerTableRecord.h>

#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr wchar_t kEntryDxfName[] = L"LAYER";

}  // namespace

QVDbLayerTableImpl::~QVDbLayerTableImpl() = default;

QVDbLayerTableImpl* QVDbLayerTableImpl::getImpl(const QVDbLayerTable* table) {
  return static_cast<QVDbLayerTableImpl*>(QVDbObjectImpl::getImpl(table));
}

void QVDbLayerTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbSymbolTableImpl::WriteXmlDump(filer); }

QVDB::String QVDbLayerTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDB::ErrorStatus QVDbLayerTableImpl::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                                  bool skipErased) const {
  delete iterator;
  iterator = new QVDbLayerTableIterator(newIteratorImpl(atBeginning, skipErased));
  return QVDB::eOk;
}

QVDbSymbolTableIteratorImpl* QVDbLayerTableImpl::newIteratorImpl(bool atBeginning, bool skipErased) const {
  auto* it = new QVDbLayerTableIteratorImpl(&items());
  it->QVDbSymbolTableIteratorImpl::start(atBeginning, skipErased);
  return it;
}

// --- the iterator

QVDbLayerTableIteratorImpl::~QVDbLayerTableIteratorImpl() = default;

void QVDbLayerTableIteratorImpl::skip(bool forward, bool skipErased) {
  if (!m_skipHidden && !m_skipReconciled)
    return;
  while (!done()) {
    QVDbObjectId id;
    getRecordId(id);
    // Opens erased records too, as the walk may include them. An id that opens no layer counts as
    // neither hidden nor reconciled, so the walk stops on it.
    auto* layer = id.openObject<QVDbLayerTableRecord>(QVDB::kForRead, true);
    const bool hidden = m_skipHidden && layer != nullptr && layer->isHidden();
    const bool reconciled = !hidden && m_skipReconciled && layer != nullptr && layer->isRecounciled();
    if (!hidden && !reconciled)
      return;
    // The base's step, not the override, which would call skip again from inside this loop.
    QVDbSymbolTableIteratorImpl::step(forward, skipErased);
  }
}

void QVDbLayerTableIteratorImpl::start(bool atBeginning, bool skipErased) {
  QVDbSymbolTableIteratorImpl::start(atBeginning, skipErased);
  skip(atBeginning, skipErased);
}

void QVDbLayerTableIteratorImpl::step(bool forward, bool skipErased) {
  QVDbSymbolTableIteratorImpl::step(forward, skipErased);
  skip(forward, skipErased);
}

QVDB::ErrorStatus QVDbLayerTableIteratorImpl::seek(QVDbObjectId id) {
  // Erased records are skipped here however the iterator was started before, and a match leaves it
  // standing on the record.
  for (start(true, true); !done(); step(true, true)) {
    QVDbObjectId current;
    getRecordId(current);
    if (current == id)
      return QVDB::eOk;
  }
  return QVDB::eRecordNotInTable;
}
