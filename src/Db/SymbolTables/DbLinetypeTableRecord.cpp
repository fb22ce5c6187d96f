/*
 * Gives access to a linetype record's pattern: its length, its dashes, its alignment and its
 * comment. Getters and setters for a dash reach it through one helper that returns a reference
 * into the implementation, so a setter changes the record in place. Flag bits in each dash tell
 * whether it carries a shape or a text; the setters for shape number and text keep the two from
 * being set together. The class is registered and found by its type number, as the linetype table
 * is.
 */
#include <QV/Db/DbLinetypeTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "SymbolTables/DbLinetypeTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 57;
constexpr wchar_t kClassName[] = L"AcDbLinetypeTableRecord";
constexpr wchar_t kDxfName[] = L"LTYPE";

// The cast behind getImpl relies on the constructor below, which gives the base class this
// implementation type.
QVDbLinetypeTableRecordImpl* impl(const QVDbLinetypeTableRecord* record) {
  return QVDbLinetypeTableRecordImpl::getImpl(record);
}

// Returns a writable reference even for a const record, so const getters must only read through
// it. The index is made unsigned, and a negative one reaches dashAt as a very large number: -1
// becomes 4294967295 with 32 bits.
QVGiLinetypeDash& dash(const QVDbLinetypeTableRecord* record, int index) {
  return impl(record)->dashAt(static_cast<unsigned>(index));
}

// Changes one flag and leaves the others: clearing 2 in 6 gives 6 & ~2 = 4. The cast is there
// because the bit operators widen their operands to int.
void setFlag(QVGiLinetypeDash& d, std::uint16_t flag, bool on) {
  d.flags = static_cast<std::uint16_t>(on ? (d.flags | flag) : (d.flags & ~flag));
}

}  // namespace

QVDbLinetypeTableRecord::QVDbLinetypeTableRecord() : QVDbSymbolTableRecord(new QVDbLinetypeTableRecordImpl) {}

QVDbLinetypeTableRecord::~QVDbLinetypeTableRecord() = default;

QVRxObject* QVDbLinetypeTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the answer is null for any protocol, the base classes' included.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLinetypeTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbLinetypeTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLinetypeTableRecord::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

double QVDbLinetypeTableRecord::patternLength() const { return impl(this)->patternLength(); }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setPatternLength(double length) {
  impl(this)->setPatternLength(length);
  return QVDB::eOk;
}

int QVDbLinetypeTableRecord::numDashes() const { return static_cast<int>(impl(this)->numDashes()); }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setNumDashes(int count) {
  // A negative count is taken as 0; cast directly, -1 would ask for an enormous number of dashes.
  impl(this)->setNumDashes(count < 0 ? 0u : static_cast<unsigned>(count));
  return QVDB::eOk;
}

double QVDbLinetypeTableRecord::dashLengthAt(int index) const { return dash(this, index).length; }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  dash(this, index).length = length;
  return QVDB::eOk;
}

QVDbObjectId QVDbLinetypeTableRecord::shapeStyleAt(int index) const { return dash(this, index).styleId; }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeStyleAt(int index, QVDbObjectId style) {
  dash(this, index).styleId = style;
  return QVDB::eOk;
}

int QVDbLinetypeTableRecord::shapeNumberAt(int index) const {
  const QVGiLinetypeDash& d = dash(this, index);
  // The stored number counts only while the shape flag is set. After setShapeNumberAt(0, 132) and
  // then setTextAt(0, "GAS") the dash still stores 132, but this returns 0.
  return (d.flags & QVGiLinetypeDash::kShape) != 0 ? d.shapeNumber : 0;
}

// Makes the dash a shape dash. The text flag is cleared and the shape flag set in one assignment,
// while the orientation flags stay. The text string is not erased, so textAt still returns it.
QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeNumberAt(int index, int number) {
  QVGiLinetypeDash& d = dash(this, index);
  d.shapeNumber = static_cast<std::uint16_t>(number);
  d.flags = static_cast<std::uint16_t>((d.flags & ~(QVGiLinetypeDash::kText | QVGiLinetypeDash::kShape)) |
                                       QVGiLinetypeDash::kShape);
  return QVDB::eOk;
}

