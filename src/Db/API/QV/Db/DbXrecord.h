// QVDbXrecord: a database object holding a list of typed values under
// group codes, kept in dictionaries.
#pragma once

#include <QV/Db/DbObject.h>
#include <QV/Db/DuplicateRecordCloning.h>

class QVDbXrecord : public QVDbObject {
 public:
  QVDbXrecord();
  // Adopts `impl`.
  explicit QVDbXrecord(QVDbObjectImpl* impl);
  ~QVDbXrecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Keeps the translate-references flag.
  void setMergeStyle(QVDB::DuplicateRecordCloning style);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
