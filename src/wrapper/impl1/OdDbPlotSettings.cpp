#include <QV/Wrapper/OdDbPlotSettings.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Wrapper/OdDbDatabase.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPlotSettings, QVDbPlotSettings)

namespace {

QVDbPlotSettings* engineOf(const OdDbPlotSettings* settings) {
  return facade::engineAs<QVDbPlotSettings>(settings->engineObject());
}

}  // namespace

int OdDbPlotSettings::addToPlotSettingsDict(OdDbDatabase* db) {
  QVDbDatabase* engineDb = db == nullptr ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  return facade::engineCall([&] { return engineOf(this)->addToPlotSettingsDict(engineDb); });
}

void OdDbPlotSettings::setPlotSettingsName(const OdString& name) {
  facade::engineCall([&] { return engineOf(this)->setPlotSettingsName(name.c_str()); });
}

void OdDbPlotSettings::setPlotTransparency(bool plot) {
  facade::engineCall([&] { engineOf(this)->setPlotTransparency(plot); });
}
