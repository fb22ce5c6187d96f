#include <QV/Wrapper/OdDbSubDMesh.h>

#include <QV/Db/DbSubDMesh.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSubDMesh, QVDbSubDMesh)
