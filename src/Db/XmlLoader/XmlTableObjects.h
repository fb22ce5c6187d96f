// The processors of the objects that tables and table styles keep beside
// them: the cell style map of a table style's round-trip dictionary and the
// table geometry its round-trip xrecord owns; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> cellStyleMapItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes);
std::unique_ptr<IBase> tableGeometryItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes);

}  // namespace XmlProcessor
