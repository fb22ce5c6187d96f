/*
 * Reads the class list, the summary information and the preview from the XML file into the
 * database. fileSectionFor picks a processor by element name; its onStart then takes the child
 * elements one by one, reading attributes or handing back a processor for the child. Class entries
 * take effect at once, while summary information and preview parts are written to the database in
 * onEnd. Preview bytes travel through handler->blocks: onStart names the key, onEnd fetches the
 * block. Both preview processors use the same key, so each has to clear it when it ends.
 */
#include "XmlLoader/XmlFileSections.h"

#include "Database/DatabaseImpl.h"
#include "XmlLoader/XmlClassRecords.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDatabaseSummaryInfoImpl.h>
#include <QV/Db/ProxyClass.h>

#include <cstring>

namespace XmlProcessor {
namespace {

// The picture of the preview a type names; null for any other type.
QVDB::BinaryData* pictureOf(QVDB::QVThumbnailImage& image, const QVDB::String& type) {
  // The match is on the exact text, so a type that was never read, or one in another spelling,
  // gives null. The pointer leads into `image` itself and is good only as long as that object
  // lives.
  if (type == QVDB::String(L"PNG"))
    return &image.png();
  if (type == QVDB::String(L"BMP"))
    return &image.bmp();
  if (type == QVDB::String(L"WMF"))
    return &image.wmf();
  return nullptr;
}

// Replaces one part of the database's preview, the one `choose` gives, by
// the block stored under `key`; the block is dropped also when `choose`
// gives none.
template <class Choose>
void takePreviewBlock(XmlfileSAXHandler* handler, const char* key, Choose choose) {
  QVDB::BinaryData* block = handler->blocks.getData(key);
  // Without a block the preview in the database stays untouched.
  if (block == nullptr)
    return;
  // `image` is a local copy, so the other parts keep their bytes when it is written back, and
  // nothing reaches the database until setThumbnailImage runs.
  QVDB::QVThumbnailImage image = handler->db->thumbnailImage();
  if (QVDB::BinaryData* target = choose(image)) {
    *target = *block;
    handler->db->setThumbnailImage(image);
  }
  // Cleared only after the copy, since `block` is the store's own data. A block left here would be
  // found by the next preview element, which looks under the same key.
  handler->blocks.clear(key);
}

}  // namespace

// ============================================================ class list

std::unique_ptr<IBase> Classes::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                        const char** attributes) {
  (void)name;
  const QVDbXmlFiler& filer = *handler->filer;
  // Each entry on its own: what one lacks is not the previous one's.
  QVDB::String dxfName;
  QVDB::String appName;
  QVDB::String className;
  unsigned proxyFlags = 0;
  unsigned short number = 0;
  bool wasAProxy = false;
  bool isAnEntity = false;
  filer.ReadString(dxfName, "dxfName", attributeCount, attributes);
  filer.ReadString(appName, "appName", attributeCount, attributes);
  filer.ReadString(className, "name", attributeCount, attributes);
  filer.ReadUInt32(proxyFlags, "proxyFlags", attributeCount, attributes);
  // The result of the read tells a given number from a missing one; the value alone could not, as
  // `number` starts at 0.
  const bool numbered = filer.ReadUInt16(number, "classId", attributeCount, attributes);
  filer.ReadBool(wasAProxy, "wasAProxy", attributeCount, attributes);
  filer.ReadBool(isAnEntity, "isAnEntity", attributeCount, attributes);

  QVDbDatabaseImpl* db = handler->db;
  // The class name is the identity of an entry: a second entry of the same name overwrites the
  // fields of the first record instead of adding another.
  QVProxyClass* record = db->hasClass(className) ? db->classAt(className) : nullptr;
  std::unique_ptr<QVProxyClass> made;
  // `made` owns a new record until it is filed, while `record` points to whichever of the two is
  // being filled. An existing record is changed in place.
  if (record == nullptr) {
    made = std::make_unique<QVProxyClass>();
    record = made.get();
    record->setName(className);
  }
  record->setDxfName(dxfName);
  record->setAppName(appName);
  record->setProxyFlags(proxyFlags);
  record->setWasAProxy(wasAProxy);
  record->setAnEntity(isAnEntity);
  // Filing comes last because it gives the record away, so the fields have to be set before. Only
  // new records are filed: for a known class the entry's "classId" has no effect. With "classId"
  // 512 a new class is filed under 512; without one, nextFreeClassNumber is asked.
  if (made != nullptr)
    fileClass(handler, std::move(made), numbered ? static_cast<std::int64_t>(number) : nextFreeClassNumber(handler));
  return nullptr;
}

// ============================================================ summary information

SummaryInfo::SummaryInfo(XmlfileSAXHandler* handler) {
  // Starting from what the database holds means that texts the section does not name are put back
  // unchanged in onEnd. The null check covers a call that reports success but gives no object.
  if (qvdbGetSummaryInfo(handler->database, m_pInfo) != QVDB::eOk || m_pInfo == nullptr) {
    m_pInfo = new QVDbDatabaseSummaryInfoImpl;
    m_owned = true;
  }
}

