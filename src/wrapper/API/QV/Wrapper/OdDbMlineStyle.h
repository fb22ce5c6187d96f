// OdDbMlineStyle: the facade's wrapper of the engine's QVDbMlineStyle.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Wrapper/OdDbObject.h>

class OdDbMlineStyle : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbMlineStyle, OdDbObject)

 public:
  bool showMiters() const;
  bool startInnerArcs() const;
  bool endInnerArcs() const;
  bool startRoundCap() const;
  bool endRoundCap() const;
  bool startSquareCap() const;
  bool endSquareCap() const;
  double startAngle() const;
  double endAngle() const;
  int numElements() const;
  bool filled() const;
  QVCmColor fillColor() const;
  // Offset, colour and line type of one element; the line type is written
  // into `linetype` in place.
  void getElementAt(int index, double& offset, QVCmColor& color, OdDbObjectId& linetype) const;
};

using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
