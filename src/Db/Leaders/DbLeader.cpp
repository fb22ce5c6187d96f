/*
 * Answers queries about a leader by fetching its QVDbLeaderImpl through implOf and reading from
 * there. Vertices and the hook direction come from the context data of the current annotation
 * scale, so they can differ between scales, while the style, the arrow flag and the annotation id
 * are stored once per leader. Dimension values are looked up from the style reference together
 * with the leader itself. The class has to be registered with rxInit before desc, isA or queryX
 * can find its descriptor, and rxUninit takes it out again.
 */
#include <QV/Db/DbLeader.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "Leaders/DbLeaderImpl.h"

#include <cmath>

namespace {

// Key of the class map entry: rxInit, desc and rxUninit must all use the same value, or the lookup
// misses the registered class.
constexpr unsigned short kDwgType = 45;
constexpr wchar_t kDxfName[] = L"LEADER";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;
// A size or scale of this magnitude or less counts as zero, so rounding noise is not taken for a
// real value.
constexpr double kNoSize = 1e-10;

// Gives a writable implementation even for a const leader, so the const methods here must take
// care not to change it.
QVDbLeaderImpl* implOf(const QVDbLeader* leader) { return QVDbLeaderImpl::getImpl(leader); }

}  // namespace

QVDbLeader::QVDbLeader() : QVDbCurve(new QVDbLeaderImpl) {}

