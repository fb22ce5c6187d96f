// QVGiRasterImage: how a raster image is described to drawing: its size in
// pixels and its default resolution. A client that has the pixels implements it.
#pragma once

#include <QV/Base/RxObject.h>

class QVGiRasterImage : public QVRxObject {
 public:
  enum Units : int {
    kNone = 0,
    kMillimeter = 1,
    kCentimeter = 2,
    kMeter = 3,
    kKilometer = 4,
    kInch = 5,
    kFoot = 6,
    kYard = 7,
    kMile = 8,
    kMicroinches = 9,
    kMils = 10,
    kAngstroms = 11,
    kNanometers = 12,
    kMicrons = 13,
    kDecimeters = 14,
    kDekameters = 15,
    kHectometers = 16,
    kGigameters = 17,
    kAstronomical = 18,
    kLightYears = 19,
    kParsecs = 20,
  };

  ~QVGiRasterImage() override = default;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual unsigned pixelWidth() const = 0;
  virtual unsigned pixelHeight() const = 0;
  // Pixels per unit in x and y; none here.
  virtual Units defaultResolution(double& x, double& y) const;

  // Millimetres in one unit; 1 for a value outside the table. kNone has no
  // length: logic_error "InvalidInput".
  static double millimetersInUnit(Units units);

  // Null while the class is not registered.
  static QVRxClass* desc();
  // Throws runtime_error: an abstract raster image cannot be made through the registry.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
