#include <QV/Wrapper/OdDb3dPolylineVertex.h>

#include <QV/Db/Db3dPolylineVertex.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb3dPolylineVertex, QVDb3dPolylineVertex)
