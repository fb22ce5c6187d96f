// QVDbIdBufferIteratorImpl: a position in the id array of an id buffer.
#pragma once

#include <QV/Db/DbIdBufferIterator.h>

class QVDbIdBufferImpl;

class QVDbIdBufferIteratorImpl : public QVDbIdBufferIterator {
 public:
  explicit QVDbIdBufferIteratorImpl(QVDbIdBufferImpl* buffer) : m_pBuffer(buffer) {}
  ~QVDbIdBufferIteratorImpl() override;

  void start() override;
  bool done() const override;
  void next() override;
  QVDbObjectId id() const override;
  bool seek(QVDbObjectId id) override;
  void removeCurrentId() override;

 private:
  QVDbIdBufferImpl* m_pBuffer;
  unsigned m_position = 0;
};
