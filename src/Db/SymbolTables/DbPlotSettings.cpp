/*
 * Gives callers access to plot settings whose values live in a separate QVDbPlotSettingsImpl
 * object. The constructors attach that object, and the accessors fetch it through one helper and
 * hand out what it holds, mostly without conversion. Yes/no settings are read as flags of the
 * implementation rather than as separate fields. The class must be registered through rxInit
 * before desc, and with it isA, can find it by name.
 */
#include <QV/Db/DbPlotSettings.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbPlotSettingsImpl.h"

namespace {

// Registration and lookup both use this name; they must stay the same for desc to find what rxInit
// registered.
constexpr wchar_t kClassName[] = L"AcDbPlotSettings";
constexpr wchar_t kDxfName[] = L"PLOTSETTINGS";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
// The stored name for having no plot device; getPlotCfgName shows the text below in its place.
constexpr wchar_t kNoDevice[] = L"none_device";
constexpr wchar_t kNoDeviceShown[] = L"None";
constexpr int kClassDwgVersion = 22;
constexpr int kClassMaintenance = 42;
constexpr int kProxyFlags = 0x8000;

QVDbPlotSettingsImpl* impl(const QVDbPlotSettings* settings) { return QVDbPlotSettingsImpl::getImpl(settings); }

}  // namespace

// Creates the data object along with the settings, so the accessors have one to work on from the
// start.
QVDbPlotSettings::QVDbPlotSettings() : QVDbObject(new QVDbPlotSettingsImpl) {}

// Lets a caller supply the data object. It must be a QVDbPlotSettingsImpl or derive from it,
// because the accessors here use it as one. Inside this constructor the parameter hides the helper
// function of the same name.
QVDbPlotSettings::QVDbPlotSettings(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbPlotSettings::~QVDbPlotSettings() = default;

QVRxObject* QVDbPlotSettings::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObject>(this, protocol);
}

QVRxClass* QVDbPlotSettings::isA() const { return desc(); }

// The dependency is closed with the database first, before the base class does its own closing.
QVDB::ErrorStatus QVDbPlotSettings::subClose() {
  impl(this)->m_plotCfgDependency.subClose(database());
  QVDbObject::subClose();
  return QVDB::eOk;
}

QVDB::String QVDbPlotSettings::getPlotSettingsName() const { return impl(this)->m_plotSettingsName; }

// Only the returned copy is translated: "none_device" comes back as "None", while the stored name
// stays as it is. Any other name, an empty one included, is returned unchanged. Code that needs
// the stored form must read the implementation.
QVDB::String QVDbPlotSettings::getPlotCfgName() const {
  const QVDB::String& name = impl(this)->m_plotCfgName;
  return name == kNoDevice ? QVDB::String(kNoDeviceShown) : name;
}

// The order is left, bottom, right, top. All four are plain doubles, so the compiler does not
// notice arguments given in another order.
QVDB::ErrorStatus QVDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                                        double& top) const {
  const QVDbPlotSettingsImpl* data = impl(this);
  left = data->m_leftMargin;
  bottom = data->m_bottomMargin;
  right = data->m_rightMargin;
  top = data->m_topMargin;
  return QVDB::eOk;
}

// The size is returned as stored: it is not swapped for the plot rotation, nor converted by the
// paper units.
QVDB::ErrorStatus QVDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  width = impl(this)->m_paperWidth;
  height = impl(this)->m_paperHeight;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPlotSettings::getPlotOrigin(double& x, double& y) const {
  x = impl(this)->m_plotOrigin.x;
  y = impl(this)->m_plotOrigin.y;
  return QVDB::eOk;
}

// A plain number that the other getters here do not consult; a caller has to combine it with sizes
// and margins itself.
short QVDbPlotSettings::plotPaperUnits() const { return impl(this)->m_plotPaperUnits; }

// This and the similar queries below each test one flag of the implementation through layoutFlag,
// so they share one store and differ only in the constant passed.
bool QVDbPlotSettings::plotViewportBorders() const {
  return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kPlotViewportBorders);
}

bool QVDbPlotSettings::showPlotStyles() const { return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kShowPlotStyles); }

bool QVDbPlotSettings::plotCentered() const { return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kPlotCentered); }

bool QVDbPlotSettings::plotHidden() const { return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kPlotHidden); }

bool QVDbPlotSettings::plotPlotStyles() const { return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kPlotPlotStyles); }

