// The outer structure of the XML form: the root element, "Sections", the
// header with its system variables, and "QvDbObjects", which holds the
// symbol tables, the named-objects dictionary and the proxy objects. What
// lies inside is handed on to the processors of those elements.
#pragma once

#include "XmlLoader/XmlProcessor.h"

namespace XmlProcessor {

// "QVDB_DOCUMENT": only "Sections" is read.
class QVDB_DOCUMENT : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "Sections": the header (its versions and code page read here), the
// objects and the file sections.
class Sections : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "QvHeader": the attributes of "SysVars" and its security settings.
class Header : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "SysVars": the point and vector variables, one child each.
class SysVars : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

// "QvDbObjects": the tables, the named-objects dictionary, the proxies and
// the objects none of them holds.
class DbObjects : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  // Objects still waiting for their dictionary are entered.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;
};

}  // namespace XmlProcessor
