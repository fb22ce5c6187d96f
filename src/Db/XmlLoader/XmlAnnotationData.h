// The per-scale data of an annotative entity, taken from the records its
// extension dictionary brought in, once the entity's element has ended.
#pragma once

#include "Entity/EntityImpl.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlProcessor.h"

#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Logger/Log.h>

#include <exception>

namespace XmlProcessor {

// A tree that does not open leaves the entity with what it had; the entity
// stays in its block.
inline void refreshContextData(QVDbObject* object, QVDbEntityImpl* impl) {
  QVDbObjectContextDataManager* manager = impl->contextDataManager();
  if (manager == nullptr)
    return;
  try {
    manager->updateFromExtensionDictionary(object, true);
  } catch (const std::exception& e) {
    Log::Get("core")->warn(QVDB::XmlLoaderMessages::kContextDataLog, elementOf(object).c_str(),
                           static_cast<unsigned long long>(object->objectId().handle()), e.what());
  }
}

}  // namespace XmlProcessor
