#include <QV/Wrapper/OdDbDimension.h>

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimension, QVDbDimension)

namespace {

QVDbDimension* engineOf(const OdDbDimension* dimension) {
  return facade::engineAs<QVDbDimension>(dimension->engineObject());
}

// Setters of the engine check the value and answer with a status the
// facade has no place for.
template <class Call>
void forward(const OdDbDimension* dimension, Call&& call) {
  QVDbDimension* engine = engineOf(dimension);
  facade::engineCall([&] { return call(engine); });
}

}  // namespace

// The engine's copy is a whole one (points, text, style, block and
// overrides): the base's clone gives it under the kind's wrapper.
OdSmartPtr<OdDbObject> OdDbDimension::clone() const { return OdDbEntity::clone(); }

void OdDbDimension::setTextPosition(const QVGePoint3d& position) {
  forward(this, [&](QVDbDimension* d) { return d->setTextPosition(position); });
}
void OdDbDimension::useSetTextPosition() {
  forward(this, [](QVDbDimension* d) { return d->useSetTextPosition(); });
}
void OdDbDimension::useDefaultTextPosition() {
  forward(this, [](QVDbDimension* d) { return d->useDefaultTextPosition(); });
}
void OdDbDimension::recomputeDimBlock(bool forceUpdate) {
  forward(this, [&](QVDbDimension* d) { return d->recomputeDimBlock(forceUpdate); });
}
void OdDbDimension::setDimensionText(const OdString& text) {
  forward(this, [&](QVDbDimension* d) { return d->setDimensionText(text.c_str()); });
}

OdString OdDbDimension::dimensionText() const {
  QVDB::String text;
  facade::engineCall([&] { return engineOf(this)->dimensionText(text); });
  return OdString(text);
}

void OdDbDimension::setDimensionStyle(OdDbObjectId style) {
  forward(this, [&](QVDbDimension* d) { return d->setDimensionStyle(WrapHelper::ToQV(style)); });
}
OdDbObjectId OdDbDimension::dimensionStyle() const { return WrapHelper::ToOd(engineOf(this)->dimensionStyle()); }

void OdDbDimension::setDimBlockId(const OdDbObjectId& block, bool singleReferenced) {
  if (!singleReferenced)
    throw OdError(eInvalidInput, QVWrapperMessages::kNotSupportedDimBlockOption);
  forward(this, [&](QVDbDimension* d) { return d->setDimBlockId(WrapHelper::ToQV(block)); });
}

OdDbObjectId OdDbDimension::dimBlockId() const { return WrapHelper::ToOd(engineOf(this)->dimBlockId()); }
QVGeMatrix3d OdDbDimension::dimBlockTransform() const {
  return facade::engineCall([&] { return engineOf(this)->dimBlockTransform(); });
}
double OdDbDimension::getMeasurement() const { return engineOf(this)->getMeasurement(); }
double OdDbDimension::measurement() {
  return facade::engineCall([&] { return engineOf(this)->measurement(); });
}
void OdDbDimension::setMeasurement(double value) {
  forward(this, [&](QVDbDimension* d) { return d->setMeasurement(value); });
}
QVGePoint3d OdDbDimension::textPosition() const { return engineOf(this)->textPosition(); }
bool OdDbDimension::isUsingDefaultTextPosition() const { return engineOf(this)->isUsingDefaultTextPosition(); }
bool OdDbDimension::isConstraintDynamic() const { return engineOf(this)->isConstraintDynamic(); }

void OdDbDimension::formatMeasurement(OdString& result, double value, const OdString& dimensionText) {
  QVDB::String formatted = WrapHelper::ToQV(result);
  forward(this, [&](QVDbDimension* d) { return d->formatMeasurement(formatted, value, dimensionText.c_str()); });
  result = OdString(formatted);
}

void OdDbDimension::getDimstyleData(OdDbDimStyleTableRecord* record) const {
  QVDbDimStyleTableRecord* engineRecord = facade::dimstyleRecordOf(record);
  facade::engineCall([&] { return engineOf(this)->getDimstyleData(engineRecord); });
}

void OdDbDimension::setDimlim(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimlim(v); }); }
void OdDbDimension::setDimtol(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtol(v); }); }
void OdDbDimension::setDimtoh(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtoh(v); }); }
void OdDbDimension::setDimtih(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtih(v); }); }
void OdDbDimension::setDimse1(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimse1(v); }); }
void OdDbDimension::setDimse2(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimse2(v); }); }
void OdDbDimension::setDimtofl(const bool& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtofl(v); }); }
void OdDbDimension::setDimtdec(const short& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtdec(v); }); }
void OdDbDimension::setDimtad(const short& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtad(v); }); }
void OdDbDimension::setDimtmove(const short& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimtmove(v); });
}
void OdDbDimension::setDimatfit(const short& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimatfit(v); });
}
void OdDbDimension::setDimtolj(const unsigned char& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimtolj(v); });
}
void OdDbDimension::setDimtm(const double& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtm(v); }); }
void OdDbDimension::setDimtp(const double& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtp(v); }); }
void OdDbDimension::setDimgap(const double& v) { forward(this, [&](QVDbDimension* d) { return d->setDimgap(v); }); }
void OdDbDimension::setDimtvp(const double& v) { forward(this, [&](QVDbDimension* d) { return d->setDimtvp(v); }); }
void OdDbDimension::setDimexo(const double& v) { forward(this, [&](QVDbDimension* d) { return d->setDimexo(v); }); }
void OdDbDimension::setDimlfac(double v) { forward(this, [&](QVDbDimension* d) { return d->setDimlfac(v); }); }
void OdDbDimension::setDimpost(const OdString& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimpost(WrapHelper::ToQV(v)); });
}
void OdDbDimension::setDimtxsty(const OdDbHardPointerId& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimtxsty(WrapHelper::ToQV(v)); });
}
void OdDbDimension::setDimblk1(const OdDbHardPointerId& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimblk1(WrapHelper::ToQV(v)); });
}
void OdDbDimension::setDimblk2(const OdDbHardPointerId& v) {
  forward(this, [&](QVDbDimension* d) { return d->setDimblk2(WrapHelper::ToQV(v)); });
}
void OdDbDimension::setDimclrt(const QVCmColor& v) {
  const QVCmColor copy(v);
  forward(this, [&](QVDbDimension* d) { return d->setDimclrt(copy); });
}

bool OdDbDimension::dimtol() const { return engineOf(this)->dimtol(); }
double OdDbDimension::dimgap() const { return engineOf(this)->dimgap(); }
double OdDbDimension::dimexo() const { return engineOf(this)->dimexo(); }
double OdDbDimension::dimlfac() const { return engineOf(this)->dimlfac(); }
double OdDbDimension::dimrnd() const { return engineOf(this)->dimrnd(); }
double OdDbDimension::dimtxt() const { return engineOf(this)->dimtxt(); }
double OdDbDimension::dimdec() const { return static_cast<double>(engineOf(this)->dimdec()); }
OdString OdDbDimension::dimpost() const { return OdString(engineOf(this)->dimpost()); }
OdString OdDbDimension::dimapost() const { return OdString(engineOf(this)->dimapost()); }
OdDbObjectId OdDbDimension::dimtxsty() const { return WrapHelper::ToOd(engineOf(this)->dimtxsty()); }
