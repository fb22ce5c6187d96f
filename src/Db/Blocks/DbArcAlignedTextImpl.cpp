// The arc-aligned text's data and its DWG, DXF and XML filing, in the order
// of its record.
#include "Blocks/DbArcAlignedTextImpl.h"

#include <QV/Base/CodePage.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbCurveImpl.h"

#include <exception>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbArcAlignedText";
// The default 8-bit code page, the process locale's encoding.
constexpr auto kDefaultCodePage = static_cast<QVDB::code_page_id>(46);
// Up to this version DXF holds 8-bit text.
constexpr int kLastAnsiVersion = 26;
// Bits 25 and 24 of the descriptor's flags word. The same word holds the charset in bits 8 to 15
// and the pitch and family in bits 0 to 7, so each setter below must change its own bits and leave
// the others.
constexpr unsigned kBoldBit = 0x02000000u;
constexpr unsigned kItalicBit = 0x01000000u;

// Numbers the record keeps as decimal text; both directions are the
// engine's own, independent of the process locale.
QVDB::String numberText(double value) { return QVDB::String(QVDoubleToStr(value, 'G', 7, 0)); }

// The counterpart of numberText: a value written by one must be read by the other, since the
// record holds a string here and not a double.
double readNumberText(QVDbDwgFiler* filer) {
  const QVDB::String text = filer->ReadString();
  return QVStrToD(text.c_str());
}

// File filers pass; a filer of another type reaches QV_NOT_IMPLEMENTED with the operation's name.
// Both DWG directions make this check at the same place, after the entity's part and the first
// three numbers.
void requireFileFiler(const QVDbFiler* filer, const char* operation) {
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED(operation);
}

}  // namespace

QVDbArcAlignedTextImpl::QVDbArcAlignedTextImpl() = default;

QVDbArcAlignedTextImpl::~QVDbArcAlignedTextImpl() = default;

QVDbArcAlignedTextImpl* QVDbArcAlignedTextImpl::getImpl(const QVDbObject* object) {
  return curveImplOf<QVDbArcAlignedTextImpl>(object);
}

// With flags 0x01002200, on gives 0x03002200 and off gives 0x01002200 back: italic, charset and
// pitch are untouched.
void QVDbArcAlignedTextImpl::setBold(bool on) {
  ttfDescriptor().flags = on ? (ttfDescriptor().flags | kBoldBit) : (ttfDescriptor().flags & ~kBoldBit);
}

void QVDbArcAlignedTextImpl::setItalic(bool on) {
  ttfDescriptor().flags = on ? (ttfDescriptor().flags | kItalicBit) : (ttfDescriptor().flags & ~kItalicBit);
}

// The old byte is cleared first, as OR alone would mix two charsets. The low byte of the argument
// is kept, so 134 and -122 both store 0x86: flags 0x02000022 become 0x02008622.
void QVDbArcAlignedTextImpl::setCharset(int charset) {
  ttfDescriptor().flags = (ttfDescriptor().flags & ~0xFF00u) | ((static_cast<unsigned>(charset) & 0xFFu) << 8);
}

// Replaces the low byte of the flags: 0x22 put into 0x02008600 gives 0x02008622.
void QVDbArcAlignedTextImpl::setPitchAndFamily(int pitchAndFamily) {
  ttfDescriptor().flags = (ttfDescriptor().flags & ~0xFFu) | (static_cast<unsigned>(pitchAndFamily) & 0xFFu);
}

// Converts the whole text at once, so a character the code page lacks makes it throw;
// lossyAnsiText puts a question mark there instead. A text with a big font is not converted here.
AnsiString QVDbArcAlignedTextImpl::getAnsiText() const {
  if (!bigFontFileName().isEmpty())
    QV_NOT_IMPLEMENTED("getAnsiText");
  return AnsiString(m_text, kDefaultCodePage);
}

// Takes the text through the 8-bit code page and back, so the result holds what that page can
// carry. Without a big font the whole text is tried first. If that throws, or if there is a big
// font, the loop converts one character at a time and puts "?" for each that fails: "A", a
// character the page lacks and "B" give "A?B". An empty text gives an empty result.
QVDB::String QVDbArcAlignedTextImpl::lossyAnsiText() const {
  if (bigFontFileName().isEmpty()) {
    try {
      return QVDB::String(AnsiString(m_text, kDefaultCodePage));
    } catch (const std::exception&) {
      // Characters the code page lacks: character by character below.
    }
  }
  QVDB::String out;
  // Converting single characters confines a failure to the one character that caused it. The
  // result starts empty here, so nothing of the failed whole-text attempt is in it.
  for (unsigned long i = 0; i < m_text.length(); ++i) {
    try {
      out += QVDB::String(AnsiString(m_text.substr(i, 1), kDefaultCodePage));
    } catch (const std::exception&) {
      out += L'?';
    }
  }
  return out;
}

