// QVDbIndex: the base of the block indexes, database objects that speed up
// filtered iteration over a block's entities. Indexing, rebuilding and
// iterating are not implemented; an index keeps the date of its last update
// through filing, so that indexes stored in drawings survive a load and
// save.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbBlockChangeIterator;
class QVDbDate;
class QVDbFilter;
class QVDbFilteredBlockIterator;
class QVDbIndexUpdateData;

class QVDbIndex : public QVDbObject {
 public:
  QVDbIndex();
  // Adopts `impl`.
  explicit QVDbIndex(QVDbObjectImpl* impl);
  ~QVDbIndex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual QVDbFilteredBlockIterator* newIterator(const QVDbFilter* filter) const;
  virtual QVDB::ErrorStatus rebuildFull(QVDbIndexUpdateData* data);
  virtual QVDbObjectId objectBeingIndexedId() const;
  virtual QVDB::ErrorStatus rebuildModified(QVDbBlockChangeIterator* changes);
  void setLastUpdatedAt(const QVDbDate& date);
  QVDbDate lastUpdatedAt() const;
  void setLastUpdatedAtU(const QVDbDate& date);
  QVDbDate lastUpdatedAtU() const;
  bool isUptoDate() const;

  // "AcDbIndex" (DXF "INDEX"), registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
