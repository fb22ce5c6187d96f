/*
 * Gives the dimension context data classes their public side: a common dimension part and the
 * aligned, angular, diametric, ordinate, radial and large radial kinds. One implementation object
 * per data holds everything; dimOf reaches its text, arrow and block fields and pointsOf its array
 * of points. A kind's point accessors are fixed slots in that array. DXF goes through the common
 * levels, the dimension part and then the points, in the same order both ways. Parents have to be
 * registered before their kinds, because rxInit passes the parent's desc().
 */
#include <QV/Db/DbDimensionObjectContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbDimensionObjectContextDataImpl.h"

namespace {

// Used for both registration and lookup of the dimension part; the kinds below repeat their names
// as literals instead.
constexpr wchar_t kDimensionClass[] = L"AcDbDimensionObjectContextData";

// The result may be null as far as pointOf and setPointOf are concerned; both test it before use.
QVDbDimensionPointsContextDataImpl* pointsOf(const QVDbDimensionObjectContextData* data) {
  return QVDbDimensionPointsContextDataImpl::getImpl(data);
}

// An index at or past m_count gives a default point instead of reading outside the array: with
// m_count 1, index 0 is read and index 1 is not. The caller can't tell that answer from a stored
// point of the same value.
QVGePoint3d pointOf(const QVDbDimensionObjectContextData* data, unsigned index) {
  QVDbDimensionPointsContextDataImpl* impl = pointsOf(data);
  return impl != nullptr && index < impl->m_count ? impl->m_points[index] : QVGePoint3d();
}

// A write outside the array is dropped without a report: with m_count 2, index 2 changes nothing.
// A kind that gains a point therefore needs a larger m_count in its implementation, or its setter
// has no effect.
void setPointOf(QVDbDimensionObjectContextData* data, unsigned index, const QVGePoint3d& point) {
  QVDbDimensionPointsContextDataImpl* impl = pointsOf(data);
  if (impl != nullptr && index < impl->m_count)
    impl->m_points[index] = point;
}

// The dimension part under the common levels, then the kind's level.
QVDB::ErrorStatus dimensionDxfIn(QVDbDimensionObjectContextData* data, QVDbDxfFiler* filer) {
  // The qualified name switches off virtual dispatch. A plain data->dxfInFields(filer) would land
  // in the kind's override, which calls this function again, without end.
  data->QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  // The kind's points are still to come: the overrides read them after this function returns.
  QVDbDimensionObjectContextDataImpl::getImpl(data)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

// The writing counterpart of dimensionDxfIn. The kind's points are not written here; each kind's
// override adds them afterwards.
QVDB::ErrorStatus dimensionDxfOut(const QVDbDimensionObjectContextData* data, QVDbDxfFiler* filer) {
  QVDB::dxfOutCommonLevels(data, filer);
  return QVDbDimensionObjectContextDataImpl::getImpl(data)->dxfOutFieldsEx(filer);
}

// The parent class object is taken as it is at the time of the call, so the parent's rxInit has to
// have run.
void registerKind(const wchar_t* name, QVRxClass* parent, const wchar_t* dxfName, QVPseudoConstructor constructor) {
  QVDB::registerContextDataClass(name, parent, dxfName, constructor);
}

// Views the implementation as the dimension part, which the kinds share; pointsOf views the same
// data as an array of points.
QVDbDimensionObjectContextDataImpl* dimOf(const QVDbDimensionObjectContextData* data) {
  return QVDbDimensionObjectContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ dimension part

QVDbDimensionObjectContextData::QVDbDimensionObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbDimensionObjectContextDataImpl) {}

// The kinds pass their own implementation through here to the base, so one object serves every
// level of the class chain.
QVDbDimensionObjectContextData::QVDbDimensionObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbDimensionObjectContextData::~QVDbDimensionObjectContextData() = default;

// A class that is neither this one nor one of its extensions is asked of the annotation-scale
// parent.
QVRxObject* QVDbDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbDimensionObjectContextData::isA() const { return desc(); }

// The plain dimension part has no points to read, so the helper does the whole job; the kinds add
// a step.
QVDB::ErrorStatus QVDbDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  return dimensionDxfIn(this, filer);
}

QVDB::ErrorStatus QVDbDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  return dimensionDxfOut(this, filer);
}

