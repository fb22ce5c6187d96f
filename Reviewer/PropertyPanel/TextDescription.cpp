/*
 * Borrows the text object of a hidden preview control on a property tab, so that a description can
 * be edited in the host's own text dialog.
 */
#include "PropertyPanel/TextDescription.h"

#include "CommonFunctions.h"

#include <tarven/Gui.h>

namespace reviewer {

void TextDescription::Create(const tvapi::IPropertyTabPtr& tab) {
  if (tab) {
    if (tvapi::IPropertyControlsPtr controls = tab->GetControls()) {
      m_parent = tvapi::IPropertyPreviewTextPtr(controls->Add(tvapi::tvControlPreviewText));
      if (m_parent)
        KeepOrReplace(m_text, m_parent->GetTextObject());
    }
  }
  if (m_parent) {
    m_parent->SetVisible(false);
    m_parent->UpdateControl();
  }
}

bool TextDescription::EditText(std::wstring& text) {
  if (!m_text)
    return false;
  m_text->SetText(text);
  if (m_parent)
    m_parent->UpdateControl();
  if (!m_text->EditText(GetAppMainWindowHandle()))
    return false;
  // Reached only after a confirmed dialog, so a cancelled edit leaves the caller's text as it was.
  text = m_text->GetText();
  return true;
}

void TextDescription::Release() {
  m_text.reset();
  m_parent.reset();
}

}  // namespace reviewer
