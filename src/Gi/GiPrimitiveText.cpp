/*
 * Records a text item with its placement, message and style, and dumps all of it as XML. One
 * constructor takes a ready style and a message with an explicit length, and the other builds a
 * style from height, width and slant and takes the whole message. Both pass the message through
 * messageOf, so the stored string is a copy that no longer depends on the caller's buffer.
 */
#include <QV/Gi/GiPrimitiveText.h>

#include "GiDumpHelpers.h"

using QVGiDump::kNoCode;

namespace {

// A negative length means up to the terminator. For the message ABC, length -1 or 10 gives ABC, 2
// gives AB and 0 gives an empty string. A null message gives an empty string whatever the length.
QVDB::String messageOf(const wchar_t* message, int length) {
  if (!message)
    return QVDB::String();
  if (length < 0)
    return QVDB::String(message);
  // Reads no further than the length, nor past the end of the message.
  unsigned long count = 0;
  // The length is checked first, so a buffer without a terminator is not read past the given
  // length.
  while (count < static_cast<unsigned long>(length) && message[count] != L'\0')
    ++count;
  return QVDB::String(message, count);
}

}  // namespace

// m_length keeps the length as passed, not the number of characters stored: ABC with length 10
// stores 3 characters and dumps 10.
QVGiPrimitiveText::QVGiPrimitiveText(std::uint64_t owner, const QVGePoint3d& position, const QVGeVector3d& normal,
                                     const QVGeVector3d& direction, const wchar_t* message, int length, bool raw,
                                     const QVGiTextStyle* style)
    : QVGiPrimitiveBase(owner),
      m_position(position),
      m_normal(normal),
      m_direction(direction),
      m_message(messageOf(message, length)),
      m_length(length),
      m_raw(raw) {
  // Without a style, m_style keeps its default state.
  if (style)
    m_style = *style;
}

QVGiPrimitiveText::QVGiPrimitiveText(std::uint64_t owner, const QVGePoint3d& position, const QVGeVector3d& normal,
                                     const QVGeVector3d& direction, const wchar_t* message, double height,
                                     double width, double oblique)
    : QVGiPrimitiveBase(owner),
      m_position(position),
      m_normal(normal),
      m_direction(direction),
      m_message(messageOf(message, -1)),
      m_length(-1),
      m_raw(false) {
  // Going through the setters applies the style's own rules: a width of 0 is stored as 1.0, and a
  // slant of -0.1 as about 6.183.
  m_style.setTextSize(height);
  m_style.setXScale(width);
  m_style.setObliquingAngle(oblique);
}

QVGiPrimitiveText::~QVGiPrimitiveText() = default;

void QVGiPrimitiveText::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Text");
  if (!filer)
    return;
  filer->WritePoint3d(m_position.x, m_position.y, m_position.z, L"Position", kNoCode, false);
  filer->WriteVector3d(m_normal.x, m_normal.y, m_normal.z, L"Normal", kNoCode, false);
  filer->WriteVector3d(m_direction.x, m_direction.y, m_direction.z, L"Direction", kNoCode, false);
  filer->WriteString(std::wstring(m_message.c_str(), m_message.length()), L"Message", kNoCode, false);
  // May be -1, which marks a message that was taken up to its terminator.
  std::int32_t length = m_length;
  filer->WriteInt32(length, L"Lenght", kNoCode, false);
  bool raw = m_raw;
  filer->WriteBool(raw, L"isRaw", kNoCode, false);
  std::int16_t codePage = static_cast<std::int16_t>(m_style.codePage());
  filer->WriteInt16(codePage, L"CodePage", kNoCode, false);
  bool backward = m_style.isBackward();
  bool upsideDown = m_style.isUpsideDown();
  bool vertical = m_style.isVertical();
  filer->WriteBool(backward, L"isBackward", kNoCode, false);
  filer->WriteBool(upsideDown, L"isUpsideDown", kNoCode, false);
  filer->WriteBool(vertical, L"isVertical", kNoCode, false);
  double oblique = m_style.obliquingAngle();
  double size = m_style.textSize();
  double em = m_style.emHeight();
  filer->WriteDouble(oblique, L"ObliquingAngle", kNoCode, false);
  filer->WriteDouble(size, L"TextSize", kNoCode, false);
  filer->WriteDouble(em, L"EmHeight", kNoCode, false);
  const QVDB::String& typeface = m_style.typeface();
  filer->WriteString(std::wstring(typeface.c_str(), typeface.length()), L"Typeface", kNoCode, false);
  bool bold = m_style.ttfDescriptor().isBold();
  bool italic = m_style.ttfDescriptor().isItalic();
  filer->WriteBool(bold, L"isBold", kNoCode, false);
  filer->WriteBool(italic, L"isItalic", kNoCode, false);
}
