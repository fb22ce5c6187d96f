// OdDbLayout: the facade's wrapper of the engine's QVDbLayout.
#pragma once

#include <QV/Wrapper/OdDbPlotSettings.h>

class OdDbLayout : public OdDbPlotSettings {
  OD_WRAPPER_CLASS(OdDbLayout, OdDbPlotSettings)
};

using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;
