#include <QV/Wrapper/OdDbTextStyleTableRecord.h>

#include <QV/Db/DbTextStyleTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTextStyleTableRecord, QVDbTextStyleTableRecord)
