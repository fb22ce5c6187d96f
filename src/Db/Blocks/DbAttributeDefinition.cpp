#include <QV/Db/DbAttributeDefinition.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMText.h>

#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Text/DbMTextImpl.h"

namespace {

constexpr unsigned short kDwgType = 3;
constexpr wchar_t kDxfName[] = L"ATTDEF";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;
constexpr unsigned kInvisibleTrait = 16;

QVDbAttributeDefinitionImpl* implOf(const QVDbObject* object) { return QVDbAttributeDefinitionImpl::getImpl(object); }

QVDB::ErrorStatus setFlag(const QVDbObject* object, QVDbAttributeImpl::Flag flag, bool value) {
  implOf(object)->setFlag(flag, value);
  return QVDB::eOk;
}

}  // namespace

QVDbAttributeDefinition::QVDbAttributeDefinition() : QVDbText(new QVDbAttributeDefinitionImpl) {}

QVDbAttributeDefinition::~QVDbAttributeDefinition() = default;

QVRxObject* QVDbAttributeDefinition::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbAttributeDefinition*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbText::queryX(protocol);
}

QVRxClass* QVDbAttributeDefinition::isA() const { return desc(); }

bool QVDbAttributeDefinition::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

void QVDbAttributeDefinition::subViewportDraw(QVGiViewportDraw* draw) { implOf(this)->subViewportDraw(draw); }

unsigned QVDbAttributeDefinition::subSetAttributes(QVGiDrawableTraits* traits) {
  const unsigned flags = QVDbText::subSetAttributes(traits);
  if ((flags & kInvisibleTrait) != 0 || database() == nullptr)
    return flags;
  bool showValue = false;
  if (!drawTag(this, implOf(this), nullptr, nullptr, showValue) && !showValue)
    return flags | kInvisibleTrait;
  return flags;
}

QVDB::ErrorStatus QVDbAttributeDefinition::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

unsigned short QVDbAttributeDefinition::fieldLength() const {
  return static_cast<unsigned short>(implOf(this)->fieldLength());
}

QVDB::ErrorStatus QVDbAttributeDefinition::setFieldLength(unsigned short length) {
  implOf(this)->setFieldLength(static_cast<short>(length));
  return QVDB::eOk;
}

bool QVDbAttributeDefinition::isConstant() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kConstant); }

bool QVDbAttributeDefinition::isInvisible() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kInvisible); }

bool QVDbAttributeDefinition::isPreset() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kPreset); }

bool QVDbAttributeDefinition::isVerifiable() const { return implOf(this)->hasFlag(QVDbAttributeImpl::kVerifiable); }

bool QVDbAttributeDefinition::lockPositionInBlock() const {
  return implOf(this)->hasFlag(QVDbAttributeImpl::kLockPosition);
}

QVDB::ErrorStatus QVDbAttributeDefinition::setConstant(bool value) {
  return setFlag(this, QVDbAttributeImpl::kConstant, value);
}

QVDB::ErrorStatus QVDbAttributeDefinition::setInvisible(bool value) {
  return setFlag(this, QVDbAttributeImpl::kInvisible, value);
}

QVDB::ErrorStatus QVDbAttributeDefinition::setPreset(bool value) {
  return setFlag(this, QVDbAttributeImpl::kPreset, value);
}

QVDB::ErrorStatus QVDbAttributeDefinition::setVerifiable(bool value) {
  return setFlag(this, QVDbAttributeImpl::kVerifiable, value);
}

QVDB::ErrorStatus QVDbAttributeDefinition::setLockPositionInBlock(bool value) {
  return setFlag(this, QVDbAttributeImpl::kLockPosition, value);
}

const wchar_t* QVDbAttributeDefinition::prompt() const { return implOf(this)->prompt().c_str(); }

const wchar_t* QVDbAttributeDefinition::promptConst() const { return implOf(this)->prompt().c_str(); }

QVDB::ErrorStatus QVDbAttributeDefinition::prompt(QVDB::String& prompt) const {
  prompt = implOf(this)->prompt();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinition::setPrompt(const wchar_t* prompt) {
  implOf(this)->setPrompt(prompt);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinition::tag(QVDB::String& tag) const {
  tag = implOf(this)->tag();
  return QVDB::eOk;
}

const wchar_t* QVDbAttributeDefinition::tagConst() const { return implOf(this)->tag().c_str(); }

QVDB::ErrorStatus QVDbAttributeDefinition::setTag(const wchar_t* tag) {
  implOf(this)->setTag(tag);
  return QVDB::eOk;
}

bool QVDbAttributeDefinition::isMTextAttributeDefinition() const { return implOf(this)->isMTextAttribute(); }

QVDbMText* QVDbAttributeDefinition::getMTextAttributeDefinition() const { return implOf(this)->getMText(); }

QVDB::ErrorStatus QVDbAttributeDefinition::setMTextAttributeDefinition(QVDbMText* text) {
  implOf(this)->adoptMText(text);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinition::setMTextAttributeDefinitionConst(const QVDbMText* text) {
  QVDbMText* copy = nullptr;
  if (text != nullptr) {
    copy = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    QVDbMTextImpl::getImpl(copy)->deepCopy(QVDbMTextImpl::getImpl(text));
    QVDbMTextImpl::getImpl(copy)->setDatabase(database());
  }
  implOf(this)->adoptMText(copy);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinition::convertIntoMTextAttributeDefinition(bool toMultiLine) {
  implOf(this)->convertIntoMText(toMultiLine, implOf(this)->currentTextContextData(), this);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinition::updateMTextAttributeDefinition() {
  implOf(this)->updateMTextAttribute(implOf(this)->currentTextContextData(), this);
  return QVDB::eOk;
}

QVRxClass* QVDbAttributeDefinition::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbAttributeDefinition::pseudoConstructor() { return new QVDbAttributeDefinition; }

void QVDbAttributeDefinition::rxInit() {
  initEntry(kDwgType, QVDbText::desc(), &QVDbAttributeDefinition::pseudoConstructor,
            QVDB::String(L"AcDb") + L"AttributeDefinition", kDxfName, kClassVersion, QVDB::kMRelease0, 0,
            kClassFlags);
}

void QVDbAttributeDefinition::rxUninit() { uninitEntry(kDwgType); }
