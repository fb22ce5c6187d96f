#include <QV/Wrapper/OdDbWipeout.h>

#include <QV/Db/DbWipeout.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbWipeout, QVDbWipeout)
