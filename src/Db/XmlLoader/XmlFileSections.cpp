#include "XmlLoader/XmlFileSections.h"

#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDatabaseSummaryInfoImpl.h>

#include <cstring>

namespace XmlProcessor {

SummaryInfo::SummaryInfo(XmlfileSAXHandler* handler) {
  if (qvdbGetSummaryInfo(handler->database, m_pInfo) != QVDB::eOk || m_pInfo == nullptr) {
    m_pInfo = new QVDbDatabaseSummaryInfoImpl;
    m_owned = true;
  }
}

SummaryInfo::~SummaryInfo() {
  if (m_owned)
    delete m_pInfo;
}

std::unique_ptr<IBase> fileSectionFor(XmlfileSAXHandler* handler, const char* name) {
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
