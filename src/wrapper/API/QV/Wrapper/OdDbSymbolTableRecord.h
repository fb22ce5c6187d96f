// OdDbSymbolTableRecord: the facade's wrapper of the engine's QVDbSymbolTableRecord.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbSymbolTableRecord : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbSymbolTableRecord, OdDbObject)

 public:
  virtual OdString getName() const;
  virtual void setName(const OdString& name);
};

using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
