// The processors of the style objects dictionaries hold: multiline, table,
// detail view, section view and visual styles; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> mlineStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes);
std::unique_ptr<IBase> tableStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes);
std::unique_ptr<IBase> detailViewStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes);
std::unique_ptr<IBase> sectionViewStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes);
std::unique_ptr<IBase> visualStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes);

}  // namespace XmlProcessor
