// The drawing pass of the XML dump: every layout, or model space alone,
// drawn through a recording vectorizer into a file of the dump's drawing
// folder; and the count of annotative objects behind ANNOTATIVEDWG.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/XmlIO/DB2XmlWriter.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Database/DatabaseImpl.h"

#include <memory>
#include <string>

namespace {

// Room for the drawing folder's path, its end included.
constexpr unsigned long kFolderRoom = 1024;

bool drawingFolder(QVDwgXmlDump* dump, std::wstring& folder) {
  wchar_t buffer[kFolderRoom];
  if (dump == nullptr || !dump->GiChunksObjectsDir(buffer, kFolderRoom))
    return false;
  folder = buffer;
  return true;
}

// The file is complete at the end of this call; one that cannot be made
// or written whole fails the dump it is a part of.
void writeRecording(QVGiBaseVectorizer& vectorizer, const std::wstring& fileName, QVDwgXmlDump& dump) {
  QVDB2XmlWriter writer(fileName, kQvdbDocumentRoot);
  if (writer.opened())
    vectorizer.WriteXmlDump(writer);
  if (!writer.finish())
    dump.fileFailed(fileName, writer.error());
}

}  // namespace

void QVDbDatabaseImpl::increaseAnnotativeObjectCount() {
  if (m_annotativeObjectCount++ == 0)
    m_ANNOTATIVEDWG = 1;
}

void QVDbDatabaseImpl::decreaseAnnotativeObjectCount() {
  // Callers decrease whenever an object is made non-annotative, also one
  // that was never counted: the count does not wrap below 0.
  if (m_annotativeObjectCount > 0)
    --m_annotativeObjectCount;
  if (m_annotativeObjectCount == 0)
    m_ANNOTATIVEDWG = 0;
}

void QVDbDatabaseImpl::DrawAllLayouts() {
  QVDbDictionary* dictionary = nullptr;
  if (getLayoutDictionary(dictionary, QVDB::kForRead, true, nullptr) != QVDB::eOk || dictionary == nullptr)
    return;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  if (it == nullptr)
    return;
  QVDbDatabase* database = static_cast<QVDbDatabase*>(publicObject());
  for (; !it->done(); it->next()) {
    // Not the typed open: an entry of another class is no fault here.
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject(QVDB::kForRead));
    if (layout == nullptr)
      continue;
    const QVDbObjectId blockId = layout->getBlockTableRecordId();
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(blockId.openObject(QVDB::kForRead));
    if (block == nullptr)
      continue;
    QVDbBaseVectorizer vectorizer(layout->overallVportId());
    QVGiContextForDb context;
    context.setDatabase(database);
    vectorizer.setContext(&context);
    std::wstring folder;
    if (!vectorizer.draw(block) || !drawingFolder(m_pXmlDump, folder))
      continue;
    writeRecording(vectorizer, dumpFileName(folder, layout->getLayoutName().c_str(), blockId.handle(), L".xml"),
                   *m_pXmlDump);
  }
}

void QVDbDatabaseImpl::DrawModelSpace() {
  std::wstring folder;
  if (!drawingFolder(m_pXmlDump, folder))
    return;
  if (m_ModelSpaceId.isNull() || m_ModelSpaceId.isErased())
    if (auto* table = m_BlockTableId.openObject<QVDbBlockTable>(QVDB::kForRead))
      m_ModelSpaceId = QVDbBlockTableImpl::getImpl(table)->getModelSpaceId();
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(m_ModelSpaceId.openObject(QVDB::kForRead));
  QVDbBaseVectorizer vectorizer;
  QVGiContextForDb context;
  context.setDatabase(publicObject());
  vectorizer.setContext(&context);
  if (block == nullptr || !vectorizer.draw(block))
    return;
  const QVRxClass* cls = block->isA();
  writeRecording(vectorizer,
                 dumpFileName(folder, cls != nullptr ? cls->name().c_str() : L"", m_ModelSpaceId.handle(), L".xml"),
                 *m_pXmlDump);
}
