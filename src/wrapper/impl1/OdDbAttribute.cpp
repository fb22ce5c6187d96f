#include <QV/Wrapper/OdDbAttribute.h>

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbMText.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbMText.h>

#include "WrapperDefinition.h"

#include <cassert>

OD_DEFINE_STRICT(OdDbAttribute, QVDbAttribute)

namespace {

QVDbAttribute* engineOf(const OdDbAttribute* attribute) {
  return facade::engineAs<QVDbAttribute>(attribute->engineObject());
}

}  // namespace

int OdDbAttribute::setTag(const OdString& tag) {
  return facade::engineCall([&] { return engineOf(this)->setTag(tag.c_str()); });
}
int OdDbAttribute::setInvisible(bool invisible) {
  return facade::engineCall([&] { return engineOf(this)->setInvisible(invisible); });
}
int OdDbAttribute::setLockPositionInBlock(bool locked) {
  return facade::engineCall([&] { return engineOf(this)->setLockPositionInBlock(locked); });
}
int OdDbAttribute::setMTextAttribute(OdDbMText* text) {
  QVDbMText* engineText = text == nullptr ? nullptr : dynamic_cast<QVDbMText*>(text->engineObject());
  return facade::engineCall([&] { return engineOf(this)->setMTextAttribute(engineText); });
}

OdString OdDbAttribute::tag() const {
  QVDB::String tag;
  [[maybe_unused]] const QVDB::ErrorStatus status = engineOf(this)->tag(tag);
  assert(status == QVDB::eOk);
  return OdString(tag);
}
bool OdDbAttribute::isInvisible() const { return engineOf(this)->isInvisible(); }
bool OdDbAttribute::isMTextAttribute() const { return engineOf(this)->isMTextAttribute(); }

OdSmartPtr<OdDbMText> OdDbAttribute::getMTextAttribute() const {
  return Memory::alloc<OdDbMText>(engineOf(this)->getMTextAttribute());
}
