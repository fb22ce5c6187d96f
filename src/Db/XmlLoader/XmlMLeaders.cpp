// The processors of multileaders: the entity with its style overrides,
// labels and arrowhead pool, and its annotation context with leader roots,
// leader lines and content. Every value is stored where it is read; nothing
// is laid out, taken from the style or checked against the content type.
#include "XmlLoader/XmlMLeaders.h"

#include "Leaders/DbMLeaderImpl.h"
#include "XmlLoader/XmlAnnotationData.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/CmTransparency.h>
#include <QV/Db/DbMLeader.h>

namespace XmlProcessor {
namespace {

// The shortest children of the lists, for the cap on announced counts.
constexpr std::size_t kSmallestPoint = 24;
// A low estimate of the bytes one child element takes in the input. It has to stay below the true
// size: a larger figure would make the cap reserve less than a valid list needs, a smaller one
// lets a false count reserve more.
constexpr std::size_t kSmallestElement = 8;
// The entries of a 4 by 4 matrix, filled through one running index from 0 to 15.
constexpr int kMatrixEntries = 16;

// Reserves room for an announced count: at most what the input left holds.
template <class T>
void reserveAnnounced(XmlfileSAXHandler* handler, QVArray<T>& list, std::size_t itemBytes, int attributeCount,
                      const char** attributes) {
  // The count is a hint for the reservation and never sets the length of the list; the items that
  // really follow do that. At 24 bytes a point, 2400 bytes of input left hold at most 100 points,
  // so an announced million reserves no more than those.
  const auto count = readTemporary<unsigned>(handler, attributeCount, attributes);
  const auto room = static_cast<unsigned>(handler->capped(count, itemBytes));
  // Room is only ever added, so a repeated or smaller count leaves the list as it is.
  if (list.capacity() < room)
    list.reserve(room);
}

// Written as unsigned or wider numbers, kept as 16-bit ones.
short readShort(XmlfileSAXHandler* handler, short current, int attributeCount, const char** attributes) {
  // The cast to unsigned short keeps the bit pattern in both directions: a current value of -1
  // goes in as 65535, and 65535 read from the file is kept as -1.
  return static_cast<short>(readOver(handler, static_cast<unsigned short>(current), attributeCount, attributes));
}

// Fills one leader line in place while its element is open. The line already stands in its root's
// list when this processor is made, so an element without children still leaves a line with
// default values.
class LeaderLine : public Base {
 public:
  // The pointer goes into the root's list and holds as long as that list does not grow; the next
  // line is appended by the next "LeaderLine" element, when this processor's work is done.
  explicit LeaderLine(ML_Leader* line) : m_pLine(line) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    ML_Leader& line = *m_pLine;
    if (is(name, "PointsLength")) {
      reserveAnnounced(handler, line.m_points, kSmallestPoint, attributeCount, attributes);
    } else if (is(name, "Point")) {
      line.m_points.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "BreakInfoSize")) {
      reserveAnnounced(handler, line.m_breaks, kSmallestElement, attributeCount, attributes);
    } else if (is(name, "Segment")) {
      // A segment's breaks follow its number as start and end points.
      QvDbMLeaderBreaks::BreakInfo* info = line.m_breaks.append();
      // The new entry is now the last one, and the points that follow go to it. With segment 2, a
      // start and an end point, then segment 5 and a start point, the first entry gets two points
      // and the second entry one.
      filer.ReadInt32(info->m_segment, attributeCount, attributes);
    } else if (is(name, "StartPointsSize")) {
      // The one count serves both lists, as start and end points come in pairs and no count is
      // read for the end points. Before the first segment there is no entry to reserve for, and
      // the count is passed over.
      if (!line.m_breaks.empty()) {
        QvDbMLeaderBreaks::BreakInfo& info = line.m_breaks.last();
        reserveAnnounced(handler, info.m_startPoints, kSmallestPoint, attributeCount, attributes);
        reserveAnnounced(handler, info.m_endPoints, kSmallestPoint, attributeCount, attributes);
      }
    } else if (is(name, "StartPoint")) {
      // Points before any segment have no segment to belong to.
      if (!line.m_breaks.empty())
        line.m_breaks.last().m_startPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "EndPoint")) {
      // The same guard as for start points: last() needs an entry to return.
      if (!line.m_breaks.empty())
        line.m_breaks.last().m_endPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "LeaderLineIndex")) {
      filer.ReadInt32(line.m_leaderLineIndex, attributeCount, attributes);
    } else if (is(name, "LeaderType")) {
      filer.ReadInt16(line.m_leaderType, attributeCount, attributes);
    } else if (is(name, "LineColor")) {
      filer.ReadColor(line.m_lineColor, attributeCount, attributes);
    } else if (is(name, "LineTypeId")) {
      // Other objects are named by handle in the file and kept as object ids here.
      line.m_linetypeId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "LineWeight")) {
      filer.ReadInt32(line.m_lineWeight, attributeCount, attributes);
    } else if (is(name, "ArrowSize")) {
      filer.ReadDouble(line.m_arrowSize, attributeCount, attributes);
    } else if (is(name, "ArrowSymbolId")) {
      line.m_arrowSymbolId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "OverrideFlag")) {
      filer.ReadUInt32(line.m_overrideFlags, attributeCount, attributes);
    }
    // The elements of a line carry their value in attributes and need no processor of their own.
    // An unknown name also ends here and changes nothing.
    return nullptr;
  }

  // Nothing is left to do, since each value went into the line when it was read.
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  // Not owned; the line belongs to the list of its leader root.
  ML_Leader* m_pLine;
};

