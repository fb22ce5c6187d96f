#include <QV/Wrapper/OdDbBlockTableRecord.h>

#include <QV/Db/DbBlockTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbBlockTableRecord, QVDbBlockTableRecord)
