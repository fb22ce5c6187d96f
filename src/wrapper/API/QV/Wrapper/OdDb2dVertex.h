// OdDb2dVertex: the facade's wrapper of the engine's QVDb2dVertex.
#pragma once

#include <QV/Wrapper/OdDbVertex.h>

class OdDb2dVertex : public OdDbVertex {
  OD_WRAPPER_CLASS(OdDb2dVertex, OdDbVertex)
};

using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
