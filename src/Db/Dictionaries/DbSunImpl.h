// QVDbSunImpl: the values of a sun and their DWG, DXF and XML forms.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Db/DbDate.h>
#include <QV/Gi/GiLight.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbSun;

class QVDbSunImpl : public QVDbObjectImpl {
 public:
  // The format version every writer writes.
  static constexpr std::int32_t kCurrentVersion = 1;

  QVDbSunImpl();
  ~QVDbSunImpl() override;

  static QVDbSunImpl* getImpl(const QVDbSun* sun);

  // A format version of 0 or less ends the read: the values stay.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Files up to AC1027 lose their save marker.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A DXF file of AC1018 or older drops the sun; a DWG one up to AC1027
  // marks it, and so does a DXF one of R2007 on.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The save conversion of the sun of a view or viewport: it is no entry
  // of a dictionary, so no other conversion reaches it. An owner whose sun
  // the file drops is kept with less.
  static void convertOwnedOnSave(QVDbObject* owner, const QVDbObjectId& sunId, QVDB::SaveFileType type,
                                 QVDB::AcDbDwgVersion version);

  bool m_on = false;
  double m_intensity = 1.0;
  bool m_daylightSavingsOn = false;
  QVGiShadowParameters m_shadow;
  QVCmColor m_color;
  QVDbDate m_date;
};
