// OdDbLayerTableRecord: the facade's wrapper of the engine's QVDbLayerTableRecord.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>
#include <QV/Wrapper/OdGeTypes.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord)

 public:
  void setColor(const QVCmColor& color);
  void setIsLocked(bool locked);
  void setIsOff(bool off);
  QVCmColor color() const;
  short colorIndex() const;
  bool isFrozen() const;
  bool isOff() const;
  bool isPlottable() const;
  OdDb::LineWeight lineWeight() const;
  OdDbObjectId linetypeObjectId() const;
  OdString description() const;
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
