// OdDbMline: the facade's wrapper of the engine's QVDbMline.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdMLSegment.h>

class OdDbMline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbMline, OdDbEntity)

 public:
  int numVertices() const;
  QVGePoint3d vertexAt(int index) const;
  QVGeVector3d axisAt(int index) const;
  QVGeVector3d miterAt(int index) const;
  bool closedMline() const;
  QVGeVector3d normal() const;
  unsigned char justification() const;
  double scale() const;
  OdDbObjectId style() const;
  // One entry per element; nothing is reported.
  void getParametersAt(int index, OdArray<OdMLSegment>& segments) const;
};

using OdDbMlinePtr = OdSmartPtr<OdDbMline>;