// The id setBlockIndex stored; a non-null one means that getNDBRDimBlock was reset at that moment.
QVDbObjectId QVDbDimensionObjectContextData::blockIndex() const { return dimOf(this)->m_blockRecordId; }

bool QVDbDimensionObjectContextData::defTextLocation() const { return dimOf(this)->m_defTextLocation; }

// The point alone does not tell whether the text is at its default place; defTextLocation holds
// that separately.
QVGePoint2d QVDbDimensionObjectContextData::textLocation() const { return dimOf(this)->m_textLocation; }

// Turns null as soon as setBlockIndex stores a non-null id.
QVDbBlockTableRecord* QVDbDimensionObjectContextData::getNDBRDimBlock() const { return dimOf(this)->m_ndbrBlock; }

void QVDbDimensionObjectContextData::setBlockIndex(QVDbObjectId id) {
  QVDbDimensionObjectContextDataImpl* impl = dimOf(this);
  impl->m_blockRecordId = id;
  // A real block record id replaces the directly held block, so that pointer is cleared. A null id
  // clears only the id: a block held before the call is still returned by getNDBRDimBlock after
  // it.
  if (!id.isNull())
    impl->m_ndbrBlock = nullptr;
}

// Sets the first arrow's flag alone; the second has its own setter, so flipping both takes two
// calls.
void QVDbDimensionObjectContextData::setArrowFirstIsFlipped(bool flipped) { dimOf(this)->m_flipFirstArrow = flipped; }

void QVDbDimensionObjectContextData::setArrowSecondIsFlipped(bool flipped) {
  dimOf(this)->m_flipSecondArrow = flipped;
}

// Leaves m_defTextLocation as it was. A caller that moves the text away from its default place has
// to change that flag with setDefTextLocation.
void QVDbDimensionObjectContextData::setTextLocation(const QVGePoint2d& location) {
  dimOf(this)->m_textLocation = location;
}

// Changes the flag alone; the stored text location stays and can still be read with textLocation.
void QVDbDimensionObjectContextData::setDefTextLocation(bool atDefault) {
  dimOf(this)->m_defTextLocation = atDefault;
}

double QVDbDimensionObjectContextData::textRotation() const { return dimOf(this)->m_textRotation; }

// Stored as given, without being reduced to one turn.
void QVDbDimensionObjectContextData::setTextRotation(double rotation) { dimOf(this)->m_textRotation = rotation; }

QVRxClass* QVDbDimensionObjectContextData::desc() { return dwgClassMapDesc(kDimensionClass); }

QVRxObject* QVDbDimensionObjectContextData::pseudoConstructor() { return new QVDbDimensionObjectContextData; }

// Has to run before the rxInit of the kinds derived directly from this class, which pass its
// desc() as their parent.
void QVDbDimensionObjectContextData::rxInit() {
  registerKind(kDimensionClass, QVDbAnnotScaleObjectContextData::desc(), L"ACDB_DIMENSIONOBJECTCONTEXTDATA_CLASS",
               &pseudoConstructor);
}

void QVDbDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

// After this, desc() no longer finds the class, and queryX on remaining objects answers null.
void QVDbDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }


// ============================================================ AcDbAlignedDimensionObjectContextData

QVDbAlignedDimensionObjectContextData::QVDbAlignedDimensionObjectContextData() : QVDbDimensionObjectContextData(new QVDbAlignedDimensionObjectContextDataImpl) {}

// The implementation passed in has to offer the array of points, since the DXF methods use the
// result of pointsOf without a null test.
QVDbAlignedDimensionObjectContextData::QVDbAlignedDimensionObjectContextData(QVDbObjectImpl* impl) : QVDbDimensionObjectContextData(impl) {}

