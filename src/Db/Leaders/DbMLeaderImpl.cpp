// A multileader's data, its DWG, DXF and XML forms, its load conversion and
// the choice of its current context.
#include "Leaders/DbMLeaderImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/ColorByIndex.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "Leaders/DbObjectContextDataImpl.h"

#include <cmath>
#include <memory>

namespace {

// dxfInFields looks for this marker to find where the multileader's own groups start. The XML name
// below it is only the fallback for a class descriptor that is not there.
constexpr wchar_t kSubclass[] = L"AcDbMLeader";
constexpr wchar_t kXmlName[] = L"QvDbMLeader";
// The name is used twice: for the sub-manager that holds this object's data per scale, and for the
// database's collection of scales. Both lookups in getCurContextData depend on it.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";
// The entry in the object's extension dictionary that convertOnLoad looks up. The names after it
// are the section titles that readRoundTrip compares with the text of a group 102.
constexpr wchar_t kRoundTripKey[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kRoundTrip2010[] = L"ACAD_ROUNDTRIP_2010_MLEADER";
constexpr wchar_t kRoundTrip2012[] = L"ACAD_ROUNDTRIP_2012_MLEADER";
// Compared with the first ten characters of a title only, which is the length of this word, so a
// title that goes on after it still opens a leader line section.
constexpr wchar_t kRoundTripLine[] = L"Leaderline";
constexpr wchar_t kRoundTripContext[] = L"ROUNDTRIP_MLCONTEXT";
// AC1024: the format version and the attachment fields come in; AC1027:
// the extend-to-text flag. Files up to AC1021 list their arrowheads.
constexpr int kAttachmentVersion = 28;
constexpr int kExtendVersion = 30;
// One below kAttachmentVersion, so a DWG holds either the arrowhead list or the attachment fields,
// never both. Change the two together.
constexpr int kLastPoolVersion = 27;
// An arrowhead entry is a bit and a handle; a label at least a handle, an
// empty text, a 16-bit index and a double.
constexpr std::uint64_t kLeastArrowHeadBits = 2;
constexpr std::uint64_t kLeastLabelBits = 8;
// How far an overall scale may lie from 1.0 and still count as unscaled: 1.00000000005 passes,
// 1.000000001 does not.
constexpr double kUnitScale = 1e-10;
// The modified mark that the load conversion clears.
constexpr std::uint32_t kModifiedMark = 0x20000;

// Builds a colour in one expression, which the constructor's initializer list needs, since the
// method can only be set on an existing object here.
QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

// Asked at each use, so the setting in force while the dump runs decides whether null arrowhead
// and block ids appear in it.
bool writesDefaults() { return DbConfig::get()->optXmlExportDefaultValues(); }

// The dump works on a local copy of the id, so const ids can be passed and the member itself is
// not handed over.
void xmlId(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name, short code) {
  QVDbObjectId value = id;
  QVDB::WriteXmlDump(filer, value, name, code);
}

}  // namespace

QVDbMLeaderImpl::QVDbMLeaderImpl()
    : m_leaderColor(colorOf(QVCmEntityColor::kByLayer)),
      m_textColor(colorOf(QVCmEntityColor::kByLayer)),
      m_blockColor(colorOf(QVCmEntityColor::kByLayer)) {
  // A new multileader shows neither text nor block. The flags stay off until a read or an edit
  // gives the default context its content.
  m_defaultContext.updatePlane();
  m_defaultContext.m_hasTextContent = false;
  m_defaultContext.m_hasBlockContent = false;
  // Colour "none" until a DXF read or a drawing makes it by layer.
  QVCmEntityColor none;
  none.setColorMethod(QVCmEntityColor::kNone);
  setEntityColorWord(none);
  // getCurContextData takes the data per scale from this manager. For an annotative multileader
  // without it, the default context is the answer.
  createContextDataManager();
}

QVDbMLeaderImpl::~QVDbMLeaderImpl() = default;

// The cast is unchecked, so the caller must already know that the object is a multileader.
QVDbMLeaderImpl* QVDbMLeaderImpl::getImpl(const QVDbObject* leader) {
  return static_cast<QVDbMLeaderImpl*>(QVDbObjectImpl::getImpl(leader));
}

// Takes a bit position, not a mask, and leaves the other bits alone. With flags 0x5, position 3
// gives 0xD when switched on and 0x5 again when switched off. The position wraps at 32, so 33 acts
// as 1.
void QVDbMLeaderImpl::setOverride(int bit, bool on) {
  const std::uint32_t mask = 1u << (bit & 31);
  m_overrideFlags = on ? (m_overrideFlags | mask) : (m_overrideFlags & ~mask);
}

QVDB::ErrorStatus QVDbMLeaderImpl::subExplode(QVArray<QVRxObject*>&) { QV_NOT_IMPLEMENTED("subExplode"); }

void QVDbMLeaderImpl::getContextData() { QV_NOT_IMPLEMENTED("getContextData"); }

void QVDbMLeaderImpl::drawForExtents() { QV_NOT_IMPLEMENTED("drawForExtents"); }

// ============================================================ DWG

QVDB::ErrorStatus QVDbMLeaderImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base entity's fields lie first in the stream, so nothing of the multileader can be read
  // before this succeeds.
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int version = filer->DwgVersion();
  // The test of the version comes first because it also decides whether the field is in the stream
  // at all: an older file has none, and reading one would shift each later value. Another format
  // version makes the object a proxy before any member is changed here.
  if (filer->versionFrom(kAttachmentVersion) && filer->ReadInt16() != kFormatVersion)
    return QVDB::eMakeMeProxy;
  status = m_defaultContext.dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The lists are filled by appending, so a second read into the same object would double them
  // without this.
  m_arrowHeads.clear();
  m_labels.clear();
  m_leaderStyleId = filer->ReadHardPointerId();
  // The flags travel as a signed 32-bit number. The cast keeps the bit pattern, top bit included.
  m_overrideFlags = static_cast<std::uint32_t>(filer->ReadInt32());
  m_leaderLineType = filer->ReadInt16();
  m_leaderColor.dwgIn(filer);
  m_leaderLineTypeId = filer->ReadHardPointerId();
  m_leaderLineWeight = filer->ReadInt32();
  m_landingEnabled = filer->ReadBool();
  m_doglegEnabled = filer->ReadBool();
  m_landingDistance = filer->ReadDouble();
  m_arrowHeadId = filer->ReadHardPointerId();
  m_arrowHeadSize = filer->ReadDouble();
  m_contentType = filer->ReadInt16();
  m_textStyleId = filer->ReadHardPointerId();
  // The attachments live in the default context but are stored among the multileader's own fields.
  // They are set after the context has read its part, so these values are the ones that stay.
  m_defaultContext.m_textLeftAttachment = filer->ReadInt16();
  m_defaultContext.m_textRightAttachment = filer->ReadInt16();
  m_textAngleType = filer->ReadInt16();
  m_textAlignmentType = filer->ReadInt16();
  m_textColor.dwgIn(filer);
  m_textFrameEnabled = filer->ReadBool();
  m_blockId = filer->ReadHardPointerId();
  m_blockColor.dwgIn(filer);
  m_blockScale = filer->ReadScale3d();
  m_blockRotation = filer->ReadDouble();
  m_blockConnectionType = filer->ReadInt16();
  m_annotative = filer->ReadBool();
  // The lists sit in the middle of the record. If their count is refused, the position of the
  // remaining fields is unknown, so the read ends there.
  status = dwgInLists(filer, version);
  if (status != QVDB::eOk)
    return status;
  m_textDirectionNegative = filer->ReadBool();
  m_ipeAlign = filer->ReadInt16();
  m_justification = filer->ReadInt16();
  m_scale = filer->ReadDouble();
  // For older files these members keep the values they had before the read. The order here is top,
  // then bottom, the reverse of the group codes 272 and 273 in DXF.
  if (filer->versionFrom(kAttachmentVersion)) {
    m_attachmentDirection = filer->ReadInt16();
    m_defaultContext.m_textTopAttachment = filer->ReadInt16();
    m_defaultContext.m_textBottomAttachment = filer->ReadInt16();
  }
  if (filer->versionFrom(kExtendVersion))
    m_extendLeaderToText = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMLeaderImpl::dwgInLists(QVDbDwgFiler* filer, int version) {
  // The same bound as in dwgOutFields, where the arrowhead list is written up to this version. If
  // the two differ, the label count is read from the wrong place.
  if (version <= kLastPoolVersion) {
    const int count = filer->ReadInt32();
    // The count comes straight from the file, so it is checked before it drives the loop that
    // appends entries.
    const QVDB::ErrorStatus status = QVDB::checkDwgCount(*this, filer, count, kLeastArrowHeadBits, "arrowhead");
    if (status != QVDB::eOk)
      return status;
    for (int i = 0; i < count; ++i) {
      ML_ArrowHeadPool entry;
      entry.m_isDefault = filer->ReadBool();
      entry.m_arrowHeadId = filer->ReadHardPointerId();
      m_arrowHeads.push_back(entry);
    }
  }
  const int count = filer->ReadInt32();
  const QVDB::ErrorStatus status = QVDB::checkDwgCount(*this, filer, count, kLeastLabelBits, "label");
  if (status != QVDB::eOk)
    return status;
  for (int i = 0; i < count; ++i) {
    ML_Label label;
    // A soft pointer, unlike the other ids of the record. The writer uses the same kind, and the
    // two must stay paired.
    label.m_attributeDefinitionId = filer->ReadSoftPointerId();
    label.m_text = filer->ReadString();
    label.m_uiIndex = filer->ReadInt16();
    label.m_width = filer->ReadDouble();
    m_labels.push_back(label);
  }
  return QVDB::eOk;
}

// Mirrors dwgInFields field by field. DWG values carry no tags, so a field is known only by its
// place and type: any field added, moved or widened here needs the same change in the reader,
// under the same version test.
QVDB::ErrorStatus QVDbMLeaderImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionFrom(kAttachmentVersion))
    filer->WriteInt16(kFormatVersion);
  status = m_defaultContext.dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardPointerId(m_leaderStyleId);
  filer->WriteInt32(static_cast<int>(m_overrideFlags));
  filer->WriteInt16(m_leaderLineType);
  m_leaderColor.dwgOut(filer);
  filer->WriteHardPointerId(m_leaderLineTypeId);
  filer->WriteInt32(m_leaderLineWeight);
  filer->WriteBool(m_landingEnabled);
  filer->WriteBool(m_doglegEnabled);
  filer->WriteDouble(m_landingDistance);
  filer->WriteHardPointerId(m_arrowHeadId);
  filer->WriteDouble(m_arrowHeadSize);
  filer->WriteInt16(m_contentType);
  filer->WriteHardPointerId(m_textStyleId);
  filer->WriteInt16(m_defaultContext.m_textLeftAttachment);
  filer->WriteInt16(m_defaultContext.m_textRightAttachment);
  filer->WriteInt16(m_textAngleType);
  filer->WriteInt16(m_textAlignmentType);
  m_textColor.dwgOut(filer);
  filer->WriteBool(m_textFrameEnabled);
  filer->WriteHardPointerId(m_blockId);
  m_blockColor.dwgOut(filer);
  filer->WriteScale3d(m_blockScale);
  filer->WriteDouble(m_blockRotation);
  filer->WriteInt16(m_blockConnectionType);
  filer->WriteBool(m_annotative);
  if (filer->versionUpTo(kLastPoolVersion)) {
    filer->WriteInt32(static_cast<int>(m_arrowHeads.size()));
    for (const ML_ArrowHeadPool& entry : m_arrowHeads) {
      filer->WriteBool(entry.m_isDefault);
      filer->WriteHardPointerId(entry.m_arrowHeadId);
    }
  }
  filer->WriteInt32(static_cast<int>(m_labels.size()));
  for (const ML_Label& label : m_labels) {
    filer->WriteSoftPointerId(label.m_attributeDefinitionId);
    filer->WriteString(label.m_text);
    filer->WriteInt16(label.m_uiIndex);
    filer->WriteDouble(label.m_width);
  }
  filer->WriteBool(m_textDirectionNegative);
  filer->WriteInt16(m_ipeAlign);
  filer->WriteInt16(m_justification);
  filer->WriteDouble(m_scale);
  if (filer->versionFrom(kAttachmentVersion)) {
    filer->WriteInt16(m_attachmentDirection);
    filer->WriteInt16(m_defaultContext.m_textTopAttachment);
    filer->WriteInt16(m_defaultContext.m_textBottomAttachment);
  }
  // Up to version 29 the flag has no place in the record. convertOnSave reports that loss when the
  // flag is set.
  if (filer->versionFrom(kExtendVersion))
    filer->WriteBool(m_extendLeaderToText);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbMLeaderImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Files up to AC1021 may end the entity before its own part.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Looked at after the base class has read its part, so a colour that came with the entity stays.
  // An entity that ends before the subclass part returns above and keeps its colour word as it is.
  const QVCmEntityColor word = entityColorWord();
  if (word.colorMethod() == QVCmEntityColor::kNone || word.colorIndex() == 257) {
    QVCmEntityColor byLayer;
    byLayer.setColorMethod(QVCmEntityColor::kByLayer);
    setEntityColorWord(byLayer);
  }
  // No context is given, so the groups go into the default context.
  return dxfInFieldsEx(filer, nullptr);
}

