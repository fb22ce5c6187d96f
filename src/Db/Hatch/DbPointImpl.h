// QVDbPointImpl: the position and x-axis angle of a point, with the normal
// and thickness of the planar base; its DWG, DXF and XML forms and its
// drawing by the drawing's point mode and size.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Entity/EntityImpl.h"

class QVDbPoint;
class QVGiWorldGeometry;

class QVDbPointImpl : public QVDbEntityImpl, public QVDb2dEntityImpl {
 public:
  QVDbPointImpl();
  ~QVDbPointImpl() override;

  static QVDbPointImpl* getImpl(const QVDbPoint* point);

  const QVGePoint3d& position() const { return m_position; }
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  double ecsRotation() const { return m_ecsRotation; }
  QVDB::ErrorStatus setEcsRotation(double angle);
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // A point draws nothing per viewport.
  void subViewportDraw(QVGiViewportDraw* draw) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // The figure of `mode` and `size`, turned by the negated x-axis angle and
  // placed at the position in the point's plane.
  void drawPoint(QVGiWorldGeometry& geometry, double size, int mode) const;

 private:
  QVGePoint3d m_position;
  double m_ecsRotation = 0.0;
};
