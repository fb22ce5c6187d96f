// QVDbFcf: a tolerance, a feature control frame (TOLERANCE): a string in
// the tolerance syntax laid out as rows of boxed cells at a location, in
// the plane of a normal along a direction, sized and coloured by a
// dimension style. Its text, location, orientation and style are set by
// filing; the public setters are not implemented.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGePoint3dArray;

class QVDbFcf : public QVDbEntity {
 public:
  enum WhichLine : int { kAll = -1 };

  QVDbFcf();
  ~QVDbFcf() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // One text per cell (multi-line texts), then one line per frame segment;
  // the caller owns them.
  QVDB::ErrorStatus explodeGeometry(QVArray<QVRxObject*>& pieces) const override;

  // Not implemented.
  virtual QVDbObjectId dimensionStyle() const;
  virtual QVDB::ErrorStatus setDimensionStyle(QVDbObjectId style);
  virtual QVGeVector3d direction() const;
  // Not implemented.
  virtual void getBoundingPline(QVGePoint3dArray& points) const;
  virtual void getBoundingPoints(QVGePoint3dArray& points) const;
  virtual QVGePoint3d location() const;
  // Not implemented.
  virtual void setLocation(const QVGePoint3d& location);
  virtual QVGeVector3d normal() const;
  // Not implemented.
  virtual void setDimVars();
  virtual void setOrientation(const QVGeVector3d& normal, const QVGeVector3d& direction);
  virtual void setText(const QVDB::String& text);
  // The whole text, whichever line is asked for.
  virtual QVDB::String text(int line = kAll) const;

  // The object's own override, else its style's value.
  double dimscale() const;
  QVDbObjectId dimtxsty() const;
  double dimtxt() const;
  // Not implemented.
  double dimgap() const;
  void setDimgap(double gap);
  void setDimscale(double scale);
  void setDimtxsty(QVDbObjectId style);
  void setDimtxt(double height);
  void setDimstyleData(QVDbObjectId style);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
