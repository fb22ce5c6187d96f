#include <QV/Wrapper/OdDbBody.h>

#include <QV/Db/DbBody.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbBody, QVDbBody)
