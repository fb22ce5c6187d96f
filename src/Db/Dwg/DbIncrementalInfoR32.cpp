/*
 * Keeps a file's pages and its named sections, and writes both to an XML dump when one was given.
 * The section dictionary holds raw pointers that this class owns: a section passed to putSection
 * is deleted when another replaces it, when it is removed by name, or in the destructor.
 */
#include <QV/Db/DbIncrementalInfoR32.h>

#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <vector>

QVDbIncrementalInfoR32::QVDbIncrementalInfoR32(QVDwgXmlDump* dump) : m_pDump(dump) {
  m_pageMapHeader.m_pageType = SysPageHeaderR32::kPageMapType;
  m_sectionMapHeader.m_pageType = SysPageHeaderR32::kSectionMapType;
}

QVDbIncrementalInfoR32::~QVDbIncrementalInfoR32() {
  m_pageIndex.clear();
  m_pages.clear();
  // The names are copied and the iterator released before anything is removed, so the dictionary
  // does not change under a running iteration.
  std::vector<std::wstring> names;
  std::unique_ptr<QVRxDictionaryIterator> it(m_sections.newIterator(QVDB::kDictCollated));
  for (; it != nullptr && !it->done(); it->next())
    names.emplace_back(it->key());
  it.reset();
  for (const std::wstring& name : names)
    delete m_sections.remove(name.c_str());
  m_sectionNames.clear();
}

QVDbFileSectionR32* QVDbIncrementalInfoR32::section(const QVDB::String& name) const {
  return dynamic_cast<QVDbFileSectionR32*>(m_sections.at(name.c_str()));
}

void QVDbIncrementalInfoR32::putSection(QVDbFileSectionR32* section) {
  QVRxObject* before = m_sections.atPut(section->m_name.c_str(), section);
  // Putting the same object under its name again returns that object, which must stay alive.
  if (before != section)
    delete before;
}

void QVDbIncrementalInfoR32::removeSection(const QVDB::String& name) { delete m_sections.remove(name.c_str()); }

void QVDbIncrementalInfoR32::WriteXmlDump(IQVXmlDBFiler&) {
  if (m_pDump == nullptr)
    return;
  // A filer that comes back null leaves out just its own part of the dump.
  if (IQVXmlDBFiler* pageMap = m_pDump->PageMapFiler()) {
    if (IQVXmlDBFiler* pages = pageMap->AddChildFiler(L"PagesMap")) {
      pages->WriteComment(L"Таблица страниц");
      for (const auto& item : m_pages)
        item->WriteXmlDump(*pages);
    }
    if (IQVXmlDBFiler* gaps = pageMap->AddChildFiler(L"GapsIndex"))
      m_gapsTree.WriteXmlDump(*gaps);
  }
  if (IQVXmlDBFiler* sectionMap = m_pDump->SectionMapFiler())
    if (IQVXmlDBFiler* sections = sectionMap->AddChildFiler(L"SectionsMap"))
      m_sections.WriteXmlDump(*sections);
}
