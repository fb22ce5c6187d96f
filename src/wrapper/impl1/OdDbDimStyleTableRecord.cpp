#include <QV/Wrapper/OdDbDimStyleTableRecord.h>

#include <QV/Db/DbDimStyleTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimStyleTableRecord, QVDbDimStyleTableRecord)
