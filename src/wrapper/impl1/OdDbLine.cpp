#include <QV/Wrapper/OdDbLine.h>

#include <QV/Db/DbLine.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbLine, QVDbLine)
