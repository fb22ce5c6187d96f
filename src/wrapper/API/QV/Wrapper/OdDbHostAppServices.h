// OdDbHostAppServices: the facade's wrapper of the engine's host services,
// through which a converter creates and reads drawings.
#pragma once

#include <QV/Wrapper/OdDbBaseHostAppServices.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbEnums.h>

class OdDbLayoutManager;
class OdDbPlotSettingsValidator;
class OdHatchPatternManager;
class QVDbHostApplicationServices;

class OdDbHostAppServices : public OdDbBaseHostAppServices {
 public:
  // Enters new engine host services into the pool, which must exist, and
  // installs them as the engine's, in place of those installed before.
  OdDbHostAppServices();
  // Wraps existing host services without installing them.
  explicit OdDbHostAppServices(QVRxObject* object) : OdDbBaseHostAppServices(object) {}

  // Not implemented.
  virtual OdDbDatabasePtr recoverFile(void* auditInfo, const OdString& path, const OdString& password = OdString());
  // The database read from `path`; the caller frees it. A file of a DWG
  // version the engine does not read throws "Unsupported DWG version", any
  // other failure "Invalid input", both with the engine's status; the
  // database made for the read is freed then.
  virtual OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false, bool partialLoad = false,
                                   Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                   const OdString& password = OdString());
  // A new database, made the working one of the engine's host services; the
  // caller frees it.
  virtual OdDbDatabasePtr createDatabase(bool buildDefaultDrawing = true,
                                         OdDb::MeasurementValue measurement = OdDb::kEnglish);
  // Not implemented.
  virtual OdDbPlotSettingsValidator* plotSettingsValidator();
  // One per process, kept in the pool.
  virtual OdHatchPatternManager* patternManager();

  // One per process, kept in the pool.
  OdDbLayoutManager* layoutManager();
  void setRecomputeDimBlocksRequired(bool) {}

  QVDbHostApplicationServices* engineServices() const;
};

using OdDbHostAppServicesPtr = OdSmartPtr<OdDbHostAppServices>;
