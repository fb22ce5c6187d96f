#include <QV/Wrapper/OdDbMline.h>

#include <QV/Db/DbMline.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbMline, QVDbMline)
