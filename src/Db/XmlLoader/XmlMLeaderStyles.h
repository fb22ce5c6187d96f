// The processor of multileader styles, objects of the style dictionary; for
// the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> mleaderStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes);

}  // namespace XmlProcessor
