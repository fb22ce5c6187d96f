/*
 * Steps through a range of dictionary entries. At the end, key() and object() give null. next()
 * returns true even for the step that reaches the end, so ask done() before reading.
 */
#include "CollatedRxDictionaryIterator.h"

CollatedRxDictionaryIterator::CollatedRxDictionaryIterator(QVRxDictionaryImpl::Entries::iterator first,
                                                           QVRxDictionaryImpl::Entries::iterator end)
    : m_current(first), m_end(end) {}

const wchar_t* CollatedRxDictionaryIterator::key() const { return done() ? nullptr : m_current->first.c_str(); }

QVRxObject* CollatedRxDictionaryIterator::object() const { return done() ? nullptr : m_current->second; }

bool CollatedRxDictionaryIterator::done() const { return m_current == m_end; }

bool CollatedRxDictionaryIterator::next() {
  if (done())
    return false;
  ++m_current;
  return true;
}
