#include <QV/Wrapper/OdDbViewport.h>

#include <QV/Db/DbViewport.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbViewport, QVDbViewport)
