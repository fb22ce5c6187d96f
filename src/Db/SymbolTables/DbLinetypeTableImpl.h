// QVDbLinetypeTableImpl: the linetype table holds the ids of its ByBlock and
// ByLayer records apart from the name index, hard-owned.
#pragma once

#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbObjectId.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbLinetypeTable;

class QVDbLinetypeTableImpl : public QVDbSymbolTableImpl {
 public:
  // Indexes of the pseudo-linetypes wherever a linetype is given by index.
  static constexpr unsigned short kByLayerIndex = 32767;
  static constexpr unsigned short kByBlockIndex = 32766;

  QVDbLinetypeTableImpl() = default;
  ~QVDbLinetypeTableImpl() override;

  static QVDbLinetypeTableImpl* getImpl(const QVDbLinetypeTable* table);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
  // eDuplicateRecordName for a second live ByBlock or ByLayer record.
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbSymbolTableRecord* record) override;
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const override;
  QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning, bool skipErased) const override;
  unsigned short getIndexById(const QVDbObjectId& id) const override;
  QVDbObjectId getByIndex(unsigned short index) const override;
  QVDB::String getNameByIndex(unsigned short index) const override;
  unsigned short getIndexByName(const QVDB::String& name) const override;

  const QVDbObjectId& byBlockId() const { return m_byBlockId; }
  const QVDbObjectId& byLayerId() const { return m_byLayerId; }
  // A new iterator implementation started as newIterator starts it.
  QVDbSymbolTableIteratorImpl* newIteratorImpl(bool atBeginning, bool skipErased) const;

 private:
  QVDbHardOwnershipId m_byBlockId;
  QVDbHardOwnershipId m_byLayerId;
};

// States: 0 before ByBlock (done), 1 at ByBlock, 2 at ByLayer, 3 in the
// named records (done when they are).
class QVDbLinetypeTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  explicit QVDbLinetypeTableIteratorImpl(const QVDbLinetypeTableImpl* table);

  void init(const QVDbLinetypeTableImpl* table, bool atBeginning, bool skipErased);
  void start(bool atBeginning, bool skipErased) override;
  bool done() const override;
  QVDB::ErrorStatus getRecordId(QVDbObjectId& id) const override;
  void step(bool forward, bool skipErased) override;
  QVDB::ErrorStatus seek(QVDbObjectId id) override;
  using QVDbSymbolTableIteratorImpl::seek;
  ~QVDbLinetypeTableIteratorImpl() override = default;

  int state() const { return m_state; }

 private:
  const QVDbLinetypeTableImpl* m_pTable;
  int m_state = 0;
};
