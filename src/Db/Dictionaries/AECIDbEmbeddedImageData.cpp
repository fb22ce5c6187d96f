/*
 * Connects the embedded image data class to the runtime class system and forwards its image
 * queries to the implementation object. rxInit registers the class under kClassName, and desc()
 * finds it again by that same name, so isA and queryX depend on the registration. The constructor
 * hands the base a new implementation, which getImpl later recovers.
 */
#include <QV/Db/AECIDbEmbeddedImageData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"
#include "Dictionaries/AECIDbEmbeddedImageDataImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AeciDbEmbeddedImageData";
constexpr wchar_t kDxfName[] = L"AECIDBEMBEDDEDIMAGEDATA";
constexpr int kProxyFlags = 0x81;

}  // namespace

QVAECIDbEmbeddedImageData::QVAECIDbEmbeddedImageData() : QVDbObject(new QVAECIDbEmbeddedImageDataImpl) {}

QVAECIDbEmbeddedImageData::~QVAECIDbEmbeddedImageData() = default;

QVRxObject* QVAECIDbEmbeddedImageData::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without this check a null protocol would equal the null descriptor and pass for a match, and
  // any other would reach getX through a null pointer.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVAECIDbEmbeddedImageData*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVAECIDbEmbeddedImageData::isA() const { return desc(); }

std::uint32_t QVAECIDbEmbeddedImageData::getBufferSize() const {
  return QVAECIDbEmbeddedImageDataImpl::getImpl(this)->getBufferSize();
}

QVDB::ErrorStatus QVAECIDbEmbeddedImageData::getRasterImage(IQVDbRWFileBuf* buffer) const {
  return QVAECIDbEmbeddedImageDataImpl::getImpl(this)->getRasterImage(buffer);
}

QVRxClass* QVAECIDbEmbeddedImageData::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVAECIDbEmbeddedImageData::pseudoConstructor() { return new QVAECIDbEmbeddedImageData; }

void QVAECIDbEmbeddedImageData::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVAECIDbEmbeddedImageData::pseudoConstructor,
               kEmbeddedImageDwgVersion, kEmbeddedImageMaintenance, kProxyFlags, kDxfName, kEmbeddedImageAppName, 0);
}

// The function pointer is ignored; both overloads register the same way.
void QVAECIDbEmbeddedImageData::rxInit(void (*)()) { rxInit(); }

void QVAECIDbEmbeddedImageData::rxUninit() { deleteQVRxClass(desc()); }
