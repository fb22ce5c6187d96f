// QVDbIdBufferIterator: walks the ids of an id buffer in order.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxObject.h>

class QVDbIdBufferIterator : public QVRxObject {
 public:
  ~QVDbIdBufferIterator() override;

  // Back to the first id.
  virtual void start() = 0;
  // Past the last id.
  virtual bool done() const = 0;
  virtual void next() = 0;
  // The null id when done.
  virtual QVDbObjectId id() const = 0;
  // To the first position holding `id`, or past the end; answers done().
  virtual bool seek(QVDbObjectId id) = 0;
  // The id at the position goes; the position then holds the id that
  // followed. Nothing happens when done.
  virtual void removeCurrentId() = 0;
};