SummaryInfo::~SummaryInfo() {
  // Only the object made in the constructor is deleted here; one that came from qvdbGetSummaryInfo
  // is left alone.
  if (m_owned)
    delete m_pInfo;
}

std::unique_ptr<IBase> SummaryInfo::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                            const char** attributes) {
  using Setter = QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*)(const wchar_t*);
  // Pairs each element name with the setter that takes its text, so a further text needs only a
  // row here.
  static const struct {
    const char* element;
    Setter set;
  } kTexts[] = {
      {"Title", &QVDbDatabaseSummaryInfo::setTitle},
      {"Subject", &QVDbDatabaseSummaryInfo::setSubject},
      {"Author", &QVDbDatabaseSummaryInfo::setAuthor},
      {"Keywordlist", &QVDbDatabaseSummaryInfo::setKeywords},
      {"Comments", &QVDbDatabaseSummaryInfo::setComments},
      {"LastSavedBy", &QVDbDatabaseSummaryInfo::setLastSavedBy},
      {"RevisionNumber", &QVDbDatabaseSummaryInfo::setRevisionNumber},
      {"HyperlinkBase", &QVDbDatabaseSummaryInfo::setHyperlinkBase},
  };
  const QVDbXmlFiler& filer = *handler->filer;
  for (const auto& row : kTexts)
    if (is(name, row.element)) {
      QVDB::String text;
      filer.ReadString(text, attributeCount, attributes);
      (m_pInfo->*row.set)(text.c_str());
      return nullptr;
    }
  // Custom properties are kept aside until onEnd, because the held ones are removed only once it
  // is known that the file brings any. Repeated keys are kept as separate pairs.
  if (is(name, "CustomProperty")) {
    auto& property = m_custom.emplace_back();
    filer.ReadString(property.first, "key", attributeCount, attributes);
    filer.ReadString(property.second, "val", attributeCount, attributes);
  }
  return nullptr;
}

void SummaryInfo::onEnd(XmlfileSAXHandler* handler, const char*) {
  // A section without custom properties leaves the held ones as they are; a single one in the file
  // is enough to replace the whole set.
  if (!m_custom.empty()) {
    // Removes from the end, so no remaining property changes its index: with three held, 2, 1 and
    // 0 go in turn.
    while (m_pInfo->numCustomInfo() > 0)
      m_pInfo->deleteCustomSummaryInfo(m_pInfo->numCustomInfo() - 1);
    for (const auto& [key, value] : m_custom)
      m_pInfo->addCustomSummaryInfo(key.c_str(), value.c_str());
  }
  // Runs also when the section was empty, and is the step that hands an object made by the
  // constructor to the database.
  qvdbPutSummaryInfo(m_pInfo, handler->database);
}

// ============================================================ preview

std::unique_ptr<IBase> Preview::onStart(XmlfileSAXHandler*, const char* name, int, const char**) {
  if (is(name, "PreviewHeader"))
    return std::make_unique<PreviewHeader>();
  if (is(name, "ThumbnailImage"))
    return std::make_unique<ThumbnailImage>();
  return nullptr;
}

std::unique_ptr<IBase> PreviewHeader::onStart(XmlfileSAXHandler* handler, const char* name, int, const char**) {
  // "BinaryDataSize" would only reserve room: the bytes come whole.
  if (is(name, m_dataName))
    handler->blocks.setKey(m_dataName);
  return nullptr;
}

void PreviewHeader::onEnd(XmlfileSAXHandler* handler, const char*) {
  // The header is always a valid target, so any block found is stored.
  takePreviewBlock(handler, m_dataName, [](QVDB::QVThumbnailImage& image) { return &image.header(); });
}

std::unique_ptr<IBase> ThumbnailImage::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                               const char** attributes) {
  // The type is only remembered here and looked at in onEnd, so "Type" may come before or after
  // the data element.
  if (is(name, "Type"))
    handler->filer->ReadString(m_type, attributeCount, attributes);
  else if (is(name, m_dataName))
    handler->blocks.setKey(m_dataName);
  return nullptr;
}

void ThumbnailImage::onEnd(XmlfileSAXHandler* handler, const char*) {
  // With "PNG" the block replaces only the PNG picture; with a type pictureOf does not know, it is
  // dropped and the preview stays as it was.
  takePreviewBlock(handler, m_dataName, [this](QVDB::QVThumbnailImage& image) { return pictureOf(image, m_type); });
}

// ============================================================ sections

std::unique_ptr<IBase> fileSectionFor(XmlfileSAXHandler* handler, const char* name) {
  // The names are compared whole and case-sensitively. SummaryInfo alone takes the handler at
  // construction, as it fetches the held information right away.
  if (std::strcmp(name, "QvClasses") == 0)
    return std::make_unique<Classes>();
  if (std::strcmp(name, "QvSummaryInfo") == 0)
    return std::make_unique<SummaryInfo>(handler);
  if (std::strcmp(name, "QvPreview") == 0)
    return std::make_unique<Preview>();
  if (std::strcmp(name, "QvDsPrototype_1b") == 0)
    return std::make_unique<DsPrototype_1b>();
  return nullptr;
}

}  // namespace XmlProcessor
