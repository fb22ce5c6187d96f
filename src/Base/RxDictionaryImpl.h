// The entries of a runtime dictionary.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>

#include <map>

class QVRxObject;

class QVRxDictionaryImpl {
 public:
  using Entries = std::map<QVDB::String, QVRxObject*>;

  Entries m_entries;
  // Keys in the order in which atPut with an id slot first met them. Keys,
  // not map positions: a removed entry must not leave a dangling reference.
  QVArray<QVDB::String> m_idSequence;
};
