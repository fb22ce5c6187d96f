#include <QV/Wrapper/OdDbTable.h>

#include <QV/Db/DbTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTable, QVDbTable)