// Called when group 330 has just been taken, so the definition id is the value at hand. The
// caller's loop goes on with whatever follows the label.
void QVDbMLeaderImpl::readLabel(QVDbDxfFiler* filer) {
  ML_Label label;
  label.m_attributeDefinitionId = filer->ReadObjectId();
  m_labels.push_back(label);
  // The array holds a copy of the local label, so the values that follow must go into the stored
  // element.
  ML_Label& last = m_labels[m_labels.size() - 1];
  // Up to three groups of the label follow; others met meanwhile are lost.
  for (int taken = 0; taken < 3 && !filer->atEOF();) {
    switch (filer->nextItem()) {
      case 44: last.m_width = filer->ReadDouble(); ++taken; break;
      case 302: last.m_text = filer->ReadString(); ++taken; break;
      case 177: last.m_uiIndex = filer->ReadInt16(); ++taken; break;
      default: break;
    }
  }
}

QVDB::ErrorStatus QVDbMLeaderImpl::dxfInFieldsEx(QVDbDxfFiler* filer, QVDbMLeaderAnnotContextImpl* context) {
  // From this version group 270 must be the very first one. A missing one is an input error, while
  // a foreign value makes the object a proxy.
  if (filer->versionFrom(kAttachmentVersion)) {
    if (filer->atEOF() || filer->nextItem() != 270)
      return QVDB::eInvalidInput;
    if (filer->ReadInt16() != kFormatVersion)
      return QVDB::eMakeMeProxy;
  } else if (!filer->atEOF()) {
    // Other writers put the format version into older files too.
    if (filer->nextItem() != 270)
      filer->pushBackItem();
    else if (filer->ReadInt16() != kFormatVersion)
      return QVDB::eMakeMeProxy;
  }
  // A caller can have the context groups and the four text attachments read into a context of its
  // own. Everything else goes into this object in either case.
  QVDbMLeaderAnnotContextImpl* target = context != nullptr ? context : &m_defaultContext;
  // The context has to take its whole part first. The loop below reads whatever is left by group
  // code alone and would store a context group of the same code in a member of the multileader.
  const QVDB::ErrorStatus status = target->dxfInFields(filer, false);
  if (status != QVDB::eOk)
    return status;
  m_arrowHeads.clear();
  m_labels.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10: filer->ReadScale3d(m_blockScale); break;
      case 41: m_landingDistance = filer->ReadDouble(); break;
      case 42: m_arrowHeadSize = filer->ReadDouble(); break;
      case 43: m_blockRotation = filer->ReadDouble(); break;
      case 45: m_scale = filer->ReadDouble(); break;
      case 90: m_overrideFlags = filer->ReadUInt32(); break;
      case 91: QVDbMLeaderStyleImpl::setColorFromDxf(filer->ReadUInt32(), m_leaderColor); break;
      case 92: QVDbMLeaderStyleImpl::setColorFromDxf(filer->ReadUInt32(), m_textColor); break;
      case 93: QVDbMLeaderStyleImpl::setColorFromDxf(filer->ReadUInt32(), m_blockColor); break;
      // The right attachment is a 32-bit group although the left one, 173, has 16 bits.
      // dxfOutFields writes them the same way.
      case 95: target->m_textRightAttachment = static_cast<short>(filer->ReadUInt32()); break;
      case 170: m_leaderLineType = static_cast<short>(filer->ReadUInt16()); break;
      case 171: m_leaderLineWeight = filer->ReadInt16(); break;
      case 172: m_contentType = static_cast<short>(filer->ReadUInt16()); break;
      case 173: target->m_textLeftAttachment = static_cast<short>(filer->ReadUInt16()); break;
      case 174: m_textAngleType = static_cast<short>(filer->ReadUInt16()); break;
      case 175: m_textAlignmentType = static_cast<short>(filer->ReadUInt16()); break;
      case 176: m_blockConnectionType = static_cast<short>(filer->ReadUInt16()); break;
      case 178: m_ipeAlign = static_cast<short>(filer->ReadUInt16()); break;
      case 179: m_justification = static_cast<short>(filer->ReadUInt16()); break;
      case 271: m_attachmentDirection = filer->ReadInt16(); break;
      case 272: target->m_textBottomAttachment = filer->ReadInt16(); break;
      case 273: target->m_textTopAttachment = filer->ReadInt16(); break;
      case 290: m_landingEnabled = filer->ReadBool(); break;
      case 291: m_doglegEnabled = filer->ReadBool(); break;
      case 292: m_textFrameEnabled = filer->ReadBool(); break;
      case 293: m_annotative = filer->ReadBool(); break;
      case 294: m_textDirectionNegative = filer->ReadBool(); break;
      case 295: m_extendLeaderToText = filer->ReadBool(); break;
      case 340: m_leaderStyleId = filer->ReadObjectId(); break;
      case 341: m_leaderLineTypeId = filer->ReadObjectId(); break;
      case 342: m_arrowHeadId = filer->ReadObjectId(); break;
      case 343: m_textStyleId = filer->ReadObjectId(); break;
      case 344: m_blockId = filer->ReadObjectId(); break;
      // Group 94 opens an entry and 345 completes the latest one: 94, 345, 94, 345 gives two
      // entries, each with its own id. An entry without a 345 keeps the id it was created with.
      case 94: {
        ML_ArrowHeadPool entry;
        entry.m_isDefault = filer->ReadInt32() != 0;
        m_arrowHeads.push_back(entry);
        break;
      }
      case 345: {
        const QVDbObjectId id = filer->ReadObjectId();
        // An arrowhead id before any entry has no entry to belong to.
        if (!m_arrowHeads.isEmpty())
          m_arrowHeads[m_arrowHeads.size() - 1].m_arrowHeadId = id;
        break;
      }
      case 330: readLabel(filer); break;
      // The item has already been taken from the filer, so its code is handed on along with it.
      default: dxfReadData(filer, code, nullptr); break;
    }
  }
  return QVDB::eOk;
}

