/*
 * Gives callers the public side of the hatch context data, for a scale and for a view, while the
 * values themselves live in an impl object created by the constructor. Accessors fetch the impl
 * and work on its members directly. The DXF methods file the common levels first and then the
 * hatch sections, with the view section after the scale section. Descriptors are found by class
 * name, and each class is registered under its base's descriptor, so the base has to be registered
 * first.
 */
#include <QV/Db/DbHatchScaleContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"

namespace {

constexpr wchar_t kScaleClass[] = L"AcDbHatchScaleContextData";
constexpr wchar_t kViewClass[] = L"AcDbHatchViewContextData";

// Serves view data as well, since the view's impl derives from the scale's impl.
QVDbHatchScaleContextDataImpl* scaleOf(const QVDbHatchScaleContextData* data) {
  return QVDbHatchScaleContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ scale data

QVDbHatchScaleContextData::QVDbHatchScaleContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbHatchScaleContextDataImpl) {}

// Lets a derived class supply its own, larger impl in place of the scale one.
QVDbHatchScaleContextData::QVDbHatchScaleContextData(QVDbObjectImpl* impl) : QVDbAnnotScaleObjectContextData(impl) {}

QVDbHatchScaleContextData::~QVDbHatchScaleContextData() = default;

QVRxObject* QVDbHatchScaleContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbHatchScaleContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbHatchScaleContextData::dxfInFields(QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return scaleOf(this)->dxfInFieldsEx(filer);
}

// The common levels come before the hatch section, the order in which dxfInFields asks for them.
QVDB::ErrorStatus QVDbHatchScaleContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return scaleOf(this)->dxfOutFieldsEx(filer);
}

const QVHatchPattern& QVDbHatchScaleContextData::hatchPattern() const { return scaleOf(this)->m_pattern; }

// hatchPattern() returns a reference to the stored pattern, so a caller may hand that same object
// back; the test skips assigning it to itself. The evaluated flag is left alone.
void QVDbHatchScaleContextData::setHatchPattern(const QVHatchPattern& pattern) {
  QVDbHatchScaleContextDataImpl* impl = scaleOf(this);
  if (&pattern != &impl->m_pattern)
    impl->m_pattern = pattern;
}

// The stored flag has the opposite sense: asking for evaluation with true sets m_evaluated to
// false.
void QVDbHatchScaleContextData::setEvaluateHatch(bool evaluate) { scaleOf(this)->m_evaluated = !evaluate; }

// Supplying lines marks the hatch as evaluated, so a later setEvaluateHatch(true) is needed to
// clear that. The arrays are stored as given, and their lengths are not compared here.
void QVDbHatchScaleContextData::setHatchLinesData(const QVGePoint2dArray& starts, const QVGePoint2dArray& ends) {
  QVDbHatchScaleContextDataImpl* impl = scaleOf(this);
  if (&starts != &impl->m_lineStarts)
    impl->m_lineStarts = starts;
  if (&ends != &impl->m_lineEnds)
    impl->m_lineEnds = ends;
  impl->m_evaluated = true;
}

// The address tests allow for a caller passing the stored arrays themselves. The lines are
// returned whatever m_evaluated says.
void QVDbHatchScaleContextData::getHatchLinesData(QVGePoint2dArray& starts, QVGePoint2dArray& ends) const {
  const QVDbHatchScaleContextDataImpl* impl = scaleOf(this);
  if (&starts != &impl->m_lineStarts)
    starts = impl->m_lineStarts;
  if (&ends != &impl->m_lineEnds)
    ends = impl->m_lineEnds;
}

unsigned QVDbHatchScaleContextData::numLoops() const { return scaleOf(this)->m_loops.size(); }

QVRxClass* QVDbHatchScaleContextData::desc() { return dwgClassMapDesc(kScaleClass); }

QVRxObject* QVDbHatchScaleContextData::pseudoConstructor() { return new QVDbHatchScaleContextData; }

// Uses the base's descriptor as parent, so the annotation scale class must be registered before
// this runs.
void QVDbHatchScaleContextData::rxInit() {
  QVDB::registerContextDataClass(kScaleClass, QVDbAnnotScaleObjectContextData::desc(),
                                 L"ACDB_HATCHSCALECONTEXTDATA_CLASS", &pseudoConstructor);
}

void QVDbHatchScaleContextData::rxInit(void (*)()) { rxInit(); }

void QVDbHatchScaleContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ view data

QVDbHatchViewContextData::QVDbHatchViewContextData() : QVDbHatchScaleContextData(new QVDbHatchViewContextDataImpl) {}

QVDbHatchViewContextData::QVDbHatchViewContextData(QVDbObjectImpl* impl) : QVDbHatchScaleContextData(impl) {}

QVDbHatchViewContextData::~QVDbHatchViewContextData() = default;

QVRxObject* QVDbHatchViewContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbHatchScaleContextData>(this, protocol);
}

QVRxClass* QVDbHatchViewContextData::isA() const { return desc(); }

// Calls the annotation scale reader directly and then runs both hatch sections itself, in the
// order they are written.
QVDB::ErrorStatus QVDbHatchViewContextData::dxfInFields(QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  QVDbHatchViewContextDataImpl* impl = QVDbHatchViewContextDataImpl::getImpl(this);
  // The qualified name is needed because the view impl has a function of the same name that would
  // be chosen otherwise. An unknown edge type in this section is thrown as a QVError, and the view
  // section is then not read.
  impl->QVDbHatchScaleContextDataImpl::dxfInFieldsEx(filer);
  return impl->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbHatchViewContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbHatchScaleContextData::dxfOutFields(filer);
  return QVDbHatchViewContextDataImpl::getImpl(this)->dxfOutFieldsEx(filer);
}

QVRxClass* QVDbHatchViewContextData::desc() { return dwgClassMapDesc(kViewClass); }

QVRxObject* QVDbHatchViewContextData::pseudoConstructor() { return new QVDbHatchViewContextData; }

// The scale class must be registered before this one, as its descriptor is the parent here.
void QVDbHatchViewContextData::rxInit() {
  QVDB::registerContextDataClass(kViewClass, QVDbHatchScaleContextData::desc(), L"ACDB_HATCHVIEWCONTEXTDATA_CLASS",
                                 &pseudoConstructor);
}

void QVDbHatchViewContextData::rxInit(void (*)()) { rxInit(); }

void QVDbHatchViewContextData::rxUninit() { deleteQVRxClass(desc()); }
