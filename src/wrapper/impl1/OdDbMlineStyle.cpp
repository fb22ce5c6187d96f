#include <QV/Wrapper/OdDbMlineStyle.h>

#include <QV/Db/DbMlineStyle.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMlineStyle, QVDbMlineStyle)