// The counterpart of dxfInFieldsEx: format version, context, then the multileader's own groups. It
// does not call the base class's writer. A context given by the caller supplies the context part
// and the four attachments, and the default context does otherwise.
QVDB::ErrorStatus QVDbMLeaderImpl::dxfOutFields(QVDbDxfFiler* filer, const QVDbMLeaderAnnotContextImpl* context) const {
  const QVDbMLeaderAnnotContextImpl* source = context != nullptr ? context : &m_defaultContext;
  if (filer->versionFrom(kAttachmentVersion))
    filer->WriteInt16(270, kFormatVersion);
  source->dxfOutFields(filer, false);
  filer->WriteObjectId(340, m_leaderStyleId);
  filer->WriteInt32(90, static_cast<int>(m_overrideFlags));
  filer->WriteInt16(170, m_leaderLineType);
  filer->WriteInt32(91, static_cast<int>(m_leaderColor.color()));
  filer->WriteObjectId(341, m_leaderLineTypeId);
  filer->WriteInt16(171, static_cast<short>(m_leaderLineWeight));
  filer->WriteBool(290, m_landingEnabled);
  filer->WriteBool(291, m_doglegEnabled);
  filer->WriteDouble(41, m_landingDistance);
  filer->WriteObjectIdOpt(342, m_arrowHeadId);
  filer->WriteDoubleOpt(42, m_arrowHeadSize, 0.0);
  filer->WriteUInt16(172, static_cast<unsigned short>(m_contentType));
  filer->WriteObjectId(343, m_textStyleId);
  filer->WriteInt16(173, source->m_textLeftAttachment);
  filer->WriteInt32(95, source->m_textRightAttachment);
  filer->WriteInt16(174, m_textAngleType);
  filer->WriteInt16(175, m_textAlignmentType);
  filer->WriteInt32(92, static_cast<int>(m_textColor.color()));
  filer->WriteBool(292, m_textFrameEnabled);
  filer->WriteObjectIdOpt(344, m_blockId);
  filer->WriteInt32(93, static_cast<int>(m_blockColor.color()));
  filer->WriteScale3d(10, m_blockScale);
  filer->WriteDouble(43, m_blockRotation);
  filer->WriteInt16(176, m_blockConnectionType);
  filer->WriteBool(293, m_annotative);
  // The same limit as in the DWG form, versions up to 27, put the other way round.
  if (!filer->versionFrom(kAttachmentVersion))
    for (const ML_ArrowHeadPool& entry : m_arrowHeads) {
      filer->WriteInt32(94, entry.m_isDefault ? 1 : 0);
      filer->WriteObjectId(345, entry.m_arrowHeadId);
    }
  // Group 330 has to lead, because it is the one that makes the reader start a label. All three
  // groups after it must be written too, since the reader counts them to find the end of the
  // label.
  for (const ML_Label& label : m_labels) {
    filer->WriteObjectId(330, label.m_attributeDefinitionId);
    filer->WriteInt16(177, label.m_uiIndex);
    filer->WriteDouble(44, label.m_width);
    filer->WriteString(302, label.m_text);
  }
  filer->WriteBool(294, m_textDirectionNegative);
  filer->WriteInt16(178, m_ipeAlign);
  filer->WriteInt16(179, m_justification);
  filer->WriteDouble(45, m_scale);
  if (filer->versionFrom(kAttachmentVersion)) {
    filer->WriteInt16(271, m_attachmentDirection);
    filer->WriteInt16(272, source->m_textBottomAttachment);
    filer->WriteInt16(273, source->m_textTopAttachment);
  }
  if (filer->versionFrom(kExtendVersion))
    filer->WriteBool(295, m_extendLeaderToText);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMLeaderImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // Dumps the object as it is in memory: there is no version to ask, so the arrowhead list, the
  // attachments and the extend flag all appear together. Of the contexts, only the default one is
  // written here.
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMLeader::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  std::int16_t version = kFormatVersion;
  filer.WriteInt16(version, L"Version", 270, false);
  m_defaultContext.WriteXmlDump(filer);
  xmlId(filer, m_leaderStyleId, L"LeaderStyleId", 340);
  // A set top bit makes this number negative: flags 0x80000000 become -2147483648.
  std::int32_t overrides = static_cast<std::int32_t>(m_overrideFlags);
  filer.WriteInt32(overrides, L"OverrideFlags", 90, false);
  filer.WriteInt16(m_leaderLineType, L"LeaderLineType", 170, false);
  m_leaderColor.xmlOut(filer, 0, L"LeaderColor");
  xmlId(filer, m_leaderLineTypeId, L"LeaderLineTypeId", 341);
  std::int32_t weight = m_leaderLineWeight;
  filer.WriteInt32(weight, L"LeaderLineWeight", 171, false);
  filer.WriteBool(m_landingEnabled, L"LandingEnabled", 290, false);
  filer.WriteBool(m_doglegEnabled, L"DoglegEnabled", 291, false);
  filer.WriteDouble(m_landingDistance, L"LandingDistance", 41, false);
  // A null arrowhead appears only if the configuration asks for default values. The block id below
  // follows the same rule, while the style, linetype and text style ids are written even when
  // null.
  if (!m_arrowHeadId.isNull() || writesDefaults())
    xmlId(filer, m_arrowHeadId, L"ArrowHeadId", 342);
  QVDB::WriteXmlDumpDefault(filer, m_arrowHeadSize, L"ArrowHeadSize", 42, 0.0);
  std::uint16_t contentType = static_cast<std::uint16_t>(m_contentType);
  filer.WriteUInt16(contentType, L"StyleContentType", 172, false);
  xmlId(filer, m_textStyleId, L"StyleTextStyleId", 343);
  filer.WriteInt16(m_defaultContext.m_textLeftAttachment, L"StyleLeftAttachment", 173, false);
  std::int32_t right = m_defaultContext.m_textRightAttachment;
  filer.WriteInt32(right, L"StyleRightAttachment", 95, false);
  filer.WriteInt16(m_textAngleType, L"StyleTextAngle", 174, false);
  filer.WriteInt16(m_textAlignmentType, L"StyleTextAlignmentType", 175, false);
  m_textColor.xmlOut(filer, 0, L"StyleTextColor");
  filer.WriteBool(m_textFrameEnabled, L"StyleTextFrameEnabled", 292, false);
  if (!m_blockId.isNull() || writesDefaults())
    xmlId(filer, m_blockId, L"StyleBlockId", 344);
  m_blockColor.xmlOut(filer, 0, L"StyleBlockColor");
  QVDB::WriteXmlDump(filer, m_blockScale, L"StyleBlockScale", 10);
  filer.WriteDouble(m_blockRotation, L"StyleBlockRotation", 43, false);
  filer.WriteInt16(m_blockConnectionType, L"StyleAttachmentType", 176, false);
  filer.WriteBool(m_annotative, L"Annotative", 293, false);
  // The sizes have no DXF group of their own, hence the code -1. They count the entries in memory,
  // so an entry whose child filer could not be had is still included.
  filer.WriteUInt32(m_arrowHeads.size(), L"ArrowHeadPoolSize", -1, false);
  for (ML_ArrowHeadPool& entry : m_arrowHeads) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"ArrowHead");
    if (child == nullptr)
      continue;
    std::int32_t isDefault = entry.m_isDefault ? 1 : 0;
    child->WriteInt32(isDefault, L"Default", 94, false);
    xmlId(*child, entry.m_arrowHeadId, L"ArrowHeadId", 345);
  }
  filer.WriteUInt32(m_labels.size(), L"LabelsSize", -1, false);
  for (ML_Label& label : m_labels) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Label");
    if (child == nullptr)
      continue;
    xmlId(*child, label.m_attributeDefinitionId, L"AttribDefId", 330);
    child->WriteInt16(label.m_uiIndex, L"UiIndex", 177, false);
    child->WriteDouble(label.m_width, L"Width", 44, false);
    child->WriteString(std::wstring(label.m_text.c_str()), L"String", 302, false);
  }
  filer.WriteBool(m_textDirectionNegative, L"TextDirectionNegative", 294, false);
  filer.WriteInt16(m_ipeAlign, L"IPEAlign", 178, false);
  filer.WriteInt16(m_justification, L"Justification", 179, false);
  filer.WriteDouble(m_scale, L"Scale", 45, false);
  filer.WriteInt16(m_attachmentDirection, L"AttachmentDirection", 271, false);
  filer.WriteInt16(m_defaultContext.m_textBottomAttachment, L"StyleBottomAttachment", 272, false);
  filer.WriteInt16(m_defaultContext.m_textTopAttachment, L"StyleTopAttachment", 273, false);
  filer.WriteBool(m_extendLeaderToText, L"ExtendLeaderToText", 295, false);
}

