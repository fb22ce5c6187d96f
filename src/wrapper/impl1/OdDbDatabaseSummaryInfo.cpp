#include <QV/Wrapper/OdDbDatabaseSummaryInfo.h>

#include <QV/Db/DbDatabaseSummaryInfo.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDatabaseSummaryInfo, QVDbDatabaseSummaryInfo)
