// QVDbRadialDimensionLargeImpl: the centre, chord point, override centre and
// jog point of a jogged radius dimension. The centre is also the base's
// definition point: it is copied there before every write and taken from
// there after a DXF read. The leader length of the files is not kept.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbDimension;

class QVDbRadialDimensionLargeImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbRadialDimensionLargeImpl();
  ~QVDbRadialDimensionLargeImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbRadialDimensionLargeImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kJoggedRadius; }
  // The full distance of the chord point from the centre, not projected,
  // times the entity's own DIMLFAC.
  void updateMeasurement() override;

  // Also into the current scale's jogged-radius data; into the own point
  // when there is none or it is the default scale's.
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setJogPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setOverrideCenter(const QVGePoint3d& point);
  void setCenter(const QVGePoint3d& point) { m_center = point; }

  const QVGePoint3d& center() const { return m_center; }
  const QVGePoint3d& chordPoint() const { return m_chordPoint; }
  const QVGePoint3d& overrideCenter() const { return m_overrideCenter; }
  const QVGePoint3d& jogPoint() const { return m_jogPoint; }

 private:
  // Writing copies the centre into the definition point, also from const
  // writers: the two are one value.
  void syncDefPoint() const { const_cast<QVDbRadialDimensionLargeImpl*>(this)->m_defPoint = m_center; }

  QVGePoint3d m_center;
  QVGePoint3d m_chordPoint;
  QVGePoint3d m_overrideCenter;
  QVGePoint3d m_jogPoint;
};
