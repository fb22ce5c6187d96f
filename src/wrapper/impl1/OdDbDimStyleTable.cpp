#include <QV/Wrapper/OdDbDimStyleTable.h>

#include <QV/Db/DbDimStyleTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimStyleTable, QVDbDimStyleTable)
