#include <QV/Base/GiDrawable.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcGiDrawable";

}  // namespace

QVRxObject* QVGiDrawable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVGiDrawable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVGiDrawable::isA() const { return desc(); }

QVDB::ErrorStatus QVGiDrawable::bounds(QVGeExtents3d&) const { QV_NOT_IMPLEMENTED("bounds"); }

int QVGiDrawable::drawableType() const { return 0; }

unsigned QVGiDrawable::setAttributes(QVGiDrawableTraits* traits) { return subSetAttributes(traits); }

unsigned QVGiDrawable::subSetAttributes(QVGiDrawableTraits*) { return 0; }

unsigned QVGiDrawable::subViewportDrawLogicalFlags(QVGiViewportDraw*) {
  QV_NOT_IMPLEMENTED("subViewportDrawLogicalFlags");
}

void QVGiDrawable::viewportDraw(QVGiViewportDraw* draw) { subViewportDraw(draw); }

unsigned QVGiDrawable::viewportDrawLogicalFlags(QVGiViewportDraw*) { QV_NOT_IMPLEMENTED("viewportDrawLogicalFlags"); }

bool QVGiDrawable::worldDraw(QVGiWorldDraw* draw) { return subWorldDraw(draw); }

void QVGiDrawable::setDrawStream(QVGiDrawStream*) { QV_NOT_IMPLEMENTED("setDrawStream"); }

QVDB::String QVGiDrawable::getName() const { return QVDB::String(); }

QVGiDrawStream* QVGiDrawable::drawStream() const { QV_NOT_IMPLEMENTED("drawStream"); }

QVRxClass* QVGiDrawable::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVGiDrawable::pseudoConstructor() {
  throw std::runtime_error(std::string("QVGiDrawable") + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVGiDrawable::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVGiDrawable::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVGiDrawable::rxInit(void (*)()) { rxInit(); }

void QVGiDrawable::rxUninit() { deleteQVRxClass(desc()); }
