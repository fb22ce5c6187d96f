// QVDbDimStyleTableRecord: one dimension style ("AcDbDimStyleTableRecord",
// DWG type 69). So far the record knows its name and its text style; the
// other dimension variables and its filing are not built yet.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbSymbolTableRecord.h>

class QVDbDimStyleTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbDimStyleTableRecord();
  ~QVDbDimStyleTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The text style of the dimension text (DIMTXSTY).
  virtual QVDbObjectId dimtxsty() const;
  virtual void setDimtxsty(QVDbObjectId id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
