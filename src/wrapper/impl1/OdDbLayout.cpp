#include <QV/Wrapper/OdDbLayout.h>

#include <QV/Db/DbLayout.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayout, QVDbLayout)
