// The bookkeeping of one read or one save of an R2004-layout file: the
// header page, the two system-page headers, the page map with its index and
// its gaps, the named sections and the order of their names.
#pragma once

#include <QV/Base/RxDictionary.h>
#include <QV/Base/String.h>
#include <QV/Db/GapsTree.h>
#include <QV/Db/PagesMapItem.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/SysPageHeaderR32.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <map>
#include <vector>

class QVDbFileSectionR32;
class QVDwgXmlDump;

class QVDbIncrementalInfoR32 : public IXmlDump {
 public:
  // `dump` is the database's file-structure dump or null; not owned.
  explicit QVDbIncrementalInfoR32(QVDwgXmlDump* dump);
  // Deletes every page item and every section.
  ~QVDbIncrementalInfoR32() override;
  QVDbIncrementalInfoR32(const QVDbIncrementalInfoR32&) = delete;
  QVDbIncrementalInfoR32& operator=(const QVDbIncrementalInfoR32&) = delete;

  // Into the dump's page-map and section-map writers; nothing without a
  // dump. The filer given is not used.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The section stored under `name`, or null.
  QVDbFileSectionR32* section(const QVDB::String& name) const;
  // Stores the section under its name, deleting one stored there before.
  void putSection(QVDbFileSectionR32* section);
  // Takes the section out and deletes it; nothing for an absent name.
  void removeSection(const QVDB::String& name);

  QVDwgXmlDump* m_pDump;
  QVDbR32FileHeader m_header;
  SysPageHeaderR32 m_pageMapHeader;
  SysPageHeaderR32 m_sectionMapHeader;
  PagesMapList m_pages;
  std::map<std::int32_t, PagesMapList::iterator> m_pageIndex;
  GapsTree m_gapsTree;
  QVRxDictionary m_sections;
  std::vector<QVDB::String> m_sectionNames;
  bool m_flag1 = false;
  // Pages go into fitting gaps first; nothing turns it on.
  bool m_reuseGaps = false;
  bool m_flag3 = false;
  std::int64_t m_appendPosition = 0;
  std::int32_t m_saveCount = 0;
};
