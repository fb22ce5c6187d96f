// QVDbRadialDimensionImpl: the chord point and the leader length of the
// radial kinds. The base's definition point is the centre of a radius and
// the far chord point of a diameter; both measure the distance of the two in
// the dimension's plane.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbDimension;

class QVDbRadialDimensionImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbRadialDimensionImpl();
  ~QVDbRadialDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbRadialDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kRadius; }
  // From the definition point to the chord point projected onto the plane,
  // times the entity's own DIMLFAC.
  void updateMeasurement() override;

  // The current scale's radius data when there is one, else the own point.
  QVGePoint3d chordPoint() const;
  // Also into the current scale's radius data; into the own point when
  // there is none or it is the default scale's.
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setCenter(const QVGePoint3d& point);
  const QVGePoint3d& ownChordPoint() const { return m_chordPoint; }
  double leaderLength() const { return m_leaderLength; }
  QVDB::ErrorStatus setLeaderLength(double length);

 protected:
  // The kind's subclass name, its marker in DXF.
  virtual const wchar_t* subclassName() const;
  QVDB::ErrorStatus readKindSection(QVDbDxfFiler* filer);

  QVGePoint3d m_chordPoint;
  double m_leaderLength = 0.0;
};
