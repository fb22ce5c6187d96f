#include <QV/Wrapper/OdIdViewEllipse.h>

#include <QV/Db/IdViewEllipse.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewEllipse, QVIdViewEllipse)
