// QVDbFiler: the root of every filer, through which a database object reads or
// writes its persistent fields. A filer reaches the database, the file's DWG
// version and its class table through its controller.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/FilerType.h>

class QVDbAuditInfo;
class QVDbDatabase;
class QVDbFilerController;

class QVDbFiler : public QVRxObject {
 public:
  // The version a filer reports when it has no controller.
  static constexpr QVDB::AcDbDwgVersion kDefaultDwgVersion = QVDB::kDHL_1032;
  static constexpr int kDefaultMaintenanceVersion = 55;

  QVDbFiler() = default;
  ~QVDbFiler() override = default;

  virtual QVDB::ErrorStatus filerStatus() const = 0;
  virtual QVDB::FilerType filerType() const = 0;
  virtual void setFilerStatus(QVDB::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;
  // The controller's version and maintenance release; without a controller
  // kDefaultDwgVersion and kDefaultMaintenanceVersion. Always eOk.
  virtual QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                                       QVDB::MaintenanceReleaseVersion& maintenance) const;
  // Not implemented.
  virtual QVDB::ErrorStatus extendedDwgMaintenanceReleaseVersion(QVDB::MaintenanceReleaseVersion& maintenance) const;
  virtual QVDbFilerController* controller() const;
  // Not owned; the controller must outlive every call made through the filer.
  virtual void setController(QVDbFilerController* controller);
  // The controller's database; null without a controller.
  virtual QVDbDatabase* database() const;
  // Not implemented.
  virtual QVDbAuditInfo* getAuditInfo() const;
  // A file filer of a record kept in memory (the controller keeps memory
  // images): the object's state as it is, also where a file's record of the
  // current version leaves something out or reads it back otherwise.
  bool isMemoryImage() const;

  // Both go through the virtual dwgVersion, so a filer that overrides it
  // governs every version test; the first gives the version a filer kept
  // while it has one.
  QVDB::AcDbDwgVersion DwgVersion() const {
    return m_keptVersion >= 0 ? static_cast<QVDB::AcDbDwgVersion>(m_keptVersion) : askedDwgVersion();
  }
  QVDB::AcDbDwgVersion DwgVersion(QVDB::MaintenanceReleaseVersion& maintenance) const;

  // Version conditions as the formats state them: "from 24", "up to 21".
  bool versionFrom(int version) const { return DwgVersion() >= version; }
  bool versionUpTo(int version) const { return DwgVersion() <= version; }

 protected:
  // For a filer whose version stays as it is while it is open: what
  // dwgVersion answers now answers every DwgVersion() until it is forgotten,
  // which a new controller also does. Records ask for it field by field.
  void keepDwgVersion();
  void forgetDwgVersion() { m_keptVersion = -1; }

 private:
  QVDB::AcDbDwgVersion askedDwgVersion() const;

  QVDbFilerController* m_pController = nullptr;
  int m_keptVersion = -1;
};
