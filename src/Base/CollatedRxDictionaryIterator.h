// Walks a runtime dictionary's entries in key order.
#pragma once

#include <QV/Base/RxDictionaryIterator.h>

#include "RxDictionaryImpl.h"

// Holds two iterators into the dictionary's container and owns nothing, so the dictionary must
// outlive it, and the current entry must not be erased during the walk.
class CollatedRxDictionaryIterator : public QVRxDictionaryIterator {
 public:
  CollatedRxDictionaryIterator(QVRxDictionaryImpl::Entries::iterator first,
                               QVRxDictionaryImpl::Entries::iterator end);

  const wchar_t* key() const override;
  QVRxObject* object() const override;
  bool done() const override;
  bool next() override;

 private:
  QVRxDictionaryImpl::Entries::iterator m_current;
  QVRxDictionaryImpl::Entries::iterator m_end;
};