// Fills one leader root of the annotation context in place and hands its "LeaderLine" children to
// LeaderLine. Like a line, the root is already in its list when the processor is made.
class LeaderRoot : public Base {
 public:
  explicit LeaderRoot(ML_LeaderRoot* root) : m_pRoot(root) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    ML_LeaderRoot& root = *m_pRoot;
    if (is(name, "LastLeaderPoint")) {
      // "LastLeaderPoint" and "BaseVector" are flags in spite of their names; the geometry comes
      // in "ConnectionPoint" and "Direction".
      filer.ReadBool(root.m_lastLeaderPoint, attributeCount, attributes);
    } else if (is(name, "BaseVector")) {
      filer.ReadBool(root.m_baseVector, attributeCount, attributes);
    } else if (is(name, "Direction")) {
      filer.ReadVector3d(root.m_direction, attributeCount, attributes);
    } else if (is(name, "ConnectionPoint")) {
      filer.ReadPoint3d(root.m_connectionPoint, attributeCount, attributes);
    } else if (is(name, "BreakStartPointsSize")) {
      // As with the breaks of a line, one announced count reserves for the start points and the
      // end points alike.
      reserveAnnounced(handler, root.m_breakStartPoints, kSmallestPoint, attributeCount, attributes);
      reserveAnnounced(handler, root.m_breakEndPoints, kSmallestPoint, attributeCount, attributes);
    } else if (is(name, "BreakStartPoint")) {
      root.m_breakStartPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "BreakEndPoint")) {
      root.m_breakEndPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "LeaderIndex")) {
      filer.ReadInt32(root.m_leaderIndex, attributeCount, attributes);
    } else if (is(name, "LandingDistance")) {
      filer.ReadDouble(root.m_landingDistance, attributeCount, attributes);
    } else if (is(name, "LeaderLinesLength")) {
      reserveAnnounced(handler, root.m_leaders, kSmallestElement, attributeCount, attributes);
    } else if (is(name, "LeaderLine")) {
      // The line is appended before its children are read, so the order of the lines is the order
      // of the elements, and the child processor writes straight into the list.
      return std::make_unique<LeaderLine>(root.m_leaders.append());
    } else if (is(name, "AttachmentDirection")) {
      filer.ReadInt16(root.m_attachmentDirection, attributeCount, attributes);
    }
    return nullptr;
  }

  // The root was filled as its elements came in, and its lines by their own processors, so the end
  // has nothing to store.
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  // Not owned; it points into the context's list of leader roots.
  ML_LeaderRoot* m_pRoot;
};

