#include <QV/Wrapper/OdIdViewCircle.h>

#include <QV/Db/IdViewCircle.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewCircle, QVIdViewCircle)
