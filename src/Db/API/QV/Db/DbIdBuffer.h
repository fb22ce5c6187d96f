// QVDbIdBuffer: the database object "IDBUFFER", a list of object ids in the
// order added; an id may occur more than once.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/DbObject.h>

class QVDbIdBufferIterator;

class QVDbIdBuffer : public QVDbObject {
 public:
  QVDbIdBuffer();
  ~QVDbIdBuffer() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void addId(const QVDbObjectId& id);
  void addIds(const QVDbObjectIdArray& ids);
  unsigned numIds() const;
  // Also resets the byte the DWG form carries before the ids.
  void removeAll();
  // At the first id; the caller owns it. Valid while no id is added.
  QVDbIdBufferIterator* newIterator() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
