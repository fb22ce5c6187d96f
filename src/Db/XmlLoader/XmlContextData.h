// The processors of per-scale annotation context data, objects of the
// context-data dictionaries inside an annotative object's extension
// dictionary, and the part every context-data element shares. Nothing here
// links a record to its object: the object's context-data manager collects
// the records when the object's element ends.
#pragma once

#include "Leaders/DbObjectContextDataImpl.h"
#include "XmlLoader/XmlDictionary.h"
#include "XmlLoader/XmlValues.h"

namespace XmlProcessor {

// The common part of a context-data element over `TImpl`, which derives
// from QVDbAnnotScaleObjectContextDataImpl. The short form knows no
// "FileToExtensionDictionary"; both forms take an extension dictionary and
// extended data under the object's flags, since the writer files them for
// every kind alike and dropping them would lose what the dump holds.
template <class T, class TImpl, bool kFullForm>
class TDbContextData : public DbDictionaryItem<T, TImpl> {
  using Item = DbDictionaryItem<T, TImpl>;

 public:
  using Item::Item;

  // "Version", "Default", "Scale" and, in the full form,
  // "FileToExtensionDictionary" read into `data`; false for another name.
  static bool readCommon(XmlfileSAXHandler* handler, QVDbAnnotScaleObjectContextDataImpl& data, const char* name,
                         int attributeCount, const char** attributes, bool fullForm) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Version")) {
      short version = data.m_version;
      filer.ReadInt16(version, attributeCount, attributes);
      data.m_version = version;
    } else if (is(name, "Default")) {
      filer.ReadBool(data.m_isDefault, attributeCount, attributes);
    } else if (fullForm && is(name, "FileToExtensionDictionary")) {
      filer.ReadBool(data.m_inMemory, attributeCount, attributes);
    } else if (is(name, "Scale")) {
      data.m_scaleId = handleId(handler, attributeCount, attributes);
    } else {
      return false;
    }
    return true;
  }

 protected:
  // The registration, the extension dictionary, the extended data and the
  // common values; `handled` tells whether `name` was one of them.
  std::unique_ptr<IBase> contextChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes, bool& handled) {
    handled = true;
    if (std::unique_ptr<IBase> child = this->itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbAnnotScaleObjectContextDataImpl& data = *this->m_pImpl;
    if (!readCommon(handler, data, name, attributeCount, attributes, kFullForm))
      handled = false;
    return nullptr;
  }

  // The kinds that read their own children after the common ones only
  // override kindChild.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    bool handled = false;
    std::unique_ptr<IBase> child = contextChild(handler, name, attributeCount, attributes, handled);
    if (handled)
      return child;
    return kindChild(handler, name, attributeCount, attributes);
  }
  virtual std::unique_ptr<IBase> kindChild(XmlfileSAXHandler*, const char*, int, const char**) { return nullptr; }
};

std::unique_ptr<IBase> mleaderContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                              int attributeCount, const char** attributes);
std::unique_ptr<IBase> mtextContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes);
std::unique_ptr<IBase> textContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes);
std::unique_ptr<IBase> mtextAttributeContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                     int attributeCount, const char** attributes);
std::unique_ptr<IBase> blockReferenceContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                     int attributeCount, const char** attributes);
std::unique_ptr<IBase> leaderContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                             int attributeCount, const char** attributes);
std::unique_ptr<IBase> fcfContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes);

}  // namespace XmlProcessor
