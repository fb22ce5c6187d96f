// QVDbBodyImpl: the data of a body, its modeler geometry alone, filed after
// the common entity data.
#pragma once

#include "Solids/ModelerGeometryImpl.h"

class QVDbBody;

class QVDbBodyImpl : public QVDbModelerGeometryImpl {
 public:
  QVDbBodyImpl();
  ~QVDbBodyImpl() override;

  static QVDbBodyImpl* getImpl(const QVDbBody* body);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Nothing at all up to version 16.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
