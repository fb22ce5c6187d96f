// QVDbLayerTableImpl: the layer table adds its record type to the symbol
// table; its iterator can step over hidden and reconciled layers.
#pragma once

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbLayerTable;

class QVDbLayerTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbLayerTableImpl() = default;
  ~QVDbLayerTableImpl() override;

  static QVDbLayerTableImpl* getImpl(const QVDbLayerTable* table);

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
  QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning, bool skipErased) const override;
  // A new layer iterator implementation started by the plain start: nothing
  // is skipped at creation.
  QVDbSymbolTableIteratorImpl* newIteratorImpl(bool atBeginning, bool skipErased) const;
};

class QVDbLayerTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbLayerTableIteratorImpl() override;

  // The base's start, then the skipping.
  void start(bool atBeginning, bool skipErased) override;
  // The base's step, then the skipping in the same direction.
  void step(bool forward, bool skipErased) override;
  // Searches from the first record forward, skipping as set:
  // eRecordNotInTable, the iterator done, when the id is not reached.
  QVDB::ErrorStatus seek(QVDbObjectId id) override;
  using QVDbSymbolTableIteratorImpl::seek;

  bool skipHidden() const { return m_skipHidden; }
  void setSkipHidden(bool skip) { m_skipHidden = skip; }
  bool skipReconciled() const { return m_skipReconciled; }
  void setSkipReconciled(bool skip) { m_skipReconciled = skip; }

 private:
  // Steps while the record at the position is to be skipped.
  void skip(bool forward, bool skipErased);

  bool m_skipHidden = false;
  bool m_skipReconciled = false;
};
