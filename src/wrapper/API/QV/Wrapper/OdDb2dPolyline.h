// OdDb2dPolyline: the facade's wrapper of the engine's QVDb2dPolyline. It
// is no curve of the facade: a caller cannot take it for one.
#pragma once

#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

class OdDb2dPolyline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDb2dPolyline, OdDbEntity)

 public:
  int getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const override;

  OdDb::Poly2dType polyType() const;
  double thickness() const;
  double elevation() const;
  QVGeVector3d normal() const;
  bool isClosed() const;
  bool isPlanar() const;
  double defaultStartWidth() const;
  double defaultEndWidth() const;
  // A new iterator over the vertices each call; the pool keeps it.
  OdDbObjectIteratorPtr vertexIterator() const;
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
