// OdDbPolyline: the facade's wrapper of the engine's QVDbPolyline.
#pragma once

#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbPolyline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbPolyline, OdDbCurve)

 public:
  using SegType = QVDbPolyline::SegType;

  virtual bool isPlanar() const;

  unsigned int numVerts() const;
  bool isOnlyLines() const;
  bool hasWidth() const;
  double elevation() const;
  double thickness() const;
  QVGeVector3d normal() const;
  SegType segType(unsigned int index) const;
  double getBulgeAt(unsigned int index) const;
  // The engine's status numbers.
  int getPointAt(unsigned int index, QVGePoint3d& point) const;
  int getLineSegAt(unsigned int index, QVGeLineSeg2d& line) const;
  int getLineSegAt(unsigned int index, QVGeLineSeg3d& line) const;
  int getArcSegAt(unsigned int index, QVGeCircArc2d& arc) const;
  int getArcSegAt(unsigned int index, QVGeCircArc3d& arc) const;
  int getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  // The stored constant width, whatever the segments' widths.
  double getConstantWidth() const;
  int setConstantWidth(double width);
  int setBulgeAt(unsigned int index, double bulge);
  void setClosed(bool closed);
  int addVertexAt(unsigned int index, const QVGePoint2d& point, double bulge = 0.0, double startWidth = 0.0,
                  double endWidth = 0.0, int vertexIdentifier = 0);
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
