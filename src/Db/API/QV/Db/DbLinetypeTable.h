// QVDbLinetypeTable: the drawing's line patterns. The pseudo-linetypes
// ByBlock and ByLayer are records of the table kept outside its name index:
// served by name and by id, iterated first and filed as the table's own.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbLinetypeTableIterator;
class QVDbLinetypeTableRecord;

class QVDbLinetypeTable : public QVDbSymbolTable {
 public:
  QVDbLinetypeTable();
  ~QVDbLinetypeTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  using QVDbSymbolTable::getAt;
  using QVDbSymbolTable::has;
  using QVDbSymbolTable::newIterator;
  // ByBlock and ByLayer open their stored records (eKeyNotFound, null,
  // while missing); other names as the base finds them.
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbLinetypeTableRecord*& record, QVDB::OpenMode mode,
                          bool openErased = false) const;
  // The id found, or null.
  QVDbObjectId getAt(const QVDB::String& name, bool openErased = false) const;
  // True for ByBlock and ByLayer, whether or not the records exist.
  bool has(const wchar_t* name) const;
  bool has(const QVDbObjectId& id) const;
  QVDB::ErrorStatus add(QVDbLinetypeTableRecord* record);
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbLinetypeTableRecord* record);
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbLinetypeTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;
  QVDbObjectId getLinetypeByLayerId() const;
  QVDbObjectId getLinetypeByBlockId() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
