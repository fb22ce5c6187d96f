#include <QV/Wrapper/OdDbLinetypeTable.h>

#include <QV/Db/DbLinetypeTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLinetypeTable, QVDbLinetypeTable)
