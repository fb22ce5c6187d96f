/*
 * Reads a multileader style by looking up the name of each child element in a table whose rows
 * pair it with a reader function. Elements common to dictionary items are offered to the base
 * class first, and what it does not take goes to the table. The readers write straight into the
 * style's implementation object, so elements may come in any order and a field without an element
 * keeps its value. mleaderStyleItem is the one entry from outside.
 */
#include "XmlLoader/XmlMLeaderStyles.h"

#include <QV/Db/DbMLeaderStyle.h>

#include "Leaders/DbMLeaderStyleImpl.h"
#include "XmlLoader/XmlValues.h"

namespace XmlProcessor {

namespace {

using S = QVDbMLeaderStyleImpl;

// The version is the engine's, one for every style of the process: a
// drawing read must not change what every later save writes. The fields are
// read by name whatever the version, so nothing of the style depends on it.
void readVersion(XmlfileSAXHandler* handler, S&, int attributeCount, const char** attributes) {
  // The attribute is parsed and its value dropped, so the row in the table marks the element as
  // known without touching the style.
  readTemporary<short>(handler, attributeCount, attributes);
}

// Written unsigned, kept as 16-bit numbers.
template <auto Member>
void readUnsigned(XmlfileSAXHandler* handler, S& style, int attributeCount, const char** attributes) {
  // The current value passes through unsigned short both ways, so negative numbers survive: a
  // stored -1 goes in as 65535, and 65535 comes back as -1.
  style.*Member = static_cast<short>(
      readOver(handler, static_cast<unsigned short>(style.*Member), attributeCount, attributes));
}

// The field is an enumeration, so it is read as an int and cast back; the number is not checked
// against the enumeration's values.
void readWeight(XmlfileSAXHandler* handler, S& style, int attributeCount, const char** attributes) {
  style.m_leaderLineWeight = static_cast<QVDB::LineWeight>(
      readOver(handler, static_cast<int>(style.m_leaderLineWeight), attributeCount, attributes));
}

// Scales have a reader of their own in the filer, which fills the field in place.
void readBlockScale(XmlfileSAXHandler* handler, S& style, int attributeCount, const char** attributes) {
  handler->filer->ReadScale3d(style.m_blockScale, attributeCount, attributes);
}

// A new field needs one row here. readMember serves fields whose own type can be read directly;
// fields that need a conversion name one of the functions above. The names are those of the file
// format and must match the elements exactly, odd spellings included.
const ValueRow<S> kStyleRows[] = {
    {"Version", &readVersion},
    {"ContentType", &readUnsigned<&S::m_contentType>},
    {"DrawMLeaderOrder", &readUnsigned<&S::m_drawMLeaderOrderType>},
    {"DrawLeaderOrder", &readUnsigned<&S::m_drawLeaderOrderType>},
    {"LeaderMaxPoints", &readMember<S, &S::m_maxLeaderSegmentsPoints>},
    {"SegmentFirstAngle", &readMember<S, &S::m_firstSegmentAngleConstraint>},
    {"SegmentSecondAngle", &readMember<S, &S::m_secondSegmentAngleConstraint>},
    {"LeaderLineType", &readMember<S, &S::m_leaderLineType>},
    {"LeaderLineColor", &readMember<S, &S::m_leaderLineColor>},
    {"LeaderLineTypeId", &readMember<S, &S::m_leaderLineTypeId>},
    {"LeaderLineWeight", &readWeight},
    {"LandingEnabled", &readMember<S, &S::m_enableLanding>},
    {"LandingGap", &readMember<S, &S::m_landingGap>},
    {"DoglegEnabled", &readMember<S, &S::m_enableDogleg>},
    {"LandingDistance", &readMember<S, &S::m_doglegLength>},
    {"StyleDescription", &readMember<S, &S::m_description>},
    {"ArrowHeadId", &readMember<S, &S::m_arrowSymbolId>},
    {"ArrowHeadSize", &readMember<S, &S::m_arrowSize>},
    {"TextDefault", &readMember<S, &S::m_defaultMText>},
    {"TextStyleId", &readMember<S, &S::m_textStyleId>},
    {"LeftAttachment", &readUnsigned<&S::m_leftAttachment>},
    {"RightAttachment", &readUnsigned<&S::m_rightAttachment>},
    {"TextAngleType", &readUnsigned<&S::m_textAngleType>},
    {"TextAlignmentType", &readMember<S, &S::m_textAlignmentType>},
    {"TextColor", &readMember<S, &S::m_textColor>},
    {"TextHeight", &readMember<S, &S::m_textHeight>},
    {"TextFrameEnabled", &readMember<S, &S::m_enableFrameText>},
    {"TextAlignLeftAlways", &readMember<S, &S::m_textAlignAlwaysLeft>},
    {"AlignSpace", &readMember<S, &S::m_alignSpace>},
    {"BlockId", &readMember<S, &S::m_blockId>},
    {"BlockColor", &readMember<S, &S::m_blockColor>},
    {"BlockScale", &readBlockScale},
    {"BlockScaleEnabled", &readMember<S, &S::m_blockScaleEnabled>},
    {"BlockRotation", &readMember<S, &S::m_blockRotation>},
    {"BlockRotationEnabled", &readMember<S, &S::m_blockRotationEnabled>},
    {"BlockConnectionType", &readUnsigned<&S::m_blockConnectionType>},
    {"Scale", &readMember<S, &S::m_scale>},
    {"Anotative", &readMember<S, &S::m_annotative>},
    {"PropChanged", &readMember<S, &S::m_overwritePropChanged>},
    {"BreakSize", &readMember<S, &S::m_breakSize>},
    {"AttachmentDirection", &readMember<S, &S::m_textAttachmentDirection>},
    {"BottomAttachment", &readMember<S, &S::m_bottomAttachment>},
    {"TopAttachment", &readMember<S, &S::m_topAttachment>},
    {"ExtendLeaderToText", &readMember<S, &S::m_extendLeaderToText>},
};

class DbMLeaderStyle : public DbDictionaryItem<QVDbMLeaderStyle, QVDbMLeaderStyleImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The base class comes first: an element it returns a processor for never reaches the table.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    readRow(kStyleRows, handler, *m_pImpl, name, attributeCount, attributes);
    // The values sit in the attributes of childless elements, so no processor is needed for what
    // is inside them.
    return nullptr;
  }
};

}  // namespace

// The key is the item's name in its dictionary and is handed on to the processor, which made()
// starts with the element's own attributes.
std::unique_ptr<IBase> mleaderStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes) {
  return made(std::make_unique<DbMLeaderStyle>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
