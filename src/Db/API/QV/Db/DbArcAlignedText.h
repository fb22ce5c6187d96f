// QVDbArcAlignedText: a text laid along a circular arc (ARCALIGNEDTEXT),
// the class of an outside add-on that the engine keeps so that drawings
// holding it read and write without loss. It draws, measures and moves as
// the entity base does.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbArcAlignedText : public QVDbEntity {
 public:
  QVDbArcAlignedText();
  explicit QVDbArcAlignedText(QVDbObjectImpl* impl);
  ~QVDbArcAlignedText() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The same registration, for hosts that hand in their own registrar.
  static void rxInit(void (*registrar)());
  static void rxUninit();
};
