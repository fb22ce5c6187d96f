#include <QV/Db/DbRasterImage.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Entities/DbRasterImageImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbRasterImage";
constexpr wchar_t kDxfName[] = L"IMAGE";
constexpr wchar_t kAppName[] = L"ISM";
// Bits 0 to 6 and 15: what an application without the class may do.
constexpr int kProxyFlags = 0x807F;

QVDbRasterImageImpl* implOf(const QVDbRasterImage* image) { return QVDbRasterImageImpl::getImpl(image); }

}  // namespace

QVDbRasterImage::QVDbRasterImage() : QVDbImage(new QVDbRasterImageImpl) {}

QVDbRasterImage::QVDbRasterImage(QVDbObjectImpl* impl) : QVDbImage(impl) {}

QVDbRasterImage::~QVDbRasterImage() = default;

QVRxObject* QVDbRasterImage::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRasterImage*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbImage::queryX(protocol);
}

QVRxClass* QVDbRasterImage::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRasterImage::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVGiSentScanLines* QVDbRasterImage::getScanLines(const QVGiRequestScanLines&) const {
  QV_NOT_IMPLEMENTED("getScanLines");
}

bool QVDbRasterImage::freeScanLines(QVGiSentScanLines*) const { QV_NOT_IMPLEMENTED("freeScanLines"); }

const QVGePoint2dArray& QVDbRasterImage::clipBoundary() const { return implOf(this)->m_clipBoundary; }

unsigned char QVDbRasterImage::brightness() const { QV_NOT_IMPLEMENTED("brightness"); }

unsigned char QVDbRasterImage::contrast() const { QV_NOT_IMPLEMENTED("contrast"); }

unsigned char QVDbRasterImage::fade() const { QV_NOT_IMPLEMENTED("fade"); }

void QVDbRasterImage::getOrientation(QVGePoint3d& origin, QVGeVector3d& u, QVGeVector3d& v) const {
  const QVDbRasterImageImpl* data = implOf(this);
  origin = data->m_position;
  u = data->m_u * data->m_size.x;
  v = data->m_v * data->m_size.y;
}

QVDB::ErrorStatus QVDbRasterImage::getPixelToModelTransform(QVGeMatrix3d& transform) const {
  transform = implOf(this)->getPixelToModelTransform();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImage::getVertices(QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getVertices"); }

QVDbObjectId QVDbRasterImage::imageDefId() const { return implOf(this)->imageDefId(); }

QVGeVector2d QVDbRasterImage::imageSize(bool) const { QV_NOT_IMPLEMENTED("imageSize"); }

QVDbObjectId QVDbRasterImage::reactorId() const { QV_NOT_IMPLEMENTED("reactorId"); }

QVGeVector2d QVDbRasterImage::scale() const { QV_NOT_IMPLEMENTED("scale"); }

QVDB::ErrorStatus QVDbRasterImage::setClipBoundaryToWholeImage(QVGeVector2d& size) {
  return implOf(this)->setClipBoundaryToWholeImage(size);
}

QVDB::ErrorStatus QVDbRasterImage::setClipBoundaryToWholeImage() {
  QVGeVector2d none(0.0, 0.0);
  return setClipBoundaryToWholeImage(none);
}

QVDB::ErrorStatus QVDbRasterImage::setBrightness(signed char) { QV_NOT_IMPLEMENTED("setBrightness"); }

QVDB::ErrorStatus QVDbRasterImage::setContrast(signed char) { QV_NOT_IMPLEMENTED("setContrast"); }

QVDB::ErrorStatus QVDbRasterImage::setFade(signed char) { QV_NOT_IMPLEMENTED("setFade"); }

QVDB::ErrorStatus QVDbRasterImage::setImageDefId(QVDbObjectId id) { return implOf(this)->setImageDefId(id); }

bool QVDbRasterImage::setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v) {
  return implOf(this)->setOrientation(origin, u, v);
}

void QVDbRasterImage::setReactorId(QVDbObjectId) { QV_NOT_IMPLEMENTED("setReactorId"); }

void QVDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on) { implOf(this)->setDisplayOpt(option, on); }

bool QVDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const {
  return (implOf(this)->m_displayOptions & static_cast<unsigned>(option)) != 0;
}

QVDbRasterImage::ClipBoundaryType QVDbRasterImage::clipBoundaryType() const {
  return implOf(this)->getClipBoundaryType();
}

QVDB::ErrorStatus QVDbRasterImage::setClipBoundary(ClipBoundaryType type, const QVGePoint2dArray& points) {
  return implOf(this)->setClipBoundary(type, points);
}

bool QVDbRasterImage::isClipped() const { return implOf(this)->m_clipped; }

bool QVDbRasterImage::isClipInverted() const { return implOf(this)->m_clipInverted; }

void QVDbRasterImage::setClipInverted(bool inverted) { implOf(this)->m_clipInverted = inverted; }

double QVDbRasterImage::width() const { QV_NOT_IMPLEMENTED("width"); }

double QVDbRasterImage::height() const { QV_NOT_IMPLEMENTED("height"); }

int QVDbRasterImage::imageWidth() const { QV_NOT_IMPLEMENTED("imageWidth"); }

int QVDbRasterImage::imageHeight() const { QV_NOT_IMPLEMENTED("imageHeight"); }

bool QVDbRasterImage::isImageShown() const { QV_NOT_IMPLEMENTED("isImageShown"); }

bool QVDbRasterImage::isImageTransparent() const { QV_NOT_IMPLEMENTED("isImageTransparent"); }

bool QVDbRasterImage::isShownClipped() const { QV_NOT_IMPLEMENTED("isShownClipped"); }

QVGePoint3d QVDbRasterImage::position() const { QV_NOT_IMPLEMENTED("position"); }

double QVDbRasterImage::rotation() const { QV_NOT_IMPLEMENTED("rotation"); }

QVDB::ErrorStatus QVDbRasterImage::setWidth(double) { QV_NOT_IMPLEMENTED("setWidth"); }

QVDB::ErrorStatus QVDbRasterImage::setHeight(double) { QV_NOT_IMPLEMENTED("setHeight"); }

QVDB::ErrorStatus QVDbRasterImage::setImageTransparency(bool) { QV_NOT_IMPLEMENTED("setImageTransparency"); }

QVDB::ErrorStatus QVDbRasterImage::setRotation(double) { QV_NOT_IMPLEMENTED("setRotation"); }

QVDB::ErrorStatus QVDbRasterImage::setShowClipped(bool) { QV_NOT_IMPLEMENTED("setShowClipped"); }

QVDB::ErrorStatus QVDbRasterImage::setShowImage(bool) { QV_NOT_IMPLEMENTED("setShowImage"); }

QVRxClass* QVDbRasterImage::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRasterImage::pseudoConstructor() { return new QVDbRasterImage; }

void QVDbRasterImage::rxInit() {
  newQVRxClass(kClassName, QVDbImage::desc(), &QVDbRasterImage::pseudoConstructor, QVDB::kDHL_1014, QVDB::kMRelease0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbRasterImage::rxUninit() { deleteQVRxClass(desc()); }
