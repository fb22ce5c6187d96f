#include <QV/Db/DbDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTypedOpen.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "Leaders/ClassQuery.h"

#include <limits>
#include <stdexcept>

namespace {

// The number no dimension record is ever filed under.
constexpr unsigned short kDwgType = 86;
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;
// Entity, compound object and dimension.
constexpr unsigned kDimensionAttributes = 0x85;

QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMinPositive = std::numeric_limits<double>::min();
constexpr double kMinJogAngle = 0.08726646259971647;
constexpr double kMaxJogAngle = 1.5707963267948966;

// --- the checks of the entity's setters, by group code

QVDB::ErrorStatus checkValue(int code, double value) {
  switch (code) {
    case 143:  // DIMALTF
      return value >= kMinPositive && value <= kMaxDouble ? QVDB::eOk : QVDB::eOutOfRange;
    case 148:  // DIMALTRND
    case 41:   // DIMASZ
    case 46:   // DIMDLE
      return value >= 0.0 && value <= kMaxDouble ? QVDB::eOk : QVDB::eOutOfRange;
    case 43:   // DIMDLI
    case 44:   // DIMEXE
    case 42:   // DIMEXO
    case 45:   // DIMRND
    case 40:   // DIMSCALE
    case 142:  // DIMTSZ
      return value >= 0.0 ? QVDB::eOk : QVDB::eMustBeNonNegative;
    case 146:  // DIMTFAC
    case 140:  // DIMTXT
      return value > 0.0 ? QVDB::eOk : QVDB::eMustBePositive;
    case 50:  // DIMJOGANG
      return value >= kMinJogAngle && value <= kMaxJogAngle ? QVDB::eOk : QVDB::eOutOfRange;
    default:
      return QVDB::eOk;
  }
}

// Integers are checked as unsigned, so that negative values are refused.
QVDB::ErrorStatus checkInteger(int code, unsigned value) {
  switch (code) {
    case 179:  // DIMADEC
    case 171:  // DIMALTD
    case 274:  // DIMALTTD
    case 271:  // DIMDEC
    case 272:  // DIMTDEC
      return value <= 8 ? QVDB::eOk : QVDB::eMustBe0to8;
    case 286:  // DIMALTTZ
    case 285:  // DIMALTZ
    case 284:  // DIMTZIN
    case 78:   // DIMZIN
      return value <= 15 ? QVDB::eOk : QVDB::eMustBe1to15;
    case 273:  // DIMALTU
      return value >= 1 && value <= 8 ? QVDB::eOk : QVDB::eMustBe1to8;
    case 289:  // DIMATFIT
    case 79:   // DIMAZIN
      return value <= 3 ? QVDB::eOk : QVDB::eMustBe0to3;
    case 275:  // DIMAUNIT
    case 280:  // DIMJUST
    case 77:   // DIMTAD
      return value <= 4 ? QVDB::eOk : QVDB::eMustBe0to4;
    case 278:  // DIMDSEP
      return value == 44 || value == 46 ? QVDB::eOk : QVDB::eOutOfRange;
    case 276:  // DIMFRAC
    case 279:  // DIMTMOVE
    case 283:  // DIMTOLJ
    case 69:   // DIMTFILL
    case 90:   // DIMARCSYM
      return value <= 2 ? QVDB::eOk : QVDB::eMustBe0to2;
    case 277:  // DIMLUNIT
      return value >= 1 && value <= 6 ? QVDB::eOk : QVDB::eMustBe1to6;
    default:
      return QVDB::eOk;
  }
}

QVDB::ErrorStatus checkValue(int code, short value) { return checkInteger(code, static_cast<unsigned short>(value)); }
QVDB::ErrorStatus checkValue(int code, unsigned short value) { return checkInteger(code, value); }
QVDB::ErrorStatus checkValue(int code, unsigned char value) { return checkInteger(code, value); }
QVDB::ErrorStatus checkValue(int, bool) { return QVDB::eOk; }
QVDB::ErrorStatus checkValue(int, const QVDB::String&) { return QVDB::eOk; }
QVDB::ErrorStatus checkValue(int, const QVCmColor&) { return QVDB::eOk; }
QVDB::ErrorStatus checkValue(int, QVDB::LineWeight value) { return ValidateLineWeight(value, false); }

bool tableHolds(QVDbObjectId (QVDbDatabase::*table)() const, const QVDbObjectId& id) {
  const auto* records = (id.database()->*table)().openObject<QVDbSymbolTable>(QVDB::kForRead);
  return records != nullptr && records->has(id);
}

QVDB::ErrorStatus checkValue(int code, const QVDbObjectId& id) {
  switch (code) {
    case 341:  // DIMLDRBLK
    case 342:  // DIMBLK
    case 343:  // DIMBLK1
    case 344:  // DIMBLK2
      if (!id.isValid())
        return QVDB::eInvalidObjectId;
      if (id.database() == nullptr)
        return QVDB::eNoDatabase;
      return tableHolds(&QVDbDatabase::getBlockTableId, id) ? QVDB::eOk : QVDB::eInvalidObjectId;
    case 340:  // DIMTXSTY
      if (id.database() == nullptr)
        return QVDB::eNoDatabase;
      if (!id.isValid())
        return QVDB::eInvalidObjectId;
      return tableHolds(&QVDbDatabase::getTextStyleTableId, id) ? QVDB::eOk : QVDB::eInvalidObjectId;
    case 345:  // DIMLTYPE
    case 346:  // DIMLTEX1
    case 347:  // DIMLTEX2
      if (id.isNull())
        return QVDB::eInvalidObjectId;
      if (id.database() == nullptr)
        return QVDB::eNoDatabase;
      if (!id.isValid())
        return QVDB::eInvalidObjectId;
      return tableHolds(&QVDbDatabase::getLinetypeTableId, id) ? QVDB::eOk : QVDB::eInvalidObjectId;
    default:
      return QVDB::eOk;
  }
}

}  // namespace

