// OdDbPlotSettings: the facade's wrapper of the engine's QVDbPlotSettings.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbPlotSettings : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbPlotSettings, OdDbObject)
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
