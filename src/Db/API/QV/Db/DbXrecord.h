// QVDbXrecord: a database object holding an ordered list of typed values
// under DXF group codes, kept in dictionaries. The values are packed into
// one byte array and turned into result buffers only on request.
#pragma once

#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/ResBuf.h>

class QVDbXrecordIterator;

class QVDbXrecord : public QVDbObject {
 public:
  QVDbXrecord();
  // Adopts `impl`.
  explicit QVDbXrecord(QVDbObjectImpl* impl);
  ~QVDbXrecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: DXF input goes through the implementation.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  // Keeps the translate-references flag.
  void setMergeStyle(QVDB::DuplicateRecordCloning style);

  // A new chain of the values, which the caller frees with relRb (null for
  // none). A value the data does not hold whole ends the chain, with
  // eInvalidInput. The database is not used.
  QVDB::ErrorStatus rbChain(resbuf** chain, QVDbDatabase* database = nullptr) const;
  // The values become those of the chain that starts at `first`; items of
  // code 5000 are left out. The whole chain is checked first, and a chain
  // that cannot be stored changes nothing: logic_error "Error in Xrecord
  // getRbSize" for an item without value type (a negative code counts as
  // one), out_of_range "Out of range" for an id of a code above 4999,
  // eInvalidInput for a text or byte chunk too long for its length field.
  // Otherwise eOk, or status 78 when a code lies outside 1 to 4999 (stored
  // all the same).
  QVDB::ErrorStatus setFromRbChain(const resbuf& first, QVDbDatabase* database = nullptr);
  // As setFromRbChain, appending.
  QVDB::ErrorStatus appendRbChain(const resbuf& first);
  // At the first value; the caller deletes it. The database is not used.
  QVDbXrecordIterator* newIterator(QVDbDatabase* database = nullptr) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// The record's values as a chain that is released when it goes (null for
// none); a value the data does not hold whole ends it, as with rbChain.
inline ResBufChain rbChainOf(const QVDbXrecord& record, QVDbDatabase* database = nullptr) {
  resbuf* chain = nullptr;
  record.rbChain(&chain, database);
  return ResBufChain(chain);
}
