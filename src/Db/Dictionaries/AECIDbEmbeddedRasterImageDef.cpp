/*
 * Registers the embedded image definition as a runtime class and serves its pixels through a
 * separate data object. The definition holds no pixels: each size or image request has the
 * implementation look the data object up again through the database's dictionaries. A definition
 * outside a database, or one whose name has no entry, therefore has no image to give.
 */
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"
#include "Dictionaries/AECIDbEmbeddedRasterImageDefImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AeciDbEmbeddedRasterImageDef";
constexpr wchar_t kDxfName[] = L"AECIDBEMBEDDEDRASTERIMAGEDEF";
constexpr int kProxyFlags = 0x87F;
// Without a data object the definition answers the size of no file: 3.
constexpr std::uint32_t kNoDataBufferSize = 3;

}  // namespace

QVAECIDbEmbeddedRasterImageDef::QVAECIDbEmbeddedRasterImageDef()
    : QVDbRasterImageDef(new QVAECIDbEmbeddedRasterImageDefImpl) {}

QVAECIDbEmbeddedRasterImageDef::~QVAECIDbEmbeddedRasterImageDef() = default;

QVRxObject* QVAECIDbEmbeddedRasterImageDef::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVAECIDbEmbeddedRasterImageDef*>(this);
  // The order is exact class, then this class's extensions, then the base class.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRasterImageDef::queryX(protocol);
}

QVRxClass* QVAECIDbEmbeddedRasterImageDef::isA() const { return desc(); }

std::uint32_t QVAECIDbEmbeddedRasterImageDef::getBufferSize() const {
  const QVAECIDbEmbeddedImageData* data = QVAECIDbEmbeddedRasterImageDefImpl::getImpl(this)->getImageData();
  // A missing data object is not reported as an error here; a caller sees only the size 3, less
  // than the 222 bytes a data object reports at least.
  return data != nullptr ? data->getBufferSize() : kNoDataBufferSize;
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageDef::getRasterImage(IQVDbRWFileBuf* buffer) const {
  const QVAECIDbEmbeddedImageData* data = QVAECIDbEmbeddedRasterImageDefImpl::getImpl(this)->getImageData();
  // A missing data object gives the same eInvalidInput as a null buffer or an empty image.
  return data != nullptr ? data->getRasterImage(buffer) : QVDB::eInvalidInput;
}

QVRxClass* QVAECIDbEmbeddedRasterImageDef::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVAECIDbEmbeddedRasterImageDef::pseudoConstructor() { return new QVAECIDbEmbeddedRasterImageDef; }

void QVAECIDbEmbeddedRasterImageDef::rxInit() {
  newQVRxClass(kClassName, QVDbRasterImageDef::desc(), &QVAECIDbEmbeddedRasterImageDef::pseudoConstructor,
               kEmbeddedImageDwgVersion, kEmbeddedImageMaintenance, kProxyFlags, kDxfName, kEmbeddedImageAppName, 0);
}

void QVAECIDbEmbeddedRasterImageDef::rxInit(void (*)()) { rxInit(); }

void QVAECIDbEmbeddedRasterImageDef::rxUninit() { deleteQVRxClass(desc()); }
