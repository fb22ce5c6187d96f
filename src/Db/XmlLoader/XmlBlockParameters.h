// The processors of the dynamic block parameters a block's evaluation graph
// owns (linear and lookup parameters), with the node, element and
// parameter values they share; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> blockLinearParameterItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes);
std::unique_ptr<IBase> blockLookupParameterItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes);

}  // namespace XmlProcessor
