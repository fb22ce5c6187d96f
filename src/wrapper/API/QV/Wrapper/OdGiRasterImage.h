// OdGiRasterImage: the facade's wrapper of the engine's QVGiRasterImage.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdString;

class OdGiRasterImage : public OdRxObject {
  OD_WRAPPER_CLASS(OdGiRasterImage, OdRxObject)

 public:
  // The pool's placeholder; no image.
  OdGiRasterImage() = default;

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

  virtual unsigned pixelWidth() const;
  virtual unsigned pixelHeight() const;

  // eInvalidInput for kNone; 1 for a value outside the table.
  static double millimetersInUnit(Units units);
  // This same image: the name is not used.
  OdSmartPtr<OdGiRasterImage> changeSourceFileName(const OdString& name);
};

using OdGiRasterImagePtr = OdSmartPtr<OdGiRasterImage>;
