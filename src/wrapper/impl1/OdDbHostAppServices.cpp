#include <QV/Wrapper/OdDbHostAppServices.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdHatchPatternManager.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <memory>

namespace {

constexpr QVDB::ErrorStatus kInvalidDwgVersion = QVDB::eInvalidDwgVersion;

OdDbLayoutManager* g_layoutManager = nullptr;
OdHatchPatternManager* g_patternManager = nullptr;

void forgetLayoutManager() { g_layoutManager = nullptr; }
void forgetPatternManager() { g_patternManager = nullptr; }

// New engine services in the pool (which must exist), installed.
QVRxObject* installedServices() {
  auto* services = Memory::alloc<QVDbHostApplicationServices>();
  qvdbSetHostApplicationServices(services);
  return services;
}

}  // namespace

OdDbHostAppServices::OdDbHostAppServices() : OdDbBaseHostAppServices(installedServices()) {}

QVDbHostApplicationServices* OdDbHostAppServices::engineServices() const {
  return facade::engineAs<QVDbHostApplicationServices>(m_object);
}

OdDbDatabasePtr OdDbHostAppServices::recoverFile(void*, const OdString&, const OdString&) {
  facade::notImplemented();
}

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool buildDefaultDrawing, OdDb::MeasurementValue measurement) {
  // Refused before anything is made.
  const QVDB::MeasurementValue engineMeasurement =
      buildDefaultDrawing ? WrapHelper::ToQV(measurement) : QVDB::kEnglish;
  std::unique_ptr<QVDbDatabase> db =
      facade::engineCall([&] { return std::make_unique<QVDbDatabase>(buildDefaultDrawing); });
  if (buildDefaultDrawing)
    facade::engineCall([&] { return db->setMeasurement(engineMeasurement); });
  if (QVDbHostApplicationServices* global = qvdbHostApplicationServices()) {
    global->setWorkingDatabase(db.get());
    global->setWorkingProgressMeter(dynamic_cast<ExHostAppServices*>(this));
  }
  OdDbDatabase* wrapper = Memory::alloc<OdDbDatabase>(static_cast<QVRxObject*>(db.get()));
  db.release();
  return wrapper;
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& path, bool allowCPConversion, bool,
                                              Oda::FileShareMode shareMode, const OdString& password) {
  OdDbDatabasePtr db = createDatabase(false, OdDb::kEnglish);
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    const int openMode = WrapHelper::ToQV(shareMode);
    auto* engine = facade::engineAs<QVDbDatabase>(db->engineObject());
    const wchar_t* secret = password.isEmpty() ? nullptr : password.c_str();
    status = facade::engineCall([&] { return engine->ReadFile(path.c_str(), openMode, allowCPConversion, secret); });
  } catch (...) {
    db->free();
    throw;
  }
  if (status == QVDB::eOk)
    return db;
  // Nobody else can free what the caller never receives.
  db->free();
  if (status == kInvalidDwgVersion)
    throw OdError(static_cast<OdResult>(status), QVWrapperMessages::kUnsupportedDwgVersion);
  throw OdError(static_cast<OdResult>(status), QVWrapperMessages::kInvalidInput);
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator() { facade::notImplemented(); }

OdHatchPatternManager* OdDbHostAppServices::patternManager() {
  if (g_patternManager == nullptr) {
    g_patternManager = Memory::alloc<OdHatchPatternManager>();
    Memory::onFree(&forgetPatternManager);
  }
  return g_patternManager;
}

OdDbLayoutManager* OdDbHostAppServices::layoutManager() {
  if (g_layoutManager == nullptr) {
    g_layoutManager = Memory::alloc<OdDbLayoutManager>();
    Memory::onFree(&forgetLayoutManager);
  }
  return g_layoutManager;
}
