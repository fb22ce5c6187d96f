/*
 * Supplies the built-in answers of a drawing context, a viewport and a visual style. The context
 * and viewport queries answer with constants and read no stored state, so they need no setup or
 * order of calls. The text and shape calls of both context classes hand their method name to
 * QV_NOT_IMPLEMENTED. Two methods do more: one builds a shared graphics kernel on first use, the
 * other looks up a property's value type in a table and throws for a number outside it.
 */
#include <QV/Gi/GiContext.h>

#include <QV/Base/Hooks.h>
#include <QV/Gi/GiMessages.h>
#include <QV/Gi/GiViewport.h>
#include <QV/Gi/GiVisualStyle.h>

#include <stdexcept>

QVGiGraphicsKernel::~QVGiGraphicsKernel() = default;

// --- context

bool QVGiContext::isNesting() const { return false; }
void QVGiContext::disableFastMoveDrag() const {}
QVCmEntityColor QVGiContext::effectiveColor() const { return QVCmEntityColor(QVCmEntityColor::kByColor); }

// All contexts that use this method share the one kernel, so a change made through the reference
// is seen by the others, and callers must not delete it. The language guards the initialisation of
// a local static, so first calls from several threads still build one object. As the kernel is not
// destroyed at exit, the reference stays valid for static destructors that run late.
QVGiGraphicsKernel& QVGiContext::graphicsKernel() {
  // Made on first use and kept until the process ends.
  static QVGiGraphicsKernel* kernel = new QVGiGraphicsKernel();
  return *kernel;
}

QVDB::LineWeight QVGiContext::byBlockLineWeight() const { return static_cast<QVDB::LineWeight>(0); }
QVDbObjectId QVGiContext::byBlockPlotStyleNameId() const { return QVDbObjectId(); }
bool QVGiContext::restoreTrueTypeTransform() { return false; }
QVDbObjectId QVGiContext::byBlockMaterialId() const { return QVDbObjectId(); }
bool QVGiContext::supportsTrueTypeText() { return false; }
bool QVGiContext::supportsOwnerDraw() { return false; }
bool QVGiContext::supportsFillTrait() const { return false; }
bool QVGiContext::supportsFastRenderBuffer() const { return false; }
bool QVGiContext::supportsNativePointCloudRender() const { return false; }
// A caller has to test for null before using this pointer or the const one below.
void* QVGiContext::getImpPtr() { return nullptr; }
const void* QVGiContext::getConstImpPtr() const { return nullptr; }
QVDB::LineWeight QVGiContext::defaultLineWeight() const { return static_cast<QVDB::LineWeight>(0); }
double QVGiContext::commonLinetypeScale() const { return 1.0; }
bool QVGiContext::regenAbort() const { return false; }
// Leaves the caller's style untouched: what it held before the call is what the caller reads
// afterwards.
void QVGiContext::getDefaultTextStyle(QVGiTextStyle&) {}

void QVGiContext::drawShape(QVGiCommonDraw*, QVGePoint3d&, int, const QVGiTextStyle*) {
  QV_NOT_IMPLEMENTED("drawShape");
}
// Both drawText overloads pass the same name to the macro, so the name alone does not tell which
// one was called.
void QVGiContext::drawText(QVGiCommonDraw*, QVGePoint3d&, const wchar_t*, int, const QVGiTextStyle*, unsigned int) {
  QV_NOT_IMPLEMENTED("drawText");
}
void QVGiContext::drawText(QVGiCommonDraw*, QVGePoint3d&, double, double, double, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("drawText");
}
void QVGiContext::textExtentsBox(const QVGiTextStyle&, const wchar_t*, int, unsigned int, QVGePoint3d&,
                                 QVGePoint3d&, QVGePoint3d*) {
  QV_NOT_IMPLEMENTED("textExtentsBox");
}
void QVGiContext::shapeExtentsBox(const QVGiTextStyle&, int, QVGePoint3d&, QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("shapeExtentsBox");
}

