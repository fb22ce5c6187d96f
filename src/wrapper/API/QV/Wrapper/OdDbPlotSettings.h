// OdDbPlotSettings: the facade's wrapper of the engine's QVDbPlotSettings.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbPlotSettings : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbPlotSettings, OdDbObject)

 public:
  // The engine's status number.
  int addToPlotSettingsDict(OdDbDatabase* db);
  void setPlotSettingsName(const OdString& name);
  void setPlotTransparency(bool plot);
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
