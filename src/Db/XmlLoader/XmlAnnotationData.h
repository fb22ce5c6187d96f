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
// stays in its block. `withScales` first makes the drawing's scales known as
// contexts (only for an entity that holds per-scale records), which the
// records need to be taken.
inline void refreshContextData(QVDbObject* object, QVDbEntityImpl* impl, bool withScales = false) {
  QVDbObjectContextDataManager* manager = impl->contextDataManager();
  if (manager == nullptr)
    return;
  try {
    manager->updateFromExtensionDictionary(object, !withScales);
  } catch (const std::exception& e) {
    Log::Get("core")->warn(QVDB::XmlLoaderMessages::kContextDataLog, elementOf(object).c_str(),
                           static_cast<unsigned long long>(object->objectId().handle()), e.what());
  }
}

}  // namespace XmlProcessor
