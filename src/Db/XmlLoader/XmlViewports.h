// The processor of a sun that stands apart from its owner (a viewport
// record's, one a dictionary holds); for the item dispatch. A viewport
// entity nests its own sun (XmlViewports.cpp).
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> sunItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                               const char** attributes);

}  // namespace XmlProcessor
