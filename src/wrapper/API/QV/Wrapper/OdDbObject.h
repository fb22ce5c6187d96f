// OdDbObject: the facade's wrapper of a database object.
#pragma once

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbHandle.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdGiDrawable.h>
#include <QV/Wrapper/OdString.h>

class OdDbDatabase;
class OdResBuf;

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

class OdDbObject : public OdGiDrawable {
 public:
  OdDbObject() = default;
  explicit OdDbObject(QVRxObject* object) : OdGiDrawable(object) {}

  // Hands the wrapped chain to the engine.
  virtual void setXData(const OdResBuf* chain);
  // Not implemented.
  virtual OdGiDrawable* drawable();
  // A new object of the same class holding a copy of this one, outside any
  // database: the caller's until it is appended.
  virtual OdSmartPtr<OdDbObject> clone() const;
  // The application's extended data; null when the object has none for it.
  virtual OdSmartPtr<OdResBuf> xData(const OdString& appName = OdString()) const;

  OdDbObjectId objectId() const;
  OdDbHandle getDbHandle() const;
  OdDbHandle handle() const;
  // Null when the object is in no database.
  OdSmartPtr<OdDbDatabase> database() const;
  OdDbObjectIdArray getPersistentReactors() const;
  bool isDBRO() const;
  // Closes a database-resident object; never throws: a failure is logged.
  void release(int unused = 0);
};

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;
