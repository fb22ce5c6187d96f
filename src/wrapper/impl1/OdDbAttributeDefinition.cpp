#include <QV/Wrapper/OdDbAttributeDefinition.h>

#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbMText.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbMText.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAttributeDefinition, QVDbAttributeDefinition)

namespace {

QVDbAttributeDefinition* engineOf(const OdDbAttributeDefinition* definition) {
  return facade::engineAs<QVDbAttributeDefinition>(definition->engineObject());
}

}  // namespace

int OdDbAttributeDefinition::setTag(const OdString& tag) {
  return facade::engineCall([&] { return engineOf(this)->setTag(tag.c_str()); });
}
int OdDbAttributeDefinition::setPrompt(const OdString& prompt) {
  return facade::engineCall([&] { return engineOf(this)->setPrompt(prompt.c_str()); });
}
int OdDbAttributeDefinition::setInvisible(bool invisible) {
  return facade::engineCall([&] { return engineOf(this)->setInvisible(invisible); });
}
int OdDbAttributeDefinition::setLockPositionInBlock(bool locked) {
  return facade::engineCall([&] { return engineOf(this)->setLockPositionInBlock(locked); });
}
int OdDbAttributeDefinition::setMTextAttributeDefinition(OdDbMText* text) {
  QVDbMText* engineText = text == nullptr ? nullptr : dynamic_cast<QVDbMText*>(text->engineObject());
  return facade::engineCall([&] { return engineOf(this)->setMTextAttributeDefinition(engineText); });
}

OdString OdDbAttributeDefinition::tag() const {
  QVDB::String tag;
  engineOf(this)->tag(tag);
  return OdString(tag);
}
bool OdDbAttributeDefinition::isConstant() const { return engineOf(this)->isConstant(); }
bool OdDbAttributeDefinition::isInvisible() const { return engineOf(this)->isInvisible(); }
bool OdDbAttributeDefinition::lockPositionInBlock() const { return engineOf(this)->lockPositionInBlock(); }
bool OdDbAttributeDefinition::isMTextAttributeDefinition() const {
  return engineOf(this)->isMTextAttributeDefinition();
}

OdSmartPtr<OdDbMText> OdDbAttributeDefinition::getMTextAttributeDefinition() const {
  return Memory::alloc<OdDbMText>(engineOf(this)->getMTextAttributeDefinition());
}
