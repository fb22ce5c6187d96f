// The processors of layouts, page setups (plot settings) and annotation
// scales, objects of dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> layoutItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                  const char** attributes);
std::unique_ptr<IBase> plotSettingsItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes);
std::unique_ptr<IBase> scaleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes);

}  // namespace XmlProcessor
