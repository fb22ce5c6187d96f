#include <QV/Wrapper/OdDbOle2Frame.h>

#include <QV/Db/DbOle2Frame.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbOle2Frame, QVDbOle2Frame)