// The id pointer is neither read nor written, so null makes no difference here.
unsigned QVGiContext::circleZoomPercent(QVDbObjectId*) const { return 100; }
bool QVGiContext::fillTtf() const { return true; }
unsigned QVGiContext::numberOfIsolines() const { return 4; }
bool QVGiContext::fillMode() const { return true; }
bool QVGiContext::quickTextMode() const { return false; }
unsigned QVGiContext::textQuality() const { return 50; }
unsigned QVGiContext::glyphSize(GlyphType type) const { return type == kGlyphPoint ? 50 : 0; }
// Any style other than kPointLineWeight gets 2, including a value added to the enum later.
unsigned QVGiContext::lineWeightConfiguration(LineWeightStyle style) const {
  return style == kPointLineWeight ? 1 : 2;
}

// --- default context

void QVGiDefaultContext::getDefaultTextStyle(QVGiTextStyle&) {}

void QVGiDefaultContext::drawShape(QVGiCommonDraw*, QVGePoint3d&, int, const QVGiTextStyle*) {
  QV_NOT_IMPLEMENTED("drawShape");
}
void QVGiDefaultContext::drawText(QVGiCommonDraw*, QVGePoint3d&, const wchar_t*, int, const QVGiTextStyle*,
                                  unsigned int) {
  QV_NOT_IMPLEMENTED("drawText");
}
void QVGiDefaultContext::drawText(QVGiCommonDraw*, QVGePoint3d&, double, double, double, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("drawText");
}
void QVGiDefaultContext::textExtentsBox(const QVGiTextStyle&, const wchar_t*, int, unsigned int, QVGePoint3d&,
                                        QVGePoint3d&, QVGePoint3d*) {
  QV_NOT_IMPLEMENTED("textExtentsBox");
}
void QVGiDefaultContext::shapeExtentsBox(const QVGiTextStyle&, int, QVGePoint3d&, QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("shapeExtentsBox");
}

QVGiDefaultContext::SolidHatchAsPolygonMode QVGiDefaultContext::hatchAsPolygon() const {
  return kHatchAsSolidFill;
}
void QVGiDefaultContext::setHatchAsPolygon(SolidHatchAsPolygonMode) { QV_NOT_IMPLEMENTED("setHatchAsPolygon"); }
bool QVGiDefaultContext::isZeroTextNormals() const { return false; }

// --- viewport

bool QVGiViewport::layerVisible(const QVDbObjectId&) const { return true; }
// A fixed direction, so code that works from it gets the same view for each viewport that keeps
// this answer.
QVGeVector3d QVGiViewport::viewDir() const { return QVGeVector3d::kZAxis; }
// Null stands for no colours, so the caller has to test before casting and reading.
const void* QVGiViewport::contextualColors() const { return nullptr; }

// --- visual style

namespace {

using Type = QVGiVisualStyle::PropertyType;
// One-letter names let the table below hold ten entries a row, so that a property number can be
// found by row and place: 13 is the fourth entry of row 10-19, a D, and 54 is the fifth of row
// 50-57, an S.
constexpr Type I = QVGiVisualStyle::kInt;
constexpr Type D = QVGiVisualStyle::kDouble;
constexpr Type B = QVGiVisualStyle::kBool;
constexpr Type S = QVGiVisualStyle::kString;
constexpr Type C = QVGiVisualStyle::kColor;

// The value type of each property, by number.
constexpr Type kPropertyTypes[QVGiVisualStyleProperties::kPropertyCount] = {
    I, I, I, I, D, D, C, I, I, C,  // 0-9
    C, I, I, D, I, C, D, I, I, I,  // 10-19
    C, I, I, I, B, I, D, I, B, B,  // 20-29
    B, B, B, B, B, B, B, I, D, D,  // 30-39
    I, C, I, I, C, B, I, I, I, B,  // 40-49
    I, C, D, I, S, B, D, D,        // 50-57
};

}  // namespace

// The lookup goes by position, so a property inserted in the middle of the enum needs its type
// inserted at the same place in the table. Too many entries fail to compile, but too few do not:
// the missing ones at the end silently become the enum's zero value.
QVGiVisualStyle::PropertyType QVGiVisualStyle::propertyType(QVGiVisualStyleProperties::Property property) {
  // Negative numbers turn into large ones and are refused with them.
  const unsigned index = static_cast<unsigned>(property);
  // The bound is exclusive: kPropertyCount itself is refused, and with a 32-bit unsigned -1
  // becomes 4294967295 and is refused too.
  if (index >= static_cast<unsigned>(QVGiVisualStyleProperties::kPropertyCount))
    throw std::logic_error(QVDB::GiMessages::kInvalidPropertyType);
  return kPropertyTypes[index];
}
