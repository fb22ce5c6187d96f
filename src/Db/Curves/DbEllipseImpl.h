// QVDbEllipseImpl: an ellipse's geometry, kept in the elliptical arc it
// derives from (centre, unit axes, radii, parameters), with its filing,
// drawing, audit and transformation. Files hold the full major axis, the
// normal and the radius ratio.
#pragma once

#include <QV/Ge/GeEllipArc3d.h>

#include "Curves/DbCurveImpl.h"

class QVDbEllipse;

class QVDbEllipseImpl : public QVDbCurveImpl, public QVGeEllipArc3d {
 public:
  QVDbEllipseImpl();
  ~QVDbEllipseImpl() override;

  static QVDbEllipseImpl* getImpl(const QVDbEllipse* ellipse);

  // A major axis of no length (or not of numbers) gives eInvalidInput and
  // leaves the geometry; a ratio above 1 is read by exchanging the axes.
  // Ratios the ellipse cannot take are not implemented.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eInvalidInput, the geometry kept, for a subclass without data, a ratio
  // the ellipse cannot take or a major axis of no length.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Only the common data up to version 16.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A DWG record rounds a normal along the Z axis to it: a DWG save names
  // an ellipse of one that is not of unit length.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A polyline of sample points in the ellipse's own coordinate system.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // An arc of no length is an error; it becomes the full ellipse when the
  // audit fixes errors.
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override;
  // Any matrix that leaves at least one axis; the axes are made principal
  // again afterwards.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // The parameters span a whole turn.
  bool isClosed() const override;

  using QVGeEllipArc3d::set;
  // The checks and conversions of QVDbEllipse::set.
  QVDB::ErrorStatus set(const QVGePoint3d& center, const QVGeVector3d& unitNormal, const QVGeVector3d& majorAxis,
                        double radiusRatio, double startAngle, double endAngle);
  // The geometric angles of the end points, from the major axis.
  double startAngle() const;
  double endAngle() const;
  QVDB::ErrorStatus setStartParam(double param);
  QVDB::ErrorStatus setEndParam(double param);

  // The full axis vectors and the ratio of the geometry.
  QVGeVector3d majorAxisVector() const;
  QVGeVector3d minorAxisVector() const;
  double radiusRatio() const;
  // What the filers write: a file's own axis, normal and ratio while the
  // geometry is still the one read from them, else those of the geometry.
  QVGeVector3d fileMajorAxis() const;
  QVGeVector3d fileNormal() const;
  double fileRatio() const;

  // The geometry of a file's values, whose ratio the caller has checked;
  // eInvalidInput, nothing changed, for a major axis of no length or not of
  // numbers. The filers and the XML loader.
  QVDB::ErrorStatus setFromFile(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                const QVGeVector3d& normal, double ratio, double startParam, double endParam);

 private:

  // A file's axis, normal and ratio, with the geometry they were read into.
  struct FileAxes {
    QVGeVector3d majorAxis;
    QVGeVector3d normal;
    double ratio = 1.0;
    QVGeVector3d majorDir;
    QVGeVector3d minorDir;
    double majorRadius = 0.0;
    double minorRadius = 0.0;
    bool valid = false;
  };
  bool fileAxesHold() const;

  FileAxes m_fileAxes;
};