QVDbDimension::QVDbDimension(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbDimension::~QVDbDimension() = default;

QVRxObject* QVDbDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbDimension::isA() const { return desc(); }

unsigned QVDbDimension::subSetAttributes(QVGiDrawableTraits* traits) {
  return QVDbEntity::subSetAttributes(traits) | kDimensionAttributes;
}

bool QVDbDimension::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

void QVDbDimension::dragStatus(QVDB::DragStat) { QV_NOT_IMPLEMENTED("dragStatus"); }

QVDB::ErrorStatus QVDbDimension::getPlane(QVGePlane&, QVDB::Planarity&) const { QV_NOT_IMPLEMENTED("getPlane"); }

void QVDbDimension::objectClosed(const QVDbObjectId) { QV_NOT_IMPLEMENTED("objectClosed"); }

bool QVDbDimension::isPlanar() const { return true; }

// ============================================================ placement and text

QVGePoint3d QVDbDimension::textPosition() const { return implOf(this)->textPosition(); }

QVDB::ErrorStatus QVDbDimension::setTextPosition(const QVGePoint3d& position) {
  return implOf(this)->setTextPosition(position);
}

bool QVDbDimension::isUsingDefaultTextPosition() const { return implOf(this)->isUsingDefaultTextPosition(); }

QVDB::ErrorStatus QVDbDimension::useSetTextPosition() { return implOf(this)->useSetTextPosition(); }

QVDB::ErrorStatus QVDbDimension::useDefaultTextPosition() { return implOf(this)->useDefaultTextPosition(); }

double QVDbDimension::textRotation() const { return implOf(this)->textRotation(); }

const wchar_t* QVDbDimension::dimensionText() const { return implOf(this)->dimensionText().c_str(); }

QVDB::ErrorStatus QVDbDimension::dimensionText(QVDB::String& text) const {
  text = implOf(this)->dimensionText();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimension::setDimensionText(const wchar_t* text) {
  implOf(this)->setDimensionText(text != nullptr ? QVDB::String(text) : QVDB::String());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimension::formatMeasurement(QVDB::String& result, double value, const wchar_t* text) {
  return implOf(this)->formatMeasurement(result, value, text);
}

QVDbObjectId QVDbDimension::dimensionStyle() const { return implOf(this)->dimensionStyle(); }

QVDB::ErrorStatus QVDbDimension::setDimensionStyle(QVDbObjectId style) {
  if (style != implOf(this)->dimensionStyle())
    implOf(this)->setDimensionStyle(style);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimension::getDimstyleData(QVDbDimStyleTableRecord* record) const {
  return QVDbDimStyleTableRecordImpl::getDimstyleData(dimensionStyle(), this, record);
}

QVDbObjectId QVDbDimension::dimBlockId() const { return implOf(this)->dimBlockId(); }

QVDB::ErrorStatus QVDbDimension::setDimBlockId(const QVDbObjectId& block) { return implOf(this)->setDimBlockId(block); }

QVGeMatrix3d QVDbDimension::dimBlockTransform() const { return implOf(this)->dimBlockTransform(); }

QVDB::ErrorStatus QVDbDimension::recomputeDimBlock(bool forceUpdate) {
  return implOf(this)->recomputeDimBlock(forceUpdate);
}

double QVDbDimension::measurement() { return implOf(this)->measurement(); }

QVDB::ErrorStatus QVDbDimension::measurement(double& value) {
  value = measurement();
  return value < 0.0 ? QVDB::eNotImplementedYet : QVDB::eOk;
}

double QVDbDimension::getMeasurement() const { return implOf(this)->getMeasurement(); }

QVDB::ErrorStatus QVDbDimension::setMeasurement(double value) {
  implOf(this)->setMeasurement(value);
  return QVDB::eOk;
}

QVGeVector3d QVDbDimension::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbDimension::setNormal(const QVGeVector3d& normal) {
  implOf(this)->setNormal(normal);
  return QVDB::eOk;
}

void QVDbDimension::setTextDefinedSize(double width, double height) {
  implOf(this)->setTextDefinedSize(width, height);
}

bool QVDbDimension::isConstraintDynamic() const { return implOf(this)->isConstraintDynamic(); }

// ============================================================ not implemented

QVGeMatrix3d QVDbDimension::blockTransform() const { QV_NOT_IMPLEMENTED("blockTransform"); }
QVGePoint3d QVDbDimension::dimBlockPosition() const { QV_NOT_IMPLEMENTED("dimBlockPosition"); }
QVDB::ErrorStatus QVDbDimension::setDimBlockPosition(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setDimBlockPosition"); }
double QVDbDimension::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }
QVDB::ErrorStatus QVDbDimension::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }
double QVDbDimension::horizontalRotation() const { QV_NOT_IMPLEMENTED("horizontalRotation"); }
QVDB::ErrorStatus QVDbDimension::setHorizontalRotation(double) { QV_NOT_IMPLEMENTED("setHorizontalRotation"); }
QVDB::ErrorStatus QVDbDimension::setTextRotation(double) { QV_NOT_IMPLEMENTED("setTextRotation"); }
bool QVDbDimension::getArrowFirstIsFlipped() const { QV_NOT_IMPLEMENTED("getArrowFirstIsFlipped"); }
bool QVDbDimension::getArrowSecondIsFlipped() const { QV_NOT_IMPLEMENTED("getArrowSecondIsFlipped"); }
QVDB::ErrorStatus QVDbDimension::setArrowFirstIsFlipped(bool) { QV_NOT_IMPLEMENTED("setArrowFirstIsFlipped"); }
QVDB::ErrorStatus QVDbDimension::setArrowSecondIsFlipped(bool) { QV_NOT_IMPLEMENTED("setArrowSecondIsFlipped"); }
QVDB::ErrorStatus QVDbDimension::setUsingDefaultTextPosition(bool) {
  QV_NOT_IMPLEMENTED("setUsingDefaultTextPosition");
}
QVDB::ErrorStatus QVDbDimension::setTextLineSpacingFactor(double) { QV_NOT_IMPLEMENTED("setTextLineSpacingFactor"); }
QVDB::ErrorStatus QVDbDimension::setDimstyleData(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimstyleData"); }
QVDB::ErrorStatus QVDbDimension::setDimstyleData(QVDbDimStyleTableRecord*) { QV_NOT_IMPLEMENTED("setDimstyleData"); }
QVDB::ErrorStatus QVDbDimension::formatMeasurement(wchar_t*, int, double, const wchar_t*) {
  QV_NOT_IMPLEMENTED("formatMeasurement");
}
QVDB::ErrorStatus QVDbDimension::generateLayout() { QV_NOT_IMPLEMENTED("generateLayout"); }
bool QVDbDimension::isDynamicDimension() const { QV_NOT_IMPLEMENTED("isDynamicDimension"); }
QVDB::ErrorStatus QVDbDimension::setDynamicDimension(bool) { QV_NOT_IMPLEMENTED("setDynamicDimension"); }
QVDB::ErrorStatus QVDbDimension::removeTextField() { QV_NOT_IMPLEMENTED("removeTextField"); }
QVDB::ErrorStatus QVDbDimension::resetTextDefinedSize() { QV_NOT_IMPLEMENTED("resetTextDefinedSize"); }
QVDB::String QVDbDimension::prefix() const { QV_NOT_IMPLEMENTED("prefix"); }
QVDB::ErrorStatus QVDbDimension::setPrefix(const QVDB::String&) { QV_NOT_IMPLEMENTED("setPrefix"); }
QVDB::String QVDbDimension::suffix() const { QV_NOT_IMPLEMENTED("suffix"); }
QVDB::ErrorStatus QVDbDimension::setSuffix(const QVDB::String&) { QV_NOT_IMPLEMENTED("setSuffix"); }
int QVDbDimension::dimfit() const { QV_NOT_IMPLEMENTED("dimfit"); }
QVDB::ErrorStatus QVDbDimension::setDimfit(int) { QV_NOT_IMPLEMENTED("setDimfit"); }
int QVDbDimension::dimunit() const { QV_NOT_IMPLEMENTED("dimunit"); }
QVDB::ErrorStatus QVDbDimension::setDimunit(int) { QV_NOT_IMPLEMENTED("setDimunit"); }
bool QVDbDimension::inspection() const { QV_NOT_IMPLEMENTED("inspection"); }
QVDB::ErrorStatus QVDbDimension::setInspection(bool) { QV_NOT_IMPLEMENTED("setInspection"); }
int QVDbDimension::inspectionFrame() const { QV_NOT_IMPLEMENTED("inspectionFrame"); }
QVDB::ErrorStatus QVDbDimension::setInspectionFrame(int) { QV_NOT_IMPLEMENTED("setInspectionFrame"); }
QVDB::String QVDbDimension::inspectionLabel() const { QV_NOT_IMPLEMENTED("inspectionLabel"); }
QVDB::ErrorStatus QVDbDimension::setInspectionLabel(const QVDB::String&) { QV_NOT_IMPLEMENTED("setInspectionLabel"); }
QVDB::String QVDbDimension::inspectionRate() const { QV_NOT_IMPLEMENTED("inspectionRate"); }
QVDB::ErrorStatus QVDbDimension::setInspectionRate(const QVDB::String&) { QV_NOT_IMPLEMENTED("setInspectionRate"); }
double QVDbDimension::centerMarkSize() const { QV_NOT_IMPLEMENTED("centerMarkSize"); }
QVDbObjectId QVDbDimension::dimExt1Linetype() const { QV_NOT_IMPLEMENTED("dimExt1Linetype"); }
QVDB::ErrorStatus QVDbDimension::setDimExt1Linetype(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setDimExt1Linetype");
}
QVDbObjectId QVDbDimension::dimExt2Linetype() const { QV_NOT_IMPLEMENTED("dimExt2Linetype"); }
QVDB::ErrorStatus QVDbDimension::setDimExt2Linetype(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setDimExt2Linetype");
}
QVDbObjectId QVDbDimension::dimLineLinetype() const { QV_NOT_IMPLEMENTED("dimLineLinetype"); }
QVDB::ErrorStatus QVDbDimension::setDimLineLinetype(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setDimLineLinetype");
}
bool QVDbDimension::isHorizontalRefTextRotation() const { QV_NOT_IMPLEMENTED("isHorizontalRefTextRotation"); }
QVDB::ErrorStatus QVDbDimension::setHorizontalRefTextRotation(bool) {
  QV_NOT_IMPLEMENTED("setHorizontalRefTextRotation");
}
QVDB::ErrorStatus QVDbDimension::setAlternatePrefix(const QVDB::String&) { QV_NOT_IMPLEMENTED("setAlternatePrefix"); }
QVDB::ErrorStatus QVDbDimension::setAlternateSuffix(const QVDB::String&) { QV_NOT_IMPLEMENTED("setAlternateSuffix"); }
QVDB::ErrorStatus QVDbDimension::setAltSuppressLeadingZeros(bool) { QV_NOT_IMPLEMENTED("setAltSuppressLeadingZeros"); }
QVDB::ErrorStatus QVDbDimension::setAltSuppressTrailingZeros(bool) {
  QV_NOT_IMPLEMENTED("setAltSuppressTrailingZeros");
}
QVDB::ErrorStatus QVDbDimension::setAltSuppressZeroFeet(bool) { QV_NOT_IMPLEMENTED("setAltSuppressZeroFeet"); }
QVDB::ErrorStatus QVDbDimension::setAltSuppressZeroInches(bool) { QV_NOT_IMPLEMENTED("setAltSuppressZeroInches"); }
QVDB::ErrorStatus QVDbDimension::setAltToleranceSuppressLeadingZeros(bool) {
  QV_NOT_IMPLEMENTED("setAltToleranceSuppressLeadingZeros");
}
QVDB::ErrorStatus QVDbDimension::setAltToleranceSuppressTrailingZeros(bool) {
  QV_NOT_IMPLEMENTED("setAltToleranceSuppressTrailingZeros");
}
QVDB::ErrorStatus QVDbDimension::setAltToleranceSuppressZeroFeet(bool) {
  QV_NOT_IMPLEMENTED("setAltToleranceSuppressZeroFeet");
}
QVDB::ErrorStatus QVDbDimension::setAltToleranceSuppressZeroInches(bool) {
  QV_NOT_IMPLEMENTED("setAltToleranceSuppressZeroInches");
}
QVDB::ErrorStatus QVDbDimension::setSuppressAngularLeadingZeros(bool) {
  QV_NOT_IMPLEMENTED("setSuppressAngularLeadingZeros");
}
QVDB::ErrorStatus QVDbDimension::setSuppressAngularTrailingZeros(bool) {
  QV_NOT_IMPLEMENTED("setSuppressAngularTrailingZeros");
}
QVDB::ErrorStatus QVDbDimension::setSuppressLeadingZeros(bool) { QV_NOT_IMPLEMENTED("setSuppressLeadingZeros"); }
QVDB::ErrorStatus QVDbDimension::setSuppressTrailingZeros(bool) { QV_NOT_IMPLEMENTED("setSuppressTrailingZeros"); }
QVDB::ErrorStatus QVDbDimension::setSuppressZeroFeet(bool) { QV_NOT_IMPLEMENTED("setSuppressZeroFeet"); }
QVDB::ErrorStatus QVDbDimension::setSuppressZeroInches(bool) { QV_NOT_IMPLEMENTED("setSuppressZeroInches"); }
QVDB::ErrorStatus QVDbDimension::setToleranceSuppressLeadingZeros(bool) {
  QV_NOT_IMPLEMENTED("setToleranceSuppressLeadingZeros");
}
QVDB::ErrorStatus QVDbDimension::setToleranceSuppressTrailingZeros(bool) {
  QV_NOT_IMPLEMENTED("setToleranceSuppressTrailingZeros");
}
QVDB::ErrorStatus QVDbDimension::setToleranceSuppressZeroFeet(bool) {
  QV_NOT_IMPLEMENTED("setToleranceSuppressZeroFeet");
}
QVDB::ErrorStatus QVDbDimension::setToleranceSuppressZeroInches(bool) {
  QV_NOT_IMPLEMENTED("setToleranceSuppressZeroInches");
}
QVDbObjectId QVDbDimension::subDimensionStyle() const { QV_NOT_IMPLEMENTED("subDimensionStyle"); }
QVDB::ErrorStatus QVDbDimension::subSetDimensionStyle(QVDbObjectId) { QV_NOT_IMPLEMENTED("subSetDimensionStyle"); }
QVDB::ErrorStatus QVDbDimension::subGetDimstyleData(QVDbDimStyleTableRecord*&) const {
  QV_NOT_IMPLEMENTED("subGetDimstyleData");
}
QVDB::ErrorStatus QVDbDimension::subSetDimstyleData(QVDbDimStyleTableRecord*) {
  QV_NOT_IMPLEMENTED("subSetDimstyleData");
}

// ============================================================ the variables

#define QV_DIM_ACCESSOR_DEF(NAME, name, Name, T, code, imperial, metric)                           \
  typename QVDimVarGet<T>::type QVDbDimension::name() const {                                       \
    return qvdbGet##Name(implOf(this)->dimensionStyle(), this);                                     \
  }                                                                                                 \
  QVDB::ErrorStatus QVDbDimension::set##Name(typename QVDimVarGet<T>::type value) {                \
    const QVDB::ErrorStatus status = checkValue(code, value);                                       \
    if (status != QVDB::eOk)                                                                        \
      return status;                                                                                \
    qvdbSet##Name(this, value, true);                                                               \
    return QVDB::eOk;                                                                               \
  }                                                                                                 \
  typename QVDimVarGet<T>::type QVDbDimension::defVal##Name(QVDB::MeasurementValue measurement) {  \
    if (measurement == QVDB::kEnglish)                                                              \
      return imperial;                                                                              \
    return metric;                                                                                  \
  }
QV_DIM_VARIABLES(QV_DIM_ACCESSOR_DEF)
#undef QV_DIM_ACCESSOR_DEF

// ============================================================ class

QVRxClass* QVDbDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimension::pseudoConstructor() { QVDB::abstractClassCreated("QVDbDimension"); }

void QVDbDimension::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbDimension::pseudoConstructor, QVDB::String(L"AcDb") + L"Dimension",
            kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbDimension::rxUninit() { uninitEntry(kDwgType); }