// ============================================================ current context

QVDbContextDataSubManager* QVDbMLeaderImpl::annotationScales(QVDbObjectContextDataManager& manager) {
  // Finds the sub-manager for scales or creates it. The new one is looked up again, so the caller
  // gets what the manager really holds. getCurContextData only looks and creates nothing.
  if (QVDbContextDataSubManager* found = manager.getSubManager(kScales))
    return found;
  manager.addSubManager(new QVDbContextDataSubManager(kScales));
  return manager.getSubManager(kScales);
}

namespace {

// A null context gives null, so a failed lookup passes through without a test of its own.
QVDbAnnotationScale* asScale(QVDbObjectContext* context) { return dynamic_cast<QVDbAnnotationScale*>(context); }

// The scale that the database's collection names as current for the object, or null if any step on
// the way there fails. The database itself must not be null.
QVDbAnnotationScale* collectionScale(QVDbDatabase* db, const QVDbObject* object) {
  QVDbObjectContextManager* contexts = db->objectContextManager();
  QVDbObjectContextCollection* collection = contexts != nullptr ? contexts->contextCollection(kScales) : nullptr;
  return collection != nullptr ? asScale(collection->currentContext(object)) : nullptr;
}

}  // namespace

QVDbMLeaderAnnotContextImpl* QVDbMLeaderImpl::getCurContextData(const QVDbObject* object,
                                                                QVGiCommonDraw* draw) const {
  // The method is const, yet callers get a context they can change. What they write through this
  // pointer changes the multileader.
  auto* own = const_cast<QVDbMLeaderAnnotContextImpl*>(&m_defaultContext);
  if (!m_annotative)
    return own;
  QVDbDatabase* db = nullptr;
  QVDbAnnotationScale* scale = nullptr;
  // With a drawing, the scale depends on where it is drawn. Without one, the object's own database
  // is asked. Each route may leave the scale null, which the fallback below takes up.
  if (draw != nullptr) {
    QVGiContext* giContext = draw->context();
    db = giContext != nullptr ? static_cast<QVDbDatabase*>(giContext->database()) : nullptr;
    if (db == nullptr)
      return own;
    // Layout viewports can each have a scale of their own. That matters only when TILEMODE is off
    // and the regen type is not beyond the render command; in other cases the collection's current
    // scale counts.
    if (draw->regenType() > kQVGiRenderCommand || db->getTILEMODE()) {
      scale = collectionScale(db, object);
    } else {
      auto* viewportDraw = dynamic_cast<QVGiViewportDraw*>(draw);
      const QVDbObjectId viewportId =
          viewportDraw != nullptr ? viewportDraw->viewportObjectId() : QVDbObjectId();
      if (!viewportId.isNull()) {
        // If the id does not open as a viewport, the scale stays null and CANNOSCALE decides
        // below. The collection is asked only when the drawing names no viewport at all.
        auto* viewport = dynamic_cast<QVDbViewport*>(viewportId.openObject(QVDB::kForRead));
        if (viewport != nullptr)
          scale = viewport->annotationScale();
      } else {
        scale = collectionScale(db, object);
      }
    }
  } else {
    db = database();
    if (db == nullptr)
      return own;
    scale = collectionScale(db, object);
  }
  // The database's current annotation scale stands in whenever the routes above found none.
  if (scale == nullptr)
    scale = db->getCANNOSCALE();
  if (scale == nullptr)
    return own;
  auto* manager = const_cast<QVDbMLeaderImpl*>(this)->contextDataManager();
  QVDbContextDataSubManager* scales = manager != nullptr ? manager->getSubManager(kScales) : nullptr;
  if (scales == nullptr)
    return own;
  // A scale for which the multileader has no data is shown with the default data of the
  // sub-manager. If that is missing too, or is of another class, the multileader's own default
  // context is returned, so the result is never null.
  auto* data = dynamic_cast<QVDbMLeaderObjectContextData*>(scales->getContextData(*scale));
  if (data == nullptr)
    data = dynamic_cast<QVDbMLeaderObjectContextData*>(scales->getDefaultContextData());
  QVDbMLeaderObjectContextDataImpl* impl = data != nullptr ? QVDbMLeaderObjectContextDataImpl::getImpl(data) : nullptr;
  return impl != nullptr ? impl : own;
}

