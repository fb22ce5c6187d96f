// The processor of "QvDbDictionary" elements (the named-objects dictionary,
// every extension dictionary and dictionaries held by dictionaries), of
// their "Item" children, and the template of objects that stand in a
// dictionary: such an object is bound, given its owner and entered under
// the item's key at its first child element once its reactors are read, or
// at its end when it has no child.
#pragma once

#include "Dictionaries/DbDictionaryImpl.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Db/DbDictionary.h>

namespace XmlProcessor {

class DbDictionary : public TDbObject<QVDbDictionary, QVDbDictionaryImpl> {
 public:
  explicit DbDictionary(XmlfileSAXHandler* handler);

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  // The object's finish only: whoever made the processor bound the
  // dictionary and gave it its owner.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;
};

// The dictionary's own values ("MergeStyle", "Flags",
// "TreatElementsAsHard") read into `dictionary`, and the processor of an
// "Item"; null for any other child, `handled` telling whether it was one.
std::unique_ptr<IBase> dictionaryChild(XmlfileSAXHandler* handler, QVDbDictionaryImpl* dictionary, const char* name,
                                       int attributeCount, const char** attributes, bool& handled);

// Enters `object` in the dictionary `owner` under `key`; logged when the
// owner is no dictionary. An empty key only makes the owner, of any kind,
// the object's owner (objects nested in others).
// Entries go in the order they come, as a DWG or DXF read keeps them; a
// numbered anonymous key ("*A12") stays as it is. Another anonymous key waits
// for the dictionary's end, where the dictionary numbers it.
void enterInDictionary(XmlfileSAXHandler* handler, QVDbObject* object, std::uint64_t handle,
                       const QVDbObjectId& owner, const QVDB::String& key);

// The processor of an object element inside an "Item" of key `key`, its
// attributes read; null skips the element.
using ItemFactory = std::unique_ptr<IBase> (*)(XmlfileSAXHandler* handler, const QVDB::String& key,
                                               int attributeCount, const char** attributes);

// The factory the item dispatch has for the object element `element`; null
// for a name without a processor.
ItemFactory itemFactory(const char* element);

// Enters the objects waiting under anonymous keys of `dictionary` (of
// every dictionary for the null id).
void enterAnonymous(XmlfileSAXHandler* handler, const QVDbObjectId& dictionary);

template <class T, class TImpl>
class DbDictionaryItem : public TDbObject<T, TImpl> {
  using Object = TDbObject<T, TImpl>;

 public:
  DbDictionaryItem(XmlfileSAXHandler* handler, const QVDB::String& key) : Object(handler), m_key(key) {}

  // The reactors, then the registration once they are read.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    if (!this->m_reactorsComplete) {
      Object::onCreate(handler, name, attributeCount, attributes);
      if (!this->m_reactorsComplete)
        return;
    }
    registerItem(handler);
  }

  // An item that no child registered registers at its end.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    if (!m_registered)
      registerItem(handler);
    this->onDestroy(handler, name);
  }

 protected:
  // The pattern of each child: the registration while it is due, then the
  // extension dictionary and the extended data; null when the child is
  // neither (the class's own children are tested next).
  std::unique_ptr<IBase> itemChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) {
    if (!m_registered)
      onCreate(handler, name, attributeCount, attributes);
    return Object::commonChild(handler, name, attributeCount, attributes);
  }

  void registerItem(XmlfileSAXHandler* handler) {
    if (m_registered || !this->m_bound)
      return;
    m_registered = true;
    enterInDictionary(handler, this->m_pObject, this->m_handle, handler->idOf(this->m_ownerHandle), m_key);
  }

  QVDB::String m_key;
  bool m_registered = false;
};

}  // namespace XmlProcessor
