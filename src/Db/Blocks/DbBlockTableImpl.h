// QVDbBlockTableImpl: the block table's data beyond the symbol table's: the
// model-space and paper-space records, which the name index does not hold;
// the renumbering of anonymous blocks after a load; the DXF reading of the
// BLOCK_RECORD table; the names of dynamic blocks that a save to an older
// version made anonymous.
#pragma once

#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/String.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

#include <utility>
#include <vector>

class QVDbBlockTable;
class QVDbBlockTableRecord;

class QVDbBlockTableImpl : public QVDbSymbolTableImpl {
 public:
  // The 32-bit index of a record the table does not hold.
  static constexpr unsigned kNoRecordIndex = 0xFFFFFFFFu;

  QVDbBlockTableImpl() = default;
  ~QVDbBlockTableImpl() override;

  static QVDbBlockTableImpl* getImpl(const QVDbBlockTable* table);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // For an R12 DXF file the layout records take their R12 names.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The table's groups, then its records up to "ENDTAB": a record without a
  // name, or with the name of one read before, is named "*U" with the next
  // number of the process.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
  // The BLOCKS section writes every block, dependent or not: the file
  // lists each one's record, which its begin names as owner.
  bool dxfListsDependentRecords(const QVDbFiler*) const override { return true; }
  // The layout records by their exact names, else the name index.
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const override;
  QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning, bool skipErased) const override;

  // See QVDbBlockTable.
  using QVDbSymbolTableImpl::add;
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbBlockTableRecord* record);
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbBlockTableRecord*& record, QVDB::OpenMode mode,
                          bool openErased) const;
  bool has(const wchar_t* name) const;
  bool has(const QVDbObjectId& id) const override;
  using QVDbSymbolTableImpl::getAt;

  const QVDbObjectId& getModelSpaceId() const { return m_modelSpaceId; }
  const QVDbObjectId& getPaperSpaceId() const { return m_paperSpaceId; }
  // The slot of a record of the name index as a 32-bit number,
  // kNoRecordIndex when the table does not index it.
  unsigned recordIndex(const QVDbObjectId& id) const;
  // The number of records the name index holds.
  unsigned indexedCount() const { return static_cast<unsigned>(items().index().size()); }

  // After a DWG file is read: each indexed record's name with index is
  // formed anew from its place among the live records; with `purge` the
  // anonymous records to which no hard pointer refers are erased first,
  // with their entities, and leave their slots.
  void updateAnonymousBlocks(bool purge);
  // Resolves the entity chains of R13 to R2000 records once the whole file
  // is read.
  void verifyRecordContents();
  // After a file up to R2007 is read: the dynamic-block definitions that a
  // save of such a file made anonymous take their names back.
  void restoreDynamicBlockNames();

  // The next name "*U<n>" of the process-wide counter of unnamed and
  // repeated DXF records.
  static QVDB::String nextUnnamedBlockName();
  // A dynamic block that a save made anonymous, with its true name, for
  // restoreNamesAfterSave.
  void rememberRenamedForSave(const QVDbObjectId& id, const QVDB::String& name);
  // Gives the blocks of rememberRenamedForSave their names back; the list
  // is emptied.
  void restoreNamesAfterSave();

 private:
  // Takes the slot of `id` out of the record list and the name index.
  void dropSlot(const QVDbObjectId& id);

  QVDbHardOwnershipId m_modelSpaceId;
  QVDbHardOwnershipId m_paperSpaceId;
  std::vector<std::pair<QVDbObjectId, QVDB::String>> m_renamedForSave;

  friend class QVDbBlockTableIteratorImpl;
};

// The block table's walk: model space (position 1), paper space (2), then
// the indexed records (3); 0 is done.
class QVDbBlockTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  QVDbBlockTableIteratorImpl(const QVDbBlockTableImpl* table, bool atBeginning, bool skipErased);
  ~QVDbBlockTableIteratorImpl() override;

  void start(bool atBeginning, bool skipErased) override;
  bool done() const override;
  QVDB::ErrorStatus getRecordId(QVDbObjectId& id) const override;
  void step(bool forward, bool skipErased) override;
  using QVDbSymbolTableIteratorImpl::seek;
  QVDB::ErrorStatus seek(QVDbObjectId id) override;

 private:
  enum Position : int {
    kDone = 0,
    kModelSpace = 1,
    kPaperSpace = 2,
    kRecords = 3,
  };
  int m_state = kDone;
  const QVDbBlockTableImpl* m_pTable;
};
