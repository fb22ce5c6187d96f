/*
 * Gives callers access to the per-scale data of single-line text, multi-line text and multi-line
 * attributes. Each object creates its matching impl in the constructor, and the accessors forward
 * to it. A DXF read takes the common fields through the base class and then hands the filer to the
 * impl's dxfInFieldsEx, which runs to the end of the data. The attribute class derives from the
 * single-line one and also owns an embedded multi-line object, which has to share its scale
 * context. Classes are registered parent first, since each rxInit passes on the parent's class
 * object.
 */
#include <QV/Db/DbTextObjectContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbTextObjectContextDataImpl.h"

namespace {

constexpr wchar_t kTextClass[] = L"AcDbTextObjectContextData";
constexpr wchar_t kTextDxfName[] = L"ACDB_TEXTOBJECTCONTEXTDATA_CLASS";
constexpr wchar_t kMTextClass[] = L"AcDbMTextObjectContextData";
constexpr wchar_t kMTextDxfName[] = L"ACDB_MTEXTOBJECTCONTEXTDATA_CLASS";
constexpr wchar_t kAttributeClass[] = L"AcDbMTextAttributeObjectContextData";
constexpr wchar_t kAttributeDxfName[] = L"ACDB_MTEXTATTRIBUTEOBJECTCONTEXTDATA_CLASS";

// Serves the attribute class too, whose impl derives from the single-line impl. The cast inside
// getImpl is unchecked and rests on each constructor supplying the right kind of impl.
QVDbTextObjectContextDataImpl* textOf(const QVDbTextObjectContextData* data) {
  return QVDbTextObjectContextDataImpl::getImpl(data);
}

QVDbMTextObjectContextDataImpl* mtextOf(const QVDbMTextObjectContextData* data) {
  return QVDbMTextObjectContextDataImpl::getImpl(data);
}

// Valid just for objects whose impl was made as an attribute impl, as the default constructor
// does.
QVDbMTextAttributeObjectContextDataImpl* attributeOf(const QVDbMTextAttributeObjectContextData* data) {
  return QVDbMTextAttributeObjectContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ single-line text

QVDbTextObjectContextData::QVDbTextObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbTextObjectContextDataImpl) {}

// Lets a derived class supply its own impl, as the attribute class does. It must derive from
// QVDbTextObjectContextDataImpl, because textOf casts to that without a test.
QVDbTextObjectContextData::QVDbTextObjectContextData(QVDbObjectImpl* impl) : QVDbAnnotScaleObjectContextData(impl) {}

QVDbTextObjectContextData::~QVDbTextObjectContextData() = default;

QVRxObject* QVDbTextObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbTextObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbTextObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  // The common fields have to come first: dxfInFieldsEx reads on until the end of the data and
  // leaves nothing for a later step.
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return textOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbTextObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  // Writes the common part ahead of the class's own groups, the order in which dxfInFields expects
  // them.
  QVDB::dxfOutCommonLevels(this, filer);
  return textOf(this)->dxfOutFieldsEx(filer);
}

QVGePoint2d QVDbTextObjectContextData::alignmentPointInEcs() const { return textOf(this)->m_alignment; }

QVGePoint2d QVDbTextObjectContextData::positionInEcs() const { return textOf(this)->m_position; }

double QVDbTextObjectContextData::rotation() const { return textOf(this)->m_rotation; }

// Stored as given; the angle is not brought into a range.
void QVDbTextObjectContextData::setRotation(double rotation) { textOf(this)->m_rotation = rotation; }

// Narrowed to 16 bits, the width in which both DWG and DXF group 70 carry the mode.
void QVDbTextObjectContextData::setHorizontalMode(QVDB::TextHorzMode mode) {
  textOf(this)->m_horizontalMode = static_cast<std::int16_t>(mode);
}

void QVDbTextObjectContextData::setPositionInEcs(const QVGePoint2d& position) { textOf(this)->m_position = position; }

// Leaves the position alone. On a multi-line attribute with embedded text, convertOnLoad later
// replaces this point with the x and y of that text's location.
void QVDbTextObjectContextData::setAlignmentPointInEcs(const QVGePoint2d& point) { textOf(this)->m_alignment = point; }

