// QVDbDiametricDimensionImpl: the diameter kind on the radius kind's data
// and measurement, with the far chord point in the centre's place and the
// chord point of the current scale only when that scale is not the default.
#pragma once

#include "Dimensions/DbRadialDimensionImpl.h"

class QVDbDiametricDimensionImpl : public QVDbRadialDimensionImpl {
 public:
  QVDbDiametricDimensionImpl();
  ~QVDbDiametricDimensionImpl() override;

  static QVDbDiametricDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kDiameter; }

  // The current scale's points unless that scale's data is the default.
  QVGePoint3d chordPoint() const;
  QVGePoint3d farChordPoint() const;
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setFarChordPoint(const QVGePoint3d& point);

 protected:
  const wchar_t* subclassName() const override;
};
