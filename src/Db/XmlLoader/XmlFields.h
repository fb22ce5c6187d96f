// The processors of fields (with their data sets and child fields), field
// lists and the evaluation graphs of dynamic blocks, objects of
// dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> fieldItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes);
std::unique_ptr<IBase> fieldListItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                     const char** attributes);
std::unique_ptr<IBase> evalGraphItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                     const char** attributes);

}  // namespace XmlProcessor
