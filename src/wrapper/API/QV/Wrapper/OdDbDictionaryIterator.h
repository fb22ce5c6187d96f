// OdDbDictionaryIterator: the facade's wrapper of an engine dictionary
// iterator, which the pool keeps.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdRxIterator.h>

class OdDbDictionaryIterator : public OdRxIterator {
 public:
  explicit OdDbDictionaryIterator(QVRxObject* iterator) : OdRxIterator(iterator) {}

  bool done() const override;
  bool next() override;
  virtual OdDbObjectId objectId() const;
  // The current entry as an OdDbObject wrapper.
  virtual OdSmartPtr<OdDbObject> getObject(OdDb::OpenMode mode = OdDb::kForRead);
};

using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;