// The scale getters do not look at this flag. Each returns its stored value either way, and the
// caller uses this answer to choose between the standard and the custom scale.
bool QVDbPlotSettings::useStandardScale() const {
  return impl(this)->layoutFlag(QVDbPlotSettingsImpl::kUseStandardScale);
}

short QVDbPlotSettings::plotRotation() const { return impl(this)->m_plotRotation; }

short QVDbPlotSettings::plotType() const { return impl(this)->m_plotType; }

short QVDbPlotSettings::stdScaleType() const { return impl(this)->m_stdScaleType; }

// The corners are passed on as stored, with no sorting: a stored minimum greater than the maximum
// comes out that way.
QVDB::ErrorStatus QVDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const {
  const QVDbPlotSettingsImpl* data = impl(this);
  xmin = data->m_windowMin.x;
  ymin = data->m_windowMin.y;
  xmax = data->m_windowMax.x;
  ymax = data->m_windowMax.y;
  return QVDB::eOk;
}

QVDB::String QVDbPlotSettings::getPlotViewName() const { return impl(this)->plotViewName(); }

// The two parts are handed out undivided: stored values of 1 and 48 arrive as numerator 1 and
// denominator 48. Zero is not filtered out, so a caller that divides must test the denominator
// first.
QVDB::ErrorStatus QVDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const {
  numerator = impl(this)->m_realWorldUnits;
  denominator = impl(this)->m_drawingUnits;
  return QVDB::eOk;
}

QVDB::String QVDbPlotSettings::getCurrentStyleSheet() const { return impl(this)->m_currentStyleSheet; }

// Reads the stored factor, which is a separate field from the one behind stdScaleType; neither is
// worked out from the other here.
QVDB::ErrorStatus QVDbPlotSettings::getStdScale(double& scale) const {
  scale = impl(this)->m_stdScaleFactor;
  return QVDB::eOk;
}

// Asks the implementation's isModelLayout, whereas setModelType writes kModelType through
// setLayoutFlag. A change to how this setting is kept has to suit both.
bool QVDbPlotSettings::modelType() const { return impl(this)->isModelLayout(); }

void QVDbPlotSettings::setModelType(bool model) { impl(this)->setLayoutFlag(QVDbPlotSettingsImpl::kModelType, model); }

QVDB::String QVDbPlotSettings::getCanonicalMediaName() const { return impl(this)->m_canonicalMediaName; }

// Gives the same value as the overload above, through a reference and with a status that is always
// eOk.
QVDB::ErrorStatus QVDbPlotSettings::getCanonicalMediaName(QVDB::String& name) const {
  name = impl(this)->m_canonicalMediaName;
  return QVDB::eOk;
}

// Returned by value, so changing the result does not move the stored origin.
QVGePoint2d QVDbPlotSettings::getPaperImageOrigin() const { return impl(this)->m_paperImageOrigin; }

// Gives only the id; opening the object behind it is left to the caller.
QVDbObjectId QVDbPlotSettings::shadePlotId() const { return impl(this)->m_shadePlotId; }

QVDB::ErrorStatus QVDbPlotSettings::addToPlotSettingsDict(QVDbDatabase*) { QV_NOT_IMPLEMENTED("addToPlotSettingsDict"); }

QVDB::ErrorStatus QVDbPlotSettings::setPlotSettingsName(const wchar_t*) { QV_NOT_IMPLEMENTED("setPlotSettingsName"); }

void QVDbPlotSettings::setPlotViewportBorders(bool) { QV_NOT_IMPLEMENTED("setPlotViewportBorders"); }

void QVDbPlotSettings::setPlotPlotStyles(bool) { QV_NOT_IMPLEMENTED("setPlotPlotStyles"); }

void QVDbPlotSettings::setShowPlotStyles(bool) { QV_NOT_IMPLEMENTED("setShowPlotStyles"); }

void QVDbPlotSettings::setPlotHidden(bool) { QV_NOT_IMPLEMENTED("setPlotHidden"); }

bool QVDbPlotSettings::scaleLineweights() const { QV_NOT_IMPLEMENTED("scaleLineweights"); }

void QVDbPlotSettings::setScaleLineweights(bool) { QV_NOT_IMPLEMENTED("setScaleLineweights"); }

bool QVDbPlotSettings::printLineweights() const { QV_NOT_IMPLEMENTED("printLineweights"); }

void QVDbPlotSettings::setPrintLineweights(bool) { QV_NOT_IMPLEMENTED("setPrintLineweights"); }

