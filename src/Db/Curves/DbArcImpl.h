// QVDbArcImpl: the circle's data cut to a start and an end angle, measured
// in the entity coordinate system of the normal. The angles stay as files
// give them; only the setters normalise them.
#pragma once

#include "Curves/DbCircleImpl.h"

class QVDbArc;

class QVDbArcImpl : public QVDbCircleImpl {
 public:
  QVDbArcImpl();
  ~QVDbArcImpl() override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // One counterclockwise arc; a sweep beyond a whole turn draws the circle.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Where the arc cannot follow the matrix, an elliptical arc of the same
  // points, transformed; the line between the ends where no ellipse can be
  // made of it.
  QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const override;
  // The circle's transformation; the angles follow the end points, and a
  // mirroring matrix exchanges them so that the arc keeps its points.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // The points at the two angles.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  // By the end points.
  bool isClosed() const override;

  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  // Normalised into [0, 2 pi] first.
  QVDB::ErrorStatus setStartAngle(double angle);
  QVDB::ErrorStatus setEndAngle(double angle);
  // As a file gives them, for the XML loader.
  void setStoredStartAngle(double angle) { m_startAngle = angle; }
  void setStoredEndAngle(double angle) { m_endAngle = angle; }
  // The point of the arc's circle at `angle`, in world coordinates.
  QVGePoint3d pointAt(double angle) const;

 private:
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
