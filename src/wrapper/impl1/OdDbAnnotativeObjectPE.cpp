#include <QV/Wrapper/OdDbAnnotativeObjectPE.h>

#include <QV/Db/DbAnnotativeObjectPE.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAnnotativeObjectPE, QVDbAnnotativeObjectPE)