QVRxClass* QVDbTextObjectContextData::desc() { return dwgClassMapDesc(kTextClass); }

QVRxObject* QVDbTextObjectContextData::pseudoConstructor() { return new QVDbTextObjectContextData; }

// The base context data class has to be registered by now, as its class object is passed as the
// parent.
void QVDbTextObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kTextClass, QVDbAnnotScaleObjectContextData::desc(), kTextDxfName,
                                 &pseudoConstructor);
}

void QVDbTextObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbTextObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ multi-line text

QVDbMTextObjectContextData::QVDbMTextObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbMTextObjectContextDataImpl) {}

// The impl handed in must be a QVDbMTextObjectContextDataImpl or derive from it, since mtextOf
// does not test the type.
QVDbMTextObjectContextData::QVDbMTextObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbMTextObjectContextData::~QVDbMTextObjectContextData() = default;

QVRxObject* QVDbMTextObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbMTextObjectContextData::isA() const { return desc(); }

// Also called on the object embedded in an attribute, which therefore carries common fields of its
// own in the file.
QVDB::ErrorStatus QVDbMTextObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return mtextOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbMTextObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return mtextOf(this)->dxfOutFieldsEx(filer);
}

QVGePoint3d QVDbMTextObjectContextData::location() const { return mtextOf(this)->location(); }

void QVDbMTextObjectContextData::setLocation(const QVGePoint3d& location) { mtextOf(this)->setLocation(location); }

QVGeVector3d QVDbMTextObjectContextData::direction() const { return mtextOf(this)->direction(); }

void QVDbMTextObjectContextData::setDirection(const QVGeVector3d& direction) {
  mtextOf(this)->setDirection(direction);
}

// The normal is no part of the DWG, DXF or XML fields that the impl reads and writes; copyFrom
// takes it from renderer data.
QVGeVector3d QVDbMTextObjectContextData::normal() const { return mtextOf(this)->normal(); }

// The impl holds a plain byte, which may come from a file, and the cast does not check that it
// names a known attachment point.
QVDbMText::AttachmentPoint QVDbMTextObjectContextData::attachment() const {
  return static_cast<QVDbMText::AttachmentPoint>(mtextOf(this)->attachment());
}

void QVDbMTextObjectContextData::setAttachment(QVDbMText::AttachmentPoint attachment) {
  mtextOf(this)->setAttachment(attachment);
}

double QVDbMTextObjectContextData::definedWidth() const { return mtextOf(this)->definedWidth(); }

void QVDbMTextObjectContextData::setDefinedWidth(double width) { mtextOf(this)->setDefinedWidth(width); }

double QVDbMTextObjectContextData::definedHeight() const { return mtextOf(this)->definedHeight(); }

void QVDbMTextObjectContextData::setDefinedHeight(double height) { mtextOf(this)->setDefinedHeight(height); }

double QVDbMTextObjectContextData::actualWidth() const { return mtextOf(this)->actualWidth(); }

// Sets the stored value alone; nothing is measured or laid out again.
void QVDbMTextObjectContextData::setActualWidth(double width) { mtextOf(this)->m_actualWidth = width; }

double QVDbMTextObjectContextData::actualHeight() const { return mtextOf(this)->actualHeight(); }

void QVDbMTextObjectContextData::setActualHeight(double height) { mtextOf(this)->m_actualHeight = height; }

// The impl keeps the type as an integer taken from the file, so the result may be a value outside
// the enumeration.
QVDbMText::ColumnType QVDbMTextObjectContextData::columnType() const {
  return static_cast<QVDbMText::ColumnType>(mtextOf(this)->columnType());
}

void QVDbMTextObjectContextData::setColumnType(QVDbMText::ColumnType type) { mtextOf(this)->setColumnType(type); }

// The count as it was filed. A DWG read extends the sign of its low 16 bits, so it can be negative
// when no heights go with it.
int QVDbMTextObjectContextData::columnCount() const { return mtextOf(this)->columnCount(); }

double QVDbMTextObjectContextData::columnWidth() const { return mtextOf(this)->columnWidth(); }

double QVDbMTextObjectContextData::columnGutter() const { return mtextOf(this)->columnGutter(); }

