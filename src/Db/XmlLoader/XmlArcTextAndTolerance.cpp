// The processors of arc-aligned texts and tolerance frames. Every value goes
// straight into the entity, without its setters: an x scale of 0, a
// direction not of unit length and a text with its control codes stay as
// read. Each font flag child changes only its own bit.
#include "Blocks/DbArcAlignedTextImpl.h"
#include "Blocks/DbFcfImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbFcf.h>

namespace XmlProcessor {
namespace {

using Aat = QVDbArcAlignedTextImpl;

// The setter is a template argument, so each instantiation is a plain function whose address fits
// a row of kValues. The setter is called whatever came of the read, unlike in readByte.
template <void (Aat::*Set)(bool)>
void readFlag(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  (text.*Set)(readTemporary<bool>(handler, attributeCount, attributes));
}

// For setters that take a whole number: when the read reports failure the setter is not called and
// the text keeps the value it had.
template <void (Aat::*Set)(int)>
void readByte(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  int value = 0;
  if (handler->filer->ReadInt32(value, attributeCount, attributes))
    (text.*Set)(value);
}

// For the signed 16-bit members, which the form holds as unsigned words. The value goes through
// unsigned short and back with its bits unchanged: 65535 is stored as -1, and a held -1 enters the
// read as 65535. A failed read leaves the member alone.
template <auto Member>
void readWord(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  auto word = static_cast<unsigned short>(text.*Member);
  if (handler->filer->ReadUInt16(word, attributeCount, attributes))
    text.*Member = static_cast<std::int16_t>(word);
}

void readTypeface(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  text.ttfDescriptor().typeface = readTemporary<QVDB::String>(handler, attributeCount, attributes);
}

void readBigFont(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  // The name alone: the font kind is a flag of its own ("ShxFont").
  const bool shx = text.isShxFont();
  text.setBigFontFileName(readTemporary<QVDB::String>(handler, attributeCount, attributes));
  // Puts back the flag saved before the name was set, so the outcome is the same whether "ShxFont"
  // comes before or after "BigFontFile".
  text.setShxFont(shx);
}

void readScale(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  // The scale held now is the starting value of the read, and the result is stored without a range
  // test here.
  text.setStoredXScale(readOver(handler, text.xScale(), attributeCount, attributes));
}

void readTextSize(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  text.setTextSize(readOver(handler, text.textSize(), attributeCount, attributes));
}

void readUnderlined(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  text.setUnderlined(readTemporary<bool>(handler, attributeCount, attributes));
}

void readShxFont(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  text.setShxFont(readTemporary<bool>(handler, attributeCount, attributes));
}

// The index as a colour would take it: one that no colour takes ends the
// load with the colour's own error.
void readColorIndex(XmlfileSAXHandler* handler, Aat& text, int attributeCount, const char** attributes) {
  auto word = static_cast<unsigned short>(text.m_colorIndex);
  if (!handler->filer->ReadUInt16(word, attributeCount, attributes))
    return;
  // The index is signed in the entity, so a word of 65535 reaches the colour as -1.
  const auto index = static_cast<short>(word);
  QVCmEntityColor color;
  // The local colour serves as the check alone and is then dropped. It must come before the
  // assignment: when it throws, m_colorIndex still has its old value.
  color.setColorIndex(index);
  text.m_colorIndex = index;
}

// Offers a child to the common entity children first, then looks it up by name in kValues. It
// keeps no state between children, so each row's reader must leave the entity consistent by
// itself.
class DbArcAlignedText : public DbEntity<QVDbArcAlignedText, QVDbArcAlignedTextImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    readRow(kValues, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }

 private:
  // A new child needs just a row here. Members that need no conversion or side condition use
  // readMember directly; the others go through one of the readers above, which share the same
  // signature.
  static constexpr ValueRow<Aat> kValues[] = {
      {"Text", &readMember<Aat, &Aat::m_text>},
      {"TypeFace", &readTypeface},
      {"BigFontFile", &readBigFont},
      {"TextStyleName", &readMember<Aat, &Aat::m_textStyleName>},
      {"Point", &readMember<Aat, &Aat::m_center>},
      {"Radius", &readMember<Aat, &Aat::m_radius>},
      {"Scale", &readScale},
      {"TextSize", &readTextSize},
      {"CharSpacing", &readMember<Aat, &Aat::m_charSpacing>},
      {"OffsetFromArc", &readMember<Aat, &Aat::m_offsetFromArc>},
      {"RightOffset", &readMember<Aat, &Aat::m_rightOffset>},
      {"LeftOffset", &readMember<Aat, &Aat::m_leftOffset>},
      {"StartAngle", &readMember<Aat, &Aat::m_startAngle>},
      {"EndAngle", &readMember<Aat, &Aat::m_endAngle>},
      {"ReversedCharOrder", &readWord<&Aat::m_reversedCharOrder>},
      {"TextDirection", &readWord<&Aat::m_textDirection>},
      {"Alignment", &readWord<&Aat::m_alignment>},
      {"TextPosition", &readWord<&Aat::m_textPosition>},
      {"Bold", &readFlag<&Aat::setBold>},
      {"Italic", &readFlag<&Aat::setItalic>},
      {"Underlined", &readUnderlined},
      {"CharSet", &readByte<&Aat::setCharset>},
      {"PitchAndFamily", &readByte<&Aat::setPitchAndFamily>},
      {"ColorIndex", &readColorIndex},
      {"ShxFont", &readShxFont},
      {"Normal", &readMember<Aat, &Aat::m_normalVector>},
      {"WizardFlag", &readWord<&Aat::m_wizardFlag>},
      {"ArcId", &readMember<Aat, &Aat::m_arcId>},
  };
};

// The frame's sizes come from its dimension style, known by its id alone.
class DbFcf : public DbEntity<QVDbFcf, QVDbFcfImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbFcfImpl& frame = *m_pImpl;
    // Location, normal and direction are read over what the frame holds, while the text is read
    // without its old value and replaces it.
    if (is(name, "Point"))
      frame.setStoredLocation(readOver(handler, frame.storedLocation(), attributeCount, attributes));
    else if (is(name, "Text"))
      frame.setText(readTemporary<QVDB::String>(handler, attributeCount, attributes));
    else if (is(name, "Normal"))
      frame.setNormal(readOver(handler, frame.normal(), attributeCount, attributes));
    else if (is(name, "Direction"))
      frame.setStoredDirection(readOver(handler, frame.storedDirection(), attributeCount, attributes));
    else if (is(name, "DimStyleId"))
      frame.setDimensionStyle(handleId(handler, attributeCount, attributes));
    // Reached both after a value child and for a name that matched nothing; the latter has changed
    // nothing in the frame.
    return nullptr;
  }
};

// The initializer is what matters: it enters both classes under their element names during static
// initialization. Nothing here reads the constant, hence the attribute.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbArcAlignedText", &entity<DbArcAlignedText>},
    {"QvDbFcf", &entity<DbFcf>},
});

}  // namespace
}  // namespace XmlProcessor
