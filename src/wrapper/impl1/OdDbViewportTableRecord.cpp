/*
 * Binds OdDbViewportTableRecord to QVDbViewportTableRecord and defines no further methods.
 */
#include <QV/Wrapper/OdDbViewportTableRecord.h>

#include <QV/Db/DbViewportTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbViewportTableRecord, QVDbViewportTableRecord)
