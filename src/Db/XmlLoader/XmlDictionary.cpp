#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

DbDictionary::DbDictionary(XmlfileSAXHandler* handler) : TDbObject(handler) {}

std::unique_ptr<IBase> extensionDictionaryChild(XmlfileSAXHandler* handler, QVDbObjectImpl* owner, int attributeCount,
                                                const char** attributes) {
  auto dictionary = std::make_unique<DbDictionary>(handler);
  dictionary->readAttributes(handler, attributeCount, attributes);
  if (!dictionary->bound())
    return nullptr;
  dictionary->object()->setOwnerId(handler->idOf(dictionary->ownerHandle()));
  owner->setExtensionDictionaryId(dictionary->object()->objectId());
  return dictionary;
}

}  // namespace XmlProcessor
