// The processor of a multileader's annotation context ("QvDbMLeaderAnnotContext"):
// its leader roots with their lines, its content and its plane. The
// multileader fills its own context with it, and so does every per-scale
// context data object of a multileader.
#pragma once

#include "Leaders/DbMLeaderAnnotContextImpl.h"
#include "XmlLoader/XmlProcessor.h"

namespace XmlProcessor {

class DbMLeaderAnnotContext : public Base {
 public:
  explicit DbMLeaderAnnotContext(QVDbMLeaderAnnotContextImpl* context) : m_pContext(context) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;

 private:
  // The children of the text content; false when `name` is none of them.
  bool textChild(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes);
  bool blockChild(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes);

  QVDbMLeaderAnnotContextImpl* m_pContext;
  ML_LeaderRoot* m_pRoot = nullptr;
  // The content this processor made and the context still holds: a later
  // content of either kind replaces the earlier one, whose pointer is then
  // dropped with it.
  MLContent_Block* m_pBlock = nullptr;
  MLContent_Text* m_pText = nullptr;
  // The next entry of the block content's matrix; entries beyond the
  // sixteenth of a content are ignored.
  double* m_pEntry = nullptr;
  int m_entries = 0;
};

}  // namespace XmlProcessor
