// The processors of draw-order tables, groups, spatial filters, layer
// indexes (with their entries and id buffers) and layer filters, objects of
// dictionaries; for the item dispatch. An element of a filter or index class
// the start-up did not register is left out with its subtree.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> sortentsTableItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes);
std::unique_ptr<IBase> groupItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes);
std::unique_ptr<IBase> spatialFilterItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes);
std::unique_ptr<IBase> layerIndexItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes);
std::unique_ptr<IBase> layerFilterItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes);

}  // namespace XmlProcessor
