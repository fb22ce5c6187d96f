/*
 * Public face of a layer record: the calls go to the QVDbLayerTableRecordImpl made in the
 * constructor, which holds the layer's state. That state is kept in different ways: frozen and
 * locked are bits of the record's flag word, off and plottable are members of their own, and
 * hidden is read from the layer's name. As in the layer table, rxInit, desc and rxUninit share one
 * class number, and queryX depends on the descriptor found under it.
 */
#include <QV/Db/DbLayerTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "SymbolTables/DbLayerTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 51;
constexpr wchar_t kClassName[] = L"AcDbLayerTableRecord";
// The same text as the entry name that QVDbLayerTableImpl gives for its records; the two have to
// stay equal.
constexpr wchar_t kDxfName[] = L"LAYER";

QVDbLayerTableRecordImpl* impl(const QVDbLayerTableRecord* record) {
  return QVDbLayerTableRecordImpl::getImpl(record);
}

}  // namespace

// A new layer has colour index 7, set by the implementation's constructor.
QVDbLayerTableRecord::QVDbLayerTableRecord() : QVDbSymbolTableRecord(new QVDbLayerTableRecordImpl) {}

QVDbLayerTableRecord::~QVDbLayerTableRecord() = default;

QVRxObject* QVDbLayerTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLayerTableRecord*>(this);
  // The class's own extension is asked before the base class, so it wins over one the base would
  // give for the same protocol.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbLayerTableRecord::isA() const { return desc(); }

unsigned QVDbLayerTableRecord::subSetAttributes(QVGiDrawableTraits* traits) {
  // The base's flags come first; the implementation then clears the layer bits in them and sets
  // those that fit this layer. A layer that is off, locked and plottable, and not layer 0, gets
  // 0x80000, 0x200000 and 0x100000, together 0x380000. Colour, linetype and lineweight go only to
  // traits that are layer traits; with null traits the base's flags come back unchanged.
  return impl(this)->setAttributes(QVDbSymbolTableRecord::subSetAttributes(traits), traits);
}

QVCmColor QVDbLayerTableRecord::color() const { return impl(this)->color(); }

void QVDbLayerTableRecord::setColor(const QVCmColor& color) { impl(this)->setColor(color); }

bool QVDbLayerTableRecord::isOff() const { return impl(this)->isOff(); }

// Off is stored apart from the colour, so color() does not change with it. The two meet in DXF,
// where group 62 carries the index negated for a layer that is off: colour 7 is written as -7, and
// a negative value read back sets off.
void QVDbLayerTableRecord::setIsOff(bool off) { impl(this)->setIsOff(off); }

// The bit sits in the flag word that a DXF read fills from group 70; setFlag changes the one bit
// and keeps the others.
bool QVDbLayerTableRecord::isFrozen() const { return impl(this)->hasFlag(QVDbLayerTableRecordImpl::kFrozen); }

QVDB::ErrorStatus QVDbLayerTableRecord::setIsFrozen(bool frozen) {
  impl(this)->setFlag(QVDbLayerTableRecordImpl::kFrozen, frozen);
  return QVDB::eOk;
}

bool QVDbLayerTableRecord::isLocked() const { return impl(this)->hasFlag(QVDbLayerTableRecordImpl::kLocked); }

void QVDbLayerTableRecord::setIsLocked(bool locked) { impl(this)->setFlag(QVDbLayerTableRecordImpl::kLocked, locked); }

// The layer stores an index into the lineweight table, not the weight; the index is turned into a
// weight at each call.
QVDB::LineWeight QVDbLayerTableRecord::lineWeight() const { return impl(this)->lineWeight(); }

// A layer in a database whose linetype is unset answers with the Continuous linetype, unless the
// database holds defaults back. Without a database the null id is returned.
QVDbObjectId QVDbLayerTableRecord::linetypeObjectId() const { return impl(this)->linetypeId(); }

// False for the Defpoints layer whatever its stored flag says.
bool QVDbLayerTableRecord::isPlottable() const { return impl(this)->isPlottable(); }

bool QVDbLayerTableRecord::isHidden() const { return impl(this)->isHidden(); }

// Hiding is a rename: Walls becomes *Walls, and showing it again takes the star off. The table
// then knows the layer by the new name, so a name kept from before no longer finds it. A layer
// already in the wanted state keeps its name.
QVDB::ErrorStatus QVDbLayerTableRecord::setIsHidden(bool hidden) { return impl(this)->setIsHidden(hidden); }

// Reads the second string of the layer's AcAecLayerStandard extended data. Without such a string
// `text` keeps what it held and the status is still eOk, so pass it in empty to tell the cases
// apart.
QVDB::ErrorStatus QVDbLayerTableRecord::description(QVDB::String& text) const {
  return impl(this)->description(text);
}

// Replaces that second string and keeps the rest of the data. A layer without the data needs a
// database to register the application name in, and gets eNoDatabase when it has none; text that
// extended data cannot hold comes back as the error of setting it.
QVDB::ErrorStatus QVDbLayerTableRecord::setDescription(const QVDB::String& text) {
  return impl(this)->setDescription(text);
}

bool QVDbLayerTableRecord::isHidden(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("isHidden"); }

bool QVDbLayerTableRecord::isReconciled(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("isReconciled"); }

bool QVDbLayerTableRecord::isRecounciled() const { QV_NOT_IMPLEMENTED("isRecounciled"); }

void QVDbLayerTableRecord::setIsRecounciled(bool) { QV_NOT_IMPLEMENTED("setIsRecounciled"); }

