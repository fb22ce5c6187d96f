/*
 * Gives the public hatch entity its behaviour by forwarding to a QVDbHatchImpl, where the loops,
 * pattern, gradient, seed points and cached data live. Methods reach that state through implOf();
 * the entity adds index checks, conversions to the API's types and the error codes. Changes that
 * affect the drawn result go together with clearCache(), so that stale data is not used after an
 * edit. Boundary loops come in two kinds, edge curves or a vertex chain, told apart by the loop's
 * polyline flag, and each getLoopAt overload serves one kind. Class registration at the end must
 * run before desc() can serve isA() and queryX().
 */
#include <QV/Db/DbHatch.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/Gi/GiHatchPattern.h>

#include "Curves/DbCurveImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "Hatch/HatchRender.h"

namespace {

// The key under which rxInit() registers the class, desc() finds it and rxUninit() removes it; the
// three must agree.
constexpr unsigned short kDwgType = 78;
constexpr wchar_t kDxfName[] = L"HATCH";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(20);
constexpr unsigned kProxyFlags = 0x8000;
constexpr unsigned kClassFlags = 387;

// Takes a const hatch yet returns a mutable impl, so const getters can call impl methods that are
// not const. The compiler therefore won't stop a getter from changing state.
QVDbHatchImpl* implOf(const QVDbHatch* hatch) { return curveImplOf<QVDbHatchImpl>(hatch); }

}  // namespace

QVDbHatch::QVDbHatch() : QVDbEntity(new QVDbHatchImpl) {}