// "Label": an attribute value of a block content, appended at its end.
class Label : public Base {
 public:
  explicit Label(QVDbMLeaderImpl* leader) : m_pLeader(leader) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "AttribDefId")) {
      // ReadHandle fills an unsigned long, whose width depends on the platform, while the member
      // is 64 bits wide everywhere; the local variable stands between the two. It starts at zero,
      // so a handle that is not read counts as zero.
      unsigned long handle = 0;
      filer.ReadHandle(handle, attributeCount, attributes);
      m_definition = handle;
    } else if (is(name, "UiIndex")) {
      filer.ReadUInt32(m_uiIndex, attributeCount, attributes);
    } else if (is(name, "Width")) {
      filer.ReadDouble(m_width, attributeCount, attributes);
    } else if (is(name, "String")) {
      filer.ReadString(m_text, attributeCount, attributes);
    }
    return nullptr;
  }

  // Unlike lines and arrowheads, a label is gathered in the members and joins the list only here,
  // complete. The handle is turned into an object id at this point too. A "Label" without children
  // still adds an entry, made from the members' defaults, so labels keep their positions.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    ML_Label label;
    label.m_attributeDefinitionId = handler->idOf(m_definition);
    label.m_text = m_text;
    // The low 16 bits are kept: 65537 becomes 1, and 65535 becomes -1, the form in which a
    // negative index comes as an unsigned number.
    label.m_uiIndex = static_cast<short>(m_uiIndex & 0xFFFFu);
    label.m_width = m_width;
    m_pLeader->m_labels.push_back(label);
  }

 private:
  // Not owned; the multileader whose label list takes the result.
  QVDbMLeaderImpl* m_pLeader;
  // The members from here on hold the values between the child elements and the end of the label.
  std::uint64_t m_definition = 0;
  unsigned m_uiIndex = 0;
  double m_width = 0.0;
  QVDB::String m_text;
};

// "ArrowHead": an entry of the multileader's arrowhead pool.
class ArrowHead : public Base {
 public:
  // The entry was appended to the pool by the caller and is filled in place.
  explicit ArrowHead(ML_ArrowHeadPool* entry) : m_pEntry(entry) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The flag is read as a number, and any value but zero counts as true.
    if (is(name, "Default"))
      m_pEntry->m_isDefault = readTemporary<int>(handler, attributeCount, attributes) != 0;
    else if (is(name, "ArrowHeadId"))
      m_pEntry->m_arrowHeadId = handleId(handler, attributeCount, attributes);
    return nullptr;
  }

  // Both values are already in the pool entry.
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  ML_ArrowHeadPool* m_pEntry;
};

