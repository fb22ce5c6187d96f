#include <QV/Wrapper/OdIdViewSpline.h>

#include <QV/Db/IdViewSpline.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewSpline, QVIdViewSpline)
