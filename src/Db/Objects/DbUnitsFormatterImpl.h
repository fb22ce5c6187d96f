// QVDbUnitsFormatterImpl: the database units formatter that the class
// registry creates.
#pragma once

#include <QV/Db/DbUnitsFormatter.h>

class QVDbUnitsFormatterImpl : public QVDbUnitsFormatter {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  // A new formatter.
  static QVRxObject* pseudoConstructor();
  // Registers the class under its name, after its parent.
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
