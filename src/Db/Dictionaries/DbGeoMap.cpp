/*
 * Registers a map image class derived from the raster image, so that it can be identified, queried
 * and created, while the map operations defined here throw std::logic_error. They cover filing,
 * scan lines, geometry and display settings, so a map object can exist in memory but cannot be
 * read, written or measured through these overrides. The throwing members share notImplemented(),
 * which puts the operation's name into a common message. Callers used to checking an error status
 * have to expect an exception instead.
 */
#include <QV/Db/DbGeoMap.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcDbGeoMap";
constexpr wchar_t kDxfName[] = L"GEOMAPIMAGE";
constexpr wchar_t kAppName[] = L"AcGeolocationObj";
constexpr int kDwgVersion = 31;
constexpr int kMaintenanceVersion = 81;
constexpr int kProxyFlags = 1;

// The map's own operations report without logging.
[[noreturn]] void notImplemented(const char* operation) {
  // A copy, because the shared text is edited below.
  std::string text = QVDB::DbMessages::kMapMethodNotImplemented;
  // The two characters of "%s" give way to the name: "No %s here" with "width" would become "No
  // width here". The text must contain "%s"; otherwise find() returns npos and replace() throws
  // std::out_of_range.
  text.replace(text.find("%s"), 2, operation);
  // The function is marked as not returning, which lets the members below have a return type
  // without a return statement.
  throw std::logic_error(text);
}

}  // namespace

// Passes no implementation object up, so the raster image's default constructor decides what the
// object holds.
QVDbGeoMap::QVDbGeoMap() = default;

QVDbGeoMap::~QVDbGeoMap() = default;

QVRxObject* QVDbGeoMap::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbGeoMap*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRasterImage::queryX(protocol);
}

QVRxClass* QVDbGeoMap::isA() const { return desc(); }

// The filer is not touched before the throw, so its position stays where it was.
QVDB::ErrorStatus QVDbGeoMap::dwgInFields(QVDbDwgFiler*) { notImplemented("dwgInFields"); }

QVDB::ErrorStatus QVDbGeoMap::dwgOutFields(QVDbDwgFiler*) const { notImplemented("dwgOutFields"); }

QVDB::ErrorStatus QVDbGeoMap::dxfInFields(QVDbDxfFiler*) { notImplemented("dxfInFields"); }

QVDB::ErrorStatus QVDbGeoMap::dxfOutFields(QVDbDxfFiler*) const { notImplemented("dxfOutFields"); }

// Throws rather than returning null, so a caller never gets a result to hand to freeScanLines().
QVGiSentScanLines* QVDbGeoMap::getScanLines(const QVGiRequestScanLines&) const { notImplemented("getScanLines"); }

bool QVDbGeoMap::freeScanLines(QVGiSentScanLines*) const { notImplemented("freeScanLines"); }

const QVGePoint2dArray& QVDbGeoMap::clipBoundary() const { notImplemented("clipBoundary"); }

unsigned char QVDbGeoMap::brightness() const { notImplemented("brightness"); }

unsigned char QVDbGeoMap::contrast() const { notImplemented("contrast"); }

unsigned char QVDbGeoMap::fade() const { notImplemented("fade"); }

// The output arguments keep their old values, since nothing is assigned before the throw.
void QVDbGeoMap::getOrientation(QVGePoint3d&, QVGeVector3d&, QVGeVector3d&) const { notImplemented("getOrientation"); }

QVDB::ErrorStatus QVDbGeoMap::getVertices(QVGePoint3dArray&) const { notImplemented("getVertices"); }

QVDbObjectId QVDbGeoMap::imageDefId() const { notImplemented("imageDefId"); }

QVGeVector2d QVDbGeoMap::imageSize(bool) const { notImplemented("imageSize"); }

QVDB::ErrorStatus QVDbGeoMap::setBrightness(signed char) { notImplemented("setBrightness"); }

QVDB::ErrorStatus QVDbGeoMap::setContrast(signed char) { notImplemented("setContrast"); }

QVDB::ErrorStatus QVDbGeoMap::setFade(signed char) { notImplemented("setFade"); }

QVGePoint3d QVDbGeoMap::bottomLeftPt() const { notImplemented("bottomLeftPt"); }

double QVDbGeoMap::height() const { notImplemented("height"); }

double QVDbGeoMap::width() const { notImplemented("width"); }

QVGePoint3d QVDbGeoMap::imageBottomLeftPt() const { notImplemented("imageBottomLeftPt"); }

double QVDbGeoMap::imageHeight() const { notImplemented("imageHeight"); }

double QVDbGeoMap::imageWidth() const { notImplemented("imageWidth"); }

QVDB::ErrorStatus QVDbGeoMap::getImageVertices(QVGePoint3dArray&) const { notImplemented("getImageVertices"); }

bool QVDbGeoMap::isOutOfDate() const { notImplemented("isOutOfDate"); }

signed char QVDbGeoMap::LOD() const { notImplemented("LOD"); }

bool QVDbGeoMap::updateMapImage(bool) { notImplemented("updateMapImage"); }

QVRxClass* QVDbGeoMap::desc() { return dwgClassMapDesc(kClassName); }

// Creation succeeds, unlike the operations: the failure shows only when a member such as
// dwgInFields() is called.
QVRxObject* QVDbGeoMap::pseudoConstructor() { return new QVDbGeoMap; }

void QVDbGeoMap::rxInit() {
  newQVRxClass(kClassName, QVDbRasterImage::desc(), &QVDbGeoMap::pseudoConstructor, kDwgVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbGeoMap::rxInit(void (*)()) { rxInit(); }

void QVDbGeoMap::rxUninit() { deleteQVRxClass(desc()); }