QVDbAlignedDimensionObjectContextData::~QVDbAlignedDimensionObjectContextData() = default;

// The template argument is the direct parent, so a query not answered here goes on to the
// dimension part and from there to the annotation-scale level.
QVRxObject* QVDbAlignedDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbAlignedDimensionObjectContextData::isA() const { return desc(); }

// The dimension part is read before the points, matching the order of dxfOutFields.
QVDB::ErrorStatus QVDbAlignedDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

// The status returned is that of the points, the last part written.
QVDB::ErrorStatus QVDbAlignedDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// Slot 0 of the array; the default point if the implementation holds no points.
QVGePoint3d QVDbAlignedDimensionObjectContextData::dimLinePoint() const { return pointOf(this, 0); }

void QVDbAlignedDimensionObjectContextData::setDimLinePoint(const QVGePoint3d& point) { setPointOf(this, 0, point); }

// The literal has to match the one in rxInit letter for letter, or the lookup fails and queryX
// answers null.
QVRxClass* QVDbAlignedDimensionObjectContextData::desc() { return dwgClassMapDesc(L"AcDbAlignedDimensionObjectContextData"); }

QVRxObject* QVDbAlignedDimensionObjectContextData::pseudoConstructor() { return new QVDbAlignedDimensionObjectContextData; }

