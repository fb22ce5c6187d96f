// OdDbFace: the facade's wrapper of the engine's QVDbFace.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbFace : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbFace, OdDbEntity)

 public:
  // The engine's status number.
  int getVertexAt(unsigned short index, QVGePoint3d& point) const;
  // False where the engine does not answer.
  bool isEdgeVisibleAt(unsigned short index) const;
};

using OdDbFacePtr = OdSmartPtr<OdDbFace>;
