// OdDbFcf: the facade's wrapper of the engine's QVDbFcf, the geometric
// tolerance frame.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbFcf : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbFcf, OdDbEntity)

 public:
  // Converted. The frame's lines and texts follow what `pieces` held, as
  // OdDbLine, OdDbArc, OdDbText, OdDbMText or OdDbSolid; the pool owns
  // them. Any other piece throws, the pieces before it kept.
  int explodeGeometry(OdArray<OdSmartPtr<OdRxObject>>& pieces) const override;

  virtual QVGeVector3d normal() const;
  // The whole text, whichever line is asked for.
  virtual OdString text(int line = -1) const;
  virtual QVGePoint3d location() const;
  virtual QVGeVector3d direction() const;

  double dimtxt() const;
  double dimscale() const;
  OdDbObjectId dimtxsty() const;
};

using OdDbFcfPtr = OdSmartPtr<OdDbFcf>;
