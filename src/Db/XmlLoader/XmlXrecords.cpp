// Xrecords carry their typed values only as the packed bytes the engine
// keeps them in; the loader moves those bytes and the flag byte. Block
// representation data, and the purge preventers of dynamic blocks, hold a
// version and their block.
#include "XmlLoader/XmlXrecords.h"

#include "Blocks/DbBlockRepresentationDataImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbXrecord.h>

namespace XmlProcessor {
namespace {

constexpr char kBinaryData[] = "BinaryData";
// The merge style is the flag byte's low seven bits.
constexpr unsigned char kMergeStyleBits = 0x7F;

class DbXRecord : public DbDictionaryItem<QVDbXrecord, QVDbXrecordImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (!m_registered)
      onCreate(handler, name, attributeCount, attributes);
    // The extension dictionary whatever the attributes announce: the
    // element is there.
    if (is(name, kExtensionDictionary))
      return extensionDictionaryChild(handler, m_pImpl, attributeCount, attributes);
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "MergeStyle")) {
      unsigned char style = static_cast<unsigned char>(m_pImpl->mergeStyle());
      filer.ReadUInt8(style, attributeCount, attributes);
      m_pImpl->setFlag(static_cast<unsigned char>((m_pImpl->flag() & ~kMergeStyleBits) | (style & kMergeStyleBits)));
    } else if (is(name, "Flag")) {
      unsigned char flag = m_pImpl->flag();
      filer.ReadUInt8(flag, attributeCount, attributes);
      m_pImpl->setFlag(flag);
    } else if (is(name, kBinaryData)) {
      handler->blocks.setKey(binCDataKey(kBinaryData));
    }
    // "BinaryDataSize" would only reserve room: the bytes come whole.
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbDictionaryItem::onEnd(handler, name);
    const char* key = binCDataKey(kBinaryData);
    if (QVDB::BinaryData* block = handler->blocks.getData(key)) {
      m_pImpl->setBinaryData(*block, m_pImpl->isNarrow());
      handler->blocks.clear(key);
    }
  }
};

// The purge preventer of a dynamic block files the same values.
template <class T, class TImpl>
class DbBlockRepresentationData : public DbDictionaryItem<T, TImpl> {
  using Item = DbDictionaryItem<T, TImpl>;

 public:
  using Item::Item;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "Version"))
      handler->filer->ReadInt16(this->m_pImpl->m_nVersion, attributeCount, attributes);
    else if (is(name, "Id"))
      this->m_pImpl->m_blockId = handleId(handler, attributeCount, attributes);
    return nullptr;
  }
};

template <class P>
std::unique_ptr<IBase> item(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                            const char** attributes) {
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

}  // namespace

std::unique_ptr<IBase> xrecordItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                   const char** attributes) {
  return item<DbXRecord>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> blockRepresentationDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                   int attributeCount, const char** attributes) {
  return item<DbBlockRepresentationData<QVDbBlockRepresentationData, QVDbBlockRepresentationDataImpl>>(
      handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> purgePreventerItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes) {
  return item<DbBlockRepresentationData<QVDbDynamicBlockPurgePreventer, QVDbDynamicBlockPurgePreventerImpl>>(
      handler, key, attributeCount, attributes);
}

}  // namespace XmlProcessor
