// OdDbLeader: the facade's wrapper of the engine's QVDbLeader.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbDimStyleTableRecord;

class OdDbLeader : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbLeader, OdDbCurve)

 public:
  virtual int numVertices() const;
  virtual QVGePoint3d vertexAt(int index) const;
  virtual bool isHookLineOnXDir() const;
  virtual OdDbObjectId annotationObjId() const;
  virtual bool hasArrowHead() const;
  // The arrow block.
  virtual OdDbObjectId dimldrblk() const;
  virtual double dimasz() const;

  bool isArrowHeadEnabled() const;
  // As for dimensions: a record that holds no engine record is given one.
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
