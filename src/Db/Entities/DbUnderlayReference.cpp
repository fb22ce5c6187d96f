#include <QV/Db/DbUnderlayReference.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Entities/MethodNotImplemented.h"

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcDbUnderlayReference";
constexpr wchar_t kDxfName[] = L"UNDERLAYREFERENCE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 26;
constexpr int kProxyFlags = 1153;

// The accessors report without logging.
[[noreturn]] void notImplemented(const char* accessor) { QVDB::methodNotImplemented(accessor); }

}  // namespace

QVDbUnderlayReference::QVDbUnderlayReference() = default;

QVDbUnderlayReference::~QVDbUnderlayReference() = default;

QVRxObject* QVDbUnderlayReference::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbUnderlayReference*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbUnderlayReference::isA() const { return desc(); }

bool QVDbUnderlayReference::isFramePlottable() const { notImplemented("isFramePlottable"); }
bool QVDbUnderlayReference::isFrameVisible() const { notImplemented("isFrameVisible"); }
const QVGePoint2dArray& QVDbUnderlayReference::clipBoundary() const { notImplemented("clipBoundary"); }
QVDB::ErrorStatus QVDbUnderlayReference::setClipBoundary(const QVGePoint2dArray&) { notImplemented("setClipBoundary"); }
bool QVDbUnderlayReference::isClipped() const { notImplemented("isClipped"); }
void QVDbUnderlayReference::setIsClipped(bool) { notImplemented("setIsClipped"); }
bool QVDbUnderlayReference::isClipInverted() const { notImplemented("isClipInverted"); }
void QVDbUnderlayReference::setClipInverted(bool) { notImplemented("setClipInverted"); }
QVDB::ErrorStatus QVDbUnderlayReference::generateClipBoundaryFromPline(QVDbObjectId) {
  notImplemented("generateClipBoundaryFromPline");
}
unsigned char QVDbUnderlayReference::contrast() const { notImplemented("contrast"); }
QVDB::ErrorStatus QVDbUnderlayReference::setContrast(unsigned char) { notImplemented("setContrast"); }
unsigned char QVDbUnderlayReference::contrastDefault() const { notImplemented("contrastDefault"); }
unsigned char QVDbUnderlayReference::contrastLowerLimit() const { notImplemented("contrastLowerLimit"); }
unsigned char QVDbUnderlayReference::contrastUpperLimit() const { notImplemented("contrastUpperLimit"); }
unsigned char QVDbUnderlayReference::fade() const { notImplemented("fade"); }
QVDB::ErrorStatus QVDbUnderlayReference::setFade(unsigned char) { notImplemented("setFade"); }
unsigned char QVDbUnderlayReference::fadeDefault() const { notImplemented("fadeDefault"); }
unsigned char QVDbUnderlayReference::fadeLowerLimit() const { notImplemented("fadeLowerLimit"); }
unsigned char QVDbUnderlayReference::fadeUpperLimit() const { notImplemented("fadeUpperLimit"); }
QVDbObjectId QVDbUnderlayReference::definitionId() const { notImplemented("definitionId"); }
void QVDbUnderlayReference::setDefinitionId(QVDbObjectId) { notImplemented("setDefinitionId"); }
unsigned QVDbUnderlayReference::underlayLayerCount() const { notImplemented("underlayLayerCount"); }
QVGePoint3d QVDbUnderlayReference::position() const { notImplemented("position"); }
void QVDbUnderlayReference::setPosition(const QVGePoint3d&) { notImplemented("setPosition"); }
QVGeVector3d QVDbUnderlayReference::normal() const { notImplemented("normal"); }
void QVDbUnderlayReference::setNormal(const QVGeVector3d&) { notImplemented("setNormal"); }
double QVDbUnderlayReference::rotation() const { notImplemented("rotation"); }
void QVDbUnderlayReference::setRotation(double) { notImplemented("setRotation"); }
QVGeScale3d QVDbUnderlayReference::scaleFactors() const { notImplemented("scaleFactors"); }
QVDB::ErrorStatus QVDbUnderlayReference::setScaleFactors(const QVGeScale3d&) { notImplemented("setScaleFactors"); }
QVGeMatrix3d QVDbUnderlayReference::transform() const { notImplemented("transform"); }
QVDB::ErrorStatus QVDbUnderlayReference::setTransform(const QVGeMatrix3d&) { notImplemented("setTransform"); }
QVDB::ErrorStatus QVDbUnderlayReference::width(double&) const { notImplemented("width"); }
QVDB::ErrorStatus QVDbUnderlayReference::setWidth(double) { notImplemented("setWidth"); }
QVDB::ErrorStatus QVDbUnderlayReference::height(double&) const { notImplemented("height"); }
QVDB::ErrorStatus QVDbUnderlayReference::setHeight(double) { notImplemented("setHeight"); }
bool QVDbUnderlayReference::isOn() const { notImplemented("isOn"); }
void QVDbUnderlayReference::setIsOn(bool) { notImplemented("setIsOn"); }
bool QVDbUnderlayReference::isMonochrome() const { notImplemented("isMonochrome"); }
void QVDbUnderlayReference::setIsMonochrome(bool) { notImplemented("setIsMonochrome"); }
bool QVDbUnderlayReference::isAdjustedForBackground() const { notImplemented("isAdjustedForBackground"); }
void QVDbUnderlayReference::setIsAdjustedForBackground(bool) { notImplemented("setIsAdjustedForBackground"); }

QVRxClass* QVDbUnderlayReference::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbUnderlayReference::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kUnderlayReferencePseudoConstructor);
}

void QVDbUnderlayReference::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbUnderlayReference::pseudoConstructor, kClassVersion, 0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbUnderlayReference::rxInit(void (*)()) { rxInit(); }

void QVDbUnderlayReference::rxUninit() { deleteQVRxClass(desc()); }
