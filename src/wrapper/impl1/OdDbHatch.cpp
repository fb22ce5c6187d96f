#include <QV/Wrapper/OdDbHatch.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbHostAppServices.h>
#include <QV/Wrapper/OdHatchPatternManager.h>
#include <QV/Wrapper/WrapHelper.h>

#include "HatchPatternReading.h"
#include "WrapperDefinition.h"

#include <memory>

OD_DEFINE_STRICT(OdDbHatch, QVDbHatch)

namespace {

QVDbHatch* engineOf(const OdDbHatch* hatch) { return facade::engineAs<QVDbHatch>(hatch->engineObject()); }

template <class Call>
int forward(const OdDbHatch* hatch, Call&& call) {
  QVDbHatch* engine = engineOf(hatch);
  return facade::engineCall([&] { return call(engine); });
}

bool isHandedOutEdge(const QVGeCurve2d* curve) {
  if (curve == nullptr)
    return false;
  switch (curve->type()) {
    case QVGe::kCircArc2d:
    case QVGe::kEllipArc2d:
    case QVGe::kLineSeg2d:
    case QVGe::kNurbCurve2d:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The engine's copy is a whole one; the base's clone gives it under the
// hatch wrapper.
OdSmartPtr<OdDbObject> OdDbHatch::clone() const { return OdDbEntity::clone(); }

bool OdDbHatch::isGradient() const { return engineOf(this)->isGradient(); }
bool OdDbHatch::isHatch() const { return engineOf(this)->isHatch(); }
bool OdDbHatch::isSolidFill() const { return engineOf(this)->isSolidFill(); }
int OdDbHatch::numLoops() const { return engineOf(this)->numLoops(); }
int OdDbHatch::loopTypeAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->loopTypeAt(index); });
}
int OdDbHatch::numSeedPoints() const { return engineOf(this)->numSeedPoints(); }

QVGePoint2d OdDbHatch::getSeedPointAt(unsigned int index) const {
  QVDbHatch* engine = engineOf(this);
  // The engine leaves the bound to its caller.
  if (index >= static_cast<unsigned int>(engine->numSeedPoints()))
    facade::fail(eInvalidInput, QVWrapperMessages::kInvalidInput);
  return engine->getSeedPointAt(index);
}

OdDbHatch::HatchPatternType OdDbHatch::patternType() const {
  return static_cast<HatchPatternType>(engineOf(this)->patternType());
}
double OdDbHatch::patternAngle() const { return engineOf(this)->patternAngle(); }
double OdDbHatch::patternScale() const { return engineOf(this)->patternScale(); }
bool OdDbHatch::patternDouble() const { return engineOf(this)->patternDouble(); }
OdDbHatch::GradientPatternType OdDbHatch::gradientType() const {
  return static_cast<GradientPatternType>(engineOf(this)->gradientType());
}
double OdDbHatch::gradientAngle() const { return engineOf(this)->gradientAngle(); }
double OdDbHatch::gradientShift() const { return engineOf(this)->gradientShift(); }
double OdDbHatch::elevation() const { return engineOf(this)->elevation(); }
QVGeVector3d OdDbHatch::normal() const { return engineOf(this)->normal(); }
OdString OdDbHatch::patternName() const { return OdString(engineOf(this)->patternName()); }

OdString OdDbHatch::gradientName() const {
  const wchar_t* name = engineOf(this)->gradientName();
  return OdString(name == nullptr ? L"" : name);
}

int OdDbHatch::setHatchStyle(HatchStyle style) {
  return forward(this, [&](QVDbHatch* h) { return h->setHatchStyle(static_cast<QVDbHatch::HatchStyle>(style)); });
}
int OdDbHatch::setHatchObjectType(HatchObjectType type) {
  return forward(this,
                 [&](QVDbHatch* h) { return h->setHatchObjectType(static_cast<QVDbHatch::HatchObjectType>(type)); });
}
int OdDbHatch::setAssociative(bool associative) {
  return forward(this, [&](QVDbHatch* h) { return h->setAssociative(associative); });
}
int OdDbHatch::setElevation(double elevation) {
  return forward(this, [&](QVDbHatch* h) { return h->setElevation(elevation); });
}
int OdDbHatch::setPatternScale(double scale) {
  return forward(this, [&](QVDbHatch* h) { return h->setPatternScale(scale); });
}
int OdDbHatch::setPatternAngle(double angle) {
  return forward(this, [&](QVDbHatch* h) { return h->setPatternAngle(angle); });
}
int OdDbHatch::setGradientAngle(double angle) {
  return forward(this, [&](QVDbHatch* h) { return h->setGradientAngle(angle); });
}
int OdDbHatch::setGradientOneColorMode(bool oneColor) {
  return forward(this, [&](QVDbHatch* h) { return h->setGradientOneColorMode(oneColor); });
}
int OdDbHatch::setGradient(GradientPatternType type, const OdString& name) {
  return forward(this, [&](QVDbHatch* h) {
    return h->setGradient(static_cast<QVDbHatch::GradientPatternType>(type), name.c_str());
  });
}
int OdDbHatch::setGradientColors(unsigned int count, const QVCmColor* colors, const double* values) {
  return forward(this, [&](QVDbHatch* h) { return h->setGradientColors(count, colors, values); });
}

