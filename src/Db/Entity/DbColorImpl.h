// QVDbColorImpl: the colour of a colour object, with its filing and the
// "DBColXD" extended data of DWG files up to R2000.
#pragma once

#include <QV/Db/CmColor.h>

#include "Objects/DbObjectImpl.h"

class QVDbColorImpl : public QVDbObjectImpl {
 public:
  QVDbColorImpl() = default;
  ~QVDbColorImpl() override;

  static QVDbColorImpl* getImpl(const QVDbObject* color);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // A DWG save up to R2000 puts the colour into the "ACAD" extended data as
  // a "DBColXD" section; every save drops the one an earlier save left.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Takes the colour back from a "DBColXD" section and removes the section.
  // A section that is short or of the wrong types is logged and left alone.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVCmColor m_color;
};
