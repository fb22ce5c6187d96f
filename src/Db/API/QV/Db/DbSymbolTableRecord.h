// QVDbSymbolTableRecord: the base of every record of a symbol table: the
// record's name, its flags and the xref block it depends on.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbSymbolTableRecord : public QVDbObject {
 public:
  QVDbSymbolTableRecord();
  // Adopts `impl`, for the records derived from this one.
  explicit QVDbSymbolTableRecord(QVDbObjectImpl* impl);
  ~QVDbSymbolTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The drawable's name: the record's.
  QVDB::String getName() const override;
  // Erasing always succeeds; un-erasing gives eDuplicateRecordName when the
  // table needs unique names and holds a live record of this name.
  QVDB::ErrorStatus subErase(bool erasing) override;
  // Marks the owning table's name index unsorted; a record without a table
  // is an internal inconsistency.
  bool subErasePermanently() override;

  QVDB::ErrorStatus getName(QVDB::String& name) const;
  // The record's own characters, valid until the name changes.
  QVDB::ErrorStatus getName(const wchar_t*& name) const;
  // The name is not checked against the table's other records. An empty
  // name is an internal inconsistency.
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  QVDB::ErrorStatus setName(const wchar_t* name);
  // Dependent on an external reference.
  bool isDependent() const;

  // Not implemented.
  QVDB::ErrorStatus getName(wchar_t*& name) const;
  bool isRenamable() const;
  bool isResolved() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