// Reads the multileader entity itself: its own values go to the implementation object, while the
// context, arrowheads, labels and extension dictionary get child processors. Those children write
// into objects the multileader holds, so nothing has to be collected from them afterwards.
class DbMLeader : public DbEntity<QVDbMLeader, QVDbMLeaderImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Elements common to all entities are taken first; the names below are compared only when the
    // base class returns no processor.
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbMLeaderImpl& leader = *m_pImpl;
    // The default context is part of the multileader. Some values the file lists among the style
    // overrides are kept there and not in the leader itself, as the attachment branches below
    // show.
    QVDbMLeaderAnnotContextImpl& context = leader.m_defaultContext;
    if (is(name, "Version")) {
      // The writers store their own format version: the file's changes
      // nothing of this or any later save.
      readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, kExtensionDictionary)) {
      // The dictionary is read by a processor of its own; onEnd looks at it once the entity is
      // complete.
      return extensionDictionaryChild(handler, m_pImpl, attributeCount, attributes);
    } else if (is(name, "QvDbMLeaderAnnotContext")) {
      // The child gets the address of the leader's own context and fills that, so no context is
      // created or handed over here.
      return std::make_unique<DbMLeaderAnnotContext>(&context);
    } else if (is(name, "LeaderStyleId")) {
      leader.m_leaderStyleId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "OverrideFlags")) {
      filer.ReadUInt32(leader.m_overrideFlags, attributeCount, attributes);
    } else if (is(name, "LeaderLineType")) {
      filer.ReadInt16(leader.m_leaderLineType, attributeCount, attributes);
    } else if (is(name, "LeaderColor")) {
      filer.ReadColor(leader.m_leaderColor, attributeCount, attributes);
    } else if (is(name, "LeaderLineTypeId")) {
      leader.m_leaderLineTypeId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "LeaderLineWeight")) {
      filer.ReadInt32(leader.m_leaderLineWeight, attributeCount, attributes);
    } else if (is(name, "LandingEnabled")) {
      filer.ReadBool(leader.m_landingEnabled, attributeCount, attributes);
    } else if (is(name, "DoglegEnabled")) {
      filer.ReadBool(leader.m_doglegEnabled, attributeCount, attributes);
    } else if (is(name, "LandingDistance")) {
      filer.ReadDouble(leader.m_landingDistance, attributeCount, attributes);
    } else if (is(name, "ArrowHeadId")) {
      leader.m_arrowHeadId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "ArrowHeadSize")) {
      filer.ReadDouble(leader.m_arrowHeadSize, attributeCount, attributes);
    } else if (is(name, "StyleContentType")) {
      // The number is just stored. Which content object exists is decided by "ContentsText" and
      // "ContentsBlock" inside the context, whatever this value says.
      leader.m_contentType = readShort(handler, leader.m_contentType, attributeCount, attributes);
    } else if (is(name, "StyleTextStyleId")) {
      leader.m_textStyleId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "StyleLeftAttachment")) {
      // The left, right, top and bottom attachments live in the context, and the context's
      // processor reads elements of the same names into the same fields. If a file holds both, the
      // one that comes later stays.
      context.m_textLeftAttachment = readShort(handler, context.m_textLeftAttachment, attributeCount, attributes);
    } else if (is(name, "StyleRightAttachment")) {
      context.m_textRightAttachment = readShort(handler, context.m_textRightAttachment, attributeCount, attributes);
    } else if (is(name, "StyleTextAngle")) {
      leader.m_textAngleType = readShort(handler, leader.m_textAngleType, attributeCount, attributes);
    } else if (is(name, "StyleTextAlignmentType")) {
      leader.m_textAlignmentType = readShort(handler, leader.m_textAlignmentType, attributeCount, attributes);
    } else if (is(name, "StyleTextColor")) {
      filer.ReadColor(leader.m_textColor, attributeCount, attributes);
    } else if (is(name, "StyleTextFrameEnabled")) {
      filer.ReadBool(leader.m_textFrameEnabled, attributeCount, attributes);
    } else if (is(name, "StyleBlockId")) {
      leader.m_blockId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "StyleBlockColor")) {
      filer.ReadColor(leader.m_blockColor, attributeCount, attributes);
    } else if (is(name, "StyleBlockScale")) {
      filer.ReadScale3d(leader.m_blockScale, attributeCount, attributes);
    } else if (is(name, "StyleBlockRotation")) {
      filer.ReadDouble(leader.m_blockRotation, attributeCount, attributes);
    } else if (is(name, "StyleAttachmentType")) {
      // The element speaks of an attachment type, but the field is the connection type of the
      // block.
      filer.ReadInt16(leader.m_blockConnectionType, attributeCount, attributes);
    } else if (is(name, "Annotative")) {
      filer.ReadBool(leader.m_annotative, attributeCount, attributes);
    } else if (is(name, "ArrowHeadPoolSize")) {
      reserveAnnounced(handler, leader.m_arrowHeads, kSmallestElement, attributeCount, attributes);
    } else if (is(name, "ArrowHead")) {
      // The pool entry is made first and then filled by its processor, so the pool keeps the order
      // of the file, and an empty element still takes a place.
      return std::make_unique<ArrowHead>(leader.m_arrowHeads.append());
    } else if (is(name, "LabelsSize")) {
      reserveAnnounced(handler, leader.m_labels, kSmallestElement, attributeCount, attributes);
    } else if (is(name, "Label")) {
      // The label processor gets the whole multileader, not an entry, because it appends its label
      // at its own end.
      return std::make_unique<Label>(m_pImpl);
    } else if (is(name, "TextDirectionNegative")) {
      filer.ReadBool(leader.m_textDirectionNegative, attributeCount, attributes);
    } else if (is(name, "IPEAlign")) {
      leader.m_ipeAlign = readShort(handler, leader.m_ipeAlign, attributeCount, attributes);
    } else if (is(name, "Justification")) {
      leader.m_justification = readShort(handler, leader.m_justification, attributeCount, attributes);
    } else if (is(name, "Scale")) {
      filer.ReadDouble(leader.m_scale, attributeCount, attributes);
    } else if (is(name, "AttachmentDirection")) {
      filer.ReadInt16(leader.m_attachmentDirection, attributeCount, attributes);
    } else if (is(name, "StyleBottomAttachment")) {
      // Top and bottom attachments go to the context like left and right ones, but are read
      // directly as 16-bit numbers.
      filer.ReadInt16(context.m_textBottomAttachment, attributeCount, attributes);
    } else if (is(name, "StyleTopAttachment")) {
      filer.ReadInt16(context.m_textTopAttachment, attributeCount, attributes);
    } else if (is(name, "ExtendLeaderToText")) {
      filer.ReadBool(leader.m_extendLeaderToText, attributeCount, attributes);
    }
    // Reached for values stored above and for unknown names alike; neither has children to
    // process.
    return nullptr;
  }

  // The entity end, then the per-scale contexts of the extension
  // dictionary.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The entity's own end has to come first, as the tests below ask for its object id and
    // extension dictionary. Without an id it is no object of the database, and without a
    // dictionary it has no per-scale data to refresh. Scales that come later in the document are
    // not there yet, which is why finishLoad refreshes the contexts once more.
    DbEntity::onEnd(handler, name);
    if (!m_pObject->objectId().isNull() && !m_pObject->extensionDictionary().isNull())
      refreshContextData(m_pObject, m_pImpl);
  }
};