// Looks the name up from the style's id. The DWG, DXF and XML writers do not use it: they file
// m_textStyleName, the name as it was read.
QVDB::String QVDbArcAlignedTextImpl::TextStyleName() const {
  return QVSymbolUtilities::getSymbolName(textStyleId());
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbArcAlignedTextImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The entity's part comes first, and a status other than eOk ends the read before a member of
  // this class changes. The values carry no codes and are known by position alone, so these calls
  // must match dwgOutFields in type and order; one call too many or too few would shift the values
  // after it.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The text size, scale, character spacing and the three offsets are stored as decimal text; the
  // radius and the angles are stored as doubles.
  setTextSize(readNumberText(filer));
  setXScale(readNumberText(filer));
  m_charSpacing = readNumberText(filer);
  requireFileFiler(filer, "dwgInFields");
  m_textStyleName = filer->ReadString();
  ttfDescriptor().typeface = filer->ReadString();
  setBigFontFileName(filer->ReadString());
  m_text = filer->ReadString();
  m_offsetFromArc = readNumberText(filer);
  m_rightOffset = readNumberText(filer);
  m_leftOffset = readNumberText(filer);
  m_center = filer->ReadPoint3d();
  m_radius = filer->ReadDouble();
  m_startAngle = filer->ReadDouble();
  m_endAngle = filer->ReadDouble();
  m_normalVector = filer->ReadVector3d();
  // The record holds 32 bits, of which the low 16 are kept and read as signed: 256 stays 256, and
  // 0xFFFFFFFF becomes -1.
  m_colorIndex = static_cast<short>(filer->ReadInt32() & 0xFFFF);
  // The charset, pitch, bold and italic values all land in the one flags word. Each setter keeps
  // the bits of the others, so the order of these calls follows the record and nothing else.
  setCharset(filer->ReadInt16());
  setPitchAndFamily(filer->ReadInt16());
  setShxFont(filer->ReadInt16() != 0);
  setBold(filer->ReadInt16() != 0);
  setItalic(filer->ReadInt16() != 0);
  setUnderlined(filer->ReadInt16() != 0);
  m_alignment = filer->ReadInt16();
  m_reversedCharOrder = filer->ReadInt16();
  m_wizardFlag = filer->ReadInt16();
  m_textPosition = filer->ReadInt16();
  m_textDirection = filer->ReadInt16();
  // A soft pointer refers to the arc without owning it.
  m_arcId = filer->ReadSoftPointerId();
  return QVDB::eOk;
}

