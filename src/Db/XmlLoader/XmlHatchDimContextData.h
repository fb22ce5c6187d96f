// The processors of the per-scale data of hatches and of the six dimension
// kinds, objects of dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

// The eight functions share one signature, so a dispatch table can hold them under a single
// function pointer type. The caller owns the returned processor; key is passed on to its
// constructor.
std::unique_ptr<IBase> hatchScaleContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                 int attributeCount, const char** attributes);
// Takes the elements of the plain scale kind too, but the reverse does not hold.
std::unique_ptr<IBase> hatchViewContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes);
// The dispatch must pick the function of the right dimension kind. A wrong one still reads the
// shared values, but it ignores every point whose name its own data does not have, without logging
// that.
std::unique_ptr<IBase> alignedDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                       int attributeCount, const char** attributes);
std::unique_ptr<IBase> angularDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                       int attributeCount, const char** attributes);
std::unique_ptr<IBase> ordinateDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                        int attributeCount, const char** attributes);
std::unique_ptr<IBase> radialDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                      int attributeCount, const char** attributes);
std::unique_ptr<IBase> diametricDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                         int attributeCount, const char** attributes);
// Not a variant of the radial function above: it creates data of its own type.
std::unique_ptr<IBase> radialLargeDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                           int attributeCount, const char** attributes);

}  // namespace XmlProcessor
