#include <QV/Wrapper/OdGiRasterImage.h>

#include <QV/Gi/GiRasterImage.h>
#include <QV/Wrapper/OdString.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdGiRasterImage, QVGiRasterImage)

namespace {

QVGiRasterImage* engineOf(const OdGiRasterImage* image) {
  return facade::engineAs<QVGiRasterImage>(image->engineObject());
}

// Millimetres in one unit, by unit number; the foot, yard, mile, microinch
// and angstrom keep the digits callers compare against.
const double kMillimetersInUnit[] = {
    0.0,                   // none: refused
    1.0,                   // millimetre
    10.0,                  // centimetre
    1000.0,                // metre
    1000000.0,             // kilometre
    25.4,                  // inch
    304.79999999999995,    // foot
    914.3999999999999,     // yard
    1609343.9999999998,    // mile
    2.5399999999999997e-05,  // microinch
    0.0254,                // mil
    1.0000000000000001e-07,  // angstrom
    1e-06,                 // nanometre
    0.001,                 // micron
    100.0,                 // decimetre
    10000.0,               // dekametre
    100000.0,              // hectometre
    1e12,                  // gigametre
    1.495978707e14,        // astronomical unit
    9.4607304725808e18,    // light year
    3.08567758146719e19,   // parsec
};

}  // namespace

unsigned OdGiRasterImage::pixelWidth() const { return engineOf(this)->pixelWidth(); }
unsigned OdGiRasterImage::pixelHeight() const { return engineOf(this)->pixelHeight(); }

double OdGiRasterImage::millimetersInUnit(Units units) {
  if (units == kNone)
    facade::fail(eInvalidInput, QVWrapperMessages::kEInvalidInput);
  const int index = static_cast<int>(units);
  if (index < 0 || index >= static_cast<int>(sizeof kMillimetersInUnit / sizeof kMillimetersInUnit[0]))
    return 1.0;
  return kMillimetersInUnit[index];
}

OdSmartPtr<OdGiRasterImage> OdGiRasterImage::changeSourceFileName(const OdString&) { return this; }
