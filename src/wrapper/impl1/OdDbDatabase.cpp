#include <QV/Wrapper/OdDbDatabase.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSetVar.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbHostAppServices.h>
#include <QV/Wrapper/OdThumbnailImage.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

#include <cstdint>
#include <string>

// The engine's database has no class description of its own: the facade
// answers with the database object class's, whose factory refuses to build.
OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject() { return facade::createWrapper<OdDbDatabase, QVDbObject>(); }
OdSmartPtr<OdDbDatabase> OdDbDatabase::cast(const OdRxObject* object) { return facade::strictCast<OdDbDatabase>(object); }
QVRxClass* OdDbDatabase::desc() { return QVDbObject::desc(); }

namespace {

QVDbDatabase* engineOf(const OdDbDatabase* db) { return facade::engineAs<QVDbDatabase>(db->engineObject()); }

constexpr int kInteger16Result = 5003;

}  // namespace

OdDbDatabase::~OdDbDatabase() { m_object = nullptr; }

short OdDbDatabase::getPDMODE() const { return engineOf(this)->getPDMODE(); }

OdDb::MeasurementValue OdDbDatabase::getMEASUREMENT() const { return WrapHelper::ToOd(engineOf(this)->getMEASUREMENT()); }

OdDbObjectId OdDbDatabase::createLayout(const OdString&, OdDbObjectId*) { facade::notImplemented(); }

void OdDbDatabase::setCurrentLayout(const OdString&) { facade::notImplemented(); }

OdString OdDbDatabase::getFilename() const {
  const wchar_t* name = nullptr;
  engineOf(this)->getFilename(name);
  return OdString(name == nullptr ? L"" : name);
}

OdDbObjectId OdDbDatabase::getBlockTableId() const { return WrapHelper::ToOd(engineOf(this)->getBlockTableId()); }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return WrapHelper::ToOd(engineOf(this)->getLayerTableId()); }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const {
  return WrapHelper::ToOd(engineOf(this)->getTextStyleTableId());
}
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return WrapHelper::ToOd(engineOf(this)->dimStyleTableId()); }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const {
  return WrapHelper::ToOd(engineOf(this)->getLinetypeTableId());
}
OdDbObjectId OdDbDatabase::getViewportTableId() const {
  return WrapHelper::ToOd(engineOf(this)->getViewportTableId());
}
OdDbObjectId OdDbDatabase::getGroupDictionaryId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->groupDictionaryId(); }));
}
OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getLayoutDictionaryId(createIfNotFound); }));
}
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return WrapHelper::ToOd(engineOf(this)->getModelSpaceId()); }
OdDbObjectId OdDbDatabase::getLayerZeroId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->layerZero(); }));
}
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getLinetypeByLayerId(); }));
}
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getLinetypeByBlockId(); }));
}
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getTextStyleStandardId(); }));
}
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getDimStyleStandardId(); }));
}
OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getActiveLayoutBTRId(); }));
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound, unsigned) {
  QVDbObjectId id;
  facade::engineCall([&] { return engineOf(this)->getAcDbObjectId(id, createIfNotFound, QVDbHandle(static_cast<std::uint64_t>(
                                                                          static_cast<unsigned long>(handle)))); });
  return WrapHelper::ToOd(id);
}

OdDbObjectId OdDbDatabase::activeViewportId() const { return OdDbObjectId(); }

OdCmColor OdDbDatabase::getCECOLOR() const { return engineOf(this)->cecolor(); }
short OdDbDatabase::getATTMODE() const { return engineOf(this)->attmode(); }
double OdDbDatabase::getTEXTSIZE() const { return engineOf(this)->textsize(); }
double OdDbDatabase::getLTSCALE() const { return engineOf(this)->ltscale(); }
OdCodePageId OdDbDatabase::getDWGCODEPAGE() const { return WrapHelper::ToOd(engineOf(this)->getDWGCODEPAGE()); }

void OdDbDatabase::setDimunit(int value) { engineOf(this)->setDimunit(value); }

void OdDbDatabase::setWIPEOUTFRAME(const short& value) {
  QVDbDatabase* db = engineOf(this);
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  QVDbDatabase* previous = services->workingDatabase();
  resbuf item{};
  item.restype = kInteger16Result;
  item.resval.rint16 = value;
  services->setWorkingDatabase(db);
  try {
    facade::engineCall([&] { return qvedSetVar(L"WIPEOUTFRAME", &item); });
  } catch (...) {
    services->setWorkingDatabase(previous);
    throw;
  }
  services->setWorkingDatabase(previous);
}

void OdDbDatabase::updateExt(bool exact) {
  facade::engineCall([&] { return engineOf(this)->updateExt(exact); });
}

OdResult OdDbDatabase::setThumbnailImage(const OdThumbnailImage& image) {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->setThumbnailImage(*image.engineImage()); }));
}

bool OdDbDatabase::newRegApp(const OdString& name) {
  return facade::engineCall([&] { return engineOf(this)->registerApp(name.c_str()); }) == QVDB::eOk;
}

OdDb::DwgVersion OdDbDatabase::originalFileVersion(OdDb::MaintReleaseVer*) const {
  return static_cast<OdDb::DwgVersion>(static_cast<short>(engineOf(this)->originalFileVersion()));
}

OdSmartPtr<OdDbHostAppServices> OdDbDatabase::appServices() const {
  return Memory::alloc<OdDbHostAppServices>(static_cast<QVRxObject*>(engineOf(this)->appServices()));
}

void OdDbDatabase::writeFile(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail,
                             int dxfPrecision) {
  QVDbDatabase* db = engineOf(this);
  QVDB::ErrorStatus status = QVDB::eOk;
  if (type == OdDb::kDwg) {
    const QVDB::AcDbDwgVersion engineVersion = WrapHelper::ToQV(version);
    status = facade::engineCall([&] { return db->saveAs(path.c_str(), false, engineVersion, nullptr); });
  } else if (type == OdDb::kDxf) {
    const QVDB::AcDbDwgVersion engineVersion = WrapHelper::ToQV(version);
    status = facade::engineCall([&] { return db->dxfOut(path.c_str(), dxfPrecision, engineVersion, saveThumbnail); });
  } else {
    Log::Get("dev")->error(QVWrapperMessages::kNotImplementedLog, "writeFile", "src/wrapper/impl1", __LINE__);
    throw OdError(eNotImplementedYet, std::string(QVWrapperMessages::kMethodNotImplementedFront) + "writeFile" +
                                          QVWrapperMessages::kMethodNotImplementedBack);
  }
  // A save that did not happen must not read as one that did; the engine's
  // reason goes with it.
  if (status != QVDB::eOk) {
    const std::string why = db->saveFailure();
    if (why.empty())
      throw OdError(static_cast<OdResult>(status));
    throw OdError(static_cast<OdResult>(status), why);
  }
}

void OdDbDatabase::free() {
  delete dynamic_cast<QVDbDatabase*>(m_object);
  m_object = nullptr;
}

void OdDbDatabase::auditDatabase(void*) { facade::notImplemented(); }
