#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>

#include <QV/Db/DbAbstractViewTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAbstractViewTableRecord, QVDbAbstractViewTableRecord)