// The initialiser does the work: it enters the element name with its factory when static objects
// are set up, before any drawing is read. Nothing needs the constant's value, hence the attribute.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbMLeader", &entity<DbMLeader>},
});

}  // namespace

// The processor keeps state between sibling elements: the current text or block content and the
// next matrix entry. A name such as "Normal" or "Location" belongs to whichever content was made
// last, so the "ContentsText" or "ContentsBlock" element must come before the values of its
// content. The order of the tests matters too: content values are tried before the context's
// remaining names.
std::unique_ptr<IBase> DbMLeaderAnnotContext::onStart(XmlfileSAXHandler* handler, const char* name,
                                                      int attributeCount, const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVDbMLeaderAnnotContextImpl& context = *m_pContext;
  if (is(name, "LeaderRootLength")) {
    reserveAnnounced(handler, context.m_leaderRoots, kSmallestElement, attributeCount, attributes);
    // The list starts over at its count, so roots the context already held do not stay in front of
    // those from the file. The pointer is dropped with them, as it may point to a removed root.
    context.m_leaderRoots.resize(0);
    m_pRoot = nullptr;
  } else if (is(name, "LeaderRoot")) {
    m_pRoot = context.m_leaderRoots.append();
    // The root starts without lines, whatever the appended entry brings along; its "LeaderLine"
    // children then add theirs.
    m_pRoot->m_leaders.resize(0);
    return std::make_unique<LeaderRoot>(m_pRoot);
  } else if (is(name, "ScaleOverall")) {
    filer.ReadDouble(context.m_overallScale, attributeCount, attributes);
  } else if (is(name, "ContentBasePoint")) {
    filer.ReadPoint3d(context.m_contentBasePoint, attributeCount, attributes);
  } else if (is(name, "TextHeight")) {
    filer.ReadDouble(context.m_textHeight, attributeCount, attributes);
  } else if (is(name, "ArrowHeadSize")) {
    filer.ReadDouble(context.m_arrowHeadSize, attributeCount, attributes);
  } else if (is(name, "LandingGap")) {
    filer.ReadDouble(context.m_landingGap, attributeCount, attributes);
  } else if (is(name, "StyleLeftAttachment")) {
    // The same field that the multileader's own "StyleLeftAttachment" sets.
    context.m_textLeftAttachment = readShort(handler, context.m_textLeftAttachment, attributeCount, attributes);
  } else if (is(name, "StyleRightAttachment")) {
    context.m_textRightAttachment = readShort(handler, context.m_textRightAttachment, attributeCount, attributes);
  } else if (is(name, "TextAlignType")) {
    context.m_textAlignType = readShort(handler, context.m_textAlignType, attributeCount, attributes);
  } else if (is(name, "AttachmentType")) {
    context.m_attachmentType = readShort(handler, context.m_attachmentType, attributeCount, attributes);
  } else if (is(name, "ContentsText")) {
    // Read into a local, because the two answers need different steps: true replaces the content
    // object, false merely clears the flag.
    bool has = context.m_hasTextContent;
    filer.ReadBool(has, attributeCount, attributes);
    if (has) {
      // The content made before goes with its pointers.
      context.clearContent();
      m_pBlock = nullptr;
      m_pEntry = nullptr;
      // The cast relies on the kind asked for: text content for kMTextContent. A null result is
      // allowed for, since the text values are tried only while the pointer is set.
      m_pText = static_cast<MLContent_Text*>(context.newContent(QVDbMLeaderStyle::kMTextContent));
    } else {
      // Only the flag changes, and the content pointers stay. A false "ContentsText" after a block
      // content was made therefore does not take the block away from the values that follow.
      context.m_hasTextContent = false;
    }
  } else if (m_pText != nullptr && textChild(handler, name, attributeCount, attributes)) {
  } else if (is(name, "ContentsBlock")) {
    // The counterpart of "ContentsText": true replaces any content made before, so the context
    // works on one content at a time and the later element wins. A false one after a text content
    // leaves the text and its pointer in place.
    bool has = context.m_hasBlockContent;
    filer.ReadBool(has, attributeCount, attributes);
    if (has) {
      context.clearContent();
      m_pText = nullptr;
      m_pBlock = static_cast<MLContent_Block*>(context.newContent(QVDbMLeaderStyle::kBlockContent));
      // A new content's matrix takes its own sixteen entries.
      m_pEntry = m_pBlock != nullptr ? &m_pBlock->m_transformation.entry[0][0] : nullptr;
      // The count restarts with the new matrix; otherwise a second block content would continue
      // where the first one stopped.
      m_entries = 0;
    } else {
      context.m_hasBlockContent = false;
    }
  } else if (m_pBlock != nullptr && blockChild(handler, name, attributeCount, attributes)) {
  } else if (is(name, "TmpEntry")) {
    // Matrix entries are told apart by position alone: the first goes to index 0, the fifth to
    // index 4, the start of the second row. Entries beyond the sixteenth, or without a block
    // content to take them, are passed over, which keeps the writes inside the matrix.
    if (m_pEntry != nullptr && m_entries < kMatrixEntries) {
      filer.ReadDouble(m_pEntry[m_entries], attributeCount, attributes);
      // The index moves on even if the value could not be read, so the entries after it keep their
      // places.
      ++m_entries;
    }
  } else if (is(name, "BasePoint")) {
    // The base point of the context's plane, kept apart from "ContentBasePoint" above.
    filer.ReadPoint3d(context.m_basePoint, attributeCount, attributes);
  } else if (is(name, "BaseDirection")) {
    filer.ReadVector3d(context.m_baseDirection, attributeCount, attributes);
  } else if (is(name, "BaseVertical")) {
    filer.ReadVector3d(context.m_baseVertical, attributeCount, attributes);
  } else if (is(name, "NormalReversed")) {
    filer.ReadBool(context.m_normalReversed, attributeCount, attributes);
  } else if (is(name, "StyleTopAttachment")) {
    filer.ReadInt16(context.m_textTopAttachment, attributeCount, attributes);
  } else if (is(name, "StyleBottomAttachment")) {
    filer.ReadInt16(context.m_textBottomAttachment, attributeCount, attributes);
  }
  return nullptr;
}

