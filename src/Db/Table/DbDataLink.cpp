#include <QV/Db/DbDataLink.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbDataLink";
constexpr wchar_t kDxfName[] = L"DATALINK";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr QVDB::AcDbDwgVersion kClassVersion = QVDB::kDHL_1021;
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(25);
constexpr int kProxyFlags = 0x480;

}  // namespace

// Nothing of a data link reaches an outside source: it is never made.
QVDbDataLink::QVDbDataLink() { QV_NOT_IMPLEMENTED("QVDbDataLink"); }

QVDbDataLink::~QVDbDataLink() = default;

QVRxObject* QVDbDataLink::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDataLink*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbDataLink::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDataLink::dwgInFields(QVDbDwgFiler*) { QV_NOT_IMPLEMENTED("dwgInFields"); }
QVDB::ErrorStatus QVDbDataLink::dwgOutFields(QVDbDwgFiler*) const { QV_NOT_IMPLEMENTED("dwgOutFields"); }
QVDB::ErrorStatus QVDbDataLink::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }
QVDB::ErrorStatus QVDbDataLink::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }
const wchar_t* QVDbDataLink::name() const { QV_NOT_IMPLEMENTED("name"); }
QVDB::ErrorStatus QVDbDataLink::setName(const wchar_t*) { QV_NOT_IMPLEMENTED("setName"); }
const wchar_t* QVDbDataLink::description() const { QV_NOT_IMPLEMENTED("description"); }
QVDB::ErrorStatus QVDbDataLink::setDescription(const wchar_t*) { QV_NOT_IMPLEMENTED("setDescription"); }
QVDB::String QVDbDataLink::getToolTip() const { QV_NOT_IMPLEMENTED("getToolTip"); }
QVDB::ErrorStatus QVDbDataLink::setToolTip(const wchar_t*) { QV_NOT_IMPLEMENTED("setToolTip"); }
const wchar_t* QVDbDataLink::dataAdapterId() const { QV_NOT_IMPLEMENTED("dataAdapterId"); }
QVDB::ErrorStatus QVDbDataLink::setDataAdapterId(const wchar_t*) { QV_NOT_IMPLEMENTED("setDataAdapterId"); }
const wchar_t* QVDbDataLink::connectionString() const { QV_NOT_IMPLEMENTED("connectionString"); }
QVDB::ErrorStatus QVDbDataLink::setConnectionString(const wchar_t*) { QV_NOT_IMPLEMENTED("setConnectionString"); }
int QVDbDataLink::updateOption() const { QV_NOT_IMPLEMENTED("updateOption"); }
QVDB::ErrorStatus QVDbDataLink::setUpdateOption(int) { QV_NOT_IMPLEMENTED("setUpdateOption"); }
QVDB::ErrorStatus QVDbDataLink::update(QVDB::UpdateDirection, QVDB::UpdateOption) { QV_NOT_IMPLEMENTED("update"); }
QVDB::ErrorStatus QVDbDataLink::setUpdateStatus(const wchar_t*) { QV_NOT_IMPLEMENTED("setUpdateStatus"); }
bool QVDbDataLink::isValid() const { QV_NOT_IMPLEMENTED("isValid"); }
int QVDbDataLink::getTargets(QVDbObjectIdArray&) const { QV_NOT_IMPLEMENTED("getTargets"); }
QVDB::ErrorStatus QVDbDataLink::getCustomData(const wchar_t*, QVValue*) const { QV_NOT_IMPLEMENTED("getCustomData"); }
QVDB::ErrorStatus QVDbDataLink::setCustomData(const wchar_t*, const QVValue*) { QV_NOT_IMPLEMENTED("setCustomData"); }

QVRxClass* QVDbDataLink::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDataLink::pseudoConstructor() { return new QVDbDataLink; }

void QVDbDataLink::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbDataLink::pseudoConstructor, kClassVersion, kMaintenanceVersion,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbDataLink::rxInit(void (*)()) { rxInit(); }

void QVDbDataLink::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}
