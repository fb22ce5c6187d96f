/*
 * Forwards the public text entity's calls to its QVDbTextImpl, which holds the values and works
 * out the geometry. Position, height and rotation are read through the context data of the current
 * annotation scale. The setters of modes, string and style do not call adjustAlignment, so a
 * caller that wants the text placed anew calls it afterwards. rxInit enters the class in the class
 * map, where desc, and through it isA and queryX, look it up, so registration comes first. The
 * free functions at the end find the current annotation scale and pick a charset for a character.
 */
#include <QV/Db/DbText.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Curves/DbCurveImpl.h"
#include "Entities/DbTextImpl.h"

#include <stdexcept>

namespace {

// The key that rxInit, desc and rxUninit share; it has to be the same in all three for the entry
// to be found again.
constexpr unsigned short kDwgType = 1;
constexpr wchar_t kDxfName[] = L"TEXT";
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbTextImpl* implOf(const QVDbText* text) { return curveImplOf<QVDbTextImpl>(text); }

}  // namespace

QVDbText::QVDbText() : QVDbEntity(new QVDbTextImpl) {}

QVDbText::QVDbText(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbText::~QVDbText() = default;

// Asks the class itself first, then the protocol extensions registered on it, then the base class,
// so an extension on the text wins over one on the entity.
QVRxObject* QVDbText::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbText*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbText::isA() const { return desc(); }

bool QVDbText::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

bool QVDbText::isPlanar() const { QV_NOT_IMPLEMENTED("isPlanar"); }

QVDB::ErrorStatus QVDbText::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

QVDB::ErrorStatus QVDbText::removeField(const wchar_t*) { QV_NOT_IMPLEMENTED("removeField"); }

QVDB::ErrorStatus QVDbText::removeField(const wchar_t*, QVDbObjectId&) { QV_NOT_IMPLEMENTED("removeField"); }

QVDB::ErrorStatus QVDbText::setField(const wchar_t*, QVDbField*, QVDbObjectId&) { QV_NOT_IMPLEMENTED("setField"); }

QVDB::ErrorStatus QVDbText::removeField(QVDbObjectId) { QV_NOT_IMPLEMENTED("removeField"); }

bool QVDbText::hitTest(const QVGePoint3d&) const { QV_NOT_IMPLEMENTED("hitTest"); }

// The point is in world coordinates. Under a non-default annotation scale it goes to that scale's
// data and the text's own position stays, but the elevation is shared and changes for both.
QVDB::ErrorStatus QVDbText::setPosition(const QVGePoint3d& position) {
  QVDbTextImpl* impl = implOf(this);
  impl->setPosition(position, impl->currentTextContextData(), false);
  return QVDB::eOk;
}

// A null db stands for the text's own database.
QVDB::ErrorStatus QVDbText::adjustAlignment(QVDbDatabase* db) { return implOf(this)->adjustAlignment(db); }

QVGePoint3d QVDbText::position() const {
  const QVDbTextImpl* impl = implOf(this);
  return impl->position(impl->currentTextContextData());
}

QVGePoint3d QVDbText::alignmentPoint() const { return implOf(this)->alignmentPoint(); }

QVDB::ErrorStatus QVDbText::setAlignmentPoint(const QVGePoint3d& point) {
  implOf(this)->setAlignmentPoint(point);
  return QVDB::eOk;
}

QVGeVector3d QVDbText::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbText::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

double QVDbText::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDbText::setThickness(double thickness) { return implOf(this)->setThickness(thickness); }

// Under a non-default scale this is the stored height times the default scale over the current
// one.
double QVDbText::height() const {
  const QVDbTextImpl* impl = implOf(this);
  return impl->height(impl->currentTextContextData());
}

QVDB::ErrorStatus QVDbText::setHeight(double height) {
  // The negated test refuses NaN along with zero and negative heights. The refusal is an
  // exception, not a status, and comes before anything is stored.
  if (!(height > 0.0))
    throw std::logic_error(QVDB::DbMessages::kInvalidInputStatus);
  implOf(this)->setHeight(height);
  return QVDB::eOk;
}

double QVDbText::rotation() const {
  const QVDbTextImpl* impl = implOf(this);
  return impl->rotation(impl->currentTextContextData());
}

QVDB::ErrorStatus QVDbText::setRotation(double rotation) {
  implOf(this)->setRotation(rotation);
  return QVDB::eOk;
}

double QVDbText::widthFactor() const { return implOf(this)->widthFactor(); }

QVDB::ErrorStatus QVDbText::setWidthFactor(double factor) {
  implOf(this)->setWidthFactor(factor);
  return QVDB::eOk;
}

double QVDbText::oblique() const { return implOf(this)->oblique(); }

QVDB::ErrorStatus QVDbText::setOblique(double angle) { return implOf(this)->setOblique(angle); }

QVDB::String QVDbText::textString() const { return implOf(this)->textString(); }

const wchar_t* QVDbText::textStringConst() const { return implOf(this)->textString().c_str(); }

QVDB::ErrorStatus QVDbText::setTextString(const wchar_t* text) {
  // A null pointer is taken as the empty string.
  implOf(this)->setTextString(QVDB::String(text != nullptr ? text : L""));
  return QVDB::eOk;
}

QVDbObjectId QVDbText::textStyle() const { return implOf(this)->textStyleId(); }

QVDB::ErrorStatus QVDbText::setTextStyle(QVDbObjectId style) {
  QVDbTextImpl* impl = implOf(this);
  impl->setTextStyleId(style);
  // A text without a database takes the style's, so that adjustAlignment(nullptr) can measure it.
  // A null style has none to lend, and a text that has a database keeps it.
  if (impl->database() == nullptr && !style.isNull())
    impl->setDatabase(style.database());
  return QVDB::eOk;
}

QVDB::TextHorzMode QVDbText::horizontalMode() const {
  return static_cast<QVDB::TextHorzMode>(implOf(this)->horizontalMode());
}

QVDB::ErrorStatus QVDbText::setHorizontalMode(QVDB::TextHorzMode mode) {
  QVDbTextImpl* impl = implOf(this);
  impl->setHorizontalMode(mode);
  // The scale's data hold a horizontal mode of their own, kept in step here.
  if (QVDbTextObjectContextData* data = impl->currentTextContextData())
    data->setHorizontalMode(mode);
  return QVDB::eOk;
}

QVDB::TextVertMode QVDbText::verticalMode() const {
  return static_cast<QVDB::TextVertMode>(implOf(this)->verticalMode());
}

QVDB::ErrorStatus QVDbText::setVerticalMode(QVDB::TextVertMode mode) {
  implOf(this)->setVerticalMode(mode);
  return QVDB::eOk;
}

bool QVDbText::isMirroredInX() const { return implOf(this)->isMirroredInX(); }

bool QVDbText::isMirroredInY() const { return implOf(this)->isMirroredInY(); }

QVDB::ErrorStatus QVDbText::mirrorInX(bool mirrored) {
  implOf(this)->mirrorInX(mirrored);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbText::mirrorInY(bool mirrored) {
  implOf(this)->mirrorInY(mirrored);
  return QVDB::eOk;
}

bool QVDbText::isDefaultAlignment() const { return implOf(this)->isDefaultAlignment(); }

QVDB::ErrorStatus QVDbText::getBoundingPoints(QVGePoint3dArray& points) const {
  return implOf(this)->getBoundingPoints(points);
}

QVRxClass* QVDbText::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbText::pseudoConstructor() { return new QVDbText; }

void QVDbText::rxInit() {
  // The base descriptor is read during this call, so QVDbEntity has to be registered before.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbText::pseudoConstructor, QVDB::String(L"AcDb") + L"Text", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbText::rxUninit() { uninitEntry(kDwgType); }

// ============================================================ free functions

QVDbObjectContext* qvdbGetCurrentContext(QVGiCommonDraw* draw, const QVDbObject* object) {
  // An exception along the chain counts as having no current scale, so that drawing can go on
  // without one.
  try {
    QVGiContext* context = draw != nullptr ? draw->context() : nullptr;
    QVDbDatabase* db = context != nullptr ? context->database() : nullptr;
    QVDbObjectContextManager* manager = db != nullptr ? db->objectContextManager() : nullptr;
    QVDbObjectContextCollection* scales = manager != nullptr ? manager->contextCollection(kAnnotationScales) : nullptr;
    // A missing draw, context, database or manager has been carried down as null and ends here
    // too.
    if (scales == nullptr)
      return nullptr;
    QVDbObjectContext* current = scales->currentContext(object);
    // The cast is a test: a context of another kind is not handed out.
    return dynamic_cast<QVDbAnnotationScale*>(current) != nullptr ? current : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// Goes by Unicode block: 0x05D0 gives 177, 0x0627 gives 178 and L'A' gives 0. Arabic presentation
// forms such as 0xFE8D lie outside both blocks and give 0 as well.
int getReorderCharsetByChar(wchar_t c) {
  constexpr int kHebrewCharset = 177;
  constexpr int kArabicCharset = 178;
  if (c >= 0x0590 && c <= 0x05FF)
    return kHebrewCharset;
  if (c >= 0x0600 && c <= 0x06FF)
    return kArabicCharset;
  return 0;
}

void processFieldDraw(QVGiCommonDraw*, const QVDbObject*, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("processFieldDraw");
}
