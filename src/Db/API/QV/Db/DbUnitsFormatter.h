// QVDbUnitsFormatter: the abstract units formatter of the database.
#pragma once

#include <QV/Db/DbBaseUnitsFormatter.h>

class QVDbUnitsFormatter : public QVDbBaseUnitsFormatter {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  // Registers the class under its name, after its parent.
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