QVGeVector2d QVDbLinetypeTableRecord::shapeOffsetAt(int index) const { return dash(this, index).shapeOffset; }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeOffsetAt(int index, const QVGeVector2d& offset) {
  dash(this, index).shapeOffset = offset;
  return QVDB::eOk;
}

double QVDbLinetypeTableRecord::shapeScaleAt(int index) const { return dash(this, index).shapeScale; }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) {
  dash(this, index).shapeScale = scale;
  return QVDB::eOk;
}

double QVDbLinetypeTableRecord::shapeRotationAt(int index) const { return dash(this, index).shapeRotation; }

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
  dash(this, index).shapeRotation = rotation;
  return QVDB::eOk;
}

bool QVDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const {
  // The orientation flags are independent of whether the dash holds a shape or a text, and
  // switching between those two keeps them.
  return (dash(this, index).flags & QVGiLinetypeDash::kUcsOriented) != 0;
}

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool on) {
  setFlag(dash(this, index), QVGiLinetypeDash::kUcsOriented, on);
  return QVDB::eOk;
}

bool QVDbLinetypeTableRecord::shapeIsUprightAt(int index) const {
  return (dash(this, index).flags & QVGiLinetypeDash::kUpright) != 0;
}

QVDB::ErrorStatus QVDbLinetypeTableRecord::setShapeIsUprightAt(int index, bool on) {
  setFlag(dash(this, index), QVGiLinetypeDash::kUpright, on);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableRecord::textAt(int index, QVDB::String& text) const {
  // Returned without a look at the text flag, so a string left from before the dash became a shape
  // is returned too.
  text = dash(this, index).textString;
  return QVDB::eOk;
}

// A text that is not empty turns the dash into a text dash and takes the shape flag away.
QVDB::ErrorStatus QVDbLinetypeTableRecord::setTextAt(int index, const QVDB::String& text) {
  QVGiLinetypeDash& d = dash(this, index);
  d.textString = text;
  if (text.isEmpty()) {
    // Only the text flag goes: emptying the text of a shape dash leaves it a shape dash, and a
    // text dash ends up with neither flag.
    setFlag(d, QVGiLinetypeDash::kText, false);
  } else {
    setFlag(d, QVGiLinetypeDash::kText, true);
    setFlag(d, QVGiLinetypeDash::kShape, false);
  }
  return QVDB::eOk;
}

bool QVDbLinetypeTableRecord::isScaledToFit() const {
  // Any alignment other than kScaledToFit reads as false.
  return impl(this)->alignment() == QVDbLinetypeTableRecordImpl::kScaledToFit;
}

void QVDbLinetypeTableRecord::setIsScaledToFit(bool on) {
  // Switching off sets kAligned; an alignment held before is not restored.
  impl(this)->setAlignment(on ? QVDbLinetypeTableRecordImpl::kScaledToFit : QVDbLinetypeTableRecordImpl::kAligned);
}

QVDB::ErrorStatus QVDbLinetypeTableRecord::comments(QVDB::String& text) const {
  text = impl(this)->comments();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableRecord::setComments(const wchar_t* text) {
  // A null pointer clears the comment, as an empty string does.
  impl(this)->setComments(QVDB::String(text ? text : L""));
  return QVDB::eOk;
}

void QVDbLinetypeTableRecord::setComments(const QVDB::String& text) { impl(this)->setComments(text); }

QVDB::ErrorStatus QVDbLinetypeTableRecord::comments(const wchar_t*&) const { QV_NOT_IMPLEMENTED("comments"); }

// Finds the class under the type number that rxInit registers it with; both use kDwgType so that
// they cannot drift apart.
QVRxClass* QVDbLinetypeTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLinetypeTableRecord::pseudoConstructor() { return new QVDbLinetypeTableRecord; }

void QVDbLinetypeTableRecord::rxInit() {
  // The symbol table record class has to be registered first, as its descriptor is passed on as
  // the parent.
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbLinetypeTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbLinetypeTableRecord::rxUninit() { uninitEntry(kDwgType); }
