#include <QV/Wrapper/OdDbBlockTable.h>

#include <QV/Db/DbBlockTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbBlockTable, QVDbBlockTable)