// Reads one value of the current text content; m_pText must be set, which the caller tests first.
// The result tells whether the name was one of the text's: on false the caller goes on to its own
// names, so "BasePoint" still reaches the context while a text content is current.
bool DbMLeaderAnnotContext::textChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  MLContent_Text& text = *m_pText;
  if (is(name, "TextLabel")) {
    filer.ReadString(text.m_text, attributeCount, attributes);
  } else if (is(name, "Normal")) {
    filer.ReadVector3d(text.m_normal, attributeCount, attributes);
  } else if (is(name, "TextStyleId")) {
    text.m_textStyleId = handleId(handler, attributeCount, attributes);
  } else if (is(name, "Location")) {
    filer.ReadPoint3d(text.m_location, attributeCount, attributes);
  } else if (is(name, "Direction")) {
    filer.ReadVector3d(text.m_direction, attributeCount, attributes);
  } else if (is(name, "Rotation")) {
    filer.ReadDouble(text.m_rotation, attributeCount, attributes);
  } else if (is(name, "BoundaryWidth")) {
    filer.ReadDouble(text.m_boundaryWidth, attributeCount, attributes);
  } else if (is(name, "BoundaryHeight")) {
    filer.ReadDouble(text.m_boundaryHeight, attributeCount, attributes);
  } else if (is(name, "LineSpacingFactor")) {
    filer.ReadDouble(text.m_lineSpacingFactor, attributeCount, attributes);
  } else if (is(name, "LineSpacingStyle")) {
    // This and the other 16-bit settings of the text go through readShort, which takes them in
    // unsigned form.
    text.m_lineSpacingStyle = readShort(handler, text.m_lineSpacingStyle, attributeCount, attributes);
  } else if (is(name, "TextColor")) {
    filer.ReadColor(text.m_textColor, attributeCount, attributes);
  } else if (is(name, "AlignmentType")) {
    text.m_alignment = readShort(handler, text.m_alignment, attributeCount, attributes);
  } else if (is(name, "FlowDirection")) {
    text.m_flowDirection = readShort(handler, text.m_flowDirection, attributeCount, attributes);
  } else if (is(name, "BGFillColor")) {
    filer.ReadColor(text.m_backgroundColor, attributeCount, attributes);
  } else if (is(name, "BGScaleFactor")) {
    filer.ReadDouble(text.m_backgroundScaleFactor, attributeCount, attributes);
  } else if (is(name, "BGTransparency")) {
    // The stored number is wrapped for the reader and written back only if the read succeeds;
    // otherwise the text keeps the value it had.
    QVCmTransparency transparency(text.m_backgroundTransparency);
    if (filer.ReadTransparency(transparency, attributeCount, attributes))
      text.m_backgroundTransparency = transparency.value();
  } else if (is(name, "BGFillEnable")) {
    filer.ReadBool(text.m_backgroundFillEnabled, attributeCount, attributes);
  } else if (is(name, "BGMaskFillOn")) {
    filer.ReadBool(text.m_backgroundMaskFillOn, attributeCount, attributes);
  } else if (is(name, "ColumnType")) {
    text.m_columnType = readShort(handler, text.m_columnType, attributeCount, attributes);
  } else if (is(name, "TextAutoHeight")) {
    filer.ReadBool(text.m_textHeightAutomatic, attributeCount, attributes);
  } else if (is(name, "ColumnWidth")) {
    filer.ReadDouble(text.m_columnWidth, attributeCount, attributes);
  } else if (is(name, "ColumnGutter")) {
    filer.ReadDouble(text.m_columnGutter, attributeCount, attributes);
  } else if (is(name, "ColumnFlowReversed")) {
    filer.ReadBool(text.m_columnFlowReversed, attributeCount, attributes);
  } else if (is(name, "ColumnSizesSize")) {
    // The announced count reserves room, and the "ColumnSize" elements then add the sizes one by
    // one in file order.
    reserveAnnounced(handler, text.m_columnSizes, kSmallestElement, attributeCount, attributes);
  } else if (is(name, "ColumnSize")) {
    text.m_columnSizes.push_back(readTemporary<double>(handler, attributeCount, attributes));
  } else if (is(name, "WordBreak")) {
    filer.ReadBool(text.m_wordBreak, attributeCount, attributes);
  } else if (is(name, "UnknownBool_4")) {
    filer.ReadBool(text.m_flag4, attributeCount, attributes);
  } else {
    // Not a value of the text: the caller tries the names it has left.
    return false;
  }
  return true;
}

// Reads one value of the current block content under the same terms as textChild: m_pBlock must be
// set, and false hands the name back to the caller. "Normal", "Location" and "Rotation" are names
// of both contents, and the pointer that is set decides which one gets them. The matrix is not
// read here; its "TmpEntry" elements return false and are counted by the caller.
bool DbMLeaderAnnotContext::blockChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                       const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  MLContent_Block& block = *m_pBlock;
  if (is(name, "BlockId"))
    block.m_blockRecordId = handleId(handler, attributeCount, attributes);
  else if (is(name, "Normal"))
    filer.ReadVector3d(block.m_normal, attributeCount, attributes);
  else if (is(name, "Location"))
    filer.ReadPoint3d(block.m_location, attributeCount, attributes);
  else if (is(name, "Scale"))
    filer.ReadScale3d(block.m_scale, attributeCount, attributes);
  else if (is(name, "Rotation"))
    filer.ReadDouble(block.m_rotation, attributeCount, attributes);
  else if (is(name, "BlockColor"))
    filer.ReadColor(block.m_blockColor, attributeCount, attributes);
  else
    return false;
  return true;
}

}  // namespace XmlProcessor
