// QVDbOrdinateDimensionImpl: the feature point and the leader end point of
// an ordinate dimension; the base's definition point is the origin and its
// X-ordinate flag the choice of axis.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbDimension;
class QVDbOrdinateDimensionObjectContextData;

class QVDbOrdinateDimensionImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbOrdinateDimensionImpl();
  ~QVDbOrdinateDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbOrdinateDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kOrdinate; }
  // The distance along the chosen axis of the plane turned by the
  // horizontal rotation, from the own points, times the entity's DIMLFAC.
  void updateMeasurement() override;

  // The current scale's ordinate data when there is one, the default
  // scale's included; else the own fields.
  QVGePoint3d origin() const;
  QVDB::ErrorStatus setOrigin(const QVGePoint3d& point);
  QVGePoint3d leaderEndPoint() const;
  QVDB::ErrorStatus setLeaderEndPoint(const QVGePoint3d& point);
  const QVGePoint3d& definingPoint() const { return m_definingPoint; }
  QVDB::ErrorStatus setDefiningPoint(const QVGePoint3d& point);
  const QVGePoint3d& ownLeaderEndPoint() const { return m_leaderEndPoint; }

 private:
  QVDbOrdinateDimensionObjectContextData* currentOrdinateContextData() const;

  QVGePoint3d m_definingPoint;
  QVGePoint3d m_leaderEndPoint;
};
