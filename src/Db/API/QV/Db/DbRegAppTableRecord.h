// QVDbRegAppTableRecord: one registered application.
#pragma once

#include <QV/Db/DbSymbolTableRecord.h>

// Adds no data members or accessors of its own; what a record holds is reached through
// QVDbSymbolTableRecord.
class QVDbRegAppTableRecord : public QVDbSymbolTableRecord {
 public:
  // No constructor here adopts an impl, so a derived class cannot pass its own.
  QVDbRegAppTableRecord();
  ~QVDbRegAppTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: reading goes through dxfIn.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
