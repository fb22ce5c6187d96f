// OdDbLayout: the facade's wrapper of the engine's QVDbLayout.
#pragma once

#include <QV/Wrapper/OdDbPlotSettings.h>

class OdDbLayout : public OdDbPlotSettings {
  OD_WRAPPER_CLASS(OdDbLayout, OdDbPlotSettings)

 public:
  OdString getLayoutName() const;
  int getTabOrder() const;
  OdDbObjectId overallVportId() const;
  OdDbObjectId getBlockTableRecordId() const;
};

using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;
