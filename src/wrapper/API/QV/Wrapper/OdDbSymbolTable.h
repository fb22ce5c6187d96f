// OdDbSymbolTable: the facade's wrapper of the engine's QVDbSymbolTable.
// Names compare as the engine compares them, without regard to case.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdDbSymbolTableIterator.h>

class OdDbSymbolTableRecord;

class OdDbSymbolTable : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbSymbolTable, OdDbObject)

 public:
  virtual OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  // A live record of that name.
  virtual bool has(const OdString& name) const;
  // The record's id; null when the table has none of that name.
  virtual OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
  // The record, opened; a name the table does not hold throws. The typed
  // tables answer with their own record class.
  virtual OdDbSymbolTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const;
  // The record's new id; null when the engine did not take it.
  virtual OdDbObjectId add(OdDbSymbolTableRecord* record);
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