bool QVDbPlotSettings::drawViewportsFirst() const { QV_NOT_IMPLEMENTED("drawViewportsFirst"); }

void QVDbPlotSettings::setDrawViewportsFirst(bool) { QV_NOT_IMPLEMENTED("setDrawViewportsFirst"); }

double QVDbPlotSettings::getTopMargin() const { QV_NOT_IMPLEMENTED("getTopMargin"); }

double QVDbPlotSettings::getRightMargin() const { QV_NOT_IMPLEMENTED("getRightMargin"); }

double QVDbPlotSettings::getBottomMargin() const { QV_NOT_IMPLEMENTED("getBottomMargin"); }

double QVDbPlotSettings::getLeftMargin() const { QV_NOT_IMPLEMENTED("getLeftMargin"); }

void QVDbPlotSettings::setPaperImageOrigin(const QVGePoint2d&) { QV_NOT_IMPLEMENTED("setPaperImageOrigin"); }

short QVDbPlotSettings::shadePlot() const { QV_NOT_IMPLEMENTED("shadePlot"); }

QVDB::ErrorStatus QVDbPlotSettings::setShadePlot(short) { QV_NOT_IMPLEMENTED("setShadePlot"); }

QVDB::ErrorStatus QVDbPlotSettings::setShadePlot(short, QVDbObjectId) { QV_NOT_IMPLEMENTED("setShadePlot"); }

short QVDbPlotSettings::shadePlotResLevel() const { QV_NOT_IMPLEMENTED("shadePlotResLevel"); }

void QVDbPlotSettings::setShadePlotResLevel(short) { QV_NOT_IMPLEMENTED("setShadePlotResLevel"); }

short QVDbPlotSettings::shadePlotCustomDPI() const { QV_NOT_IMPLEMENTED("shadePlotCustomDPI"); }

void QVDbPlotSettings::setShadePlotCustomDPI(short) { QV_NOT_IMPLEMENTED("setShadePlotCustomDPI"); }

QVDB::ErrorStatus QVDbPlotSettings::subErase(bool) { QV_NOT_IMPLEMENTED("subErase"); }

bool QVDbPlotSettings::plotWireframe() const { QV_NOT_IMPLEMENTED("plotWireframe"); }

bool QVDbPlotSettings::plotAsRaster() const { QV_NOT_IMPLEMENTED("plotAsRaster"); }

bool QVDbPlotSettings::plotTransparency() const { QV_NOT_IMPLEMENTED("plotTransparency"); }

void QVDbPlotSettings::setPlotTransparency(bool) { QV_NOT_IMPLEMENTED("setPlotTransparency"); }

QVDB::ErrorStatus QVDbPlotSettings::getCanonicalMediaName(const wchar_t*&) const { QV_NOT_IMPLEMENTED("getCanonicalMediaName"); }

QVDB::ErrorStatus QVDbPlotSettings::getPlotOrigin(QVGePoint2d&) const { QV_NOT_IMPLEMENTED("getPlotOrigin"); }

QVDB::ErrorStatus QVDbPlotSettings::getPlotPaperSize(QVGePoint2d&) const { QV_NOT_IMPLEMENTED("getPlotPaperSize"); }

QVDB::ErrorStatus QVDbPlotSettings::getPlotViewName(const wchar_t*&) const { QV_NOT_IMPLEMENTED("getPlotViewName"); }

QVDB::ErrorStatus QVDbPlotSettings::getStyleSheetReadStream(void*&) const { QV_NOT_IMPLEMENTED("getStyleSheetReadStream"); }

// Looks the class up by name on each call and keeps no pointer here, so the answer follows the
// registration as it stands at that moment.
QVRxClass* QVDbPlotSettings::desc() { return dwgClassMapDesc(kClassName); }

// Handed to the registration below as the way to make an instance when only the class is known.
QVRxObject* QVDbPlotSettings::pseudoConstructor() { return new QVDbPlotSettings; }

// QVDbObject::desc() is evaluated during this call, so the parent class has to be registered by
// then.
void QVDbPlotSettings::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbPlotSettings::pseudoConstructor, kClassDwgVersion,
               kClassMaintenance, kProxyFlags, kDxfName, kAppName, 0);
}

// The function passed in is not called; the registration is the same as without it.
void QVDbPlotSettings::rxInit(void (*)()) { rxInit(); }

// The class is found by name here too, so this has to run while it is still registered.
void QVDbPlotSettings::rxUninit() { deleteQVRxClass(desc()); }
