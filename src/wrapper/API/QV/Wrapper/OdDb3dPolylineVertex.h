// OdDb3dPolylineVertex: the facade's wrapper of the engine's QVDb3dPolylineVertex.
#pragma once

#include <QV/Wrapper/OdDbVertex.h>

class OdDb3dPolylineVertex : public OdDbVertex {
  OD_WRAPPER_CLASS(OdDb3dPolylineVertex, OdDbVertex)
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