// For derived classes: `impl` must be a QVDbLeaderImpl or derive from it, because getImpl casts to
// that type without a check.
QVDbLeader::QVDbLeader(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbLeader::~QVDbLeader() = default;

// Tries the exact class first, then an extension registered on the leader's own class, and only
// then the base class, so an extension on the leader wins over one further up. With no descriptor
// registered the answer is null.
QVRxObject* QVDbLeader::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLeader*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbLeader::isA() const { return desc(); }

bool QVDbLeader::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbLeader::setColorIndex(unsigned short, bool) { QV_NOT_IMPLEMENTED("setColorIndex"); }

QVDB::ErrorStatus QVDbLeader::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVDB::ErrorStatus QVDbLeader::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

// Tells whether an arrow is fit to be shown, not merely switched on: the flag must be set, the
// current context needs two vertices, and the arrow may take up at most half of the first segment.
bool QVDbLeader::hasArrowHead() const {
  const QVDbLeaderImpl* impl = implOf(this);
  const QVDbLeaderObjectContextDataImpl* context = impl->getCurContextData();
  if (!impl->hasArrowHead() || context->m_vertices.size() < 2)
    return false;
  double factor = qvdbGetDimscale(impl->m_dimStyle, this);
  if (impl->isAnnotative()) {
    // A style scale of zero would make the scaled arrow vanish from the test below, so an
    // annotative leader falls back to 1.
    if (std::fabs(factor) <= kNoSize)
      factor = 1.0;
    if (QVDbDatabase* db = database())
      if (QVDbAnnotationScale* scale = db->getCANNOSCALE()) {
        // The current annotation scale, when it can be read and is not near zero, replaces the
        // style's factor by its inverse: a scale of 0.5 gives a factor of 2.
        double s = 1.0;
        if (scale->getScale(s) == QVDB::eOk && std::fabs(s) > kNoSize)
          factor = 1.0 / s;
      }
  }
  const double size = qvdbGetDimasz(impl->m_dimStyle, this);
  if (std::fabs(size) <= kNoSize)
    return false;
  // With a size of 2.5 and a factor of 2 the first segment must be at least 10 long, since 10 / 2
  // equals 2.5 * 2. Equality still passes.
  return context->m_vertices[0].distanceTo(context->m_vertices[1]) / 2.0 >= size * factor;
}

bool QVDbLeader::hasHookLine() const { QV_NOT_IMPLEMENTED("hasHookLine"); }

bool QVDbLeader::isSplined() const { QV_NOT_IMPLEMENTED("isSplined"); }

bool QVDbLeader::appendVertex(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("appendVertex"); }

void QVDbLeader::removeLastVertex() { QV_NOT_IMPLEMENTED("removeLastVertex"); }

void QVDbLeader::enableArrowHead() { QV_NOT_IMPLEMENTED("enableArrowHead"); }

void QVDbLeader::disableArrowHead() { QV_NOT_IMPLEMENTED("disableArrowHead"); }

// Counts the vertices of the current scale's context; use it with vertexAt while that scale stays
// current.
int QVDbLeader::numVertices() const { return static_cast<int>(implOf(this)->getCurContextData()->m_vertices.size()); }

QVGePoint3d QVDbLeader::firstVertex() const { QV_NOT_IMPLEMENTED("firstVertex"); }

QVGePoint3d QVDbLeader::lastVertex() const { QV_NOT_IMPLEMENTED("lastVertex"); }

// Throws std::out_of_range for a negative index or one at or past numVertices.
QVGePoint3d QVDbLeader::vertexAt(int index) const {
  return QVDbLeaderImpl::vertexAt(*implOf(this)->getCurContextData(), index);
}

QVGeVector3d QVDbLeader::normal() const { QV_NOT_IMPLEMENTED("normal"); }

QVGeVector3d QVDbLeader::annotationOffset() const { QV_NOT_IMPLEMENTED("annotationOffset"); }

QVDbObjectId QVDbLeader::annotationObjId() const { return implOf(this)->m_annotation; }

QVDB::ErrorStatus QVDbLeader::attachAnnotation(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("attachAnnotation"); }

QVDB::ErrorStatus QVDbLeader::detachAnnotation() { QV_NOT_IMPLEMENTED("detachAnnotation"); }

QVDB::ErrorStatus QVDbLeader::evaluateLeader() { QV_NOT_IMPLEMENTED("evaluateLeader"); }

QVDbObjectId QVDbLeader::dimensionStyle() const { QV_NOT_IMPLEMENTED("dimensionStyle"); }

bool QVDbLeader::dimsah() const { QV_NOT_IMPLEMENTED("dimsah"); }

int QVDbLeader::dimtad() const { QV_NOT_IMPLEMENTED("dimtad"); }

// The arrow size without the overall scale; hasArrowHead applies the factor itself.
double QVDbLeader::dimasz() const { return qvdbGetDimasz(implOf(this)->m_dimStyle, this); }

double QVDbLeader::dimgap() const { QV_NOT_IMPLEMENTED("dimgap"); }

double QVDbLeader::dimscale() const { QV_NOT_IMPLEMENTED("dimscale"); }

double QVDbLeader::dimtxt() const { QV_NOT_IMPLEMENTED("dimtxt"); }

QVDB::LineWeight QVDbLeader::dimlwd() const { QV_NOT_IMPLEMENTED("dimlwd"); }

QVDbObjectId QVDbLeader::dimldrblk() const { return qvdbGetDimldrblk(implOf(this)->m_dimStyle, this); }

QVDbObjectId QVDbLeader::dimtxsty() const { QV_NOT_IMPLEMENTED("dimtxsty"); }

void QVDbLeader::setDimasz(double) { QV_NOT_IMPLEMENTED("setDimasz"); }

void QVDbLeader::setDimgap(double) { QV_NOT_IMPLEMENTED("setDimgap"); }

void QVDbLeader::setDimldrblk(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimldrblk"); }

void QVDbLeader::setDimldrblk(const QVDB::String&) { QV_NOT_IMPLEMENTED("setDimldrblk"); }

void QVDbLeader::setDimlwd(QVDB::LineWeight) { QV_NOT_IMPLEMENTED("setDimlwd"); }

void QVDbLeader::setDimsah(bool) { QV_NOT_IMPLEMENTED("setDimsah"); }

void QVDbLeader::setDimscale(double) { QV_NOT_IMPLEMENTED("setDimscale"); }

void QVDbLeader::setDimtad(int) { QV_NOT_IMPLEMENTED("setDimtad"); }

void QVDbLeader::setDimtxsty(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimtxsty"); }

void QVDbLeader::setDimtxt(double) { QV_NOT_IMPLEMENTED("setDimtxt"); }

void QVDbLeader::setAnnotationOffset(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setAnnotationOffset"); }

bool QVDbLeader::setVertexAt(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setVertexAt"); }

void QVDbLeader::setDimVars() { QV_NOT_IMPLEMENTED("setDimVars"); }

void QVDbLeader::setPlane(const QVGePlane&) { QV_NOT_IMPLEMENTED("setPlane"); }

void QVDbLeader::setToSplineLeader() { QV_NOT_IMPLEMENTED("setToSplineLeader"); }

void QVDbLeader::setToStraightLeader() { QV_NOT_IMPLEMENTED("setToStraightLeader"); }

void QVDbLeader::setDimensionStyle(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setDimensionStyle"); }

bool QVDbLeader::isHookLineOnXDir() const { return implOf(this)->getCurContextData()->m_hookLineOnXDirection; }

QVDB::ErrorStatus QVDbLeader::getDimstyleData(QVDbDimStyleTableRecord* record) const {
  return QVDbDimStyleTableRecordImpl::getDimstyleData(implOf(this)->m_dimStyle, this, record);
}

// The stored flag alone, so it can be true where hasArrowHead is false because the first segment
// is too short.
bool QVDbLeader::isArrowHeadEnabled() const { return implOf(this)->hasArrowHead(); }

QVDbLeader::AnnoType QVDbLeader::annoType() const { QV_NOT_IMPLEMENTED("annoType"); }

double QVDbLeader::annoHeight() const { QV_NOT_IMPLEMENTED("annoHeight"); }

double QVDbLeader::annoWidth() const { QV_NOT_IMPLEMENTED("annoWidth"); }

void QVDbLeader::setHasArrowHead(bool) { QV_NOT_IMPLEMENTED("setHasArrowHead"); }

void QVDbLeader::setSplined(bool) { QV_NOT_IMPLEMENTED("setSplined"); }

void QVDbLeader::setAnnotationObjId(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setAnnotationObjId"); }

QVRxClass* QVDbLeader::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLeader::pseudoConstructor() { return new QVDbLeader; }

// The base class descriptor is an argument, so QVDbCurve has to be registered first. The joined
// class name is the marker text the DXF form uses.
void QVDbLeader::rxInit() {
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbLeader::pseudoConstructor, QVDB::String(L"AcDb") + L"Leader", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbLeader::rxUninit() { uninitEntry(kDwgType); }
