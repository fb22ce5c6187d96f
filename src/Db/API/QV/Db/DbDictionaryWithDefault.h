// QVDbDictionaryWithDefault: a dictionary that also names one object as its
// default (the plot-style name dictionary is one). The default is stored as
// given: it need not be one of the entries.
#pragma once

#include <QV/Db/DbDictionary.h>

class QVDbDictionaryWithDefault : public QVDbDictionary {
 public:
  QVDbDictionaryWithDefault();
  // Adopts `impl`.
  explicit QVDbDictionaryWithDefault(QVDbObjectImpl* impl);
  ~QVDbDictionaryWithDefault() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void setDefaultId(const QVDbObjectId& id);
  QVDbObjectId defaultId() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
