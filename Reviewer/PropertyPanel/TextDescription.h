// The multi-line description editor: the text object of a preview control,
// whose editor dialog edits a description.
#pragma once

#include <tvapi/Properties.h>

#include <string>

namespace reviewer {

class TextDescription {
 public:
  void Create(const tvapi::IPropertyTabPtr& tab);
  // True when the user confirmed; `text` is then the edited text.
  bool EditText(std::wstring& text);
  void Release();

 private:
  tvapi::IPropertyPreviewTextPtr m_parent;
  tvapi::ITextPtr m_text;
};

}  // namespace reviewer