// One layout for every version, as the reader takes it.
QVDB::ErrorStatus QVDbArcAlignedTextImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // When the entity's part fails, its status is returned and nothing of this class is written.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // numberText writes with a precision of 7, so a value that needs more digits comes back rounded.
  // DXF writes the same members as doubles.
  filer->WriteString(numberText(textSize()));
  filer->WriteString(numberText(xScale()));
  filer->WriteString(numberText(m_charSpacing));
  requireFileFiler(filer, "dwgOutFields");
  filer->WriteString(m_textStyleName);
  filer->WriteString(typeface());
  filer->WriteString(bigFontFileName());
  filer->WriteString(m_text);
  filer->WriteString(numberText(m_offsetFromArc));
  filer->WriteString(numberText(m_rightOffset));
  filer->WriteString(numberText(m_leftOffset));
  filer->WritePoint3d(m_center);
  filer->WriteDouble(m_radius);
  filer->WriteDouble(m_startAngle);
  filer->WriteDouble(m_endAngle);
  filer->WriteVector3d(m_normalVector);
  // Widened from 16 to 32 bits with its sign: -1 goes out as 0xFFFFFFFF, and the reader's mask and
  // cast turn it back into -1.
  filer->WriteInt32(m_colorIndex);
  filer->WriteInt16(static_cast<short>(ttfDescriptor().charset()));
  filer->WriteInt16(static_cast<short>(ttfDescriptor().pitchAndFamily()));
  // Switches are stored as 1 or 0, while the reader takes any nonzero value as on.
  filer->WriteInt16(isShxFont() ? 1 : 0);
  filer->WriteInt16(isBold() ? 1 : 0);
  filer->WriteInt16(isItalic() ? 1 : 0);
  filer->WriteInt16(isUnderlined() ? 1 : 0);
  filer->WriteInt16(m_alignment);
  filer->WriteInt16(m_reversedCharOrder);
  filer->WriteInt16(m_wizardFlag);
  filer->WriteInt16(m_textPosition);
  filer->WriteInt16(m_textDirection);
  filer->WriteSoftPointerId(m_arcId);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbArcAlignedTextImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // dxfInFields looks for this same marker before it reads a group, so both must use kSubclass.
  filer->WriteSubclassMarker(kSubclass);
  // Both conditions must hold. A file of version 26 gets the text reduced to the code page;
  // version 27, or a filer that is not a file filer, gets it unchanged. The reduction covers group
  // 1 alone: the typeface, font file and style name are passed on as held.
  const bool ansi = filer->DwgVersion() <= kLastAnsiVersion && filer->filerType() == QVDB::kFileFiler;
  filer->WriteString(1, ansi ? lossyAnsiText() : m_text);
  filer->WriteName(2, typeface());
  filer->WriteName(3, bigFontFileName());
  filer->WriteString(7, m_textStyleName);
  filer->WritePoint3d(10, m_center);
  filer->WriteDouble(40, m_radius);
  filer->WriteDouble(41, xScale());
  filer->WriteDouble(42, textSize());
  filer->WriteDouble(43, m_charSpacing);
  filer->WriteDouble(44, m_offsetFromArc);
  filer->WriteDouble(45, m_rightOffset);
  filer->WriteDouble(46, m_leftOffset);
  // The angles use the angle calls here and in dxfInFields, where DWG has plain doubles. The
  // writing and reading calls have to change together.
  filer->WriteAngle(50, m_startAngle);
  filer->WriteAngle(51, m_endAngle);
  filer->WriteInt16(70, m_reversedCharOrder);
  filer->WriteInt16(71, m_textDirection);
  filer->WriteInt16(72, m_alignment);
  filer->WriteInt16(73, m_textPosition);
  filer->WriteInt16(74, isBold() ? 1 : 0);
  filer->WriteInt16(75, isItalic() ? 1 : 0);
  filer->WriteInt16(76, isUnderlined() ? 1 : 0);
  filer->WriteInt16(77, static_cast<short>(ttfDescriptor().charset()));
  filer->WriteInt16(78, static_cast<short>(ttfDescriptor().pitchAndFamily()));
  filer->WriteInt16(79, isShxFont() ? 1 : 0);
  filer->WriteInt32(90, m_colorIndex);
  filer->WriteVector3d(210, m_normalVector);
  // Group 280 carries one byte, so the low 8 bits of the flag go out: 1 stays 1, and 0x0101 also
  // gives 1. DWG files all 16 bits.
  filer->WriteInt8(280, static_cast<signed char>(m_wizardFlag & 0xFF));
  filer->WriteObjectId(330, m_arcId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcAlignedTextImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this class's subclass section is accepted: the members keep their values and the
  // result is eOk.
  if (!filer->AtSubclassData(kSubclass) || filer->atEOF())
    return QVDB::eOk;
  // Values are told apart by group code, not by position as in DWG. A group that is absent leaves
  // its member as it was, and a repeated one overwrites the earlier value.
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
        m_text = filer->ReadString();
        break;
      case 2:
        ttfDescriptor().typeface = filer->ReadString();
        break;
      case 3:
        setBigFontFileName(filer->ReadString());
        break;
      case 7: {
        // The name is kept too: DWG files the style by its name alone.
        const QVDB::String name = filer->ReadString();
        setTextStyleWithCheck(name, filer);
        m_textStyleName = name;
        break;
      }
      case 10:
        filer->ReadPoint3d(m_center);
        break;
      case 40:
        m_radius = filer->ReadDouble();
        break;
      case 41:
        setXScale(filer->ReadDouble());
        break;
      case 42:
        setTextSize(filer->ReadDouble());
        break;
      case 43:
        m_charSpacing = filer->ReadDouble();
        break;
      case 44:
        m_offsetFromArc = filer->ReadDouble();
        break;
      case 45:
        m_rightOffset = filer->ReadDouble();
        break;
      case 46:
        m_leftOffset = filer->ReadDouble();
        break;
      case 50:
        m_startAngle = filer->ReadAngle();
        break;
      case 51:
        m_endAngle = filer->ReadAngle();
        break;
      case 70:
        m_reversedCharOrder = filer->ReadInt16();
        break;
      case 71:
        m_textDirection = filer->ReadInt16();
        break;
      case 72:
        m_alignment = filer->ReadInt16();
        break;
      case 73:
        m_textPosition = filer->ReadInt16();
        break;
      case 74:
        setBold(filer->ReadInt16() != 0);
        break;
      case 75:
        setItalic(filer->ReadInt16() != 0);
        break;
      case 76:
        setUnderlined(filer->ReadInt16() != 0);
        break;
      case 77:
        setCharset(filer->ReadInt16() & 0xFF);
        break;
      case 78:
        setPitchAndFamily(filer->ReadInt16() & 0xFF);
        break;
      case 79:
        setShxFont(filer->ReadInt16() != 0);
        break;
      case 90:
        // The same cut to 16 bits as in the DWG reader: 70000 becomes 4464.
        m_colorIndex = static_cast<short>(filer->ReadInt32() & 0xFFFF);
        break;
      case 210: {
        // The vector passes through checkNormal before it reaches the member, whereas the DWG
        // reader stores it as it comes.
        QVGeVector3d normal(0.0, 0.0, 0.0);
        filer->ReadVector3d(normal);
        m_normalVector = checkNormal(normal);
        break;
      }
      case 280:
        // Read as unsigned, so a byte 0xFF gives 255 and not -1.
        m_wizardFlag = static_cast<std::int16_t>(filer->ReadUInt8());
        break;
      case 330:
        m_arcId = filer->ReadObjectId();
        break;
      default:
        // A group this class does not know is handed on, and the loop goes on with the next one.
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbArcAlignedTextImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // Follows the order and group numbers of dxfOutFields, giving each value a name as well. The
  // text goes out as held, with no code page step. Values that come from getters are first put
  // into locals, which also fix the integer width passed to the filer.
  QVDbEntityImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kSubclass, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_text, L"Text", 1);
  QVDB::String face = typeface();
  QVDB::WriteXmlDumpName(filer, face, L"TypeFace", 2);
  QVDB::String bigFont = bigFontFileName();
  QVDB::WriteXmlDumpName(filer, bigFont, L"BigFontFile", 3);
  QVDB::WriteXmlDump(filer, m_textStyleName, L"TextStyleName", 7);
  QVDB::WriteXmlDump(filer, m_center, L"Point", 10);
  QVDB::WriteXmlDump(filer, m_radius, L"Radius", 40);
  double scale = xScale();
  QVDB::WriteXmlDump(filer, scale, L"Scale", 41);
  double size = textSize();
  QVDB::WriteXmlDump(filer, size, L"TextSize", 42);
  QVDB::WriteXmlDump(filer, m_charSpacing, L"CharSpacing", 43);
  QVDB::WriteXmlDump(filer, m_offsetFromArc, L"OffsetFromArc", 44);
  QVDB::WriteXmlDump(filer, m_rightOffset, L"RightOffset", 45);
  QVDB::WriteXmlDump(filer, m_leftOffset, L"LeftOffset", 46);
  QVDB::WriteXmlDumpAngle(filer, m_startAngle, L"StartAngle", 50);
  QVDB::WriteXmlDumpAngle(filer, m_endAngle, L"EndAngle", 51);
  // Groups 70 to 73 are dumped as unsigned, so a stored -1 appears as 65535. Groups 74 to 78 stay
  // signed, and 79 is dumped as a bool although DXF writes it as 1 or 0.
  std::uint16_t reversed = static_cast<std::uint16_t>(m_reversedCharOrder);
  filer.WriteUInt16(reversed, L"ReversedCharOrder", 70, false);
  std::uint16_t direction = static_cast<std::uint16_t>(m_textDirection);
  filer.WriteUInt16(direction, L"TextDirection", 71, false);
  std::uint16_t alignment = static_cast<std::uint16_t>(m_alignment);
  filer.WriteUInt16(alignment, L"Alignment", 72, false);
  std::uint16_t position = static_cast<std::uint16_t>(m_textPosition);
  filer.WriteUInt16(position, L"TextPosition", 73, false);
  std::int16_t bold = isBold() ? 1 : 0;
  filer.WriteInt16(bold, L"Bold", 74, false);
  std::int16_t italic = isItalic() ? 1 : 0;
  filer.WriteInt16(italic, L"Italic", 75, false);
  std::int16_t underlined = isUnderlined() ? 1 : 0;
  filer.WriteInt16(underlined, L"Underlined", 76, false);
  std::int16_t charset = static_cast<std::int16_t>(ttfDescriptor().charset());
  filer.WriteInt16(charset, L"CharSet", 77, false);
  std::int16_t pitch = static_cast<std::int16_t>(ttfDescriptor().pitchAndFamily());
  filer.WriteInt16(pitch, L"PitchAndFamily", 78, false);
  bool shx = isShxFont();
  filer.WriteBool(shx, L"ShxFont", 79, false);
  std::int32_t color = m_colorIndex;
  filer.WriteInt32(color, L"ColorIndex", 90, false);
  QVDB::WriteXmlDump(filer, m_normalVector, L"Normal", 210);
  // The low byte, as in DXF, but shown as signed: a flag of 200 appears as -56.
  std::int8_t wizard = static_cast<std::int8_t>(m_wizardFlag & 0xFF);
  filer.WriteInt8(wizard, L"WizardFlag", 280, false);
  QVDB::WriteXmlDump(filer, m_arcId, L"ArcId", 330);
}
