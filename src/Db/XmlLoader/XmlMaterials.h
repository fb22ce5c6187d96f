// The processors of materials, RapidRT render settings, colour objects,
// wipeout variables, raster image definitions and raster variables, objects
// of dictionaries; for the item dispatch.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

std::unique_ptr<IBase> materialItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                    const char** attributes);
std::unique_ptr<IBase> rapidRTRenderSettingsItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                 int attributeCount, const char** attributes);
std::unique_ptr<IBase> colorItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes);
std::unique_ptr<IBase> wipeoutVariablesItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes);
std::unique_ptr<IBase> rasterImageDefItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes);
std::unique_ptr<IBase> rasterVariablesItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes);

}  // namespace XmlProcessor