// The engine hands out arrays of its own making for the caller to free.
void OdDbHatch::getGradientColors(OdArray<QVCmColor>& colors, QVGeDoubleArray& values) const {
  unsigned int count = 0;
  QVCmColor* engineColors = nullptr;
  float* engineValues = nullptr;
  facade::engineCall([&] { return engineOf(this)->getGradientColors(count, engineColors, engineValues); });
  const std::unique_ptr<QVCmColor[]> ownColors(engineColors);
  const std::unique_ptr<float[]> ownValues(engineValues);
  if (engineColors == nullptr || engineValues == nullptr)
    count = 0;
  colors.resize(count);
  values.resize(count);
  for (unsigned int i = 0; i < count; ++i) {
    colors[i] = engineColors[i];
    values[i] = static_cast<double>(engineValues[i]);
  }
}

void OdDbHatch::appendLoop(int loopType, OdArray<QVGeCurve2d*>& edges) {
  const QVArray<QVGeCurve2d*> curves(edges);
  forward(this, [&](QVDbHatch* h) { return h->appendLoop(loopType, curves, QVGeIntArray()); });
}

void OdDbHatch::getLoopAt(int index, OdArray<QVGeCurve2d*>& edges) const {
  int loopType = 0;
  QVArray<QVGeCurve2d*> curves;
  QVGeIntArray edgeTypes;
  facade::engineCall([&] { return engineOf(this)->getLoopAt(index, loopType, curves, edgeTypes); });
  edges.resize(0);
  for (QVGeCurve2d* curve : curves) {
    if (!isHandedOutEdge(curve))
      facade::fail(eNotImplementedYet, QVWrapperMessages::kUnsupportedLoopEdge);
    edges.push_back(curve);
  }
}

void OdDbHatch::getLoopAt(int index, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges) const {
  int loopType = 0;
  facade::mustSucceed(facade::engineCall([&] { return engineOf(this)->getLoopAt(index, loopType, vertices, bulges); }));
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  QVDbHatch* engine = engineOf(this);
  OdDbDatabase* db = Memory::alloc<OdDbDatabase>(static_cast<QVRxObject*>(engine->database()));
  OdSmartPtr<OdDbHostAppServices> host = db->appServices();
  OdArray<OdHatchPatternLine> lines;
  const int found = host->patternManager()->retrievePattern(type, name, db->getMEASUREMENT(), lines);
  const QVGiHatchPattern definition(found == 0 ? WrapHelper::ToQV(lines) : QVArray<QVGiHatchPatternDefinition>());
  facade::engineCall(
      [&] { return engine->setPattern(static_cast<QVDbHatch::HatchPatternType>(type), name.c_str(), definition); });
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdArray<OdHatchPatternLine>& lines, QVGePoint2d origin) {
  QVDbHatch* engine = engineOf(this);
  facade::engineCall([&] { return engine->setPatternAngle(angle); });
  facade::engineCall([&] { return engine->setPatternScale(scale); });
  facade::engineCall([&] { return engine->setOriginPoint(origin); });
  HatchPatternType passed = type;
  if (type == kUserDefined)
    passed = lines.isEmpty() ? kUserDefined : kCustomDefined;
  const QVGiHatchPattern definition(WrapHelper::ToQV(lines));
  facade::engineCall(
      [&] { return engine->setPattern(static_cast<QVDbHatch::HatchPatternType>(passed), name.c_str(), definition); });
}

OdArray<OdHatchPatternLine> OdDbHatch::getPattern() const { return facade::patternAsFileStatesIt(engineOf(this)); }