// For callers that bring their own impl. It has to be a QVDbHatchImpl or derived from it, because
// implOf() treats it as one.
QVDbHatch::QVDbHatch(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbHatch::~QVDbHatch() = default;

// Looks for the protocol from the most specific place outwards: this class itself, then an
// extension attached to its descriptor, then the base entity. An extension registered on the hatch
// class thus wins over one found through QVDbEntity.
QVRxObject* QVDbHatch::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // With no descriptor there is nothing to compare or extend, so the answer is null and the base
  // class is not asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbHatch*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbHatch::isA() const { return desc(); }

bool QVDbHatch::isPlanar() const { return true; }

bool QVDbHatch::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbHatch::subExplode(QVArray<QVRxObject*>& pieces) { return qvdbExplodeHatch(this, pieces); }

bool QVDbHatch::isGradient() const { return implOf(this)->isGradient; }

// The plain complement of isGradient(), so a solid fill counts as a hatch too.
bool QVDbHatch::isHatch() const { return !implOf(this)->isGradient; }

bool QVDbHatch::isSolidFill() const { return implOf(this)->solidFill; }

bool QVDbHatch::associative() const { return implOf(this)->associative; }

double QVDbHatch::elevation() const { return implOf(this)->elevation; }

QVGeVector3d QVDbHatch::normal() const { return implOf(this)->normal; }

// The cast does not check the value: a number outside the enumerators would reach the caller
// unchanged.
QVDbHatch::HatchStyle QVDbHatch::hatchStyle() const { return static_cast<HatchStyle>(implOf(this)->hatchStyle); }

QVDbHatch::HatchPatternType QVDbHatch::patternType() const {
  return static_cast<HatchPatternType>(implOf(this)->patternType);
}

QVDB::String QVDbHatch::patternName() const { return implOf(this)->patternName; }

double QVDbHatch::patternAngle() const { return implOf(this)->angle; }

double QVDbHatch::patternScale() const { return implOf(this)->patternScale; }

bool QVDbHatch::patternDouble() const { return implOf(this)->patternDouble; }

// Reads the same field as patternAngle(). A hatch has one angle, and whether it turns a pattern or
// a gradient depends on isGradient.
double QVDbHatch::gradientAngle() const { return implOf(this)->angle; }

double QVDbHatch::gradientShift() const { return implOf(this)->gradientShift; }

// The pointer leads into the impl's own string. Copy the text if it must outlive the hatch or a
// later setGradient().
const wchar_t* QVDbHatch::gradientName() const { return implOf(this)->gradientName.c_str(); }

QVDbHatch::GradientPatternType QVDbHatch::gradientType() const { return kPreDefinedGradient; }

int QVDbHatch::numLoops() const { return static_cast<int>(implOf(this)->loops.size()); }

// No range check is made here, so index must lie between 0 and numLoops() - 1.
int QVDbHatch::loopTypeAt(int index) const {
  return static_cast<int>(implOf(this)->loops[static_cast<unsigned>(index)].loopType);
}

// Serves loops made of edge curves and answers eNotApplicable for a polyline loop. On either error
// the caller's array keeps its former contents.
QVDB::ErrorStatus QVDbHatch::getLoopAt(int index, int&, QVArray<QVGeCurve2d*>& edges, QVGeIntArray&) const {
  const LoopList& loops = implOf(this)->loops;
  // The negative test comes first because the cast would turn -1 into a huge unsigned number. With
  // two loops, 0 and 1 pass and 2 gives eInvalidIndex.
  if (index < 0 || static_cast<unsigned>(index) >= loops.size())
    return QVDB::eInvalidIndex;
  const Loop& loop = loops[static_cast<unsigned>(index)];
  if (loop.isPolyline())
    return QVDB::eNotApplicable;
  edges.clear();
  // Copies pointers, not curves: the caller sees the very objects the loop holds. A loop without
  // an edge array gives an empty result and eOk.
  if (const QVGeCurve2dArray* own = loop.edges())
    edges = *own;
  return QVDB::eOk;
}

// The counterpart for polyline loops; a loop of edge curves gives eNotApplicable. Both arrays are
// emptied first, so a loop without a chain returns them empty with eOk.
QVDB::ErrorStatus QVDbHatch::getLoopAt(int index, int&, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges) const {
  const LoopList& loops = implOf(this)->loops;
  if (index < 0 || static_cast<unsigned>(index) >= loops.size())
    return QVDB::eInvalidIndex;
  const Loop& loop = loops[static_cast<unsigned>(index)];
  if (!loop.isPolyline())
    return QVDB::eNotApplicable;
  vertices.clear();
  bulges.clear();
  if (const QVGeSegmentChain2d* chain = loop.chain()) {
    vertices = chain->getVertices();
    bulges = chain->getBulges();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatch::appendLoop(int loopType, const QVArray<QVGeCurve2d*>& edges, const QVGeIntArray&) {
  // The flag decides how a loop is read back, so edge curves must not be stored under it. This
  // case throws instead of returning a status, and does so before the list is touched.
  if ((loopType & Loop::kPolyline) != 0)
    throw QVDB::eInvalidInput;
  LoopList& loops = implOf(this)->loops;
  loops.push_back(Loop());
  // The reference points into the list and holds only as long as nothing more is appended to it.
  Loop& loop = loops.last();
  loop.resetAndSetFlag(static_cast<std::uint32_t>(loopType));
  QVGeCurve2dArray& own = loop.makeEdges();
  for (QVGeCurve2d* curve : edges)
    own.push_back(curve);
  implOf(this)->clearCache(nullptr);
  return QVDB::eOk;
}

int QVDbHatch::numSeedPoints() const { return static_cast<int>(implOf(this)->seedPoints.size()); }

QVGePoint2d QVDbHatch::getSeedPointAt(unsigned int index) const { return implOf(this)->seedPoints[index]; }

QVGePoint2d QVDbHatch::originPoint() const { return implOf(this)->originPoint(); }

QVDB::ErrorStatus QVDbHatch::setOriginPoint(const QVGePoint2d& origin) {
  const QVDB::ErrorStatus status = implOf(this)->setOriginPoint(origin);
  implOf(this)->clearCache(nullptr);
  return status;
}

// A solid fill reports 0 without asking for pattern lines.
int QVDbHatch::numPatternDefinitions() const {
  QVDbHatchImpl* impl = implOf(this);
  if (impl->solidFill)
    return 0;
  return static_cast<int>(impl->getHatchPattern(false, QVHatchPattern()).size());
}

QVDB::ErrorStatus QVDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY, QVGeDoubleArray& dashes) const {
  // Asks with the same arguments as numPatternDefinitions(), so for a hatch that is not solid each
  // index below that count finds a line. The outputs are written only after the range check.
  const QVHatchPattern& lines = implOf(this)->getHatchPattern(false, QVHatchPattern());
  if (index < 0 || static_cast<unsigned>(index) >= lines.size())
    return QVDB::eInvalidIndex;
  const QVHatchPatternLine& line = lines[static_cast<unsigned>(index)];
  angle = line.angle;
  baseX = line.basePoint.x;
  baseY = line.basePoint.y;
  offsetX = line.offset.x;
  offsetY = line.offset.y;
  dashes = line.dashes;
  return QVDB::eOk;
}

// Allocates both arrays with new[] and leaves them to the caller, who must release them with
// delete[].
QVDB::ErrorStatus QVDbHatch::getGradientColors(unsigned int& count, QVCmColor*& colors, float*& values) const {
  const QVDbHatchImpl* impl = implOf(this);
  if (!impl->isGradient)
    return QVDB::eNotApplicable;
  count = impl->gradientColors.size();
  // Without colours nothing is allocated and both pointers stay as the caller set them, so test
  // count before using or deleting them.
  if (count == 0)
    return QVDB::eOk;
  colors = new QVCmColor[count];
  for (unsigned i = 0; i < count; ++i)
    colors[i] = impl->gradientColors[i];
  const unsigned valueCount = impl->gradientValues.size();
  values = new float[valueCount == 0 ? 1 : valueCount];
  // Stored values are doubles and lose precision here, as the interface hands out floats.
  for (unsigned i = 0; i < valueCount; ++i)
    values[i] = static_cast<float>(impl->gradientValues[i]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatch::setHatchStyle(HatchStyle style) {
  implOf(this)->clearCache(nullptr);
  implOf(this)->hatchStyle = style;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatch::setElevation(double elevation) {
  implOf(this)->clearCache(nullptr);
  implOf(this)->elevation = elevation;
  return QVDB::eOk;
}

// Unlike the other working setters here, this one makes no clearCache() call of its own.
QVDB::ErrorStatus QVDbHatch::setAssociative(bool associative) {
  return implOf(this)->setAssociative(associative);
}

QVDB::ErrorStatus QVDbHatch::setHatchObjectType(HatchObjectType type) {
  // The status is held back so that the cache is cleared after the change, dropping also whatever
  // the impl call may have cached, and on failure as well as success. The origin, pattern and
  // gradient colour setters follow the same order.
  const QVDB::ErrorStatus status = implOf(this)->setHatchObjectType(type);
  implOf(this)->clearCache(nullptr);
  return status;
}

QVDB::ErrorStatus QVDbHatch::setGradient(GradientPatternType, const wchar_t* name) {
  implOf(this)->clearCache(nullptr);
  QVDbHatchImpl* impl = implOf(this);
  // The name, one-colour mode and angle of a gradient can be set only while isGradient is on. A
  // refused call changes none of them, though the cache has been cleared by then.
  if (!impl->isGradient)
    return QVDB::eNotApplicable;
  // A null name is stored as an empty string.
  impl->gradientName = QVDB::String(name != nullptr ? name : L"");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatch::setGradientOneColorMode(bool oneColor) {
  implOf(this)->clearCache(nullptr);
  QVDbHatchImpl* impl = implOf(this);
  if (!impl->isGradient)
    return QVDB::eNotApplicable;
  impl->singleColorGradient = oneColor;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatch::setGradientAngle(double angle) {
  implOf(this)->clearCache(nullptr);
  QVDbHatchImpl* impl = implOf(this);
  if (!impl->isGradient)
    return QVDB::eNotApplicable;
  impl->angle = angle;
  return QVDB::eOk;
}

// Makes no isGradient test here, unlike the setters above; the impl's status is passed on
// unchanged.
QVDB::ErrorStatus QVDbHatch::setGradientColors(unsigned int count, const QVCmColor* colors, const double* values) {
  const QVDB::ErrorStatus status = implOf(this)->setGradientColors(count, colors, values);
  implOf(this)->clearCache(nullptr);
  return status;
}

QVDB::ErrorStatus QVDbHatch::setPattern(HatchPatternType type, const wchar_t* name, const QVGiHatchPattern& pattern) {
  const QVDB::ErrorStatus status = implOf(this)->setPattern(type, name, pattern);
  implOf(this)->clearCache(nullptr);
  return status;
}

QVDB::ErrorStatus QVDbHatch::setPatternAngle(double angle) {
  const QVDB::ErrorStatus status = implOf(this)->setPatternAngle(angle);
  implOf(this)->clearCache(nullptr);
  return status;
}

QVDB::ErrorStatus QVDbHatch::setPatternScale(double scale) {
  const QVDB::ErrorStatus status = implOf(this)->setPatternScale(scale);
  implOf(this)->clearCache(nullptr);
  return status;
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDbHatch::appendLoop(int, const QVGePoint2dArray&, const QVGeDoubleArray&) {
  QV_NOT_IMPLEMENTED("appendLoop");
}
QVDB::ErrorStatus QVDbHatch::appendLoop(int, const QVArray<QVDbObjectId>&) { QV_NOT_IMPLEMENTED("appendLoop"); }
QVDB::ErrorStatus QVDbHatch::insertLoopAt(int, int, const QVArray<QVGeCurve2d*>&, const QVGeIntArray&) {
  QV_NOT_IMPLEMENTED("insertLoopAt");
}
QVDB::ErrorStatus QVDbHatch::insertLoopAt(int, int, const QVGePoint2dArray&, const QVGeDoubleArray&) {
  QV_NOT_IMPLEMENTED("insertLoopAt");
}
QVDB::ErrorStatus QVDbHatch::insertLoopAt(int, int, const QVArray<QVDbObjectId>&) {
  QV_NOT_IMPLEMENTED("insertLoopAt");
}
QVDB::ErrorStatus QVDbHatch::removeLoopAt(int) { QV_NOT_IMPLEMENTED("removeLoopAt"); }
QVDB::ErrorStatus QVDbHatch::evaluateHatch(bool) { QV_NOT_IMPLEMENTED("evaluateHatch"); }
QVDB::ErrorStatus QVDbHatch::evaluateHatchAllScales(bool) { QV_NOT_IMPLEMENTED("evaluateHatchAllScales"); }
QVDB::ErrorStatus QVDbHatch::getArea(double&) const { QV_NOT_IMPLEMENTED("getArea"); }
QVDB::ErrorStatus QVDbHatch::getRegionArea(double&) const { QV_NOT_IMPLEMENTED("getRegionArea"); }
bool QVDbHatch::getGradientOneColorMode() const { QV_NOT_IMPLEMENTED("getGradientOneColorMode"); }
float QVDbHatch::getShadeTintValue() const { QV_NOT_IMPLEMENTED("getShadeTintValue"); }
QVDB::ErrorStatus QVDbHatch::setShadeTintValue(float) { QV_NOT_IMPLEMENTED("setShadeTintValue"); }
QVDB::ErrorStatus QVDbHatch::setShadeTintValueAndColor2(float) { QV_NOT_IMPLEMENTED("setShadeTintValueAndColor2"); }
QVDB::ErrorStatus QVDbHatch::evaluateGradientColorAt(float, QVCmColor&) {
  QV_NOT_IMPLEMENTED("evaluateGradientColorAt");
}
int QVDbHatch::numHatchLines() const { QV_NOT_IMPLEMENTED("numHatchLines"); }
QVDB::ErrorStatus QVDbHatch::getHatchLineDataAt(int, QVGePoint2d&, QVGePoint2d&) const {
  QV_NOT_IMPLEMENTED("getHatchLineDataAt");
}
QVDB::ErrorStatus QVDbHatch::getHatchLinesData(QVGePoint2dArray&, QVGePoint2dArray&) const {
  QV_NOT_IMPLEMENTED("getHatchLinesData");
}
QVDB::ErrorStatus QVDbHatch::removeHatchLines() { QV_NOT_IMPLEMENTED("removeHatchLines"); }
double QVDbHatch::patternSpace() const { QV_NOT_IMPLEMENTED("patternSpace"); }
QVDB::ErrorStatus QVDbHatch::setPatternSpace(double) { QV_NOT_IMPLEMENTED("setPatternSpace"); }
QVDB::ErrorStatus QVDbHatch::setPatternDouble(bool) { QV_NOT_IMPLEMENTED("setPatternDouble"); }
QVDB::ErrorStatus QVDbHatch::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }
QVDB::ErrorStatus QVDbHatch::setGradientShift(float) { QV_NOT_IMPLEMENTED("setGradientShift"); }
QVDB::ErrorStatus QVDbHatch::setBackgroundColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setBackgroundColor"); }
QVCmColor QVDbHatch::backgroundColor() const { QV_NOT_IMPLEMENTED("backgroundColor"); }
QVDB::ErrorStatus QVDbHatch::setLineGenerationEnabled(bool) { QV_NOT_IMPLEMENTED("setLineGenerationEnabled"); }
bool QVDbHatch::lineGenerationEnabled() const { QV_NOT_IMPLEMENTED("lineGenerationEnabled"); }
QVDB::ErrorStatus QVDbHatch::getAssocObjIds(QVArray<QVDbObjectId>&) const { QV_NOT_IMPLEMENTED("getAssocObjIds"); }
QVDB::ErrorStatus QVDbHatch::getAssocObjIdsAt(int, QVArray<QVDbObjectId>&) const {
  QV_NOT_IMPLEMENTED("getAssocObjIdsAt");
}
QVDB::ErrorStatus QVDbHatch::removeAssocObjIds() { QV_NOT_IMPLEMENTED("removeAssocObjIds"); }
QVDbHatch::HatchObjectType QVDbHatch::hatchObjectType() const { QV_NOT_IMPLEMENTED("hatchObjectType"); }

// ============================================================ registration

QVRxClass* QVDbHatch::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbHatch::pseudoConstructor() { return new QVDbHatch; }

// Reads the base class descriptor while registering, so QVDbEntity has to be registered before
// this runs. pseudoConstructor() is handed over as the factory that creates an empty hatch.
void QVDbHatch::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbHatch::pseudoConstructor, QVDB::String(L"AcDb") + L"Hatch", kDxfName,
            kClassVersion, QVDB::kMRelease0, kProxyFlags, kClassFlags);
}

void QVDbHatch::rxUninit() { uninitEntry(kDwgType); }
