#include <QV/Wrapper/OdDbSolid.h>

#include <QV/Db/DbSolid.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSolid, QVDbSolid)
