// QVProxyStuff: the data a proxy object or proxy entity keeps of an object
// whose class the database could not build: which class it really belongs
// to, the DWG version the data were saved with, the data as raw bits (the
// string data of 2007 and later records apart) and the object ids the data
// refer to with their reference kinds. The proxy implementations derive from
// it; the proxy filer reports the kept version to the object that reads the
// data back.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BitBinaryData.h>
#include <QV/Base/DbTypedId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>

class QVDbDwgFiler;
class QVDbEntityImpl;
class QVRxClass;

class QVProxyStuff {
 public:
  QVProxyStuff() = default;
  virtual ~QVProxyStuff() = default;

  // Null here; the proxy entity's implementation answers itself.
  virtual QVDbEntityImpl* getEntityImpl() const { return nullptr; }

  QVDB::AcDbDwgVersion dataVersion() const { return static_cast<QVDB::AcDbDwgVersion>(m_dataVersion); }
  void setDataVersion(QVDB::AcDbDwgVersion version) { m_dataVersion = static_cast<unsigned short>(version); }
  QVDB::MaintenanceReleaseVersion maintenanceVersion() const {
    return static_cast<QVDB::MaintenanceReleaseVersion>(m_maintenanceVersion);
  }
  void setMaintenanceVersion(int maintenance) { m_maintenanceVersion = maintenance; }

  // The class the object really belongs to: normally a class of the
  // drawing's class list, which outlives the proxy. Not owned.
  QVRxClass* originalClass() const { return m_pOriginalClass; }
  void setOriginalClass(QVRxClass* cls) { m_pOriginalClass = cls; }
  // No original class is known.
  bool cameAsProxy() const { return m_pOriginalClass == nullptr; }
  bool isAnEntity() const { return getEntityImpl() != nullptr; }
  bool originalDataFormatIsDxf() const { return m_bOriginalDataFormatIsDxf; }
  // A DWG proxy record named the class by its number.
  bool classFromFile() const { return m_bClassFromFile; }

  const QVDB::BitBinaryData& binaryData() const { return m_BinaryData; }
  const QVDB::BitBinaryData& stringData() const { return m_StringData; }
  const QVArray<QVDbTypedId>& ids() const { return m_ids; }

  // The DWG form from a file filer (anything else is not implemented). For
  // a proxy made for a class of the class list the data follow at once;
  // a proxy record first gives its header, whose class number must be in
  // the class list (eNoClassId otherwise).
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  // The data bits to the end of the record's data, the string data, and
  // the ids of the rest of the handle stream; the filer must be an object
  // record stream.
  QVDB::ErrorStatus dwgInKeptData(QVDbDwgFiler* filer);

 private:
  bool m_bOriginalDataFormatIsDxf = false;
  bool m_bClassFromFile = false;
  QVRxClass* m_pOriginalClass = nullptr;
  unsigned short m_dataVersion = QVDB::kDHL_1032;
  int m_maintenanceVersion = 0;
  QVDB::BitBinaryData m_BinaryData;
  QVDB::BitBinaryData m_StringData;
  QVArray<QVDbTypedId> m_ids;
};
