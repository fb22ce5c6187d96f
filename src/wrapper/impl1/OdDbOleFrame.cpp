#include <QV/Wrapper/OdDbOleFrame.h>

#include <QV/Db/DbOleFrame.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbOleFrame, QVDbOleFrame)
