#include <QV/Wrapper/OdIdViewLine.h>

#include <QV/Db/IdViewLine.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewLine, QVIdViewLine)