void QVDbAlignedDimensionObjectContextData::rxInit() { registerKind(L"AcDbAlignedDimensionObjectContextData", QVDbDimensionObjectContextData::desc(), L"ACDB_ALDIMOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbAlignedDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbAlignedDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ AcDbAngularDimensionObjectContextData

QVDbAngularDimensionObjectContextData::QVDbAngularDimensionObjectContextData() : QVDbDimensionObjectContextData(new QVDbAngularDimensionObjectContextDataImpl) {}

QVDbAngularDimensionObjectContextData::QVDbAngularDimensionObjectContextData(QVDbObjectImpl* impl) : QVDbDimensionObjectContextData(impl) {}

QVDbAngularDimensionObjectContextData::~QVDbAngularDimensionObjectContextData() = default;

QVRxObject* QVDbAngularDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbAngularDimensionObjectContextData::isA() const { return desc(); }

// Common levels and dimension part first, then the arc point through the points implementation.
QVDB::ErrorStatus QVDbAngularDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAngularDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// The arc point is slot 0, the same slot an aligned dimension uses for its dimension line point;
// the meaning of a slot depends on the kind.
QVGePoint3d QVDbAngularDimensionObjectContextData::arcPoint() const { return pointOf(this, 0); }

void QVDbAngularDimensionObjectContextData::setArcPoint(const QVGePoint3d& point) { setPointOf(this, 0, point); }

QVRxClass* QVDbAngularDimensionObjectContextData::desc() { return dwgClassMapDesc(L"AcDbAngularDimensionObjectContextData"); }

QVRxObject* QVDbAngularDimensionObjectContextData::pseudoConstructor() { return new QVDbAngularDimensionObjectContextData; }

// The long name identifies the class in desc(); the one starting with ACDB_ is its DXF name.
void QVDbAngularDimensionObjectContextData::rxInit() { registerKind(L"AcDbAngularDimensionObjectContextData", QVDbDimensionObjectContextData::desc(), L"ACDB_ANGDIMOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbAngularDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbAngularDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ AcDbDiametricDimensionObjectContextData

QVDbDiametricDimensionObjectContextData::QVDbDiametricDimensionObjectContextData() : QVDbDimensionObjectContextData(new QVDbDiametricDimensionObjectContextDataImpl) {}

QVDbDiametricDimensionObjectContextData::QVDbDiametricDimensionObjectContextData(QVDbObjectImpl* impl) : QVDbDimensionObjectContextData(impl) {}

QVDbDiametricDimensionObjectContextData::~QVDbDiametricDimensionObjectContextData() = default;

QVRxObject* QVDbDiametricDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbDiametricDimensionObjectContextData::isA() const { return desc(); }

// The points are read by one call for both chord points, so a further point would need no change
// here.
QVDB::ErrorStatus QVDbDiametricDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDiametricDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// Slot 0 is the chord point and slot 1 the far one. Getter and setter have to use the same index.
QVGePoint3d QVDbDiametricDimensionObjectContextData::chordPoint() const { return pointOf(this, 0); }

void QVDbDiametricDimensionObjectContextData::setChordPoint(const QVGePoint3d& point) { setPointOf(this, 0, point); }

QVGePoint3d QVDbDiametricDimensionObjectContextData::farChordPoint() const { return pointOf(this, 1); }

// Takes effect only while m_count is at least 2; otherwise the point is dropped.
void QVDbDiametricDimensionObjectContextData::setFarChordPoint(const QVGePoint3d& point) { setPointOf(this, 1, point); }

QVRxClass* QVDbDiametricDimensionObjectContextData::desc() { return dwgClassMapDesc(L"AcDbDiametricDimensionObjectContextData"); }

QVRxObject* QVDbDiametricDimensionObjectContextData::pseudoConstructor() { return new QVDbDiametricDimensionObjectContextData; }

void QVDbDiametricDimensionObjectContextData::rxInit() { registerKind(L"AcDbDiametricDimensionObjectContextData", QVDbDimensionObjectContextData::desc(), L"ACDB_DMDIMOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbDiametricDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbDiametricDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ AcDbOrdinateDimensionObjectContextData

QVDbOrdinateDimensionObjectContextData::QVDbOrdinateDimensionObjectContextData() : QVDbDimensionObjectContextData(new QVDbOrdinateDimensionObjectContextDataImpl) {}

QVDbOrdinateDimensionObjectContextData::QVDbOrdinateDimensionObjectContextData(QVDbObjectImpl* impl) : QVDbDimensionObjectContextData(impl) {}

QVDbOrdinateDimensionObjectContextData::~QVDbOrdinateDimensionObjectContextData() = default;

QVRxObject* QVDbOrdinateDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbOrdinateDimensionObjectContextData::isA() const { return desc(); }

// Reads the dimension part, then the origin and the leader's end point together.
QVDB::ErrorStatus QVDbOrdinateDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOrdinateDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// Slot 0 holds the origin, slot 1 the end of the leader.
QVGePoint3d QVDbOrdinateDimensionObjectContextData::origin() const { return pointOf(this, 0); }

void QVDbOrdinateDimensionObjectContextData::setOrigin(const QVGePoint3d& point) { setPointOf(this, 0, point); }

QVGePoint3d QVDbOrdinateDimensionObjectContextData::leaderEndPoint() const { return pointOf(this, 1); }

// Needs an m_count of at least 2, like the diametric far chord point.
void QVDbOrdinateDimensionObjectContextData::setLeaderEndPoint(const QVGePoint3d& point) { setPointOf(this, 1, point); }

QVRxClass* QVDbOrdinateDimensionObjectContextData::desc() { return dwgClassMapDesc(L"AcDbOrdinateDimensionObjectContextData"); }

QVRxObject* QVDbOrdinateDimensionObjectContextData::pseudoConstructor() { return new QVDbOrdinateDimensionObjectContextData; }

void QVDbOrdinateDimensionObjectContextData::rxInit() { registerKind(L"AcDbOrdinateDimensionObjectContextData", QVDbDimensionObjectContextData::desc(), L"ACDB_ORDDIMOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbOrdinateDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbOrdinateDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ AcDbRadialDimensionObjectContextData

QVDbRadialDimensionObjectContextData::QVDbRadialDimensionObjectContextData() : QVDbDimensionObjectContextData(new QVDbRadialDimensionObjectContextDataImpl) {}

// Also the way in for the large radial data, which derives from this class and passes its own
// implementation.
QVDbRadialDimensionObjectContextData::QVDbRadialDimensionObjectContextData(QVDbObjectImpl* impl) : QVDbDimensionObjectContextData(impl) {}

QVDbRadialDimensionObjectContextData::~QVDbRadialDimensionObjectContextData() = default;

QVRxObject* QVDbRadialDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbRadialDimensionObjectContextData::isA() const { return desc(); }

// Not used by the large radial data, which overrides it with the same two steps.
QVDB::ErrorStatus QVDbRadialDimensionObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// Inherited by the large radial data, so slot 0 has to stay the chord point there too.
QVGePoint3d QVDbRadialDimensionObjectContextData::chordPoint() const { return pointOf(this, 0); }

void QVDbRadialDimensionObjectContextData::setChordPoint(const QVGePoint3d& point) { setPointOf(this, 0, point); }

QVRxClass* QVDbRadialDimensionObjectContextData::desc() { return dwgClassMapDesc(L"AcDbRadialDimensionObjectContextData"); }

QVRxObject* QVDbRadialDimensionObjectContextData::pseudoConstructor() { return new QVDbRadialDimensionObjectContextData; }

// Has to run before the large radial class's rxInit, which takes this class as its parent.
void QVDbRadialDimensionObjectContextData::rxInit() { registerKind(L"AcDbRadialDimensionObjectContextData", QVDbDimensionObjectContextData::desc(), L"ACDB_RADIMOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbRadialDimensionObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbRadialDimensionObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ AcDbRadialDimensionLargeObjectContextData

QVDbRadialDimensionLargeObjectContextData::QVDbRadialDimensionLargeObjectContextData() : QVDbRadialDimensionObjectContextData(new QVDbRadialDimensionLargeObjectContextDataImpl) {}

// Passes the implementation up through the radial class; it has to hold three points for all the
// setters to work.
QVDbRadialDimensionLargeObjectContextData::QVDbRadialDimensionLargeObjectContextData(QVDbObjectImpl* impl) : QVDbRadialDimensionObjectContextData(impl) {}

QVDbRadialDimensionLargeObjectContextData::~QVDbRadialDimensionLargeObjectContextData() = default;

// The parent here is the radial class, not the dimension part. A query for the dimension class is
// passed from large radial to radial and answered by the dimension part's queryX.
QVRxObject* QVDbRadialDimensionLargeObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbRadialDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbRadialDimensionLargeObjectContextData::isA() const { return desc(); }

// Starts from dimensionDxfIn instead of the radial class's dxfInFields. That override reads the
// points itself, so calling it and then pointsOf would run the point reading twice.
QVDB::ErrorStatus QVDbRadialDimensionLargeObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  dimensionDxfIn(this, filer);
  pointsOf(this)->dxfInFieldsEx(filer);
  return QVDB::eOk;
}

// Skips the radial override for the same reason: the points would be written twice.
QVDB::ErrorStatus QVDbRadialDimensionLargeObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  dimensionDxfOut(this, filer);
  return pointsOf(this)->dxfOutFieldsEx(filer);
}

// Slot 1, after the inherited chord point in slot 0.
void QVDbRadialDimensionLargeObjectContextData::setOverrideCenter(const QVGePoint3d& point) { setPointOf(this, 1, point); }

// Slot 2, the highest index used in this code; with an m_count below 3 the jog point is dropped.
void QVDbRadialDimensionLargeObjectContextData::setJogPoint(const QVGePoint3d& point) { setPointOf(this, 2, point); }

QVRxClass* QVDbRadialDimensionLargeObjectContextData::desc() { return dwgClassMapDesc(L"AcDbRadialDimensionLargeObjectContextData"); }

QVRxObject* QVDbRadialDimensionLargeObjectContextData::pseudoConstructor() { return new QVDbRadialDimensionLargeObjectContextData; }

// The parent passed here has to agree with the C++ base and with the template argument in queryX,
// so that class queries and registration describe the same chain.
void QVDbRadialDimensionLargeObjectContextData::rxInit() { registerKind(L"AcDbRadialDimensionLargeObjectContextData", QVDbRadialDimensionObjectContextData::desc(), L"ACDB_RADIMLGOBJECTCONTEXTDATA_CLASS", &pseudoConstructor); }

void QVDbRadialDimensionLargeObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbRadialDimensionLargeObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
