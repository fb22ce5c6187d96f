#include <QV/Wrapper/OdDbGroup.h>

#include <QV/Db/DbGroup.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbGroup, QVDbGroup)

unsigned int OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const {
  QVDbObjectIdArray members;
  const unsigned count = facade::engineCall([&] { return facade::engineAs<QVDbGroup>(m_object)->allEntityIds(members); });
  ids.resize(0);
  if (ids.capacity() < members.size())
    ids.reserve(members.size());
  for (const QVDbObjectId& id : members)
    ids.push_back(WrapHelper::ToOd(id));
  return count;
}

void OdDbGroup::append(OdDbObjectId id) {
  facade::engineCall([&] { return facade::engineAs<QVDbGroup>(m_object)->append(static_cast<QVDbObjectId>(id)); });
}
