// OdDbObjectIterator: the interface of the facade's iterators over the
// entities of a block or the ids of a reference's attributes.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdRxObject.h>

class OdDbEntity;

class OdDbObjectIterator : public OdRxObject {
 public:
  explicit OdDbObjectIterator(QVRxObject* object) : OdRxObject(object) {}

  virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
  virtual bool done() const = 0;
  virtual void step(bool forward = true, bool skipErased = true) = 0;
  virtual OdDbObjectId objectId() const = 0;
  virtual OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) = 0;
};

using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
