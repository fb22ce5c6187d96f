// QVDbObjectIterator: walks the entities an owner holds (vertices,
// attributes, the entities of a block) in their stored order, forwards or
// backwards, optionally passing over erased ones.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/RxObject.h>

class QVDbEntity;

class QVDbObjectIterator : public QVRxObject {
 public:
  ~QVDbObjectIterator() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual bool done() const = 0;
  // The null id when done.
  virtual QVDbObjectId objectId() const = 0;
  // The current entity; null when done or when it is no entity.
  virtual QVDbEntity* entity(QVDB::OpenMode mode = QVDB::kForRead, bool openErasedEntity = false) = 0;
  // True when found; done otherwise.
  virtual bool seek(QVDbObjectId id) = 0;
  virtual bool seek(const QVDbEntity* entity) = 0;
  virtual void step(bool forward = true, bool skipDeleted = true) = 0;
  virtual void start(bool atBeginning = true, bool skipDeleted = true) = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
