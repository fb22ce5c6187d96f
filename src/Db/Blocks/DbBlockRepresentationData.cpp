/*
 * Gives two database classes their public face: an object that ties a block id and a version to
 * its owner, and a purge preventer derived from it. The data lives in impl objects made by the
 * constructors, and this code adds only setBlock and the runtime class registration. Each desc()
 * looks its class up by name, so isA, queryX and rxUninit rest on rxInit having run. The first
 * class has to be registered before the preventer, whose rxInit passes the other's desc() as
 * parent.
 */
#include <QV/Db/DbBlockRepresentationData.h>

#include "Blocks/DbBlockRepresentationDataImpl.h"
#include "Blocks/DynBlockClasses.h"

namespace {

// The same string registers the class in rxInit and finds it in desc(), so both uses have to
// change together.
constexpr wchar_t kDataClassName[] = L"AcDbBlockRepresentationData";
constexpr wchar_t kDataDxfName[] = L"ACDB_BLOCKREPRESENTATION_DATA";
constexpr wchar_t kPreventerClassName[] = L"AcDbDynamicBlockPurgePreventer";
constexpr wchar_t kPreventerDxfName[] = L"ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION";
constexpr int kDataMaintenance = 58;
constexpr int kPreventerMaintenance = 61;

}  // namespace

// ==================================================== representation data

QVDbBlockRepresentationData::QVDbBlockRepresentationData() : QVDbObject(new QVDbBlockRepresentationDataImpl) {}

// Lets a derived class hand up its own impl, so that one impl is allocated per object and not a
// second one for the base.
QVDbBlockRepresentationData::QVDbBlockRepresentationData(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbBlockRepresentationData::~QVDbBlockRepresentationData() = default;

QVRxObject* QVDbBlockRepresentationData::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbObject>(this, desc(), protocol);
}

QVRxClass* QVDbBlockRepresentationData::isA() const { return desc(); }

// Does nothing, and reports nothing, when the object's impl is not representation data, because
// getImpl then yields null. A preventer is accepted too, since its impl derives from this one. A
// null id is stored like any other.
void QVDbBlockRepresentationData::setBlock(const QVDbObjectId& block) {
  if (QVDbBlockRepresentationDataImpl* impl = QVDbBlockRepresentationDataImpl::getImpl(this))
    impl->m_blockId = block;
}

QVRxClass* QVDbBlockRepresentationData::desc() { return dwgClassMapDesc(kDataClassName); }

QVRxObject* QVDbBlockRepresentationData::pseudoConstructor() { return new QVDbBlockRepresentationData; }

void QVDbBlockRepresentationData::rxInit() {
  newQVRxClass(kDataClassName, QVDbObject::desc(), &QVDbBlockRepresentationData::pseudoConstructor,
               qvdynblock::kDwgVersion, kDataMaintenance, qvdynblock::kFiledProxyFlags, kDataDxfName,
               qvdynblock::kAppName, 0);
}

void QVDbBlockRepresentationData::rxInit(void (*)()) { rxInit(); }

void QVDbBlockRepresentationData::rxUninit() { deleteQVRxClass(desc()); }

// ========================================================= purge preventer

QVDbDynamicBlockPurgePreventer::QVDbDynamicBlockPurgePreventer()
    : QVDbBlockRepresentationData(new QVDbDynamicBlockPurgePreventerImpl) {}

// Passes the impl through for a further derived class, in the same way as the base constructor.
QVDbDynamicBlockPurgePreventer::QVDbDynamicBlockPurgePreventer(QVDbObjectImpl* impl)
    : QVDbBlockRepresentationData(impl) {}

QVDbDynamicBlockPurgePreventer::~QVDbDynamicBlockPurgePreventer() = default;

QVRxObject* QVDbDynamicBlockPurgePreventer::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlockRepresentationData>(this, desc(), protocol);
}

QVRxClass* QVDbDynamicBlockPurgePreventer::isA() const { return desc(); }

QVRxClass* QVDbDynamicBlockPurgePreventer::desc() { return dwgClassMapDesc(kPreventerClassName); }

QVRxObject* QVDbDynamicBlockPurgePreventer::pseudoConstructor() { return new QVDbDynamicBlockPurgePreventer; }

void QVDbDynamicBlockPurgePreventer::rxInit() {
  // The parent descriptor is fetched at this moment, which is why the base class's rxInit has to
  // come first.
  newQVRxClass(kPreventerClassName, QVDbBlockRepresentationData::desc(),
               &QVDbDynamicBlockPurgePreventer::pseudoConstructor, qvdynblock::kDwgVersion, kPreventerMaintenance,
               qvdynblock::kFiledProxyFlags, kPreventerDxfName, qvdynblock::kAppName, 0);
}

void QVDbDynamicBlockPurgePreventer::rxInit(void (*)()) { rxInit(); }

void QVDbDynamicBlockPurgePreventer::rxUninit() { deleteQVRxClass(desc()); }
