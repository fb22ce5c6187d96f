// OdDb3dPolylineVertex: the facade's wrapper of the engine's QVDb3dPolylineVertex.
#pragma once

#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbVertex.h>

class OdDb3dPolylineVertex : public OdDbVertex {
  OD_WRAPPER_CLASS(OdDb3dPolylineVertex, OdDbVertex)

 public:
  QVGePoint3d position() const;
  QVDB::Vertex3dType vertexType() const;
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