bool QVDbMTextObjectContextData::columnAutoHeight() const { return mtextOf(this)->columnAutoHeight(); }

bool QVDbMTextObjectContextData::columnFlowReversed() const { return mtextOf(this)->columnFlowReversed(); }

// Throws QVDB::eInvalidIndex outside the stored heights: with three of them, 0 to 2 are valid. The
// column count is no sure bound for a loop, since a DWG record with auto height gives a count but
// no heights.
double QVDbMTextObjectContextData::columnHeight(int index) const { return mtextOf(this)->columnHeight(index); }

QVRxClass* QVDbMTextObjectContextData::desc() { return dwgClassMapDesc(kMTextClass); }

// Null when the class is not registered or makes another kind of object. The caller owns the
// result and may pass it on to setMTextObjectContextData.
QVDbMTextObjectContextData* QVDbMTextObjectContextData::createObject() {
  QVRxClass* cls = desc();
  QVRxObject* made = cls != nullptr ? cls->create() : nullptr;
  auto* data = dynamic_cast<QVDbMTextObjectContextData*>(made);
  if (data == nullptr)
    delete made;
  return data;
}

QVRxObject* QVDbMTextObjectContextData::pseudoConstructor() { return new QVDbMTextObjectContextData; }

void QVDbMTextObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kMTextClass, QVDbAnnotScaleObjectContextData::desc(), kMTextDxfName,
                                 &pseudoConstructor);
}

void QVDbMTextObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbMTextObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ multi-line attribute

QVDbMTextAttributeObjectContextData::QVDbMTextAttributeObjectContextData()
    : QVDbTextObjectContextData(new QVDbMTextAttributeObjectContextDataImpl) {}

// The impl must be an attribute impl, because both attributeOf and the inherited textOf cast it.
QVDbMTextAttributeObjectContextData::QVDbMTextAttributeObjectContextData(QVDbObjectImpl* impl)
    : QVDbTextObjectContextData(impl) {}

QVDbMTextAttributeObjectContextData::~QVDbMTextAttributeObjectContextData() = default;

QVRxObject* QVDbMTextAttributeObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbTextObjectContextData>(this, protocol);
}

QVRxClass* QVDbMTextAttributeObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMTextAttributeObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  // Calls the common base and passes over the single-line class, whose loop would use up all the
  // groups. The attribute's dxfInFieldsEx reads the text groups itself and then looks for the
  // embedded object.
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return attributeOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbMTextAttributeObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  // Writing can go through the single-line class, as that stops after its own groups; the flag and
  // the embedded object follow them.
  QVDbTextObjectContextData::dxfOutFields(filer);
  return attributeOf(this)->dxfOutFieldsEx(filer);
}

// Passes the context on to the embedded text so that both stand for the same scale. An embedded
// object without a context would be left out of DWG and XML output.
void QVDbMTextAttributeObjectContextData::setContext(const QVDbObjectContext& context) {
  QVDbAnnotScaleObjectContextData::setContext(context);
  if (QVDbMTextObjectContextData* mtext = getMTextObjectContextData())
    mtext->setContext(context);
}

// The attribute keeps ownership, so the caller must not delete the result. Null means that there
// is no embedded text.
QVDbMTextObjectContextData* QVDbMTextAttributeObjectContextData::getMTextObjectContextData() const {
  return attributeOf(this)->m_pMText;
}

// Takes ownership of the object and deletes the one held before; null just removes it. The
// attribute's context is not passed on here, setContext does that.
void QVDbMTextAttributeObjectContextData::setMTextObjectContextData(QVDbMTextObjectContextData* data) {
  attributeOf(this)->setMText(data);
}

QVRxClass* QVDbMTextAttributeObjectContextData::desc() { return dwgClassMapDesc(kAttributeClass); }

QVRxObject* QVDbMTextAttributeObjectContextData::pseudoConstructor() {
  return new QVDbMTextAttributeObjectContextData;
}

// Has to run after the rxInit of QVDbTextObjectContextData, which is the parent class here.
void QVDbMTextAttributeObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kAttributeClass, QVDbTextObjectContextData::desc(), kAttributeDxfName,
                                 &pseudoConstructor);
}

void QVDbMTextAttributeObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbMTextAttributeObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