// Answers a multileader that is not annotative at once and leaves the choice by scale to
// getCurContextData.
QVDbMLeaderAnnotContextImpl* QVDbMLeaderImpl::getCurContextData0(const QVDbObject* object,
                                                                 QVGiCommonDraw* draw) const {
  if (!m_annotative)
    return const_cast<QVDbMLeaderAnnotContextImpl*>(&m_defaultContext);
  return getCurContextData(object, draw);
}

QVDbMText* QVDbMLeaderImpl::mtext(const QVDbObject* object, QVDbMLeaderAnnotContextImpl* context, bool addUnderline,
                                  bool noAlignmentCode) {
  if (context == nullptr)
    return nullptr;
  // If the context gives no text content directly, a context of content type 0 is tried through
  // its general content. Null means that there is no text to build from. A text that comes back
  // belongs to the caller, as composeFromR21 treats it.
  MLContent_Text* content = context->textContent();
  if (content == nullptr && context->m_contentType == 0)
    content = dynamic_cast<MLContent_Text*>(context->content());
  if (content == nullptr)
    return nullptr;
  return mtext(object, context, content, addUnderline, noAlignmentCode);
}

// ============================================================ load conversion

void QVDbMLeaderImpl::composeFromR21(QVDbObject* object, QVDbMLeaderAnnotContextImpl* context, short, short) {
  (void)object;
  // Moves the content base point from the corner that older files count from, and only if the top
  // or the bottom attachment is 10. The attachments must therefore be set before the call, which
  // is why readRoundTrip calls it at the end of the context section.
  if (context == nullptr || (context->m_textBottomAttachment != 10 && context->m_textTopAttachment != 10))
    return;
  std::unique_ptr<QVDbMText> text(mtext(nullptr, context, true, false));
  if (text == nullptr)
    return;
  // The laid-out box: the corners that older files' placement counts from.
  QVGePoint3dArray corners;
  text->getActualBoundingPoints(corners);
  if (corners.size() < 4)
    return;
  const QVGePoint3d p0 = corners[0];
  const double h = context->m_textHeight;
  // Corner 1 gives the direction of the width, corner 2 that of the height, both seen from corner
  // 0.
  QVGeVector3d u = corners[1] - p0;
  QVGeVector3d v = corners[2] - p0;
  double w = 0.0;
  // An empty width leaves the vector zero and the width 0, so the move along it below comes to
  // nothing instead of dividing by zero.
  if (!u.isZeroLength()) {
    w = u.length();
    u.normalize(QVGeTol(1e-300));
  }
  if (!v.isZeroLength())
    v.normalize();
  const double half = w * 0.5;
  // Along the width by the landing gap and half the box: with a gap of 2 and a width of 10 the
  // point moves by 7. The corners were taken before this move, so the comparison below still
  // refers to the box where it was laid out.
  context->m_contentBasePoint += u * (context->m_landingGap + half);
  if (context->m_textTopAttachment != 10)
    return;
  // The middles of the two edges that run along the width, the one through corner 0 and the one
  // through corner 2.
  const QVGePoint3d a = p0 + u * half;
  const QVGePoint3d b = corners[2] + u * half;
  // A single root that connects nearer to the edge through corner 2 stops the second move. Equal
  // distances do not stop it, and neither does a context without roots.
  for (const ML_LeaderRoot& root : context->m_leaderRoots)
    if ((root.m_connectionPoint - b).lengthSqrd() < (root.m_connectionPoint - a).lengthSqrd())
      return;
  // By the text height and two tenths of it: a height of 2.5 gives 0.25 + 0.25 + 2.5 = 3.0.
  context->m_contentBasePoint += v * (h * 0.1 + h * 0.1 + h);
}

