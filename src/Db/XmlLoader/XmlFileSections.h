// The processors of the file sections under "Sections" besides the header
// and the objects: the class list, the summary information, the preview and
// the data-storage schemas.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/String.h>

#include <utility>
#include <vector>

class QVDbDatabaseSummaryInfo;

namespace XmlProcessor {

// "QvClasses": each child is one class entry, read from its attributes.
// The record of a class the proxies made already is completed; a new one
// is filed under its number, or the next free one.
class Classes : public Base {
 public:
  Classes() = default;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "QvSummaryInfo": the eight texts and the custom properties, copied into
// the database at the end.
class SummaryInfo : public Base {
 public:
  explicit SummaryInfo(XmlfileSAXHandler* handler);
  ~SummaryInfo() override;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 protected:
  // The database's summary information, or one of the processor's own.
  QVDbDatabaseSummaryInfo* m_pInfo = nullptr;
  bool m_owned = false;
  // The file's custom properties, in order; they replace the held ones
  // when there is any.
  std::vector<std::pair<QVDB::String, QVDB::String>> m_custom;
};

// "QvPreview": its header and images.
class Preview : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "PreviewHeader": the bytes of the preview's header.
class PreviewHeader : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  const char* m_dataName = "BinaryData";
};

// "ThumbnailImage": one picture, "BMP", "WMF" or "PNG" by its type.
class ThumbnailImage : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  QVDB::String m_type;
  const char* m_dataName = "BinaryData";
};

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
