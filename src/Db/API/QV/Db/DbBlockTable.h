// QVDbBlockTable: the drawing's block definitions. Model space and the first
// paper space are kept apart from the name index, in two ids of the table's
// own; the iterator visits them first. Names that begin with "*" (anonymous
// and layout blocks) follow rules of their own when a record is added.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbBlockTableIterator;
class QVDbBlockTableRecord;

class QVDbBlockTable : public QVDbSymbolTable {
 public:
  QVDbBlockTable();
  ~QVDbBlockTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const override;

  using QVDbSymbolTable::add;
  using QVDbSymbolTable::getAt;
  // eInvalidInput for a null record. The first record named "*Model_Space"
  // or "*Paper_Space" (any case) becomes the table's model or paper space,
  // outside the name index; "*" and two-character names and names with "|"
  // third are made anonymous; a record asking for index correction gets
  // its name with index. Otherwise the symbol table's add.
  QVDB::ErrorStatus add(QVDbBlockTableRecord* record);
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbBlockTableRecord* record);
  // eNotInitializedYet, `record` untouched, for a layout name whose record
  // is not set; eNullObjectPointer, `record` null, when nothing is opened.
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbBlockTableRecord*& record, QVDB::OpenMode mode,
                          bool openErased = false) const;
  // The layout records by their exact current names, else the name index
  // (case ignored).
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased = false) const;
  bool has(const wchar_t* name) const;
  bool has(const QVDbObjectId& id) const;
  QVDbObjectId getModelSpaceId() const;
  QVDbObjectId getPaperSpaceId() const;
  // Deletes the iterator `iterator` holds and makes a new one, which the
  // caller owns. eOk.
  QVDB::ErrorStatus newIterator(QVDbBlockTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
