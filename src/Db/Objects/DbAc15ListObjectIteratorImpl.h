// QVDbAc15ListObjectIteratorImpl: the iterator over an owner's entity list
// as R13 to R2000 files chain it, each entity linking its previous and next
// sibling. Links come from damaged files too, so a walk makes at most as
// many moves as the database holds objects: a chain that runs in a circle
// ends there.
#pragma once

#include <QV/Db/DbObjectIterator.h>

class QVDbAc15ListObjectIteratorImpl : public QVDbObjectIterator {
 public:
  // Done until started.
  static QVDbAc15ListObjectIteratorImpl* createObject(QVDbObjectId first, QVDbObjectId last);

  bool done() const override;
  QVDbObjectId objectId() const override;
  QVDbEntity* entity(QVDB::OpenMode mode = QVDB::kForRead, bool openErasedEntity = false) override;
  // From the start, passing over erased entities there.
  bool seek(QVDbObjectId id) override;
  bool seek(const QVDbEntity* entity) override;
  void step(bool forward = true, bool skipDeleted = true) override;
  void start(bool atBeginning = true, bool skipDeleted = true) override;

  // To the linked entity; done when the current id opens as no entity or
  // has no link that way.
  void next();
  void prev();
  void skipDeleted(bool forward);

 private:
  QVDbAc15ListObjectIteratorImpl(QVDbObjectId first, QVDbObjectId last) : m_first(first), m_last(last) {}
  void move(bool forward);

  QVDbObjectId m_current;
  QVDbObjectId m_first;
  QVDbObjectId m_last;
  // Moves since the start, and the most a walk may make.
  long m_moves = 0;
  long m_moveLimit = 0;
};