QVDB::ErrorStatus QVDbLayerTableRecord::setIsReconciled(bool) { QV_NOT_IMPLEMENTED("setIsReconciled"); }

bool QVDbLayerTableRecord::isInUse() const { QV_NOT_IMPLEMENTED("isInUse"); }

QVDbObjectId QVDbLayerTableRecord::linetypeObjectId(const QVDbObjectId&, bool*) const {
  QV_NOT_IMPLEMENTED("linetypeObjectId");
}

void QVDbLayerTableRecord::setLinetypeObjectId(QVDbObjectId) { QV_NOT_IMPLEMENTED("setLinetypeObjectId"); }

void QVDbLayerTableRecord::setLinetypeObjectId(const QVDbObjectId&, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setLinetypeObjectId");
}

QVDB::LineWeight QVDbLayerTableRecord::lineWeight(const QVDbObjectId&, bool*) const {
  QV_NOT_IMPLEMENTED("lineWeight");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setLineWeight(QVDB::LineWeight) { QV_NOT_IMPLEMENTED("setLineWeight"); }

QVDB::ErrorStatus QVDbLayerTableRecord::setLineWeight(QVDB::LineWeight, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setLineWeight");
}

void QVDbLayerTableRecord::setIsPlottable(bool) { QV_NOT_IMPLEMENTED("setIsPlottable"); }

QVDbObjectId QVDbLayerTableRecord::materialId() const { QV_NOT_IMPLEMENTED("materialId"); }

QVDB::ErrorStatus QVDbLayerTableRecord::setMaterialId(QVDbObjectId) { QV_NOT_IMPLEMENTED("setMaterialId"); }

QVDB::String QVDbLayerTableRecord::plotStyleName() const { QV_NOT_IMPLEMENTED("plotStyleName"); }

QVDB::ErrorStatus QVDbLayerTableRecord::plotStyleName(QVDB::String&) const { QV_NOT_IMPLEMENTED("plotStyleName"); }

QVDB::String QVDbLayerTableRecord::plotStyleName(const QVDbObjectId&, QVDB::String&, bool*) const {
  QV_NOT_IMPLEMENTED("plotStyleName");
}

QVDB::String QVDbLayerTableRecord::plotStyleName(const QVDbObjectId&, bool&) const {
  QV_NOT_IMPLEMENTED("plotStyleName");
}

QVDbObjectId QVDbLayerTableRecord::plotStyleNameId() const { QV_NOT_IMPLEMENTED("plotStyleNameId"); }

QVDbObjectId QVDbLayerTableRecord::plotStyleNameId(const QVDbObjectId&, bool&) const {
  QV_NOT_IMPLEMENTED("plotStyleNameId");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setPlotStyleName(const wchar_t*) { QV_NOT_IMPLEMENTED("setPlotStyleName"); }

QVDB::ErrorStatus QVDbLayerTableRecord::setPlotStyleName(const wchar_t*, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setPlotStyleName");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setPlotStyleName(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setPlotStyleName");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setPlotStyleName(const QVDbObjectId&, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setPlotStyleName");
}

QVCmTransparency QVDbLayerTableRecord::transparency() const { QV_NOT_IMPLEMENTED("transparency"); }

QVCmTransparency QVDbLayerTableRecord::transparency(const QVDbObjectId&, bool&) const {
  QV_NOT_IMPLEMENTED("transparency");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setTransparency(const QVCmTransparency&) {
  QV_NOT_IMPLEMENTED("setTransparency");
}

QVDB::ErrorStatus QVDbLayerTableRecord::setTransparency(const QVCmTransparency&, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setTransparency");
}

void QVDbLayerTableRecord::setVPDFLT(bool) { QV_NOT_IMPLEMENTED("setVPDFLT"); }

bool QVDbLayerTableRecord::VPDFLT() const { QV_NOT_IMPLEMENTED("VPDFLT"); }

void QVDbLayerTableRecord::setColor(const QVCmColor&, const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setColor"); }

QVDB::String QVDbLayerTableRecord::description() const { QV_NOT_IMPLEMENTED("description"); }

QVCmEntityColor QVDbLayerTableRecord::entityColor() const { QV_NOT_IMPLEMENTED("entityColor"); }

bool QVDbLayerTableRecord::hasAnyOverrides() const { QV_NOT_IMPLEMENTED("hasAnyOverrides"); }

bool QVDbLayerTableRecord::hasOverrides(const QVDbObjectId&) const { QV_NOT_IMPLEMENTED("hasOverrides"); }

void QVDbLayerTableRecord::removeAllOverrides() { QV_NOT_IMPLEMENTED("removeAllOverrides"); }

void QVDbLayerTableRecord::removeColorOverride(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("removeColorOverride"); }

void QVDbLayerTableRecord::removeLinetypeOverride(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("removeLinetypeOverride");
}

void QVDbLayerTableRecord::removeLineWeightOverride(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("removeLineWeightOverride");
}

void QVDbLayerTableRecord::removePlotStyleOverride(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("removePlotStyleOverride");
}

void QVDbLayerTableRecord::removeTransparencyOverride(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("removeTransparencyOverride");
}

void QVDbLayerTableRecord::removeViewportOverrides(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("removeViewportOverrides");
}

QVRxClass* QVDbLayerTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLayerTableRecord::pseudoConstructor() { return new QVDbLayerTableRecord; }

void QVDbLayerTableRecord::rxInit() {
  // The parent's descriptor is fetched during this call, so the symbol table record class is to be
  // registered before this one.
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbLayerTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbLayerTableRecord::rxUninit() { uninitEntry(kDwgType); }