// Brings the default context in line with the data of the current scale if their texts differ. It
// has to run before readRoundTrip, whose values go into the default context and would be
// overwritten by the copy.
void QVDbMLeaderImpl::checkForAnnoBug(QVDbObject* object, bool) {
  if (object == nullptr)
    return;
  auto* data = dynamic_cast<QVDbMLeaderObjectContextData*>(getCurrentContextDataImpl(object));
  if (data == nullptr || data->isDefaultContextData())
    return;
  QVDbMLeaderObjectContextDataImpl* c = QVDbMLeaderObjectContextDataImpl::getImpl(data);
  if (c == nullptr || c == &m_defaultContext)
    return;
  const MLContent_Text* theirs = c->textContent();
  const MLContent_Text* mine = m_defaultContext.textContent();
  // An empty text at the current scale never replaces the default one, and equal texts leave the
  // default context untouched.
  if (theirs == nullptr || mine == nullptr || theirs->m_text.isEmpty() || theirs->m_text == mine->m_text)
    return;
  // The whole context is taken over, not only its text.
  m_defaultContext.copyFrom(c);
}

// Counts the lines through all roots in order. With two lines in the first root and three in the
// second, index 3 is the second line of the second root. The pointer leads into the context's
// arrays and holds only until they change.
ML_Leader* QVDbMLeaderImpl::getLeaderLineForComposeForLoad(QVDbMLeaderAnnotContextImpl* context, int index) {
  if (context == nullptr || index < 0)
    return nullptr;
  int position = 0;
  for (ML_LeaderRoot& root : context->m_leaderRoots)
    for (ML_Leader& line : root.m_leaders)
      if (position++ == index)
        return &line;
  return nullptr;
}

