// QVDbXrecord: a database object holding a list of typed values under
// group codes, kept in dictionaries.
#pragma once

#include <QV/Db/DbObject.h>
#include <QV/Db/DuplicateRecordCloning.h>

struct resbuf;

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

  // A new chain of the values, which the caller frees with relRb (null for
  // none); the database is not used.
  QVDB::ErrorStatus rbChain(resbuf** chain, QVDbDatabase* database = nullptr) const;
  // The values become those of the chain that starts at `first`.
  QVDB::ErrorStatus setFromRbChain(const resbuf& first, QVDbDatabase* database = nullptr);
  QVDB::ErrorStatus appendRbChain(const resbuf& first);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
