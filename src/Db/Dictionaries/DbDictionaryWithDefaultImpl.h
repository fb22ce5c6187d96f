// QVDbDictionaryWithDefaultImpl: a dictionary's entries and the default id.
// The dictionary part is read, and written to DXF, as of the class's version
// (AC1500) at least.
#pragma once

#include "Dictionaries/DbDictionaryImpl.h"

class QVDbDictionaryWithDefaultImpl : public QVDbDictionaryImpl {
 public:
  QVDbDictionaryWithDefaultImpl();
  ~QVDbDictionaryWithDefaultImpl() override;

  static QVDbDictionaryWithDefaultImpl* getImpl(const QVDbObject* dictionary);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A default the file leaves out comes back as none: the save names the
  // dictionary.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  QVDbObjectId m_defaultId;
};
