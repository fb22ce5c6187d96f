#include <QV/Wrapper/OdDb2dVertex.h>

#include <QV/Db/Db2dVertex.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb2dVertex, QVDb2dVertex)
