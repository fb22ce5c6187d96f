// QVDbFilteredBlockIterator: the base of the iterators a block index hands
// out for a filter, walking the block's entities that the filter lets
// through.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>

class QVDbFilteredBlockIterator {
 public:
  virtual ~QVDbFilteredBlockIterator() = default;

  virtual QVDB::ErrorStatus start() = 0;
  virtual QVDbObjectId next() = 0;
  virtual QVDbObjectId id() const = 0;
  virtual QVDB::ErrorStatus seek(QVDbObjectId id) = 0;
  virtual double estimatedHitFraction() const = 0;
  virtual QVDB::ErrorStatus accepts(QVDbObjectId id, bool& accepted) const = 0;
  // Not implemented.
  virtual bool buffersForComposition() const;
  virtual QVDB::ErrorStatus addToBuffer(QVDbObjectId id);
};
