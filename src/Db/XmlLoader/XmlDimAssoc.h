// The processor of dimension associativity objects with their object-snap
// point references and subentity paths, objects of dictionaries; for the
// item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> dimAssocItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                    const char** attributes);

}  // namespace XmlProcessor
