// The character formatting in force while formatted text is read; the
// readers keep it on a stack, one entry per open group.
#pragma once

#include <stack>
#include <string>

struct TextItemProp;

class FormattingProperties {
 public:
  FormattingProperties() = default;
  FormattingProperties(const std::wstring& fontName, double height, double ksu, unsigned color, bool italic,
                       bool bold, bool underline)
      : m_fontName(fontName),
        m_height(height),
        m_ksu(ksu),
        m_color(color),
        m_italic(italic),
        m_bold(bold),
        m_underline(underline) {}

  // Font name (cut to what an item holds), height, width factor, colour,
  // italic, bold and underline.
  void CopyTo(TextItemProp& item) const;

  std::wstring m_fontName;
  double m_height = 5.0;
  // Width factor.
  double m_ksu = 1.0;
  unsigned m_color = 0;
  bool m_italic = false;
  bool m_bold = false;
  bool m_underline = false;
};

using FormattingPropsStack = std::stack<FormattingProperties>;
