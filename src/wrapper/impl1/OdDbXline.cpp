#include <QV/Wrapper/OdDbXline.h>

#include <QV/Db/DbXline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbXline, QVDbXline)