// Reads a flat list of items in which a group 102 opens a section. True means that all of it was
// understood and the caller may erase the record; false keeps the record. Values stored before a
// false return stay in the object.
bool QVDbMLeaderImpl::readRoundTrip(QVDbObject* object, QVDbXrecord* xrecord, QVDB::SaveFileType type,
                                    QVDB::AcDbDwgVersion version) {
  enum Section { kNone, k2010, k2012, kLine, kContext } section = kNone;
  ML_Leader* line = nullptr;
  // The first item of a leader line section must be the line's position. This mark tells it from
  // the values that follow.
  bool linePending = false;
  int root = 0;
  QVDbDatabase* db = database();
  std::unique_ptr<QVDbXrecordIterator> it(xrecord->newIterator());
  // Runs when the next section opens and once after the loop, because the work needs all values of
  // its section. Only the 2012 and the context section have any such work.
  auto endSection = [&] {
    if (section == k2012) {
      // The fixes of older files, on every context the multileader shows.
      MLeaderLoadFacts facts;
      // Taken at the end of the section, so the flag is the one that the section itself may just
      // have set.
      facts.extendLeaderToText = m_extendLeaderToText;
      facts.annotationScaling = m_annotative;
      facts.dogleg = m_doglegEnabled;
      facts.current = &m_defaultContext;
      facts.extensionDictionary = object->extensionDictionary();
      // Without annotation the default context is the only one to fix. With it, the contexts of
      // the scales are fixed instead, and convertOnLoad synchronises the default one afterwards.
      if (!m_annotative) {
        m_defaultContext.fixOlderFile(facts, type, version);
      } else if (QVDbObjectContextDataManager* manager = contextDataManager()) {
        if (QVDbContextDataSubManager* scales = manager->getSubManager(kScales))
          for (QVDbObjectContextDataIterator data(scales); !data.done(); data.next())
            if (auto* each = dynamic_cast<QVDbMLeaderObjectContextData*>(data.contextData()))
              QVDbMLeaderObjectContextDataImpl::getImpl(each)->fixOlderFile(facts, type, version);
      }
    } else if (section == kContext) {
      composeFromR21(object, &m_defaultContext, 0, 0);
    }
  };
  for (it->start(); !it->done(); it->next()) {
    const ResBufChain item(it->getCurResbuf());
    const int code = it->curRestype();
    if (!item)
      return false;
    if (code == 102) {
      // Must come before the section changes, since it acts on the section that is ending.
      endSection();
      const QVDB::String* name = ResBufHelper::getString(item.get());
      const QVDB::String text = name != nullptr ? *name : QVDB::String();
      // What the last section gathered must not leak into the next, such as a line pointer from
      // another leader line section.
      line = nullptr;
      linePending = false;
      root = 0;
      if (text == kRoundTrip2010) {
        section = k2010;
      } else if (text == kRoundTrip2012) {
        section = k2012;
      } else if (text == kRoundTripContext) {
        section = kContext;
      } else if (text.left(10) == kRoundTripLine) {
        section = kLine;
        linePending = true;
      } else if (text.left(1) == L"A") {
        // A section of a later release: the record stays for it.
        section = kNone;
        // No warning here, unlike for the titles below. The work of the section before it has
        // already been done.
        return false;
      } else {
        Log::Get("core")->warn("multileader: round-trip section out of place, the record is kept");
        return false;
      }
      continue;
    }
    switch (section) {
      // The codes differ from those of the context section: here 273 is the bottom and 274 the top
      // attachment, 173 the left and 174 the right. There 273 is the top, 274 the bottom, 174 the
      // left and 175 the right.
      case k2010:
        switch (code) {
          case 41: m_landingDistance = ResBufHelper::getDouble(item.get()); break;
          case 173: m_defaultContext.m_textLeftAttachment = ResBufHelper::getInt16(item.get()); break;
          case 174: m_defaultContext.m_textRightAttachment = ResBufHelper::getInt16(item.get()); break;
          case 272: m_attachmentDirection = ResBufHelper::getInt16(item.get()); break;
          case 273: m_defaultContext.m_textBottomAttachment = ResBufHelper::getInt16(item.get()); break;
          case 274: m_defaultContext.m_textTopAttachment = ResBufHelper::getInt16(item.get()); break;
          default: break;
        }
        break;
      case k2012:
        if (code == 295)
          m_extendLeaderToText = ResBufHelper::getBool(item.get());
        break;
      case kLine:
        if (linePending) {
          linePending = false;
          // A position that names no line: the section's values are passed over.
          line = code == 91 ? getLeaderLineForComposeForLoad(&m_defaultContext, ResBufHelper::getInt32(item.get()))
                            : nullptr;
          if (line == nullptr)
            Log::Get("core")->warn("multileader: round-trip leader line %d not found, skipped",
                                   code == 91 ? ResBufHelper::getInt32(item.get()) : -1);
          break;
        }
        // The line was not found, so its values are skipped one by one up to the next title. This
        // alone does not make the record stay.
        if (line == nullptr)
          break;
        switch (code) {
          case 170: line->m_leaderType = ResBufHelper::getInt16(item.get()); break;
          case 92: QVDbMLeaderStyleImpl::setColorFromDxf(static_cast<unsigned>(ResBufHelper::getInt32(item.get())),
                                                         line->m_lineColor); break;
          // The record stores a reference that has to be resolved against a database, here the one
          // this object is in.
          case 340: line->m_linetypeId = ResBufHelper::getObjectId(item.get(), db); break;
          case 171: line->m_lineWeight = ResBufHelper::getInt16(item.get()); break;
          case 40: line->m_arrowSize = ResBufHelper::getDouble(item.get()); break;
          case 341: line->m_arrowSymbolId = ResBufHelper::getObjectId(item.get(), db); break;
          case 93: line->m_overrideFlags = static_cast<std::uint32_t>(ResBufHelper::getInt32(item.get())); break;
          default: break;
        }
        break;
      case kContext:
        switch (code) {
          // Group 91 chooses the root for each group 40 after it. Until a 91 comes the first root
          // is meant, and a 40 for a position outside the array is dropped.
          case 91: root = ResBufHelper::getInt32(item.get()); break;
          case 40:
            if (root >= 0 && static_cast<unsigned>(root) < m_defaultContext.m_leaderRoots.size())
              m_defaultContext.m_leaderRoots[static_cast<unsigned>(root)].m_landingDistance =
                  ResBufHelper::getDouble(item.get());
            break;
          case 174: m_defaultContext.m_textLeftAttachment = ResBufHelper::getInt16(item.get()); break;
          case 175: m_defaultContext.m_textRightAttachment = ResBufHelper::getInt16(item.get()); break;
          case 272:
            // One value serves all roots, whatever root a group 91 has chosen.
            for (ML_LeaderRoot& each : m_defaultContext.m_leaderRoots)
              each.m_attachmentDirection = ResBufHelper::getInt16(item.get());
            break;
          case 273: m_defaultContext.m_textTopAttachment = ResBufHelper::getInt16(item.get()); break;
          case 274: m_defaultContext.m_textBottomAttachment = ResBufHelper::getInt16(item.get()); break;
          default: break;
        }
        break;
      case kNone:
        Log::Get("core")->warn("multileader: round-trip item before any section, the record is kept");
        return false;
    }
  }
  // No title follows the last section, so its work is started here. A record with no items passes
  // through without effect and counts as understood.
  endSection();
  return true;
}

// Looks at the multileader's three colours and at the content of the default context. A content
// that is absent has no colour to lose.
bool QVDbMLeaderImpl::coloursLostBy(int version) const {
  const auto lost = [version](const QVCmColor& color) { return QVDB::colorLostBy(version, color); };
  if (lost(m_leaderColor) || lost(m_textColor) || lost(m_blockColor))
    return true;
  if (const MLContent_Text* text = m_defaultContext.textContent();
      text != nullptr && (lost(text->m_textColor) || lost(text->m_backgroundColor)))
    return true;
  return m_defaultContext.blockContent() != nullptr && lost(m_defaultContext.blockContent()->m_blockColor);
}

