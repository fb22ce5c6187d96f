// OdDb2dVertex: the facade's wrapper of the engine's QVDb2dVertex.
#pragma once

#include <QV/Db/Db2dVertex.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbVertex.h>

class OdDb2dVertex : public OdDbVertex {
  OD_WRAPPER_CLASS(OdDb2dVertex, OdDbVertex)

 public:
  QVGePoint3d position() const;
  QVDB::Vertex2dType vertexType() const;
  double bulge() const;
  double startWidth() const;
  double endWidth() const;
};

using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
