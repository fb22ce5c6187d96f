// QVDbLayerIndexIterator: the walk of a layer index's entities that a layer
// filter lets through; made from an index and a filter, neither kept. Not
// implemented.
#pragma once

#include <QV/Db/DbFilteredBlockIterator.h>

class QVDbLayerFilter;
class QVDbLayerIndex;

class QVDbLayerIndexIterator : public QVDbFilteredBlockIterator {
 public:
  QVDbLayerIndexIterator(const QVDbLayerIndex* index, const QVDbLayerFilter* filter);
  ~QVDbLayerIndexIterator() override;

  QVDB::ErrorStatus start() override;
  QVDbObjectId next() override;
  QVDbObjectId id() const override;
  QVDB::ErrorStatus seek(QVDbObjectId id) override;
  double estimatedHitFraction() const override;
  QVDB::ErrorStatus accepts(QVDbObjectId id, bool& accepted) const override;
};