// A new line serves as the measure: a property counts as set if it differs from what a new line
// has. One set to that same value goes unnoticed.
bool QVDbMLeaderImpl::linesOwnPropertiesSet() const {
  const ML_Leader fresh;
  for (const ML_LeaderRoot& root : m_defaultContext.m_leaderRoots)
    for (const ML_Leader& line : root.m_leaders)
      if (line.m_leaderType != fresh.m_leaderType || line.m_lineColor != fresh.m_lineColor ||
          line.m_linetypeId != fresh.m_linetypeId || line.m_lineWeight != fresh.m_lineWeight ||
          line.m_arrowSize != fresh.m_arrowSize || line.m_arrowSymbolId != fresh.m_arrowSymbolId ||
          line.m_overrideFlags != fresh.m_overrideFlags)
        return true;
  return false;
}

void QVDbMLeaderImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Supplies the values that a new context has for the top and bottom attachment, so that only a
  // real difference counts as a loss.
  const QVDbMLeaderAnnotContextImpl fresh;
  // Saving to version 27 with an attachment direction of 1 loses it and is reported. At version 28
  // the same value has its own field and is not.
  const bool attachmentsLost =
      version < kAttachmentVersion &&
      (m_attachmentDirection != 0 || m_defaultContext.m_textBottomAttachment != fresh.m_textBottomAttachment ||
       m_defaultContext.m_textTopAttachment != fresh.m_textTopAttachment || linesOwnPropertiesSet());
  const bool styleLost = !m_leaderStyleId.isNull() && QVDbMLeaderStyleImpl::leftOutBy(version);
  // This step only reports that the version leaves something out and changes no member. Several
  // losses still make one report, and colours are examined for DWG alone.
  if (attachmentsLost || styleLost || (version < kExtendVersion && m_extendLeaderToText) ||
      (type == QVDB::kDwg && coloursLostBy(version)))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbEntityImpl::convertOnSave(object, type, version);
}

void QVDbMLeaderImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  QVDbMLeaderStyleImpl::clearVersionXData(object);
  setFlag(kModifiedMark, false);
  // A landing that is switched off gets its override bit, which marks the setting as the
  // multileader's own instead of the style's. The dogleg below is treated alike. A setting that is
  // on, or already marked, is left as it is.
  if (!isOverride(kEnableLandingBit) && !m_landingEnabled)
    setOverride(kEnableLandingBit, true);
  if (!isOverride(kEnableDoglegBit) && !m_doglegEnabled)
    setOverride(kEnableDoglegBit, true);
  MLContent_Block* block = m_defaultContext.blockContent();
  // Concerns blocks from versions below 28 without a dogleg and at a scale of 1. The base point is
  // set to the end of the first root's landing: a connection at (10, 5), direction (1, 0) and
  // distance 3 give (13, 5).
  if (version < kAttachmentVersion && !m_doglegEnabled && std::fabs(m_defaultContext.m_overallScale - 1.0) <= kUnitScale &&
      m_leaderLineType != 2 && m_defaultContext.m_hasBlockContent && block != nullptr) {
    if (!m_defaultContext.m_leaderRoots.isEmpty()) {
      const ML_LeaderRoot& first = m_defaultContext.m_leaderRoots[0];
      m_defaultContext.m_contentBasePoint = first.m_connectionPoint + first.m_direction * first.m_landingDistance;
    }
    // Also done without any root. The block then moves to the base point that was loaded.
    block->m_location = m_defaultContext.m_contentBasePoint;
  }
  // Labels: a dangling definition id is found again by its index among the
  // content block's attribute definitions.
  for (unsigned i = 0; i < m_labels.size();) {
    ML_Label& label = m_labels[i];
    // A usable id has to open as an attribute definition. One that leads to some other object is
    // searched for again like a null one.
    if (!label.m_attributeDefinitionId.isNull() && label.m_attributeDefinitionId.isValid() &&
        dynamic_cast<QVDbAttributeDefinition*>(label.m_attributeDefinitionId.openObject(QVDB::kForRead)) != nullptr) {
      ++i;
      continue;
    }
    QVDbObjectId match;
    MLContent_Block* content = m_defaultContext.blockContent();
    auto* record = content != nullptr ? dynamic_cast<QVDbBlockTableRecord*>(
                                            content->m_blockRecordId.openObject(QVDB::kForRead))
                                      : nullptr;
    if (record != nullptr && record->hasAttributeDefinitions()) {
      QVDbBlockTableRecordIterator* raw = nullptr;
      record->newIterator(raw);
      std::unique_ptr<QVDbBlockTableRecordIterator> entities(raw);
      // Counts attribute definitions only, starting at 1: an index of 2 means the second
      // definition, whatever other entities lie between. An index of 0 matches none. Entities that
      // cannot be opened are passed over and not counted.
      short count = 0;
      for (; entities != nullptr && !entities->done(); entities->step()) {
        QVDbEntity* entity = nullptr;
        if (entities->getEntity(entity, QVDB::kForRead) != QVDB::eOk)
          continue;
        auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity);
        if (definition != nullptr && ++count == static_cast<short>(label.m_uiIndex)) {
          match = definition->objectId();
          break;
        }
      }
    }
    // No definition belongs to the label, so it is dropped together with its text and width. The
    // reference to it must not be used after the removal.
    if (match.isNull()) {
      m_labels.erase(m_labels.begin() + i);
      continue;
    }
    label.m_attributeDefinitionId = match;
    ++i;
  }
  checkForAnnoBug(object, true);
  // Opened for writing, as the record in it may be erased below. A multileader without the
  // dictionary or the record is finished here and is not synchronised either.
  auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  if (extension == nullptr)
    return;
  QVDbObject* found = nullptr;
  if (extension->getAt(kRoundTripKey, found, QVDB::kForWrite) != QVDB::eOk)
    return;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(found);
  // A record that was not fully understood stays in the dictionary, and the last steps are left
  // out with it.
  if (xrecord == nullptr || !readRoundTrip(object, xrecord, type, version))
    return;
  // The order matters: readRoundTrip still passes the dictionary's id to the fixes, so it is
  // released only afterwards, and the record goes before its dictionary. The synchronisation comes
  // last, when the values from the record are in place.
  xrecord->erase(true);
  object->releaseExtensionDictionary();
  syncDefaultAnnotationContextData(object, type, version);
}
