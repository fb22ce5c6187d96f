#include <QV/Wrapper/OdDbText.h>

#include <QV/Db/DbText.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbText, QVDbText)
