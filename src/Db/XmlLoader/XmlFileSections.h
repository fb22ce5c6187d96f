// The processors of the file sections under "Sections" besides the header
// and the objects: the class list, the summary information, the preview and
// the data-storage schemas. The first three are not read yet and are skipped.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/String.h>

class QVDbDatabaseSummaryInfo;

namespace XmlProcessor {

class Classes : public Base {
 public:
  Classes() = default;

 protected:
  QVDB::String m_dxfName;
  QVDB::String m_appName;
  QVDB::String m_name;
  unsigned m_value = 0;
};

class SummaryInfo : public Base {
 public:
  explicit SummaryInfo(XmlfileSAXHandler* handler);
  ~SummaryInfo() override;

 protected:
  // The database's summary information, or one of the processor's own.
  QVDbDatabaseSummaryInfo* m_pInfo = nullptr;
  bool m_owned = false;
};

class Preview : public Base {};

// "QvDsPrototype_1b": the data-storage schemas and records
// (XmlDataStorage.cpp).
class DsPrototype_1b : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// The processor of a file-section element `name` under "Sections"; null for
// any other name.
std::unique_ptr<IBase> fileSectionFor(XmlfileSAXHandler* handler, const char* name);

}  // namespace XmlProcessor
