/*
 * Passes a request to make an object annotative, or not, to the engine's protocol extension.
 */
#include <QV/Wrapper/OdDbAnnotativeObjectPE.h>

#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbObject.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAnnotativeObjectPE, QVDbAnnotativeObjectPE)

OdResult OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) {
  auto* extension = facade::engineAs<QVDbAnnotativeObjectPE>(m_object);
  // A null wrapper and an engine object that is no QVDbObject both reach the extension as null.
  QVDbObject* engine = object == nullptr ? nullptr : dynamic_cast<QVDbObject*>(object->engineObject());
  return WrapHelper::ToOd(facade::engineCall([&] { return extension->setAnnotative(engine, annotative); }));
}
