// A walk over the entries of a runtime dictionary. The caller owns it.
#pragma once

class QVRxObject;

class QVRxDictionaryIterator {
 public:
  virtual ~QVRxDictionaryIterator() = default;
  // The current key, null once the walk is done.
  virtual const wchar_t* key() const = 0;
  // The current object, null once the walk is done.
  virtual QVRxObject* object() const = 0;
  virtual bool done() const = 0;
  // Moves to the next entry; false, without moving, once done.
  virtual bool next() = 0;
};
