/*
 * Copies the formatting in force into a text item, cutting the font name to the item's field
 * length.
 */
#include "ACADRead/FormattingProperties.h"

#include "ACADRead/Wraplt.h"

void FormattingProperties::CopyTo(TextItemProp& item) const {
  item.m_fontName = m_fontName.substr(0, TextItemProp::kFieldLength);
  item.m_height = m_height;
  item.m_ksu = m_ksu;
  item.m_color = m_color;
  item.m_flags.m_italic = m_italic;
  item.m_flags.m_bold = m_bold;
  item.m_flags.m_underLine = m_underline;
}
