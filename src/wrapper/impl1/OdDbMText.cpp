#include <QV/Wrapper/OdDbMText.h>

#include <QV/Db/DbMText.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbMText, QVDbMText)
