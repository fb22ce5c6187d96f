// QVDbScaleImpl: the record of an annotation scale, kept in the record type
// of the annotation-scale contexts (whose scale id the scale leaves unused),
// and its DWG, DXF and XML forms.
#pragma once

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Objects/DbObjectImpl.h"

class QVDbScale;

class QVDbScaleImpl : public QVDbObjectImpl {
 public:
  QVDbScaleImpl();
  ~QVDbScaleImpl() override;

  static QVDbScaleImpl* getImpl(const QVDbScale* scale);

  // A flag word of 1 marks the scale temporary; 0 is always written.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDbAnnotationScaleImpl m_record;
};
