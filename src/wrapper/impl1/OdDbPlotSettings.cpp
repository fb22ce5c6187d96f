#include <QV/Wrapper/OdDbPlotSettings.h>

#include <QV/Db/DbPlotSettings.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPlotSettings, QVDbPlotSettings)
