// QVDbRegAppTableRecord: one registered application.
#pragma once

#include <QV/Db/DbSymbolTableRecord.h>

class QVDbRegAppTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbRegAppTableRecord();
  ~QVDbRegAppTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
