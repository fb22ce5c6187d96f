// The processor of "QvDbDictionary" elements: the named-objects dictionary
// and every extension dictionary. The dictionary is bound to its handle and
// takes its common children; its items are not read yet and are skipped.
#pragma once

#include "Dictionaries/DbDictionaryImpl.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Db/DbDictionary.h>

namespace XmlProcessor {

class DbDictionary : public TDbObject<QVDbDictionary, QVDbDictionaryImpl> {
 public:
  explicit DbDictionary(XmlfileSAXHandler* handler);

 protected:
  QVDB::String m_itemName;
};

}  // namespace XmlProcessor
