// QVDbUnderlayReference: the entity base of underlay references (a PDF,
// DWF or DGN sheet shown under a drawing). Only its frame exists: it holds
// no data, and every accessor throws logic_error "The method <name>() is
// not implemented.". The start-up registration does not register it.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbEntity.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbUnderlayReference : public QVDbEntity {
 public:
  QVDbUnderlayReference();
  ~QVDbUnderlayReference() override;

  // Null while the class is not registered.
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  virtual bool isFramePlottable() const;
  virtual bool isFrameVisible() const;

  const QVGePoint2dArray& clipBoundary() const;
  QVDB::ErrorStatus setClipBoundary(const QVGePoint2dArray& boundary);
  bool isClipped() const;
  void setIsClipped(bool clipped);
  bool isClipInverted() const;
  void setClipInverted(bool inverted);
  QVDB::ErrorStatus generateClipBoundaryFromPline(QVDbObjectId polyline);
  unsigned char contrast() const;
  QVDB::ErrorStatus setContrast(unsigned char contrast);
  unsigned char contrastDefault() const;
  unsigned char contrastLowerLimit() const;
  unsigned char contrastUpperLimit() const;
  unsigned char fade() const;
  QVDB::ErrorStatus setFade(unsigned char fade);
  unsigned char fadeDefault() const;
  unsigned char fadeLowerLimit() const;
  unsigned char fadeUpperLimit() const;
  QVDbObjectId definitionId() const;
  void setDefinitionId(QVDbObjectId id);
  unsigned underlayLayerCount() const;
  QVGePoint3d position() const;
  void setPosition(const QVGePoint3d& position);
  QVGeVector3d normal() const;
  void setNormal(const QVGeVector3d& normal);
  double rotation() const;
  void setRotation(double rotation);
  QVGeScale3d scaleFactors() const;
  QVDB::ErrorStatus setScaleFactors(const QVGeScale3d& factors);
  QVGeMatrix3d transform() const;
  QVDB::ErrorStatus setTransform(const QVGeMatrix3d& transform);
  QVDB::ErrorStatus width(double& width) const;
  QVDB::ErrorStatus setWidth(double width);
  QVDB::ErrorStatus height(double& height) const;
  QVDB::ErrorStatus setHeight(double height);
  bool isOn() const;
  void setIsOn(bool on);
  bool isMonochrome() const;
  void setIsMonochrome(bool monochrome);
  bool isAdjustedForBackground() const;
  void setIsAdjustedForBackground(bool adjusted);

  // By name; null while the class is not registered.
  static QVRxClass* desc();
  // Throws runtime_error: the class is a frame only.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
