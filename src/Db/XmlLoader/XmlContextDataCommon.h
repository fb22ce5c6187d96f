// The children every context-data element shares: after the item's own
// (registration, extension dictionary, extended data) come "Version",
// "Default", "FileToExtensionDictionary" and "Scale". The short form of
// some kinds has no "FileToExtensionDictionary".
#pragma once

#include "Leaders/DbObjectContextDataImpl.h"
#include "XmlLoader/XmlDictionary.h"
#include "XmlLoader/XmlValues.h"

namespace XmlProcessor {

// Reads the common value `name` into `data`; false when `name` is none.
inline bool contextDataValue(XmlfileSAXHandler* handler, QVDbAnnotScaleObjectContextDataImpl& data, const char* name,
                             int attributeCount, const char** attributes, bool fullForm) {
  const QVDbXmlFiler& filer = *handler->filer;
  if (is(name, "Version"))
    filer.ReadInt16(data.m_version, attributeCount, attributes);
  else if (is(name, "Default"))
    filer.ReadBool(data.m_isDefault, attributeCount, attributes);
  else if (fullForm && is(name, "FileToExtensionDictionary"))
    filer.ReadBool(data.m_inMemory, attributeCount, attributes);
  else if (is(name, "Scale"))
    data.m_scaleId = handleId(handler, attributeCount, attributes);
  else
    return false;
  return true;
}

// A context data in its full form: the item's children, the common values,
// then the kind's own children (kindChild).
template <class T, class TImpl>
class TDbContextData : public DbDictionaryItem<T, TImpl> {

 public:
  using DbDictionaryItem<T, TImpl>::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->itemChild(handler, name, attributeCount, attributes))
      return child;
    if (contextDataValue(handler, *this->m_pImpl, name, attributeCount, attributes, true))
      return nullptr;
    return kindChild(handler, name, attributeCount, attributes);
  }

 protected:
  virtual std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                           const char** attributes) = 0;
};

}  // namespace XmlProcessor
