/*
 * Supplies the run-time class support of raster images and the conversion of their units to
 * millimeters. The class is found by name in the class map, so rxInit must have registered it
 * before desc, isA or queryX can give a useful answer. Resolution defaults to none, and a caller
 * has to check for that before converting units.
 */
#include <QV/Gi/GiRasterImage.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Gi/GiMessages.h>

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"QVGiRasterImage";

}  // namespace

// Looks in three places in order: the class itself, an extension registered on it, then the base
// class. While the class is not registered, the answer is null for whatever protocol is asked.
QVRxObject* QVGiRasterImage::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVGiRasterImage*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVGiRasterImage::isA() const { return desc(); }

// Zeros with kNone mean that no resolution is known. Passing that unit on to millimetersInUnit
// throws.
QVGiRasterImage::Units QVGiRasterImage::defaultResolution(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  return kNone;
}

double QVGiRasterImage::millimetersInUnit(Units units) {
  // The imperial factors are the products as computed, so that a foot is
  // 25.4 * 12 to the last bit, not the nearest double to 304.8.
  constexpr double kInchMm = 25.4;
  switch (units) {
    case kNone:
      throw std::logic_error(QVDB::GiMessages::kInvalidInput);
    case kMillimeter:
      return 1.0;
    case kCentimeter:
      return 10.0;
    case kMeter:
      return 1000.0;
    case kKilometer:
      return 1000000.0;
    case kInch:
      return kInchMm;
    case kFoot:
      return kInchMm * 12.0;
    case kYard:
      return kInchMm * 12.0 * 3.0;
    case kMile:
      return kInchMm * 12.0 * 3.0 * 1760.0;
    case kMicroinches:
      return kInchMm * 1e-6;
    case kMils:
      return 0.0254;
    case kAngstroms:
      // The length in meters, times 1000 to get millimeters.
      return 1e-10 * 1000.0;
    case kNanometers:
      return 1e-06;
    case kMicrons:
      return 0.001;
    case kDecimeters:
      return 100.0;
    case kDekameters:
      return 10000.0;
    case kHectometers:
      return 100000.0;
    case kGigameters:
      return 1e12;
    case kAstronomical:
      return 1.495978707e14;
    case kLightYears:
      return 9.4607304725808e18;
    case kParsecs:
      return 3.08567758146719e19;
  }
  // Reached just by a value outside the cases above, which is then treated as millimeters.
  return 1.0;
}

QVRxClass* QVGiRasterImage::desc() { return dwgClassMapDesc(kClassName); }

// Throws on every call. It is registered as the class's constructor function, so creating an image
// through the class map fails with this message.
QVRxObject* QVGiRasterImage::pseudoConstructor() {
  throw std::runtime_error(std::string(QVDB::GiMessages::kRasterImageClassName) +
                           QVDB::BaseMessages::kPseudoConstructorCalled);
}

// QVRxObject::desc() is passed as the parent, so the base class has to be registered first.
void QVGiRasterImage::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVGiRasterImage::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVGiRasterImage::rxInit(void (*)()) { rxInit(); }

void QVGiRasterImage::rxUninit() {
  // If the class isn't in the map, there is nothing to delete.
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}
