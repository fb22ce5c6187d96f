// OdDbText: the facade's wrapper of the engine's QVDbText.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbDatabase;

class OdDbText : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbText, OdDbEntity)

 public:
  // The engine's status numbers.
  virtual int setTextString(const OdString& text);
  virtual int setTextStyle(OdDbObjectId style);
  virtual int setHeight(double height);

  int setWidthFactor(double factor);
  int setOblique(double angle);
  int setRotation(double angle);
  int setPosition(const QVGePoint3d& position);
  int setAlignmentPoint(const QVGePoint3d& point);
  int setNormal(const QVGeVector3d& normal);
  int setHorizontalMode(OdDb::TextHorzMode mode);
  // Sets the position (and for aligned and fitted texts the rotation and
  // size) from the alignment point as the text's alignment puts it, with the
  // text styles of `db` (the text's own database when null); the engine's
  // status.
  int adjustAlignment(OdDbDatabase* db = nullptr);

  OdString textString() const;
  OdDbObjectId textStyle() const;
  double height() const;
  double widthFactor() const;
  double oblique() const;
  double rotation() const;
  QVGeVector3d normal() const;
  QVGePoint3d position() const;
  QVGePoint3d alignmentPoint() const;
  OdDb::TextHorzMode horizontalMode() const;
  bool isDefaultAlignment() const;
  bool isMirroredInX() const;
  bool isMirroredInY() const;
  // Upper left, upper right, lower left, lower right; the engine's status.
  int getBoundingPoints(QVGePoint3dArray& points) const;
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
