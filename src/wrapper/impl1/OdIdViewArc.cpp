#include <QV/Wrapper/OdIdViewArc.h>

#include <QV/Db/IdViewArc.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewArc, QVIdViewArc)
