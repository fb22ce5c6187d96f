// QVDbHelixImpl: a spline with the helix parameters. The spline's NURBS data
// is the geometry; the parameters are stored and filed as they come.
#pragma once

#include <QV/Db/DbHelix.h>

#include "Curves/DbSplineImpl.h"

#include <cstdint>

class QVDbHelixImpl : public QVDbSplineImpl {
 public:
  QVDbHelixImpl();
  ~QVDbHelixImpl() override;

  static QVDbHelixImpl* getImpl(const QVDbHelix* helix);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // The helix block alone; always eOk.
  QVDB::ErrorStatus dwgInFieldsImpl(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFieldsImpl(QVDbDwgFiler* filer) const;

  void onlySetVersion(QVDB::AcDbDwgVersion version, QVDB::MaintenanceReleaseVersion release) {
    m_version = static_cast<std::uint16_t>(version);
    m_release = release;
  }
  void onlySetAxisPoint(const QVGePoint3d& point) { m_axisPoint = point; }
  void onlySetStartPoint(const QVGePoint3d& point) { m_startPoint = point; }
  void onlySetAxisVector(const QVGeVector3d& vector) { m_axisVector = vector; }
  void onlySetBaseRadius(double radius) { m_baseRadius = radius; }
  void onlySetTurns(double turns) { m_turns = turns; }
  void onlySetTurnHeight(double height) { m_turnHeight = height; }
  void onlySetTwist(bool ccw) { m_twist = ccw; }
  void onlySetGeomTwist(bool twist) { m_geomTwist = twist; }
  void onlySetConstrain(QVDbHelix::ConstrainType constrain) { m_constrain = static_cast<std::uint32_t>(constrain); }
  // The spline is not rebuilt from the parameters.
  void updateNurbsData() {}

  std::uint16_t version() const { return m_version; }
  std::int16_t release() const { return m_release; }
  const QVGePoint3d& axisPoint() const { return m_axisPoint; }
  const QVGePoint3d& helixStartPoint() const { return m_startPoint; }
  const QVGeVector3d& axisVector() const { return m_axisVector; }
  double baseRadius() const { return m_baseRadius; }
  double turns() const { return m_turns; }
  double turnHeight() const { return m_turnHeight; }
  bool twist() const { return m_twist; }
  bool geomTwist() const { return m_geomTwist; }
  std::uint32_t constrain() const { return m_constrain; }

 private:
  // Each knot k of a file becomes k (e - s) / e + s for the first knot s and
  // the last e; knots ending at 0 stay as read.
  void rewriteKnots();

  std::uint16_t m_version = 27;
  std::int16_t m_release = 1;
  QVGePoint3d m_axisPoint;
  QVGePoint3d m_startPoint;
  QVGeVector3d m_axisVector{0.0, 0.0, 1.0};
  double m_baseRadius = 1.0;
  double m_turns = 1.0;
  double m_turnHeight = 1.0;
  std::uint32_t m_constrain = 0;
  bool m_twist = true;
  bool m_geomTwist = false;
};
