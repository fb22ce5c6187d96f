#include <QV/Wrapper/OdDbPolygonMesh.h>

#include <QV/Db/DbPolygonMesh.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPolygonMesh, QVDbPolygonMesh)
