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

QVGiRasterImage::Units QVGiRasterImage::defaultResolution(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  return kNone;
}

QVRxClass* QVGiRasterImage::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVGiRasterImage::pseudoConstructor() {
  throw std::runtime_error(std::string(QVDB::GiMessages::kRasterImageClassName) +
                           QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVGiRasterImage::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVGiRasterImage::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVGiRasterImage::rxInit(void (*)()) { rxInit(); }

void QVGiRasterImage::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}
