// QVDbSymbolTableRecord: the base of every record of a symbol table; it holds
// the record's name.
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

  QVDB::String getName() const;
  QVDB::ErrorStatus getName(QVDB::String& name) const;
  // The name is not checked against the table's other records. An empty
  // name is an internal inconsistency.
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  QVDB::ErrorStatus setName(const wchar_t* name);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
