// The processors of proxies, the objects and entities of classes the engine
// does not implement: their kept data (XmlProxies.cpp), and
// "QvDbProxyObjects", the list of proxies the writer met in no other place.
//
// A proxy finds or makes the record of its class by name when it ends. The
// writer puts the proxies before the class list, which then completes the
// records they made.
#pragma once

#include "XmlLoader/XmlDictionary.h"

namespace XmlProcessor {

class DbProxyObjects : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// The processor of a "QvDbProxyObject" under `key` (empty: entered in no
// dictionary), its attributes read; for the item dispatch.
std::unique_ptr<IBase> proxyObjectItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes);

// The processor of a "QvDbProxyEntity" a dictionary holds under `key`.
std::unique_ptr<IBase> proxyEntityItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes);

}  // namespace XmlProcessor
