// QVDbLight: a user light of the drawing ("AcDbLight", DXF name "LIGHT"),
// an entity kept so that drawings with lights load, save and dump without
// loss. It holds the light's settings and its photometric data
// (QVDbLightImpl) and files them; it renders nothing and draws only the
// graphics saved with it. None of its accessors is implemented: the
// readers and the load conversion alone set its state.
#pragma once

#include <QV/Db/DbEntity.h>

class QVGePoint3d;
class QVGeVector3d;

class QVDbLight : public QVDbEntity {
 public:
  // Type 3 (spot), on, white, hotspot 45 and falloff 50 degrees, no
  // photometric data.
  QVDbLight();
  ~QVDbLight() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Not implemented: reading goes through the implementation.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // A DXF file of AC1014 or older has no lights: nothing is written there,
  // and the light stays in the drawing.

  // Not implemented.
  virtual double falloffAngle() const;
  virtual double hotspotAngle() const;
  virtual double intensity() const;
  virtual bool isOn() const;
  virtual bool isPlottable() const;
  virtual QVGeVector3d lightDirection() const;
  virtual QVGePoint3d position() const;
  virtual QVDB::ErrorStatus setHotspotAndFalloff(double hotspot, double falloff);
  virtual QVDB::ErrorStatus setIntensity(double intensity);
  virtual QVDB::ErrorStatus setIsPlottable(bool plottable);
  virtual QVDB::ErrorStatus setLightDirection(const QVGeVector3d& direction);
  virtual QVDB::ErrorStatus setOn(bool on);
  virtual QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  virtual QVDB::ErrorStatus setTargetLocation(const QVGePoint3d& target);
  bool hasTarget() const;
  double illuminanceDistance() const;
  double lampColorTemp() const;
  double physicalIntensity() const;
  QVDB::ErrorStatus setHasTarget(bool hasTarget);
  QVDB::ErrorStatus setIlluminanceDistance(double distance);
  QVDB::ErrorStatus setLampColorTemp(double temperature);
  QVDB::ErrorStatus setPhysicalIntensity(double intensity);
  QVDB::ErrorStatus setWebFile(const wchar_t* fileName);
  QVDB::ErrorStatus setWebRotation(QVGeVector3d rotation);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
