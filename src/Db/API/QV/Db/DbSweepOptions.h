// QVDbSweepOptions: the options of a sweep (draft, twist, scale, alignment,
// miter, bank, base point, the transforms of the swept and the path entity),
// as the swept and extruded surfaces keep them. Setters store what they are
// given. The align-start and bank values of the accessors are not the flags
// the filing carries: those are the implementation's own fields.
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbSweepOptionsImpl;

class QVDbSweepOptions {
 public:
  // Stored and filed as numbers, never interpreted.
  enum AlignOption : int {};
  enum MiterOption : int {};

  QVDbSweepOptions();
  // A copy of every field.
  QVDbSweepOptions(const QVDbSweepOptions& other);
  ~QVDbSweepOptions();
  QVDbSweepOptions& operator=(const QVDbSweepOptions& other);

  double draftAngle() const;
  void setDraftAngle(double angle);
  double startDraftDist() const;
  void setStartDraftDist(double distance);
  double endDraftDist() const;
  void setEndDraftDist(double distance);
  double twistAngle() const;
  void setTwistAngle(double angle);
  double scaleFactor() const;
  void setScaleFactor(double factor);
  double alignAngle() const;
  void setAlignAngle(double angle);
  AlignOption align() const;
  void setAlign(AlignOption option);
  MiterOption miterOption() const;
  void setMiterOption(MiterOption option);
  bool alignStart() const;
  void setAlignStart(bool value);
  bool bank() const;
  void setBank(bool value);
  bool solid() const;
  void setSolid(bool value);
  bool checkIntersections() const;
  void setCheckIntersections(bool value);
  QVGePoint3d basePoint() const;
  void setBasePoint(QVGePoint3d& point);
  QVGeVector3d twistRefVec() const;
  void setTwistRefVec(const QVGeVector3d& vector);
  // The transform into `matrix`; whether it was computed.
  bool getSweepEntityTransform(QVGeMatrix3d& matrix) const;
  bool getPathEntityTransform(QVGeMatrix3d& matrix) const;
  // The computed flags stay as they are.
  void setSweepEntityTransform(QVGeMatrix3d& matrix);
  void setPathEntityTransform(QVGeMatrix3d& matrix);

  QVDbSweepOptionsImpl* getImpl() { return m_pImpl; }
  const QVDbSweepOptionsImpl* getImpl() const { return m_pImpl; }

 private:
  QVDbSweepOptionsImpl* m_pImpl;
};
