// OdDbTextStyleTableRecord: the facade's wrapper of the engine's QVDbTextStyleTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

// Exposes a text style's font and size settings as getters and setters for single values, except
// the font description, whose five parts travel together. The setters return void, so no status
// comes back from them.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)

 public:
  OdString fileName() const;
  void setFileName(const OdString& name);
  double textSize() const;
  double priorSize() const;
  double xScale() const;
  double obliquingAngle() const;
  bool isShapeFile() const;
  void setTextSize(double size);
  void setPriorSize(double size);
  void setXScale(double scale);
  void setObliquingAngle(double angle);
  void setIsShapeFile(bool shapeFile);
  // `pitchAndFamily`: the pitch in bits 0-1, the family in bits 4-7.
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  // Takes all five parts, so to change one, read the rest with font() and pass them back. Pitch 2
  // with family field 1 is 2 + (1 << 4) = 18.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
