// QVDbLineImpl: the data of a line (start and end point in world
// coordinates; normal and thickness in the planar base) with its DWG, DXF
// and XML filing, drawing, extents and transformation.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbCurveImpl.h"

class QVDbLine;

class QVDbLineImpl : public QVDbCurveImpl, public QVDb2dEntityImpl {
 public:
  QVDbLineImpl();
  ~QVDbLineImpl() override;

  static QVDbLineImpl* getImpl(const QVDbLine* line);

  // From version 22 a file's bit stream holds both points as a pair: x and
  // y of the end point against those of the start point, and the z values
  // only when not both are 0.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbLine" marker keeps the line as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // One polyline of the two points; the thickness reaches the vectorizer
  // as a trait.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The box of both points, with the thickness along the normal.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  // Every matrix, non-uniform ones too.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  // The common data and, from another line, the geometry.
  void deepCopy(const QVDbObjectImpl* source) override;
  // A line is open, even when its points meet.
  bool isClosed() const override;

  const QVGePoint3d& startPoint() const { return m_start; }
  const QVGePoint3d& endPoint() const { return m_end; }
  QVDB::ErrorStatus setStartPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setEndPoint(const QVGePoint3d& point);

 private:
  QVGePoint3d m_start;
  QVGePoint3d m_end;
};
