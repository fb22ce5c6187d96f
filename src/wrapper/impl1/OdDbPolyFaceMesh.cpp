#include <QV/Wrapper/OdDbPolyFaceMesh.h>

#include <QV/Db/DbPolyFaceMesh.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPolyFaceMesh, QVDbPolyFaceMesh)
