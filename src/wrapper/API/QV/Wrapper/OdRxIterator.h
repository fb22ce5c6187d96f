// OdRxIterator: the interface of the facade's dictionary iterators.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdRxIterator : public OdRxObject {
 public:
  explicit OdRxIterator(QVRxObject* object) : OdRxObject(object) {}

  virtual bool done() const = 0;
  virtual bool next() = 0;
};

using OdRxIteratorPtr = OdSmartPtr<OdRxIterator>;
