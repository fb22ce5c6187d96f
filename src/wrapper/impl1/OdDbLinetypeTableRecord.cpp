#include <QV/Wrapper/OdDbLinetypeTableRecord.h>

#include <QV/Db/DbLinetypeTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLinetypeTableRecord, QVDbLinetypeTableRecord)
