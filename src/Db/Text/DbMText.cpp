/*
 * Hands the public calls on a multi-line text to its QVDbMTextImpl, which holds the data and the
 * layout; implOf fetches it and throws when there is none, so the forwarding calls need no check
 * of their own. Drawing first lets the implementation prepare or decline, then emits the text
 * either directly in world coordinates or under the text's own frame transform. Attaching a field
 * stores it through the base object and copies the text it shows now into the implementation. The
 * class is entered, looked up and removed under one DWG type number, and objects made by
 * createObject come from that registered class.
 */
#include <QV/Db/DbMText.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Text/DbMTextImpl.h"

#include <memory>
#include <stdexcept>

namespace {

// The key that rxInit, desc and rxUninit share. A different value in one of them would leave desc
// looking for a class that was entered under another number.
constexpr unsigned short kDwgType = 44;
constexpr wchar_t kDxfName[] = L"MTEXT";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
// What every built-in entity class registers with.
constexpr unsigned kClassFlags = 387;

// Takes a const text and gives a writable implementation, so getters and setters share it. The
// throw replaces a null result: callers dereference what they get without a test.
QVDbMTextImpl* implOf(const QVDbMText* text) {
  QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(text);
  if (impl == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

// Draws under the text's frame and takes the frame off again, also when
// drawing throws.
class FramedDrawing {
 public:
  // The transform is pushed before the flag is set. Should the push throw, the object was never
  // constructed, its destructor does not run, and neither a pop nor a stale flag is left over.
  FramedDrawing(QVDbMTextImpl* impl, QVGiWorldDraw* draw) : m_impl(impl), m_draw(draw) {
    m_draw->geometry().pushModelTransform(QVDbMTextImpl::frameTransform(impl->renderer()));
    m_impl->setDrawFramed(true);
  }
  // Undoes the constructor in reverse order, so the flag is down again before the outer transform
  // returns.
  ~FramedDrawing() {
    m_impl->setDrawFramed(false);
    m_draw->geometry().popModelTransform();
  }
  // A copy would run the destructor twice and pop a transform that belongs to the caller.
  FramedDrawing(const FramedDrawing&) = delete;
  FramedDrawing& operator=(const FramedDrawing&) = delete;

 private:
  // Both pointers are borrowed and must outlive this object; it lives on the stack of subWorldDraw
  // for a single draw call.
  QVDbMTextImpl* m_impl;
  QVGiWorldDraw* m_draw;
};

}  // namespace

QVDbMText::QVDbMText() : QVDbEntity(new QVDbMTextImpl) {}

QVDbMText::QVDbMText(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbMText::~QVDbMText() = default;

// Makes the object through the registered class instead of a plain new. The result is null when
// the class is not registered, and also when the class makes something that is no QVDbMText. On
// success the caller owns the text.
QVDbMText* QVDbMText::createObject() {
  const QVRxClass* cls = desc();
  if (cls == nullptr)
    return nullptr;
  // Holds the new object until its type is known. Only a successful cast releases it; an object of
  // another type is destroyed on return.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* text = dynamic_cast<QVDbMText*>(made.get());
  if (text != nullptr)
    made.release();
  return text;
}

// The first match wins: this class itself, then an extension entered on its class, then whatever
// the base finds. An extension on this class therefore hides one of the same protocol further up.
// While the class is not registered the answer is null and the base is not asked.
QVRxObject* QVDbMText::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMText*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbMText::isA() const { return desc(); }

// The implementation's own subWorldDraw comes first, and its false ends the call with nothing
// drawn. With a null draw that preparation is all that happens, and the answer is still true.
bool QVDbMText::subWorldDraw(QVGiWorldDraw* draw) {
  QVDbMTextImpl* impl = implOf(this);
  if (!impl->subWorldDraw(draw))
    return false;
  if (draw == nullptr)
    return true;
  // A text whose frame already is the world's is drawn without a pushed transform and without the
  // framed flag; drawMText gets the same arguments on both paths.
  if (impl->frameIsWorld(&impl->renderer(), QVDbMTextImpl::kFrameAngle)) {
    impl->drawMText(draw, this, true);
    return true;
  }
  // This has to be a named local. An unnamed temporary would end with its own statement and pop
  // the frame before drawMText runs.
  FramedDrawing framed(impl, draw);
  impl->drawMText(draw, this, true);
  return true;
}

// Built from the normal alone: neither the location nor the rotation of the text enters the
// matrix.
QVDB::ErrorStatus QVDbMText::getEcs(QVGeMatrix3d& ecs) const {
  ecs = QVGeMatrix3d::planeToWorld(implOf(this)->renderer().TextNormal);
  return QVDB::eOk;
}

bool QVDbMText::isPlanar() const { QV_NOT_IMPLEMENTED("isPlanar"); }

// ============================================================ format codes

const wchar_t* QVDbMText::blockBegin() { return L"{"; }
const wchar_t* QVDbMText::blockEnd() { return L"}"; }
// Codes that take a value are given here as the bare prefix. The caller adds the value and a
// closing semicolon, as in \H2.5; for a height of 2.5 or \A1; for an alignment.
const wchar_t* QVDbMText::alignChange() { return L"\\A"; }
const wchar_t* QVDbMText::colorChange() { return L"\\C"; }
const wchar_t* QVDbMText::fontChange() { return L"\\F"; }
const wchar_t* QVDbMText::heightChange() { return L"\\H"; }
// This code and the paragraph break differ only in case, \p against \P, so contents must never be
// case-folded.
const wchar_t* QVDbMText::lineBreak() { return L"\\p"; }
const wchar_t* QVDbMText::paragraphBreak() { return L"\\P"; }
const wchar_t* QVDbMText::nonBreakSpace() { return L"\\~"; }
const wchar_t* QVDbMText::obliqueChange() { return L"\\Q"; }
// The switches come in pairs: the capital turns the effect on and the small letter turns it off
// again, here \O and \o, below \L and \l, \K and \k.
const wchar_t* QVDbMText::overlineOn() { return L"\\O"; }
const wchar_t* QVDbMText::overlineOff() { return L"\\o"; }
const wchar_t* QVDbMText::underlineOn() { return L"\\L"; }
const wchar_t* QVDbMText::underlineOff() { return L"\\l"; }
const wchar_t* QVDbMText::strikethroughOn() { return L"\\K"; }
const wchar_t* QVDbMText::strikethroughOff() { return L"\\k"; }
const wchar_t* QVDbMText::stackStart() { return L"\\S"; }
const wchar_t* QVDbMText::trackChange() { return L"\\T"; }
const wchar_t* QVDbMText::widthChange() { return L"\\W"; }

// ============================================================ contents

QVDB::String QVDbMText::contents() const { return implOf(this)->contents(); }

// A null pointer counts as empty contents, so the implementation is never handed a null. The
// number returned is the implementation's.
int QVDbMText::setContents(const wchar_t* text) {
  return implOf(this)->setContents(text != nullptr ? QVDB::String(text) : QVDB::String());
}

QVDB::String QVDbMText::text() const { return implOf(this)->text(); }

QVDbObjectId QVDbMText::textStyle() const { return implOf(this)->textStyle(); }

QVDB::ErrorStatus QVDbMText::setTextStyle(QVDbObjectId style) { return implOf(this)->setTextStyle(style); }

double QVDbMText::textHeight() const { return implOf(this)->textHeight(); }

QVDB::ErrorStatus QVDbMText::setTextHeight(double height) { return implOf(this)->setTextHeight(height); }

double QVDbMText::height() const { return implOf(this)->height(); }

QVDB::ErrorStatus QVDbMText::setHeight(double height) { return implOf(this)->setHeight(height); }

double QVDbMText::width() const { return implOf(this)->width(); }

QVDB::ErrorStatus QVDbMText::setWidth(double width) { return implOf(this)->setWidth(width); }

double QVDbMText::boxWidth() const { return implOf(this)->boxWidth(); }

double QVDbMText::boxHeight() const { return implOf(this)->boxHeight(); }

QVDB::ErrorStatus QVDbMText::setBoxWidth(double width) { return implOf(this)->setBoxWidth(width); }

QVDB::ErrorStatus QVDbMText::setBoxHeight(double height) { return implOf(this)->setBoxHeight(height); }

double QVDbMText::actualWidth() const { return implOf(this)->actualWidth(); }

double QVDbMText::actualHeight(QVGiWorldDraw* draw) const { return implOf(this)->actualHeight(draw); }

double QVDbMText::descent() const { return implOf(this)->descent(); }

double QVDbMText::lineSpacingFactor() const { return implOf(this)->lineSpacingFactor(); }

QVDB::ErrorStatus QVDbMText::setLineSpacingFactor(double factor) { return implOf(this)->setLineSpacingFactor(factor); }

// The implementation keeps the style as a plain number, filled from files among others. The cast
// does not check it, so a caller that switches over the enum should have a default branch.
QVDB::LineSpacingStyle QVDbMText::lineSpacingStyle() const {
  return static_cast<QVDB::LineSpacingStyle>(implOf(this)->lineSpacingStyle());
}

QVDB::ErrorStatus QVDbMText::setLineSpacingStyle(QVDB::LineSpacingStyle style) {
  return implOf(this)->setLineSpacingStyle(style);
}

QVDB::ErrorStatus QVDbMText::setColor(const QVCmColor& color, bool doSubents) {
  return QVDbEntity::setColor(color, doSubents);
}

// Always includes the subentities and answers eOk whatever the base returned. A caller that needs
// the real status takes the form with two arguments.
QVDB::ErrorStatus QVDbMText::setColor(const QVCmColor& color) {
  QVDbEntity::setColor(color, true);
  return QVDB::eOk;
}

// ============================================================ placement

QVGePoint3d QVDbMText::location() const { return implOf(this)->location(); }

QVGePoint3d QVDbMText::sourceLocation() const { return implOf(this)->sourceLocation(); }

QVDB::ErrorStatus QVDbMText::setLocation(const QVGePoint3d& location) { return implOf(this)->setLocation(location); }

QVGeVector3d QVDbMText::direction() const { return implOf(this)->direction(); }

QVDB::ErrorStatus QVDbMText::setDirection(const QVGeVector3d& direction) {
  return implOf(this)->setDirection(direction);
}

QVGeVector3d QVDbMText::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbMText::setNormal(const QVGeVector3d& normal) { return implOf(this)->setTextNormal(normal); }

double QVDbMText::rotation() const { return implOf(this)->rotation(); }

QVDB::ErrorStatus QVDbMText::setRotation(double angle) { return implOf(this)->setRotation(angle); }

QVDbMText::AttachmentPoint QVDbMText::attachment() const {
  return static_cast<AttachmentPoint>(implOf(this)->attachment());
}

QVDB::ErrorStatus QVDbMText::setAttachment(AttachmentPoint attachment) {
  return implOf(this)->setAttachment(attachment);
}

QVDB::ErrorStatus QVDbMText::setAttachmentMovingLocation(AttachmentPoint attachment) {
  return implOf(this)->setAttachmentMovingLocation(attachment);
}

QVDbMText::HorizontalMode QVDbMText::horizontalMode() const {
  return static_cast<HorizontalMode>(implOf(this)->horizontalMode());
}

QVDbMText::VerticalMode QVDbMText::verticalMode() const {
  return static_cast<VerticalMode>(implOf(this)->verticalMode());
}

QVDB::ErrorStatus QVDbMText::setHorizontalMode(HorizontalMode mode) { return implOf(this)->setHorizontalMode(mode); }

QVDB::ErrorStatus QVDbMText::setVerticalMode(VerticalMode mode) { return implOf(this)->setVerticalMode(mode); }

QVDbMText::FlowDirection QVDbMText::flowDirection() const {
  return static_cast<FlowDirection>(implOf(this)->flowDirection());
}

QVDB::ErrorStatus QVDbMText::setFlowDirection(FlowDirection direction) {
  return implOf(this)->setFlowDirection(direction);
}

// ============================================================ background

bool QVDbMText::backgroundFillOn() const { return implOf(this)->backgroundFillOn(); }

QVDB::ErrorStatus QVDbMText::setBackgroundFill(bool on) { return implOf(this)->setBackgroundFill(on); }

bool QVDbMText::useBackgroundColorOn() const { return implOf(this)->useBackgroundColorOn(); }

QVDB::ErrorStatus QVDbMText::setUseBackgroundColor(bool on) { return implOf(this)->setUseBackgroundColor(on); }

QVDB::ErrorStatus QVDbMText::setBackgroundFillColor(const QVCmColor& color) {
  return implOf(this)->setBackgroundFillColor(color);
}

// The status is eOk whenever the call returns; a missing implementation shows as an exception from
// implOf. The column getters further down keep to the same rule.
QVDB::ErrorStatus QVDbMText::getBackgroundScaleFactor(double& factor) const {
  factor = implOf(this)->backgroundScaleFactor();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMText::setBackgroundScaleFactor(double factor) {
  return implOf(this)->setBackgroundScaleFactor(factor);
}

QVDB::ErrorStatus QVDbMText::setBackgroundTransparency(const QVCmTransparency& transparency) {
  return implOf(this)->setBackgroundTransparency(transparency);
}

// ============================================================ columns

QVDB::ErrorStatus QVDbMText::getColumnType(ColumnType& type) const {
  type = static_cast<ColumnType>(implOf(this)->columnType());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMText::getColumnCount(int& count) const {
  count = implOf(this)->columnCount();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMText::getColumnWidth(double& width) const {
  width = implOf(this)->columnWidth();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMText::setColumnType(ColumnType type) { return implOf(this)->setColumnType(type); }

QVDB::ErrorStatus QVDbMText::setColumnFlowReversed(bool reversed) {
  return implOf(this)->setColumnFlowReversed(reversed);
}

QVDB::ErrorStatus QVDbMText::setStaticColumns(double width, double gutter, int count) {
  return implOf(this)->setStaticColumns(width, gutter, count);
}

QVDB::ErrorStatus QVDbMText::setDynamicColumns(double width, double gutter, bool autoHeight) {
  return implOf(this)->setDynamicColumns(width, gutter, autoHeight);
}

QVDB::ErrorStatus QVDbMText::setColumnCount(int count) { return implOf(this)->setColumnCount(count); }

QVDB::ErrorStatus QVDbMText::setColumnHeight(int index, double height) {
  return implOf(this)->setColumnHeight(index, height);
}

// ============================================================ fields

QVDB::ErrorStatus QVDbMText::setField(const wchar_t* name, QVDbField* field, QVDbObjectId& id) {
  // A null field is turned away before anything changes: the layout mark and the caller's id stay
  // as they were.
  if (field == nullptr)
    return QVDB::eInvalidInput;
  // The "TEXT" field is what the layout shows.
  implOf(this)->setRemakeFrags(true);
  // A null value here means that the field is not stored yet. A field outside the database is
  // stored at once, since the check below needs it to have an id. A resident one is stored at the
  // end, after its text was read, and so is a field whose first attempt gave no id.
  QVDbObjectId local;
  QVDB::ErrorStatus status = QVDB::eOk;
  if (!field->isDBRO())
    status = QVDbObject::setField(name, field, local);
  if (field->isTextField()) {
    // Fields are not evaluated before the field engine exists: the text is
    // what the children show now.
    const QVDB::String shown = field->getFieldCode(QVDbField::kEvaluatedText);
    // A text field without a valid id is refused with a null id, and the shown text is not taken
    // over.
    if (!field->objectId().isValid()) {
      id = QVDbObjectId();
      return QVDB::eInvalidObjectId;
    }
    // The shown text goes to the spare text and leaves the contents alone. The load depends on
    // this: applyRoundTripRecord compares a checksum with the contents after attaching a field
    // through this call, and mergeColumnTexts appends to them after it. The overload that returns
    // an id does write the contents.
    implOf(this)->spareText() = shown;
  }
  if (local.isNull())
    status = QVDbObject::setField(name, field, local);
  id = local;
  return status;
}

// Stores the field through the overload above and then also makes the shown text the contents. A
// null field, or a text field that got no valid id, gives a null id.
QVDbObjectId QVDbMText::setField(const wchar_t* name, QVDbField* field) {
  if (field == nullptr)
    return QVDbObjectId();
  QVDbObjectId local;
  if (!field->isDBRO())
    setField(name, field, local);
  if (field->isTextField()) {
    const QVDB::String shown = field->getFieldCode(QVDbField::kEvaluatedText);
    if (!field->objectId().isValid())
      return QVDbObjectId();
    // Written straight into the renderer data, past setContents, so the layout has to be marked
    // for rebuilding by hand.
    implOf(this)->renderer().Contents = shown;
    implOf(this)->setRemakeFrags(true);
  }
  if (local.isNull())
    setField(name, field, local);
  return local;
}

QVDB::ErrorStatus QVDbMText::removeField(QVDbObjectId id) { return QVDbObject::removeField(id); }

// Resolves the name to an id without opening the field. An unknown name is eInvalidInput.
QVDB::ErrorStatus QVDbMText::removeField(const QVDB::String& name) {
  const QVDbObjectId id = getField(name);
  if (id.isNull())
    return QVDB::eInvalidInput;
  return removeField(id);
}

// Opens the field for writing and hands out its id before the removal, so the caller has the id
// even when the removal fails. With no field of that name the id stays untouched.
QVDB::ErrorStatus QVDbMText::removeField(const QVDB::String& name, QVDbObjectId& id) {
  QVDbField* field = getField(name, QVDB::kForWrite);
  if (field == nullptr)
    return QVDB::eInvalidInput;
  id = field->objectId();
  return removeField(id);
}

// ============================================================ layout

QVArray<QVArray<QVDbMTextFragment>> QVDbMText::getFragments() const { return implOf(this)->getFragments(); }

// The fragments arrive by value, so the implementation works on this call's own copy and the
// caller's vectors keep their content.
QVDB::ErrorStatus QVDbMText::setFragments(std::vector<std::vector<QVDbMTextFragment>> fragments) {
  return implOf(this)->setFragments(fragments);
}

void QVDbMText::explodeFragments(QVDbMTextEnum callback, void* data, QVGiWorldDraw* draw) const {
  implOf(this)->explodeFragments(callback, data, draw);
}

void QVDbMText::getActualBoundingPoints(QVGePoint3dArray& points, double gapX, double gapY,
                                        const QVGePoint3d* extra) const {
  implOf(this)->getActualBoundingPoints(points, gapX, gapY, extra);
}

void QVDbMText::getParagraphsIndent(QVArray<QVDbMTextIndent>& indents) const {
  implOf(this)->getParagraphsIndent(indents);
}

// Passing true asks for a new layout. Passing false lets the extents already held answer the size
// queries, as the file readers arrange for stored extents that are usable.
void QVDbMText::setRemakeFrags(bool remake) { implOf(this)->setRemakeFrags(remake); }

// ============================================================ not implemented

void QVDbMText::convertFieldToText() { QV_NOT_IMPLEMENTED("convertFieldToText"); }
QVDB::String QVDbMText::contentsRTF() const { QV_NOT_IMPLEMENTED("contentsRTF"); }
int QVDbMText::setContentsRTF(const wchar_t*) { QV_NOT_IMPLEMENTED("setContentsRTF"); }
int QVDbMText::correctSpelling() { QV_NOT_IMPLEMENTED("correctSpelling"); }
void QVDbMText::getBoundingPoints(QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getBoundingPoints"); }
int QVDbMText::hitTest(const QVGePoint3d&) const { QV_NOT_IMPLEMENTED("hitTest"); }
QVDB::ErrorStatus QVDbMText::getColumnAutoHeight(bool&) const { QV_NOT_IMPLEMENTED("getColumnAutoHeight"); }
QVDB::ErrorStatus QVDbMText::setColumnAutoHeight(bool) { QV_NOT_IMPLEMENTED("setColumnAutoHeight"); }
QVDB::ErrorStatus QVDbMText::getColumnFlowReversed(bool&) const { QV_NOT_IMPLEMENTED("getColumnFlowReversed"); }
QVDB::ErrorStatus QVDbMText::getColumnGutterWidth(double&) const { QV_NOT_IMPLEMENTED("getColumnGutterWidth"); }
QVDB::ErrorStatus QVDbMText::setColumnGutterWidth(double) { QV_NOT_IMPLEMENTED("setColumnGutterWidth"); }
QVDB::ErrorStatus QVDbMText::getColumnHeight(int, double&) const { QV_NOT_IMPLEMENTED("getColumnHeight"); }
QVDB::ErrorStatus QVDbMText::setColumnWidth(double) { QV_NOT_IMPLEMENTED("setColumnWidth"); }
QVDB::ErrorStatus QVDbMText::setShowBorders(bool) { QV_NOT_IMPLEMENTED("setShowBorders"); }
QVDB::ErrorStatus QVDbMText::setUseWordBreak(bool) { QV_NOT_IMPLEMENTED("setUseWordBreak"); }

// ============================================================ registration

QVRxClass* QVDbMText::desc() { return dwgClassMapDesc(kDwgType); }

// The factory that rxInit registers. The new object belongs to whoever called for it.
QVRxObject* QVDbMText::pseudoConstructor() { return new QVDbMText; }

void QVDbMText::rxInit() {
  // QVDbEntity::desc() is evaluated during this call, so the entity class must be registered
  // before this one.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbMText::pseudoConstructor, QVDB::String(L"AcDb") + L"MText", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbMText::rxUninit() { uninitEntry(kDwgType); }
