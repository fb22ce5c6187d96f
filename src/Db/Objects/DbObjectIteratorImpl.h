// QVDbObjectIteratorImpl: the iterator over the id array of a
// database-resident owner. The array is not owned and must outlive the
// iterator; the end position lies one past the last id, and a step back
// from the first id reaches it too.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbObjectIterator.h>

class QVDbObjectIteratorImpl : public QVDbObjectIterator {
 public:
  // invalid_argument "Null object pointer error" for a null array. The new
  // iterator is done until started.
  static QVDbObjectIteratorImpl* createObject(const QVArray<QVDbObjectId>* ids);

  bool done() const override;
  QVDbObjectId objectId() const override;
  QVDbEntity* entity(QVDB::OpenMode mode = QVDB::kForRead, bool openErasedEntity = false) override;
  bool seek(QVDbObjectId id) override;
  bool seek(const QVDbEntity* entity) override;
  void step(bool forward = true, bool skipDeleted = true) override;
  // An empty array leaves the position as it is.
  void start(bool atBeginning = true, bool skipDeleted = true) override;
  // Not implemented.
  virtual QVDbObjectIterator* clone() const;
  // Moves over erased ids in the direction given.
  virtual void skipDeleted(bool forward);

 protected:
  explicit QVDbObjectIteratorImpl(const QVArray<QVDbObjectId>* ids);
  static const QVArray<QVDbObjectId>* checked(const QVArray<QVDbObjectId>* ids);
  // One id further or back; back from the first id ends the walk.
  void move(bool forward);

  const QVArray<QVDbObjectId>* m_pIds;
  unsigned m_position;
};
