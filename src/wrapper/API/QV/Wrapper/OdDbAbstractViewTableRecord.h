// OdDbAbstractViewTableRecord: the facade's wrapper of the engine's QVDbAbstractViewTableRecord.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)

 public:
  QVGeVector3d viewDirection() const;
  // Throws OdError for a zero vector.
  void setViewDirection(const QVGeVector3d& direction);
  QVGePoint3d target() const;
  double viewTwist() const;
};

using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;
