// The processors of xrecords and block representation data, objects of
// dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> xrecordItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                   const char** attributes);
std::unique_ptr<IBase> blockRepresentationDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                   int attributeCount, const char** attributes);

}  // namespace XmlProcessor
