/*
 * Gives block references and tolerance frames their public context data classes, whose values live
 * in a separate implementation object created by the default constructor. Getters and setters
 * reach that object through getImpl. DXF reading and writing handle the common levels first and
 * then hand over to the implementation for the class's own groups. Both classes register under
 * QVDbAnnotScaleObjectContextData, whose desc() is passed as the parent, so that class has to be
 * registered before them.
 */
#include <QV/Db/DbBlkRefObjectContextData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbBlkRefObjectContextDataImpl.h"

namespace {

constexpr wchar_t kBlkRefClass[] = L"AcDbBlkRefObjectContextData";
constexpr wchar_t kBlkRefDxfName[] = L"ACDB_BLKREFOBJECTCONTEXTDATA_CLASS";
constexpr wchar_t kFcfClass[] = L"AcDbFcfObjectContextData";
constexpr wchar_t kFcfDxfName[] = L"ACDB_FCFOBJECTCONTEXTDATA_CLASS";

// Takes const data but returns a writable implementation, so getters and setters can share it.
QVDbBlkRefObjectContextDataImpl* blkRefOf(const QVDbBlkRefObjectContextData* data) {
  return QVDbBlkRefObjectContextDataImpl::getImpl(data);
}

QVDbFcfObjectContextDataImpl* fcfOf(const QVDbFcfObjectContextData* data) {
  return QVDbFcfObjectContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ block reference

QVDbBlkRefObjectContextData::QVDbBlkRefObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbBlkRefObjectContextDataImpl) {}

// For a derived class that brings its own implementation object. It has to derive from
// QVDbBlkRefObjectContextDataImpl, because getImpl casts to that type without a check.
QVDbBlkRefObjectContextData::QVDbBlkRefObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbBlkRefObjectContextData::~QVDbBlkRefObjectContextData() = default;

// The template argument names the parent that answers last; it has to match the parent passed in
// rxInit.
QVRxObject* QVDbBlkRefObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbBlkRefObjectContextData::isA() const { return desc(); }

// The common levels have to come first: dxfInFieldsEx reads groups until the end of the data and
// would leave nothing for them.
QVDB::ErrorStatus QVDbBlkRefObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return blkRefOf(this)->dxfInFieldsEx(filer);
}

// Writes in the order dxfInFields reads: common levels, then the block reference's own groups.
QVDB::ErrorStatus QVDbBlkRefObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return blkRefOf(this)->dxfOutFieldsEx(filer);
}

QVGePoint3d QVDbBlkRefObjectContextData::positionInEcs() const { return blkRefOf(this)->m_position; }

double QVDbBlkRefObjectContextData::rotation() const { return blkRefOf(this)->m_rotation; }

QVGeScale3d QVDbBlkRefObjectContextData::scaleFactors() const { return blkRefOf(this)->m_scale; }

// Stored as given; no conversion between coordinate systems takes place here.
void QVDbBlkRefObjectContextData::setPositionInEcs(const QVGePoint3d& position) {
  blkRefOf(this)->m_position = position;
}

// Radians, stored without being reduced to one turn.
void QVDbBlkRefObjectContextData::setRotation(double rotation) { blkRefOf(this)->m_rotation = rotation; }

void QVDbBlkRefObjectContextData::setScaleFactors(const QVGeScale3d& scale) { blkRefOf(this)->m_scale = scale; }

QVRxClass* QVDbBlkRefObjectContextData::desc() { return dwgClassMapDesc(kBlkRefClass); }

QVRxObject* QVDbBlkRefObjectContextData::pseudoConstructor() { return new QVDbBlkRefObjectContextData; }

void QVDbBlkRefObjectContextData::rxInit() {
  // Registered under the same name that desc() looks up; with two different names desc() would not
  // find the class.
  QVDB::registerContextDataClass(kBlkRefClass, QVDbAnnotScaleObjectContextData::desc(), kBlkRefDxfName,
                                 &pseudoConstructor);
}

void QVDbBlkRefObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbBlkRefObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ tolerance frame

QVDbFcfObjectContextData::QVDbFcfObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbFcfObjectContextDataImpl) {}

// The implementation passed in has to derive from QVDbFcfObjectContextDataImpl, for the same
// unchecked cast.
QVDbFcfObjectContextData::QVDbFcfObjectContextData(QVDbObjectImpl* impl) : QVDbAnnotScaleObjectContextData(impl) {}

QVDbFcfObjectContextData::~QVDbFcfObjectContextData() = default;

QVRxObject* QVDbFcfObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbFcfObjectContextData::isA() const { return desc(); }

// As for the block reference, the own groups are read to the end of the data, so they come after
// the common levels.
QVDB::ErrorStatus QVDbFcfObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return fcfOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbFcfObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return fcfOf(this)->dxfOutFieldsEx(filer);
}

// The zero vector until it has been set or read.
QVGeVector3d QVDbFcfObjectContextData::horizontal() const { return fcfOf(this)->m_horizontal; }

QVGePoint3d QVDbFcfObjectContextData::location() const { return fcfOf(this)->m_location; }

void QVDbFcfObjectContextData::setHorizontal(const QVGeVector3d& horizontal) { fcfOf(this)->m_horizontal = horizontal; }

void QVDbFcfObjectContextData::setLocation(const QVGePoint3d& location) { fcfOf(this)->m_location = location; }

// The location takes the full transform. The direction does so only when the determinant is not
// negative; under a mirroring it is just reversed, so (1,0,0) becomes (-1,0,0) whatever the mirror
// plane. The direction is not normalized: a uniform scaling by 2 turns (1,0,0) into (2,0,0).
void QVDbFcfObjectContextData::transformBy(const QVGeMatrix3d& transform) {
  QVDbFcfObjectContextDataImpl* data = fcfOf(this);
  data->m_location.transformBy(transform);
  if (transform.det() < 0.0)
    data->m_horizontal = -data->m_horizontal;
  else
    data->m_horizontal.transformBy(transform);
}

QVRxClass* QVDbFcfObjectContextData::desc() { return dwgClassMapDesc(kFcfClass); }

QVRxObject* QVDbFcfObjectContextData::pseudoConstructor() { return new QVDbFcfObjectContextData; }

void QVDbFcfObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kFcfClass, QVDbAnnotScaleObjectContextData::desc(), kFcfDxfName, &pseudoConstructor);
}

void QVDbFcfObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbFcfObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
