/*
 * Registers the embedded raster image as a runtime class derived from the raster image class and
 * answers protocol queries for it. Objects are built around their own implementation type, whether
 * by the constructor or through pseudoConstructor, which the class record holds. The descriptor is
 * looked up by class name at each use, so nothing here caches a pointer that rxUninit would leave
 * dangling.
 */
#include <QV/Db/AECIDbEmbeddedRasterImage.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"
#include "Dictionaries/AECIDbEmbeddedRasterImageImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AeciDbEmbeddedRasterImage";
constexpr wchar_t kDxfName[] = L"AECIDBEMBEDDEDRASTERIMAGE";
constexpr int kProxyFlags = 0x87F;

}  // namespace

QVAECIDbEmbeddedRasterImage::QVAECIDbEmbeddedRasterImage() : QVDbRasterImage(new QVAECIDbEmbeddedRasterImageImpl) {}

QVAECIDbEmbeddedRasterImage::~QVAECIDbEmbeddedRasterImage() = default;

QVRxObject* QVAECIDbEmbeddedRasterImage::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVAECIDbEmbeddedRasterImage*>(this);
  // An extension registered on this class is preferred to whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRasterImage::queryX(protocol);
}

QVRxClass* QVAECIDbEmbeddedRasterImage::isA() const { return desc(); }

QVRxClass* QVAECIDbEmbeddedRasterImage::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVAECIDbEmbeddedRasterImage::pseudoConstructor() { return new QVAECIDbEmbeddedRasterImage; }

void QVAECIDbEmbeddedRasterImage::rxInit() {
  // The parent's descriptor is fetched during this call, so the raster image class has to be
  // registered earlier.
  newQVRxClass(kClassName, QVDbRasterImage::desc(), &QVAECIDbEmbeddedRasterImage::pseudoConstructor,
               kEmbeddedImageDwgVersion, kEmbeddedImageMaintenance, kProxyFlags, kDxfName, kEmbeddedImageAppName, 0);
}

void QVAECIDbEmbeddedRasterImage::rxInit(void (*)()) { rxInit(); }

void QVAECIDbEmbeddedRasterImage::rxUninit() { deleteQVRxClass(desc()); }
