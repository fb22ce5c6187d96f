/*
 * Gives the wipeout entity its public class: it registers the type at runtime and answers type
 * queries, while the data sits in the QVDbWipeoutImpl that the default constructor hands to the
 * raster image base. isA, queryX and rxUninit all go through desc(), which looks the class up by
 * name, so rxInit has to run before them. Image calls such as brightness or scale end in
 * QV_NOT_IMPLEMENTED.
 */
#include <QV/Db/DbWipeout.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbWipeoutVariablesImpl.h"
#include "Entities/DbWipeoutImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbWipeout";
constexpr wchar_t kDxfName[] = L"WIPEOUT";
// Bits 0 to 6 and 15, as for raster images.
constexpr int kProxyFlags = 0x807F;

}  // namespace

QVDbWipeout::QVDbWipeout() : QVDbRasterImage(new QVDbWipeoutImpl) {}

QVDbWipeout::QVDbWipeout(QVDbObjectImpl* impl) : QVDbRasterImage(impl) {}

QVDbWipeout::~QVDbWipeout() = default;

QVRxObject* QVDbWipeout::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a class entry the query ends here with null, and the base is not asked, even for a
  // protocol it could answer.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbWipeout*>(this);
  // An extension attached to the wipeout class is tried before the base, so it wins over whatever
  // the raster image would return.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRasterImage::queryX(protocol);
}

QVRxClass* QVDbWipeout::isA() const { return desc(); }

QVGiSentScanLines* QVDbWipeout::getScanLines(const QVGiRequestScanLines&) const { QV_NOT_IMPLEMENTED("getScanLines"); }

unsigned char QVDbWipeout::brightness() const { QV_NOT_IMPLEMENTED("brightness"); }

unsigned char QVDbWipeout::contrast() const { QV_NOT_IMPLEMENTED("contrast"); }

unsigned char QVDbWipeout::fade() const { QV_NOT_IMPLEMENTED("fade"); }

QVGeVector2d QVDbWipeout::imageSize(bool) const { QV_NOT_IMPLEMENTED("imageSize"); }

QVGeVector2d QVDbWipeout::scale() const { QV_NOT_IMPLEMENTED("scale"); }

QVDB::ErrorStatus QVDbWipeout::setBrightness(signed char) { QV_NOT_IMPLEMENTED("setBrightness"); }

QVDB::ErrorStatus QVDbWipeout::setContrast(signed char) { QV_NOT_IMPLEMENTED("setContrast"); }

QVDB::ErrorStatus QVDbWipeout::setFade(signed char) { QV_NOT_IMPLEMENTED("setFade"); }

bool QVDbWipeout::isClipped() const { QV_NOT_IMPLEMENTED("isClipped"); }

QVDB::ErrorStatus QVDbWipeout::append(QVDbObjectId&) { QV_NOT_IMPLEMENTED("append"); }

QVDB::ErrorStatus QVDbWipeout::createImageDefinition() { QV_NOT_IMPLEMENTED("createImageDefinition"); }

QVDB::ErrorStatus QVDbWipeout::fitPointsToImage(QVGePoint2dArray&, QVGePoint2d&, double&) {
  QV_NOT_IMPLEMENTED("fitPointsToImage");
}

bool QVDbWipeout::frame() const { QV_NOT_IMPLEMENTED("frame"); }

QVRxClass* QVDbWipeout::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbWipeout::pseudoConstructor() { return new QVDbWipeout; }

void QVDbWipeout::rxInit() {
  // The parent's descriptor is read at this moment, so the raster image class must be registered
  // first.
  newQVRxClass(kClassName, QVDbRasterImage::desc(), &QVDbWipeout::pseudoConstructor, QVDB::kDHL_1015,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kWipeoutAppName, 0);
}

void QVDbWipeout::rxInit(void (*)()) { rxInit(); }

// The entry is found by name once more, so this must run while the class is still registered.
void QVDbWipeout::rxUninit() { deleteQVRxClass(desc()); }
