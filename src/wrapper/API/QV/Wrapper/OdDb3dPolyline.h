// OdDb3dPolyline: the facade's wrapper of the engine's QVDb3dPolyline.
#pragma once

#include <QV/Db/Db3dPolyline.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

class OdDb3dPolyline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDb3dPolyline, OdDbCurve)

 public:
  bool isClosed() const override;

  QVDB::Poly3dType polyType() const;
  // A new iterator over the vertices each call; the pool keeps it.
  OdDbObjectIteratorPtr vertexIterator() const;
};

using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
