// OdDbLinetypeTableRecord: the facade's wrapper of the engine's QVDbLinetypeTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)

 public:
  void setNumDashes(int count);
  void setDashLengthAt(int index, double length);
  void setPatternLength(double length);
  int numDashes() const;
  double dashLengthAt(int index) const;
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
