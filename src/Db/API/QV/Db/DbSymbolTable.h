// QVDbSymbolTable: the base of the drawing's symbol tables. A table owns its
// records, keeps them in filing order and finds them by name, names compared
// without regard to case. The table never stores names itself: it asks its
// records each time.
#pragma once

#include <QV/Base/OpenMode.h>
#include <QV/Db/DbObject.h>

class QVDbSymbolTableIterator;
class QVDbSymbolTableRecord;

class QVDbSymbolTable : public QVDbObject {
 public:
  QVDbSymbolTable();
  // Adopts `impl`, for the tables derived from this one.
  explicit QVDbSymbolTable(QVDbObjectImpl* impl);
  ~QVDbSymbolTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The table, then for a file filer its records and "ENDTAB".
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // Marks the name index unsorted.
  bool subErasePermanently() override;

  // Adds the record to the table's database, with the table as owner, and
  // files it; `id` receives its id. A name the table has already is added
  // all the same. logic_error "eNoDatabase" for a table outside a database,
  // "eNotThatKindOfClass" for no record and "eEmptyRecordName" for a record
  // without a name.
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbSymbolTableRecord* record);
  QVDB::ErrorStatus add(QVDbSymbolTableRecord* record);
  // The first live record of the name; with `openErased` an erased one when
  // no live one exists. eKeyNotFound with a null id otherwise.
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased = false) const;
  // eKeyNotFound leaves `record` as it was; otherwise eOk with the record
  // opened (null when it does not open).
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbSymbolTableRecord*& record, QVDB::OpenMode mode,
                          bool openErased = false) const;
  // A live record of the name.
  bool has(const wchar_t* name) const;
  // The record is filed in the table, erased or not.
  bool has(const QVDbObjectId& id) const;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  virtual QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                        bool skipErased = true) const;

  static QVRxClass* desc();
  // Throws: concrete tables register their own.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
