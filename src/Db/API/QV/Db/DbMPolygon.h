// QVDbMPolygon: a polygon of closed polyline loops filled like a hatch
// (MPOLYGON), solid, patterned or with a gradient. It is read, kept and
// written back (DWG, DXF) and dumped to XML; it draws only the graphics
// stored with it. Its editing and query operations are not implemented.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector2d.h>

class QVDbMPolygon : public QVDbEntity {
 public:
  QVDbMPolygon();
  // Adopts `impl`.
  explicit QVDbMPolygon(QVDbObjectImpl* impl);
  ~QVDbMPolygon() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual QVDB::ErrorStatus getArea(double& area) const;
  virtual QVDB::ErrorStatus getChildLoops(int index, QVGeIntArray& children) const;
  virtual int getClosestLoopTo(const QVGePoint3d& point) const;
  virtual int getLoopAtGsMarker(int marker) const;
  virtual QVDB::ErrorStatus getMPolygonLoopAt(int index, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges) const;
  virtual QVGeVector2d getOffsetVector() const;
  virtual int getParentLoop(int index) const;
  virtual QVDB::ErrorStatus getPerimeter(double& perimeter) const;
  virtual bool isBalanced() const;
  virtual QVGeVector3d normal() const;
  virtual double patternAngle() const;
  virtual bool patternDouble() const;
  virtual QVDB::String patternName() const;
  virtual double patternScale() const;
  virtual double patternSpace() const;
  virtual QVDB::ErrorStatus setElevation(double elevation);
  virtual QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  virtual QVDB::ErrorStatus setPatternAngle(double angle);
  virtual QVDB::ErrorStatus setPatternDouble(bool isDouble);
  virtual QVDB::ErrorStatus setPatternScale(double scale);
  virtual QVDB::ErrorStatus setPatternSpace(double space);
  QVDB::ErrorStatus setGradientAngle(double angle);
  QVDB::ErrorStatus setGradientOneColorMode(bool oneColor);
  QVDB::ErrorStatus setGradientShift(float shift);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
