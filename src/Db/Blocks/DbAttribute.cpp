#include <QV/Db/DbAttribute.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbAttributeImpl.h"

namespace {

constexpr unsigned short kDwgType = 2;
constexpr wchar_t kDxfName[] = L"ATTRIB";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbAttributeImpl* implOf(const QVDbObject* object) { return QVDbAttributeImpl::getImpl(object); }

}  // namespace

QVDbAttribute::QVDbAttribute() : QVDbText(new QVDbAttributeImpl) {}

QVDbAttribute::QVDbAttribute(QVDbObjectImpl* impl) : QVDbText(impl) {}

QVDbAttribute::~QVDbAttribute() = default;

QVRxObject* QVDbAttribute::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbAttribute*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbText::queryX(protocol);
}

QVRxClass* QVDbAttribute::isA() const { return desc(); }

bool QVDbAttribute::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

void QVDbAttribute::subViewportDraw(QVGiViewportDraw* draw) {
  if (QVDbMText* text = implOf(this)->getMText())
    text->subViewportDraw(draw);
  else
    QVDbObject::subViewportDraw(draw);
}

QVDB::ErrorStatus QVDbAttribute::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

unsigned short QVDbAttribute::fieldLength() const { return static_cast<unsigned short>(implOf(this)->fieldLength()); }

QVDB::ErrorStatus QVDbAttribute::setFieldLength(unsigned short length) {
  implOf(this)->setFieldLength(static_cast<short>(length));
  return QVDB::eOk;
}

bool QVDbAttribute::isInvisible() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kInvisible); }

bool QVDbAttribute::isConstant() const { QV_NOT_IMPLEMENTED("isConstant"); }

bool QVDbAttribute::isVerifiable() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kVerifiable); }

bool QVDbAttribute::isPreset() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kPreset); }

bool QVDbAttribute::lockPositionInBlock() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kLockPosition); }

bool QVDbAttribute::isReallyLocked() const { return lockPositionInBlock(); }

QVDB::ErrorStatus QVDbAttribute::setInvisible(bool invisible) {
  implOf(this)->setFlag(QVDbAttributeImpl::kInvisible, invisible);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttribute::setLockPositionInBlock(bool locked) {
  implOf(this)->setFlag(QVDbAttributeImpl::kLockPosition, locked);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttribute::tag(QVDB::String& tag) const {
  tag = implOf(this)->tag();
  return QVDB::eOk;
}

const wchar_t* QVDbAttribute::tagConst() const { return implOf(this)->tag().c_str(); }

QVDB::ErrorStatus QVDbAttribute::setTag(const wchar_t* tag) {
  implOf(this)->setTag(tag);
  return QVDB::eOk;
}

bool QVDbAttribute::isMTextAttribute() const { return implOf(this)->isMTextAttribute(); }

QVDbMText* QVDbAttribute::getMTextAttribute() const { return implOf(this)->getMText(); }

const QVDbMText* QVDbAttribute::getMTextAttributeConst() const { QV_NOT_IMPLEMENTED("getMTextAttributeConst"); }

QVDB::ErrorStatus QVDbAttribute::setMTextAttribute(QVDbMText* text) {
  implOf(this)->setMTextAttribute(text);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttribute::convertIntoMTextAttribute(bool toMultiLine) {
  implOf(this)->convertIntoMText(toMultiLine, implOf(this)->currentTextContextData(), this);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttribute::updateMTextAttribute() {
  implOf(this)->updateMTextAttribute(implOf(this)->currentTextContextData(), this);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttribute::setAttributeFromBlock(const QVDbAttributeDefinition* definition,
                                                       const QVGeMatrix3d& blockTransform) {
  if (definition == nullptr)
    return QVDB::eNullObjectPointer;
  QVDbAttributeImpl* self = implOf(this);
  const QVDbAttributeImpl* source = implOf(definition);
  setPropertiesFrom(definition, true);
  if (const ResBufChain chain{definition->xData()})
    setXData(chain.get());
  setNormal(definition->normal());
  self->setPosition(definition->position());
  self->setAlignmentPoint(definition->alignmentPoint());
  self->setThickness(definition->thickness());
  self->setOblique(definition->oblique());
  self->setRotation(definition->rotation());
  self->setHeight(definition->height());
  self->setWidthFactor(definition->widthFactor());
  self->mirrorInX(definition->isMirroredInX());
  self->mirrorInY(definition->isMirroredInY());
  self->setTextStyleId(source->textStyleId());
  self->setHorizontalMode(definition->horizontalMode());
  self->setVerticalMode(definition->verticalMode());
  self->setFieldLength(source->fieldLength());
  self->setTag(source->tag().c_str());
  for (auto flag : {QVDbAttributeImpl::kInvisible, QVDbAttributeImpl::kConstant, QVDbAttributeImpl::kVerifiable,
                    QVDbAttributeImpl::kPreset, QVDbAttributeImpl::kLockPosition})
    self->setFlag(flag, source->hasFlag(flag));
  if (QVDbMText* text = source->getMText()) {
    auto* copy = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    QVDbObjectImpl::getImpl(copy)->deepCopy(QVDbObjectImpl::getImpl(text));
    QVDbObjectImpl::getImpl(copy)->setDatabase(self->database());
    self->adoptMText(copy);
  }
  self->setTextString(source->textString());
  return setAttributeFromBlock(blockTransform);
}

QVDB::ErrorStatus QVDbAttribute::setAttributeFromBlock(const QVGeMatrix3d& blockTransform) {
  QVDbAttributeImpl* self = implOf(this);
  QVDbDatabase* db = self->database();
  const bool mirrorText = db != nullptr && db->mirrtext();
  // The empty string keeps the transform from re-aligning by the text.
  const QVDB::String text = self->textString();
  self->setTextString(QVDB::String());
  // An attribute with data of the current scale keeps its placement.
  if (self->getCurrentContextDataImpl(this) == nullptr)
    self->transformBy(blockTransform, mirrorText, false, false);
  self->setTextString(text);
  return QVDB::eOk;
}

QVRxClass* QVDbAttribute::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbAttribute::pseudoConstructor() { return new QVDbAttribute; }

void QVDbAttribute::rxInit() {
  initEntry(kDwgType, QVDbText::desc(), &QVDbAttribute::pseudoConstructor, QVDB::String(L"AcDb") + L"Attribute",
            kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbAttribute::rxUninit() { uninitEntry(kDwgType); }
