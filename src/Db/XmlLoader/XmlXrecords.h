// The processors of xrecords, block representation data and dynamic block
// purge preventers, objects of dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> xrecordItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                   const char** attributes);
std::unique_ptr<IBase> blockRepresentationDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                   int attributeCount, const char** attributes);
std::unique_ptr<IBase> purgePreventerItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes);

}  // namespace XmlProcessor
