// The filing of multi-line texts: the DWG record with its version gates and
// embedded object, the DXF groups with their embedded section, and the XML
// dump.
#include <QV/Db/CharMapper.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <exception>
#include <vector>

#include "Database/DatabaseImpl.h"
#include "Text/MTextContext.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMText";
constexpr wchar_t kXmlName[] = L"QvDbMText";
// Longer contents go in pieces of this many characters.
constexpr unsigned long kPieceLength = 250;
// The gates below name the first version whose records hold a value. A DWG record has no tags,
// only an order, so reader and writer must pass the same gate for the same value; one value too
// many or too few would shift all that follows.
constexpr int kFirstDefinedHeight = 26;
constexpr int kFirstLineSpacing = 22;
constexpr int kFirstBackground = 24;
// The frame-only background flag holds its own values from this version.
constexpr int kFirstFrameValues = 32;
constexpr int kFirstEmbeddedObject = 32;
constexpr int kDynamicColumns = 2;
// Stored extents smaller than this are not used: the text is laid out.
constexpr double kExtentsEpsilon = 1e-5;
constexpr double kZeroHeight = 1e-10;
constexpr unsigned short kByLayerIndex = 256;
// The least bits a bit double takes.
constexpr unsigned kBitsPerDouble = 2;

// Up to this version records hold 8-bit text in the drawing's code page.
constexpr int kLastAnsiVersion = 26;

// The comparison is unsigned because wchar_t is signed on some platforms, where a negative unit
// would otherwise pass as ASCII. Empty text counts as ASCII.
bool isAscii(const QVDB::String& text) {
  for (unsigned long i = 0; i < text.length(); ++i) {
    if (static_cast<unsigned>(text[i]) >= 0x80)
      return false;
  }
  return true;
}


// A number for log messages only; a null id shows as 0.
unsigned long long handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// Tells whether scale, color and transparency follow the flags. The DWG reader, the DWG writer and
// the DXF writer all ask here, which keeps them in step. With only the frame bit set, version 31
// answers false and version 32 answers true.
bool holdsBackgroundValues(const QVDbFiler* filer, unsigned flags) {
  if (!filer->versionFrom(kFirstBackground))
    return false;
  return (flags & QVBackgroundData::kFillOn) != 0 ||
         (filer->versionFrom(kFirstFrameValues) && (flags & QVBackgroundData::kTextFrame) != 0);
}

// The manual heights travel only for dynamic columns without auto height.
bool filesHeights(const QVColumnsData& columns) {
  return !columns.AutoHeight && columns.ColumnType == kDynamicColumns;
}

}  // namespace

// Changes the text only for a file of an 8-bit version with characters beyond ASCII. If the
// drawing's code page can hold them the text goes out unchanged; otherwise each such character
// becomes a \U+XXXX escape. Without a database there is no code page to try, so the escapes are
// used directly.
QVDB::String filedContents(const QVDbFiler* filer, const QVDB::String& contents) {
  if (filer->DwgVersion() > kLastAnsiVersion || filer->filerType() != QVDB::kFileFiler || isAscii(contents))
    return contents;
  const QVDbDatabase* db = filer->database();
  if (db != nullptr) {
    try {
      // The conversion is only a trial and its result is dropped. What counts is whether it throws
      // on a character the code page lacks.
      contents.ToAnsi(db->getDWGCODEPAGE());
      return contents;
    } catch (const std::exception&) {
      // Escaped below.
    }
  }
  QVDB::String escaped;
  for (unsigned long i = 0; i < contents.length(); ++i) {
    // A character of the basic plane gives one escape: 0xE9 becomes \U+00E9. One beyond it gives
    // two: for 0x1F600 the remainder is 0xF600, whose upper ten bits give D83D and whose lower ten
    // give DE00, written \U+D83D\U+DE00. Where wchar_t has 16 bits the halves arrive separately
    // and each takes the single path.
    const auto ch = static_cast<unsigned>(contents[i]);
    if (ch < 0x80) {
      escaped += contents[i];
      continue;
    }
    // Beyond the basic plane a character travels as its two UTF-16 halves.
    const unsigned units[2] = {ch > 0xFFFF ? 0xD800 + ((ch - 0x10000) >> 10) : ch, 0xDC00 + ((ch - 0x10000) & 0x3FF)};
    for (int u = 0; u < (ch > 0xFFFF ? 2 : 1); ++u) {
      wchar_t buffer[16];
      std::swprintf(buffer, 16, L"\\U+%04X", units[u]);
      escaped += buffer;
    }
  }
  return escaped;
}

// Only ever clears the rebuild mark, and only when both extents are usable. A width of 12.5 with a
// height of 0 leaves the mark as it was, so a caller that wants a defined state sets it
// beforehand.
void QVDbMTextImpl::keepStoredExtents() {
  if (std::fabs(m_renderer.BoxWidth) > kExtentsEpsilon && std::fabs(m_renderer.BoxHeight) > kExtentsEpsilon)
    m_remakeFrags = false;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbMTextImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVMTextRendererData& r = m_renderer;
  r.Location = filer->ReadPoint3d();
  // The order of the reads from here on is that of dwgOutFields. A change to one needs the same
  // change in the other.
  m_normal = checkNormal(filer->ReadR13Extrusion());
  r.XDir = filer->ReadVector3d();
  r.RefRectWidth = filer->ReadDouble();
  r.RefRectHeight = filer->versionFrom(kFirstDefinedHeight) ? filer->ReadDouble() : 0.0;
  r.Height = filer->ReadDouble();
  r.AttachPt = static_cast<std::uint8_t>(filer->ReadInt16());
  r.DrawDir = static_cast<std::uint8_t>(filer->ReadInt16());
  r.BoxHeight = filer->ReadDouble();
  r.BoxWidth = filer->ReadDouble();
  // Has to follow both extents, since it judges them together.
  keepStoredExtents();
  r.Contents = filer->ReadString();
  m_textStyleId = filer->ReadHardPointerId();
  if (filer->versionFrom(kFirstLineSpacing)) {
    r.LineSpacingStyle = filer->ReadInt16();
    r.LineSpacingFactor = filer->ReadDouble();
    // This bit is read only to keep the position in the record; the writer always puts false
    // there.
    filer->ReadBool();
  }

  QVBackgroundData& b = m_background;
  if (filer->versionFrom(kFirstBackground))
    b.BackgroundFlags = static_cast<std::uint8_t>(filer->ReadInt32());
  else
    b.BackgroundFlags = 0;
  // The flags must be in place before this test, since they decide whether three more values
  // follow in the record.
  if (holdsBackgroundValues(filer, b.BackgroundFlags)) {
    b.BackgroundScaleFactor = filer->ReadDouble();
    b.BackgroundColor.dwgIn(filer);
    b.BackgroundTransparency = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32()));
  } else {
    // Values the file does not hold are a new text's, as a DXF read leaves
    // them: a save of a text read from a DXF file keeps them so.
    const QVBackgroundData fresh;
    b.BackgroundScaleFactor = fresh.BackgroundScaleFactor;
    b.BackgroundColor = fresh.BackgroundColor;
    b.BackgroundTransparency = fresh.BackgroundTransparency;
  }

  // Cleared before the gate, so a record without an embedded object leaves a text without columns
  // even when this object held some before, as it may when it is read again.
  m_columns.ColumnType = 0;
  // The version test stands first because older records do not have this bit at all. A false bit
  // means that no embedded object follows.
  if (filer->versionFrom(kFirstEmbeddedObject) && filer->ReadBool()) {
    const QVDB::ErrorStatus embedded = dwgInEmbeddedObject(filer);
    if (embedded != QVDB::eOk)
      return embedded;
  }

  // Only a file gets the drawing's default size in place of a zero height. Other filers bring back
  // exactly what was stored. A text not yet in a database falls back on the filer's, and without
  // either the height stays zero.
  if (filer->filerType() == QVDB::kFileFiler && std::fabs(r.Height) <= kZeroHeight) {
    if (QVDbDatabase* db = database() != nullptr ? database() : filer->database())
      r.Height = db->textsize();
  }
  return QVDB::eOk;
}

// Reads what the last part of dwgOutFields writes behind its true bit. The record ends early for
// column type 0, and the manual heights come last, only where filesHeights holds.
QVDB::ErrorStatus QVDbMTextImpl::dwgInEmbeddedObject(QVDbDwgFiler* filer) {
  m_version = filer->ReadInt16();
  m_default = filer->ReadBool();
  m_regAppId = filer->ReadHardPointerId();
  // The copies of the placement the embedded object repeats; the entity's
  // own values stand.
  filer->ReadInt32();
  filer->ReadVector3d();
  filer->ReadPoint3d();
  // Width and height of the frame, then width and height of the extents.
  for (int i = 0; i < 4; ++i)
    filer->ReadDouble();
  QVColumnsData& c = m_columns;
  c.ColumnType = filer->ReadInt16();
  if (c.ColumnType == 0)
    return QVDB::eOk;
  c.NumColumns = filer->ReadInt32();
  c.ColWidth = filer->ReadDouble();
  c.Gutter = filer->ReadDouble();
  c.AutoHeight = filer->ReadBool();
  c.FlowReversed = filer->ReadBool();
  // Where manual heights follow, the column count is also their number, taken from its low 16 bits
  // as a signed value: 0x10003 means 3 heights, 0xFFFF means -1 and so none.
  const int count = static_cast<std::int16_t>(c.NumColumns & 0xFFFF);
  if (!filesHeights(c) || count <= 0)
    return QVDB::eOk;
  // Checked before the resize, so a damaged count cannot cause a large allocation. At two bits or
  // more for each height, 1000 heights need at least 2000 bits of remaining data.
  if (!filer->bitsCover(static_cast<std::uint64_t>(count), kBitsPerDouble)) {
    Log::Get("core")->error(QVDB::DbMessages::kMTextColumnsBeyondDataLog, handleOf(objectId()), count);
    return QVDB::eDwgObjectImproperlyRead;
  }
  c.ColHeight.resize(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i)
    c.ColHeight[static_cast<unsigned>(i)] = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The same order and the same gates as dwgInFields.
  const QVMTextRendererData& r = m_renderer;
  filer->WritePoint3d(r.Location);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteVector3d(r.XDir);
  filer->WriteDouble(r.RefRectWidth);
  if (filer->versionFrom(kFirstDefinedHeight))
    filer->WriteDouble(r.RefRectHeight);
  filer->WriteDouble(r.Height);
  filer->WriteInt16(r.AttachPt);
  filer->WriteInt16(r.DrawDir);
  filer->WriteDouble(r.BoxHeight);
  filer->WriteDouble(r.BoxWidth);
  // The text in the record can differ from the contents held: for an 8-bit version it may carry
  // escapes.
  filer->WriteString(filedContents(filer, r.Contents));
  filer->WriteHardPointerId(textStyleId());
  if (filer->versionFrom(kFirstLineSpacing)) {
    filer->WriteInt16(r.LineSpacingStyle);
    filer->WriteDouble(r.LineSpacingFactor);
    filer->WriteBool(false);
  }

  const QVBackgroundData& b = m_background;
  if (filer->versionFrom(kFirstBackground))
    filer->WriteInt32(b.BackgroundFlags);
  if (holdsBackgroundValues(filer, b.BackgroundFlags)) {
    filer->WriteDouble(b.BackgroundScaleFactor);
    b.BackgroundColor.dwgOut(filer);
    filer->WriteInt32(static_cast<int>(b.BackgroundTransparency.value()));
  }

  if (!filer->versionFrom(kFirstEmbeddedObject))
    return QVDB::eOk;
  // An annotative text keeps its columns in its scales' data.
  if (isAnnotative() && filer->filerType() == QVDB::kFileFiler) {
    filer->WriteBool(false);
    return QVDB::eOk;
  }
  filer->WriteBool(true);
  filer->WriteInt16(m_version);
  filer->WriteBool(m_default);
  filer->WriteHardPointerId(m_regAppId);
  filer->WriteInt32(r.AttachPt);
  filer->WriteVector3d(r.XDir);
  filer->WritePoint3d(r.Location);
  filer->WriteDouble(r.RefRectWidth);
  filer->WriteDouble(r.RefRectHeight);
  filer->WriteDouble(r.BoxWidth);
  filer->WriteDouble(r.BoxHeight);
  const QVColumnsData& c = m_columns;
  filer->WriteInt16(static_cast<short>(c.ColumnType));
  if (c.ColumnType == 0)
    return QVDB::eOk;
  // The reader takes this number as the count of heights to read, so it must be the length of the
  // list whenever the heights go out. Three heights with a column count of 5 are filed as 3. In
  // the other cases no heights follow and the column count goes out as it is.
  const int count = filesHeights(c) ? static_cast<std::int16_t>(c.ColHeight.size()) : c.NumColumns;
  filer->WriteInt32(count);
  filer->WriteDouble(c.ColWidth);
  filer->WriteDouble(c.Gutter);
  filer->WriteBool(c.AutoHeight);
  filer->WriteBool(c.FlowReversed);
  if (filesHeights(c) && count > 0) {
    for (int i = 0; i < count; ++i)
      filer->WriteDouble(c.ColHeight[static_cast<unsigned>(i)]);
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbMTextImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dxfInFields(filer);
  // A missing subclass marker is no error: the text keeps its present values and the status of the
  // base, eOk, is returned.
  if (status != QVDB::eOk || !filer->AtSubclassData(kSubclass))
    return status;
  // Looked at after the base has read the entity's groups, so only a color that is still none at
  // that point becomes ByLayer.
  const QVCmColor own = color();
  // An ACI word of 257 counts as none too.
  if (own.isNone())
    setColorIndex(kByLayerIndex, false);
  return dxfInFields(filer, nullptr);
}

QVDB::ErrorStatus QVDbMTextImpl::dxfInFields(QVDbDxfFiler* filer, QVDbObject* /*object*/) {
  // A bag filer brings the groups as a list, and most values then go through the setters with
  // their checks and side effects. A file's values go straight into the fields, where a setter
  // could disturb what other groups have set or will set.
  const bool list = filer->filerType() == QVDB::kBagFiler;
  QVMTextRendererData& r = m_renderer;
  QVDB::String collected;
  bool heightRead = false;
  // Extents are the groups' or none: an embedding reader may have laid the
  // text out before with other contents.
  if (!list)
    r.BoxWidth = r.BoxHeight = 0.0;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
      case 3:
        // Pieces are joined in the order they come, whichever of the two codes they have, and
        // become the contents only after the loop.
        collected += filer->ReadString();
        break;
      case 7:
        setTextStyleWithCheck(filer->ReadString(), filer);
        break;
      case 10: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        if (list)
          setLocation(point);
        else
          r.Location = point;
        break;
      }
      case 11: {
        QVGeVector3d direction;
        filer->ReadVector3d(direction);
        if (list)
          setDirection(direction);
        else
          r.setXDirWithCheck(direction);
        break;
      }
      case 40:
        heightRead = true;
        if (list)
          setTextHeight(filer->ReadDouble());
        else
          r.Height = filer->ReadDouble();
        break;
      case 41:
        if (list)
          setWidth(filer->ReadDouble());
        else
          r.RefRectWidth = filer->ReadDouble();
        break;
      case 42:
        // For a list the value is read and dropped; stored extents are taken from a file only.
        if (list)
          filer->ReadDouble();
        else
          r.BoxWidth = filer->ReadDouble();
        break;
      case 43:
        if (list)
          filer->ReadDouble();
        else
          r.BoxHeight = filer->ReadDouble();
        break;
      case 44:
        r.LineSpacingFactor = filer->ReadDouble();
        break;
      case 45:
        m_background.BackgroundScaleFactor = filer->ReadDouble();
        break;
      case 46: {
        const double height = filer->ReadDouble();
        // A height within 1e-10 of zero is passed on as exactly zero.
        if (list)
          setHeight(std::fabs(height) <= kZeroHeight ? 0.0 : height);
        else
          r.RefRectHeight = height;
        break;
      }
      case 50: {
        const double angle = filer->ReadAngle();
        if (list) {
          setRotation(angle);
        } else {
          // The angle is measured in the plane of the text, so the direction is turned into the
          // world by the normal known at this point. With the normal (0,0,1) a quarter turn gives
          // (0,1,0). Groups 11 and 50 set the same field, so the later of the two decides.
          QVGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
          direction.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
          r.XDir = direction;
        }
        break;
      }
      case 63:
        // The color reads its own groups and starts with this one, so the group is handed back
        // first. The 1 is the same shift that the writer passes to dxfOut.
        filer->pushBackItem();
        m_background.BackgroundColor.dxfIn(filer, 1, true);
        break;
      case 71: {
        const int value = filer->ReadInt16();
        // A file's value counts by its low byte alone: 261, which is 0x105, gives 5. In a list the
        // same 261 is out of range and falls back to 1.
        const int attachment = list ? value : (value & 0xFF);
        const int checked = attachment >= 1 && attachment <= 9 ? attachment : 1;
        if (list)
          setAttachment(checked);
        else
          r.AttachPt = static_cast<std::uint8_t>(checked);
        break;
      }
      case 72: {
        const int value = filer->ReadInt16() & 0xFF;
        // Values outside 1 to 5 become 5, so 0 is read as 5.
        r.DrawDir = static_cast<std::uint8_t>(value >= 1 && value <= 5 ? value : 5);
        break;
      }
      case 73:
        r.LineSpacingStyle = filer->ReadInt16();
        break;
      case 75:
        // In a list this group is the column type. In a file's main groups it is passed on like an
        // unknown one, because the columns come with the embedded section.
        if (list)
          setColumnType(filer->ReadInt16());
        else
          dxfReadData(filer, code, nullptr);
        break;
      case 90:
        m_background.BackgroundFlags = static_cast<std::uint8_t>(filer->ReadInt32());
        break;
      case 210: {
        QVGeVector3d normal(0.0, 0.0, 1.0);
        filer->ReadVector3d(normal);
        m_normal = checkNormal(normal);
        break;
      }
      case 441:
        m_background.BackgroundTransparency = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32()));
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }

  // A list ends here: it has no embedded section, and a height it does not name stays as it was.
  // The contents go in through the public object when there is one.
  if (list) {
    keepStoredExtents();
    if (QVDbMText* owner = dynamic_cast<QVDbMText*>(publicObject()))
      owner->setContents(collected.c_str());
    else
      setContents(collected);
    return QVDB::eOk;
  }
  r.Contents = collected;
  // The file's extents answer the size queries until the text is laid out,
  // as those of a DWG file do: a save writes them back as read.
  invalidate();
  // Must come after the invalidation, since it can only take a rebuild mark back.
  keepStoredExtents();
  // The embedded section uses codes of the main groups with other meanings, so it has a loop of
  // its own and is entered only at its start mark.
  if (filer->filerType() == QVDB::kFileFiler && filer->atEmbeddedObjectStart())
    dxfInEmbObject(filer);
  // A height that was never given counts like a zero one, even if this object held another before:
  // both take the drawing's default size.
  if (!heightRead || r.Height == 0.0) {
    if (QVDbDatabase* db = database() != nullptr ? database() : filer->database())
      r.Height = db->textsize();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::dxfInEmbObject(QVDbDxfFiler* filer) {
  // The codes differ in meaning from the main groups: 44 is the column width here and the line
  // spacing factor there, and 71 is the column type instead of the attachment. The repeated
  // placement and extents are read and dropped.
  QVColumnsData& c = m_columns;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
      case 11: {
        QVGePoint3d dropped;
        filer->ReadPoint3d(dropped);
        break;
      }
      case 40:
      case 41:
      case 42:
      case 43:
        filer->ReadDouble();
        break;
      case 44:
        c.ColWidth = filer->ReadDouble();
        break;
      case 45:
        c.Gutter = filer->ReadDouble();
        break;
      case 46:
        c.ColHeight.push_back(filer->ReadDouble());
        break;
      case 70:
        filer->ReadUInt16();
        break;
      case 71:
        c.ColumnType = filer->ReadInt16();
        break;
      case 72:
        c.NumColumns = filer->ReadUInt16();
        // The heights that follow belong to this count. Clearing here keeps those of an earlier
        // read out of the list, and it is why the writer must put 72 before the first 46.
        c.ColHeight.clear();
        break;
      case 73:
        c.AutoHeight = filer->ReadInt16() != 0;
        break;
      case 74:
        c.FlowReversed = filer->ReadInt16() != 0;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  dxfOutFieldsBase(filer);
  // The columns go in the embedded section the reader takes them from; an
  // annotative text keeps them in its scales' data.
  if (!filer->versionFrom(kFirstEmbeddedObject) || filer->filerType() != QVDB::kFileFiler || isAnnotative())
    return QVDB::eOk;
  const QVMTextRendererData& r = m_renderer;
  const QVColumnsData& c = m_columns;
  filer->WriteEmbeddedObjectStart();
  filer->WriteInt16(70, 1);
  // In this section 10 is the direction and 11 the location, the reverse of the main groups.
  filer->WriteVector3d(10, r.XDir);
  filer->WritePoint3d(11, r.Location);
  filer->WriteDouble(40, r.RefRectWidth);
  filer->WriteDouble(41, r.RefRectHeight);
  filer->WriteDouble(42, r.BoxWidth);
  filer->WriteDouble(43, r.BoxHeight);
  filer->WriteInt16(71, static_cast<short>(c.ColumnType));
  if (c.ColumnType == 0)
    return QVDB::eOk;
  // Goes out before the heights because the reader empties its list at this group.
  filer->WriteInt16(72, static_cast<short>(c.NumColumns));
  filer->WriteDouble(44, c.ColWidth);
  filer->WriteDouble(45, c.Gutter);
  filer->WriteInt16(73, c.AutoHeight ? 1 : 0);
  filer->WriteInt16(74, c.FlowReversed ? 1 : 0);
  if (filesHeights(c)) {
    for (double height : c.ColHeight)
      filer->WriteDouble(46, height);
  }
  return QVDB::eOk;
}

void QVDbMTextImpl::dxfOutFieldsBase(QVDbDxfFiler* filer) const { dxfOutGroups(filer, false); }

void QVDbMTextImpl::dxfOutFieldsWhole(QVDbDxfFiler* filer) const { dxfOutGroups(filer, true); }

// Shared by the two forms above. The whole form writes the style name and the extents in every
// case; the other leaves the standard style out where it can and gives the extents to files only.
void QVDbMTextImpl::dxfOutGroups(QVDbDxfFiler* filer, bool whole) const {
  filer->WritePoint3d(10, m_renderer.Location);
  filer->WriteDouble(40, m_renderer.Height);
  filer->WriteDouble(41, m_renderer.RefRectWidth);
  // A list gets the defined height at any version, since its reader knows the group regardless of
  // version.
  if (filer->versionFrom(kFirstDefinedHeight) || filer->filerType() == QVDB::kBagFiler)
    filer->WriteDouble(46, m_renderer.RefRectHeight);
  filer->WriteInt16(71, static_cast<short>(m_renderer.AttachPt));
  filer->WriteInt16(72, static_cast<short>(m_renderer.DrawDir));

  // Full pieces as 3, the rest as 1; contents of whole pieces still end
  // with an (empty) 1, which readers expect.
  const QVDB::String& contents = m_renderer.Contents;
  // For 600 characters this gives two 3 groups of 250 and a 1 group of 100, for 500 two 3 groups
  // and an empty 1, for empty contents just the empty 1. The start never passes the length, so the
  // unsigned difference cannot wrap.
  unsigned long at = 0;
  while (contents.length() - at >= kPieceLength) {
    filer->WriteString(3, contents.substr(at, kPieceLength));
    at += kPieceLength;
  }
  filer->WriteString(1, contents.substr(at));

  // The drawing's standard style is the one of that name in its table.
  const QVDB::String style = QVSymbolUtilities::getSymbolName(textStyleId());
  // The name is left out only when a database is there and the style is its standard one. A text
  // outside a database has no table to fall back on and always names its style.
  if (whole || filer->includesDefaultValues() || database() == nullptr ||
      !QVSymbolUtilities::isTextStyleStandardName(style))
    filer->WriteString(7, style);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0));
  filer->WriteVector3dOpt(11, m_renderer.XDir, QVGeVector3d(1.0, 0.0, 0.0));
  // The extents the text was last laid out to, which a file's reader takes
  // as a DWG file's until it lays the text out itself.
  if (whole || filer->filerType() == QVDB::kFileFiler) {
    filer->WriteDouble(42, m_renderer.BoxWidth);
    filer->WriteDouble(43, m_renderer.BoxHeight);
  }
  if (filer->versionFrom(kFirstLineSpacing)) {
    filer->WriteInt16(73, m_renderer.LineSpacingStyle);
    filer->WriteDouble(44, m_renderer.LineSpacingFactor);
  }
  // The background, which the reader takes, from the version that has it.
  if (!filer->versionFrom(kFirstBackground))
    return;
  const QVBackgroundData& b = m_background;
  filer->WriteInt32(90, b.BackgroundFlags);
  if (holdsBackgroundValues(filer, b.BackgroundFlags)) {
    // The 1 moves the color from the entity's group 62 to group 63, where the reader expects it.
    b.BackgroundColor.dxfOut(filer, 1);
    filer->WriteDouble(45, b.BackgroundScaleFactor);
    filer->WriteInt32(441, static_cast<int>(b.BackgroundTransparency.value()));
  }
}

// ============================================================ XML

void QVDbMTextImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  TextStyleRef<QVDbEntityImpl>::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMText::desc();
  // The class gives the name in the dump; the fixed name stands in while the class is not
  // registered.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVMTextRendererData& r = m_renderer;
  QVDB::WriteXmlDump(filer, r.Location, L"Location", -1);
  QVGeVector3d normal = m_normal;
  QVDB::WriteXmlDumpR13Extrusion(filer, normal, L"Normal");
  QVDB::WriteXmlDump(filer, r.XDir, L"XDir", -1);
  QVDB::WriteXmlDump(filer, r.Height, L"Height", -1);
  QVDB::WriteXmlDump(filer, r.RefRectWidth, L"RefRectWidth", -1);
  QVDB::WriteXmlDump(filer, r.RefRectHeight, L"RefRectHeight", -1);
  filer.WriteUInt8(r.AttachPt, L"AttachPt", -1, false);
  filer.WriteUInt8(r.DrawDir, L"DrawDir", -1, false);
  QVDB::WriteXmlDump(filer, r.BoxHeight, L"BoxHeight", -1);
  QVDB::WriteXmlDump(filer, r.BoxWidth, L"BoxWidth", -1);
  QVDB::WriteXmlDump(filer, r.Contents, L"Text", -1);
  QVDbObjectId style = textStyleId();
  QVDB::WriteXmlDump(filer, style, L"TextStyleId", -1);
  QVDB::String styleName = QVSymbolUtilities::getSymbolName(style);
  QVDB::WriteXmlDump(filer, styleName, L"TextStyleName", -1);
  filer.WriteInt16(r.LineSpacingStyle, L"LinespacingStyle", -1, false);
  QVDB::WriteXmlDump(filer, r.LineSpacingFactor, L"LinespacingFactor", -1);
  m_background.WriteXmlDump(filer);
  // As in a DWG file, an annotative text ends here without column values.
  if (isAnnotative()) {
    bool annotative = true;
    filer.WriteBool(annotative, L"Annotative", -1, false);
    return;
  }
  // From here the dump follows the embedded object, including its copies of the placement, so
  // AttachPt, XDir, Location and the frame sizes appear a second time under the same names.
  std::int32_t version = m_version;
  filer.WriteInt32(version, L"Version", -1, false);
  filer.WriteBool(m_default, L"Default", -1, false);
  QVDB::WriteXmlDump(filer, m_regAppId, L"IdRegAppTableRec", -1);
  filer.WriteUInt8(r.AttachPt, L"AttachPt", -1, false);
  QVDB::WriteXmlDump(filer, r.XDir, L"XDir", -1);
  QVDB::WriteXmlDump(filer, r.Location, L"Location", -1);
  QVDB::WriteXmlDump(filer, r.RefRectWidth, L"RefRectWidth", -1);
  QVDB::WriteXmlDump(filer, r.RefRectHeight, L"RefRectHeight", -1);
  if (IQVXmlDBFiler* child = filer.AddChildFiler(L"ColumnsData"))
    m_columns.WriteXmlDump(*child);
}

// ============================================================ load

namespace {

namespace Msg = QVDB::DbMessages;

// The first four name records in the extension dictionary. The names ending in begin and end
// markers enclose sections of the extended data and are compared exactly, so each begin needs its
// own end.
constexpr wchar_t kRoundTrip2013[] = L"ACAD_MTEXT_2013_RT";
constexpr wchar_t kStrikeRoundTrip[] = L"ACAD_MTEXT_STRIKE_RT";
constexpr wchar_t kRoundTrip[] = L"ACAD_MTEXT_RT";
constexpr wchar_t kRoundTrip2008[] = L"ACAD_MTEXT_2008_RT";
constexpr wchar_t kLineSpacingBegin[] = L"MTEXTBEGIN";
constexpr wchar_t kLineSpacingEnd[] = L"MTEXTEND";
constexpr wchar_t kBackgroundBegin[] = L"ACAD_MTEXT_BBRT";
constexpr wchar_t kBackgroundEnd[] = L"ACAD_MTEXT_BERT";
constexpr wchar_t kColumnInfoBegin[] = L"ACAD_MTEXT_COLUMN_INFO_BEGIN";
constexpr wchar_t kColumnInfoEnd[] = L"ACAD_MTEXT_COLUMN_INFO_END";
constexpr wchar_t kColumnsBegin[] = L"ACAD_MTEXT_COLUMNS_BEGIN";
constexpr wchar_t kColumnsEnd[] = L"ACAD_MTEXT_COLUMNS_END";
constexpr wchar_t kHeightBegin[] = L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
constexpr wchar_t kHeightEnd[] = L"ACAD_MTEXT_DEFINED_HEIGHT_END";
constexpr wchar_t kBordersBegin[] = L"ACAD_MTEXT_TEXT_BORDERS_BEGIN";
constexpr wchar_t kBordersEnd[] = L"ACAD_MTEXT_TEXT_BORDERS_END";
constexpr wchar_t kTextField[] = L"TEXT";

// Versions the conversion tells apart.
constexpr int kFirstContextVersion = 32;
constexpr int kLastNoBackgroundVersion = 23;
constexpr int kLastOwnHeightlessVersion = 25;
constexpr int kFirstDxfMaintenanceCheck = 30;
// A DXF of this maintenance version already holds the round-trip text.
constexpr int kRoundTripWrittenMaintenance = 105;
// The implementation flag the load leaves cleared.
constexpr std::uint32_t kLoadPendingFlag = 128;
constexpr double kChecksumEpsilon = 1e-10;

// The item types of extended data: a section is a string marker, then pairs of a 16-bit key and
// its value, then the end marker. A line spacing factor of 1.5 is the key 44 as type 1070 followed
// by 1.5 as type 1040.
constexpr int kKeyCode = 1070;
constexpr int kMarkerCode = 1000;
constexpr int kRealCode = 1040;
constexpr int kHandleCode = 1005;

bool isMarker(const resbuf* rb, const wchar_t* name) {
  if (rb == nullptr || rb->restype != kMarkerCode)
    return false;
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr && *text == name;
}

// The search includes the item it starts from. Null means either that the marker is missing or
// that nothing follows it; callers treat both as the end of the chain.
resbuf* afterMarker(resbuf* from, const wchar_t* end) {
  for (resbuf* rb = from; rb != nullptr; rb = rb->next) {
    if (isMarker(rb, end))
      return rb->next;
  }
  return nullptr;
}

// One key and its value item: the frame every section but the column
// texts shares. `apply` takes the key and the value item and answers
// whether the pair is well formed; on a fault it leaves the item at fault
// in its second argument (null blames the key). The cursor ends after the
// end marker, at null, or on the item at fault.
template <typename Apply>
QVDB::ErrorStatus readPairs(resbuf*& cursor, bool parse, const wchar_t* end, bool skipMarkers, Apply apply) {
  // Steps over the begin marker. A section that is not to be parsed is skipped as a whole and
  // still reports eOk, even when its end marker is missing.
  cursor = cursor != nullptr ? cursor->next : nullptr;
  if (!parse) {
    cursor = afterMarker(cursor, end);
    return QVDB::eOk;
  }
  while (cursor != nullptr) {
    if (isMarker(cursor, end)) {
      cursor = cursor->next;
      return QVDB::eOk;
    }
    // Strings between the pairs are passed over only where the caller allows them; otherwise they
    // fail the key test below.
    if (skipMarkers && cursor->restype == kMarkerCode) {
      cursor = cursor->next;
      continue;
    }
    if (cursor->restype != kKeyCode)
      return QVDB::eInvalidResBuf;
    const int key = ResBufHelper::getInt16(cursor);
    resbuf* value = cursor->next;
    if (value == nullptr)
      return QVDB::eInvalidResBuf;
    // The function gets the value by reference and may move it forward over further items, as the
    // column heights do. Reading goes on behind the item it ends on.
    if (!apply(key, value)) {
      if (value != nullptr)
        cursor = value;
      return QVDB::eInvalidResBuf;
    }
    cursor = value->next;
  }
  // A chain that ends before the end marker is accepted: the values read so far stay and the
  // cursor is null.
  return QVDB::eOk;
}

// The entity lies in the text's own block: the data of a text never
// reach beyond its owner.
bool ownedAlike(const QVDbEntity* entity, const QVDbObjectImpl& text) {
  const QVDbObject* self = text.publicObject();
  return self != nullptr && entity != nullptr && entity->ownerId() == self->ownerId();
}

void eraseIfSibling(const QVDbObjectId& id, const QVDbObjectImpl& text, bool polylinesOnly) {
  // The ids come from file data and may name any object. What lies in another block is logged and
  // left alone; null ids, erased objects and things that are no entity are passed over in silence.
  if (id.isNull() || id.isErased())
    return;
  auto* object = id.openObject(QVDB::kForWrite);
  auto* entity = dynamic_cast<QVDbEntity*>(object);
  if (entity == nullptr || (polylinesOnly && dynamic_cast<QVDbPolyline*>(entity) == nullptr))
    return;
  if (ownedAlike(entity, text))
    entity->erase(true);
  else
    Log::Get("core")->warn(Msg::kMTextForeignEntityLog, handleOf(id));
}

}  // namespace

// Keys other than 44 and 73 are ignored along with their values, so an unfamiliar pair does not
// fail the section. The begin marker is the item under the cursor.
QVDB::ErrorStatus processLineSpacingRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  QVMTextRendererData& r = text.renderer();
  return readPairs(cursor, parse, kLineSpacingEnd, false, [&](int key, resbuf*& value) {
    if (key == 44)
      r.LineSpacingFactor = ResBufHelper::getDouble(value);
    else if (key == 73)
      r.LineSpacingStyle = ResBufHelper::getInt16(value);
    return true;
  });
}

QVDB::ErrorStatus processBackgroundRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  QVBackgroundData& b = text.background();
  // Color name and book name come as separate pairs in no fixed order. They are held here and set
  // together once the whole section has been read well.
  QVDB::String colorName;
  QVDB::String bookName;
  const QVDB::ErrorStatus status = readPairs(cursor, parse, kBackgroundEnd, false, [&](int key, resbuf*& value) {
    switch (key) {
      case 46:
        b.BackgroundScaleFactor = ResBufHelper::getDouble(value);
        break;
      case 64:
        b.BackgroundColor.setColor(static_cast<unsigned>(ResBufHelper::getInt32(value)));
        break;
      case 65:
        if (const QVDB::String* name = ResBufHelper::getString(value))
          colorName = *name;
        break;
      case 66:
        if (const QVDB::String* name = ResBufHelper::getString(value))
          bookName = *name;
        break;
      case 91:
        b.BackgroundFlags = static_cast<std::uint8_t>(ResBufHelper::getInt32(value));
        break;
      case 442:
        b.BackgroundTransparency = QVCmTransparency(static_cast<unsigned>(ResBufHelper::getInt32(value)));
        break;
      default:
        break;
    }
    return true;
  });
  if (parse && status == QVDB::eOk)
    b.BackgroundColor.setNames(colorName.c_str(), bookName.c_str());
  return status;
}

QVDB::ErrorStatus processColumnsInfoRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  QVColumnsData& c = text.columns();
  // Markers inside the section are tolerated here, unlike in the other sections.
  return readPairs(cursor, parse, kColumnInfoEnd, true, [&](int key, resbuf*& value) {
    switch (key) {
      case 48:
        c.ColWidth = ResBufHelper::getDouble(value);
        break;
      case 49:
        c.Gutter = ResBufHelper::getDouble(value);
        break;
      case 50: {
        // The section stays in the data and is read on every load (a save
        // reads its own file's form back): its heights are the whole list.
        c.ColHeight.clear();
        // Key 50 is followed by the number of heights and then by that many reals: 2, 10.0, 8.0
        // gives the list 10.0, 8.0. The value item ends on the last real, so the next pair starts
        // behind it. A count of zero or less leaves the list empty.
        const int count = ResBufHelper::getInt16(value);
        for (int i = 0; i < count; ++i) {
          if (value->next == nullptr || value->next->restype != kRealCode) {
            // The item found in place of a real is handed back as the one at fault; a null here
            // makes the count's key the place where the caller resumes.
            value = value->next;
            return false;
          }
          value = value->next;
          c.ColHeight.push_back(ResBufHelper::getDouble(value));
        }
        break;
      }
      case 75:
        c.ColumnType = ResBufHelper::getInt16(value);
        break;
      case 76:
        c.NumColumns = ResBufHelper::getInt16(value);
        break;
      case 78:
        c.FlowReversed = ResBufHelper::getInt16(value) == 1;
        break;
      case 79:
        c.AutoHeight = ResBufHelper::getInt16(value) == 1;
        break;
      default:
        break;
    }
    return true;
  });
}

// Not built of pairs alone: the texts of the further columns are bare handle items, collected in
// their order, which is the order in which mergeColumnTexts joins them. A key is skipped together
// with its value. Null ids are dropped.
QVDB::ErrorStatus processColumnsRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  cursor = cursor != nullptr ? cursor->next : nullptr;
  if (!parse) {
    cursor = afterMarker(cursor, kColumnsEnd);
    return QVDB::eOk;
  }
  QVDbDatabase* db = text.database();
  while (cursor != nullptr) {
    if (isMarker(cursor, kColumnsEnd)) {
      cursor = cursor->next;
      return QVDB::eOk;
    }
    if (cursor->restype == kHandleCode) {
      const QVDbObjectId id = ResBufHelper::getObjectId(cursor, db);
      if (!id.isNull())
        text.columns().ChildId.push_back(id);
      cursor = cursor->next;
      continue;
    }
    if (cursor->restype != kKeyCode)
      return QVDB::eInvalidResBuf;
    const int key = ResBufHelper::getInt16(cursor);
    if (cursor->next == nullptr) {
      // A key 47 that ends the chain has lost its value but is accepted as the end of the section.
      if (key == 47)
        return (cursor = nullptr), QVDB::eOk;
      return QVDB::eInvalidResBuf;
    }
    cursor = cursor->next->next;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus processHeightRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  QVMTextRendererData& r = text.renderer();
  return readPairs(cursor, parse, kHeightEnd, false, [&](int key, resbuf*& value) {
    // Other keys pass with their values unread. The height itself must be a real, or the section
    // fails and the height held so far stays.
    if (key != 46)
      return true;
    if (value->restype != kRealCode)
      return false;
    r.RefRectHeight = ResBufHelper::getDouble(value);
    return true;
  });
}

QVDB::ErrorStatus processTextBordersRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse) {
  QVBackgroundData& b = text.background();
  QVDbDatabase* db = text.database();
  return readPairs(cursor, parse, kBordersEnd, false, [&](int key, resbuf*& value) {
    switch (key) {
      case 5:
        // The data name the drawn outline of an older form, which would double the frame the text
        // draws itself. Only polylines in the text's own block are erased.
        eraseIfSibling(ResBufHelper::getObjectId(value, db), text, true);
        return true;
      case 46:
        // The scale is taken only when the frame bit is already set, so key 80 must come before
        // key 46 to have an effect on it.
        if ((b.BackgroundFlags & QVBackgroundData::kTextFrame) != 0)
          b.BackgroundScaleFactor = ResBufHelper::getDouble(value);
        return true;
      case 80: {
        // Replaces the frame bit and keeps the fill bits that another section or the record has
        // set.
        const unsigned bit = static_cast<unsigned>(ResBufHelper::getInt16(value)) & QVBackgroundData::kTextFrame;
        b.BackgroundFlags = static_cast<std::uint8_t>((b.BackgroundFlags & ~QVBackgroundData::kTextFrame) | bit);
        return true;
      }
      case 81:
        return true;
      default:
        // With a null value readPairs leaves the cursor on the unknown key, and the caller looks
        // for the end marker from there.
        value = nullptr;
        return false;
    }
  });
}

// Puts the fuller contents of a round-trip record in place of those read, provided its checksum
// shows that the contents were not edited since. False means that there was no data and lets the
// caller erase the record; true lets it stay, whether its text was used or not.
bool QVDbMTextImpl::applyRoundTripRecord(const resbuf* chain, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbDatabase* db = database();
  if (type == QVDB::kDxf && version >= kFirstDxfMaintenanceCheck && db != nullptr &&
      QVDbDatabaseImpl::getImpl(db)->originalFileMaintenanceVersion() == kRoundTripWrittenMaintenance)
    return true;
  if (chain == nullptr)
    return false;
  QVDB::String collected;
  double checksum = 0.0;
  for (const resbuf* item = chain; item != nullptr; item = item->next) {
    switch (item->restype) {
      case 1:
        if (const QVDB::String* piece = ResBufHelper::getString(item))
          collected += *piece;
        while (!collected.isEmpty() && collected[collected.length() - 1] == L'\0')
          collected = collected.substr(0, collected.length() - 1);
        break;
      case 40:
        checksum = ResBufHelper::getDouble(item);
        break;
      case 360:
        // Attached while the chain is still being walked. The contents are not touched by this, so
        // the checksum test below still sees those that were read.
        attachRoundTripField(ResBufHelper::getObjectId(item, db));
        break;
      default:
        break;
    }
  }
  if (collected.isEmpty())
    return true;
  const QVDB::String& contents = m_renderer.Contents;
  // The load stores the sum of the text as it was read, before its coding is corrected. A value
  // near zero means that none was stored, and the sum is formed from the present contents with the
  // drawing's code page.
  double ansi = m_renderer.ContentsChecksum;
  if (std::fabs(ansi) <= kChecksumEpsilon) {
    try {
      ansi = QVCharMapper::getCheckSumAnsi(
          AnsiString(contents, db != nullptr ? db->getDWGCODEPAGE() : static_cast<QVDB::code_page_id>(1)));
    } catch (const std::exception&) {
      // Contents the code page cannot hold match no 8-bit checksum.
      ansi = 0.0;
    }
  }
  const double unicode = QVCharMapper::getCheckSumUnicode(contents);
  // Writers may have summed the 8-bit or the wide form, so either match is enough. The replaced
  // text is kept as the spare text. Without a match the contents stay, because they were changed
  // after the record was written.
  if (std::fabs(checksum - ansi) <= kChecksumEpsilon || std::fabs(checksum - unicode) <= kChecksumEpsilon) {
    m_spareText = contents;
    m_renderer.Contents = collected;
    invalidate();
  }
  return true;
}

void QVDbMTextImpl::attachRoundTripField(const QVDbObjectId& id) {
  auto* self = dynamic_cast<QVDbMText*>(publicObject());
  auto* field = dynamic_cast<QVDbField*>(id.openObject(QVDB::kForWrite));
  if (self == nullptr || field == nullptr || !field->isTextField())
    return;
  const QVDbObjectId former = self->getField(QVDB::String(kTextField));
  // The field is in place already; going on would erase the very field that is to be attached.
  if (former == id)
    return;
  if (!former.isNull()) {
    // The former field leaves the dictionary first and is erased after that, so the name is free
    // when the new field is stored.
    self->removeField(former);
    // Out of the dictionary the former field would be owned by nothing.
    if (auto* gone = dynamic_cast<QVDbObject*>(former.openObject(QVDB::kForWrite)))
      gone->erase(true);
  }
  QVDbObjectId stored;
  self->setField(kTextField, field, stored);
}

void QVDbMTextImpl::convertRoundTripRecords(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  // The records live in the extension dictionary; a text without one has nothing to convert here.
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  // An empty record goes with the dictionary, when nothing else holds it.
  auto apply = [&](const wchar_t* name) {
    QVDbObject* entry = nullptr;
    // The answer of this helper says whether a record of that name exists, not whether its text
    // was used. An entry that is no xrecord counts as missing.
    if (dictionary->getAt(name, entry, QVDB::kForWrite) != QVDB::eOk)
      return false;
    auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
    if (xrecord == nullptr)
      return false;
    const ResBufChain chain = rbChainOf(*xrecord, database());
    const bool kept = applyRoundTripRecord(chain.get(), type, version);
    if (!kept) {
      xrecord->erase(true);
      object->releaseExtensionDictionary();
    }
    return true;
  };
  // The 2013 record takes precedence: when it exists the older ones are not looked at. The strike
  // record beside it lists entities that are erased if they share the text's block, and then goes
  // itself.
  if (apply(kRoundTrip2013)) {
    QVDbObject* entry = nullptr;
    if (dictionary->getAt(kStrikeRoundTrip, entry, QVDB::kForWrite) == QVDB::eOk) {
      if (auto* strike = dynamic_cast<QVDbXrecord*>(entry)) {
        const ResBufChain chain = rbChainOf(*strike, database());
        for (const resbuf* item = chain.get(); item != nullptr; item = item->next) {
          if (item->restype == 340)
            eraseIfSibling(ResBufHelper::getObjectId(item, database()), *this, false);
        }
        strike->erase(true);
        object->releaseExtensionDictionary();
      }
    }
    return;
  }
  // Without the newer record both older names are tried, one after the other.
  apply(kRoundTrip);
  apply(kRoundTrip2008);
}

bool QVDbMTextImpl::convertXDataSections(resbuf* chain, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  bool changed = false;
  bool lineSpacingSeen = false;
  bool backgroundSeen = false;
  // The last item that stays in the chain. It starts at the head, which is never examined or cut,
  // so the caller's pointer to the chain remains valid.
  resbuf* before = chain;
  resbuf* cursor = chain != nullptr ? chain->next : nullptr;
  while (cursor != nullptr) {
    resbuf* begin = cursor;
    if (begin->restype != kMarkerCode) {
      before = cursor;
      cursor = cursor->next;
      continue;
    }
    if (isMarker(begin, kLineSpacingBegin)) {
      // Saved before parsing, since the section may overwrite both. They are put back below for a
      // DXF file and from version 22 on, where the record itself held them.
      const std::int16_t style = m_renderer.LineSpacingStyle;
      const double factor = m_renderer.LineSpacingFactor;
      // Only the first such section is parsed; a second one is skipped and cut. A damaged one
      // gives the defaults, style 1 and factor 1.0.
      if (processLineSpacingRoundTripXData(*this, cursor, !lineSpacingSeen) != QVDB::eOk) {
        cursor = afterMarker(cursor, kLineSpacingEnd);
        m_renderer.LineSpacingStyle = 1;
        m_renderer.LineSpacingFactor = 1.0;
      }
      lineSpacingSeen = true;
      // The file's own fields win where it has them.
      if (type == QVDB::kDxf || version >= kFirstLineSpacing) {
        m_renderer.LineSpacingStyle = style;
        m_renderer.LineSpacingFactor = factor;
      }
    } else if (isMarker(begin, kBackgroundBegin)) {
      // From version 24 on the record has its own background, so the section is then only skipped
      // and removed.
      const bool parse = version <= kLastNoBackgroundVersion && !backgroundSeen;
      backgroundSeen = true;
      if (processBackgroundRoundTripXData(*this, cursor, parse) != QVDB::eOk) {
        if (cursor != nullptr)
          cursor = afterMarker(cursor, kBackgroundEnd);
        // A section that failed midway may have set some of the values, so all four go back to no
        // fill with scale 1.5.
        m_background.BackgroundColor = QVCmColor();
        m_background.BackgroundTransparency = QVCmTransparency(0u);
        m_background.BackgroundFlags = 0;
        m_background.BackgroundScaleFactor = 1.5;
      }
    } else if (isMarker(begin, kColumnInfoBegin)) {
      if (processColumnsInfoRoundTripXData(*this, cursor, true) != QVDB::eOk) {
        cursor = afterMarker(cursor, kColumnInfoEnd);
        m_columns = QVColumnsData();
      } else {
        // A well-formed section stays: a save to a version without the
        // embedded columns keeps them only there.
        while (begin->next != cursor)
          begin = begin->next;
        before = begin;
        continue;
      }
    } else if (isMarker(begin, kColumnsBegin)) {
      if (processColumnsRoundTripXData(*this, cursor, true) != QVDB::eOk) {
        // The ids collected before the fault are dropped as well, so no partial set of columns is
        // merged.
        cursor = afterMarker(cursor, kColumnsEnd);
        m_columns.ChildId.clear();
      }
    } else if (isMarker(begin, kHeightBegin)) {
      // From version 26 on the record's own height stands and the section is merely skipped.
      if (processHeightRoundTripXData(*this, cursor, version < kFirstDefinedHeight) != QVDB::eOk)
        cursor = afterMarker(cursor, kHeightEnd);
    } else if (isMarker(begin, kBordersBegin)) {
      if (processTextBordersRoundTripXData(*this, cursor, true) != QVDB::eOk && cursor != nullptr)
        cursor = afterMarker(cursor, kBordersEnd);
    } else {
      // An unknown marker is kept like any other item, and so is what follows it.
      before = cursor;
      cursor = cursor->next;
      continue;
    }
    // Cut the section out: the items from the begin marker to the cursor.
    resbuf* last = begin;
    // Relies on the cursor lying behind the begin marker or being null; with null the cut reaches
    // to the end of the chain.
    while (last->next != cursor)
      last = last->next;
    // The section must end in null before it is released, as the release follows the links and
    // would otherwise free the items that stay.
    last->next = nullptr;
    before->next = cursor;
    relRb(begin);
    changed = true;
  }
  return changed;
}

// Gives the column's field code with its children renamed for the merged field and moves those
// children there. The count is the next free child number: with two children already in the merged
// field, the column's first child becomes number 2 and the next one 3. A field without children
// gives its raw code and nothing moves.
QVDB::String QVDbMTextImpl::takeColumnField(QVDbField* columnField, QVDbField* field, unsigned& count) {
  QVDbFieldImpl* from = QVDbFieldImpl::getImpl(columnField);
  QVDbFieldImpl* to = field != nullptr ? QVDbFieldImpl::getImpl(field) : nullptr;
  if (from == nullptr || columnField->childCount() == 0)
    return columnField->getFieldCode(QVDbField::kFieldCodeRaw);
  QVDB::String code = columnField->getFieldCode(QVDbField::kObjectReference);
  std::vector<QVDbFieldImpl::Child> moved;
  for (unsigned k = 0; k < from->childFields.numEntries(); ++k) {
    QVDbField* child = from->childFields.getFieldAt(k, QVDB::kForWrite);
    if (child == nullptr || to == nullptr)
      continue;
    code.replace(child->getFieldCode(QVDbField::kObjectReference).c_str(),
                 QVDbFieldImpl::childMarker(count).c_str());
    if (to->addChild(child) != QVDB::eOk)
      continue;
    // Remembers the child with its former id, by which the column's field gives it up below.
    moved.push_back({child, from->childFields.idAt(k)});
    ++count;
  }
  // The children the text's field took leave the column's field, which
  // goes with its column.
  from->setChildren({}, moved);
  return code;
}

// Joins the texts of the further columns to this one, in the order of their ids, and erases them.
// Expects a column type other than 0 and at least one id. Contents and field code are gathered
// side by side, because a text with a field needs both.
void QVDbMTextImpl::mergeColumnTexts(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  auto* self = dynamic_cast<QVDbMText*>(publicObject());
  QVDbField* field = self != nullptr ? self->getField(QVDB::String(kTextField), QVDB::kForWrite) : nullptr;
  // The code of all columns, each child field named by its marker.
  QVDB::String combined;
  unsigned childNumber = 0;
  if (field != nullptr) {
    combined = field->getFieldCode(QVDbField::kObjectReference);
    childNumber = static_cast<unsigned>(field->childCount());
    for (unsigned i = 0; i < childNumber; ++i) {
      QVDbField* child = nullptr;
      if (field->getChild(static_cast<int>(i), child, QVDB::kForRead) == QVDB::eOk && child != nullptr)
        combined.replace(child->getFieldCode(QVDbField::kObjectReference).c_str(),
                         QVDbFieldImpl::childMarker(i).c_str());
    }
    // The first entry is this text's own part; the columns add theirs behind it.
    m_columns.ChildContent.push_back(combined);
  } else {
    m_columns.ChildContent.push_back(m_renderer.Contents);
    combined = m_renderer.Contents;
  }
  for (const QVDbObjectId& id : m_columns.ChildId) {
    auto* child = dynamic_cast<QVDbMText*>(id.openObject(QVDB::kForWrite));
    // An id may name something else, or this very text, which must not be appended to itself and
    // erased.
    if (child == nullptr || child == self)
      continue;
    QVDbMTextImpl* impl = getImpl(child);
    // The column text is converted first, so its own sections and records are already applied when
    // its contents are taken.
    impl->convertOnLoad(child, type, version);
    const QVDB::String part = impl->contents();
    if (QVDbField* columnField = child->getField(QVDB::String(kTextField), QVDB::kForWrite)) {
      // This text gets a field only once a column turns out to have one. The code gathered so far
      // is then the plain contents.
      if (field == nullptr && self != nullptr) {
        auto* made = new QVDbField;
        QVDbObjectId stored;
        if (self->setField(kTextField, made, stored) == QVDB::eOk) {
          field = made;
        } else if (!made->isDBRO()) {
          // A field that was neither stored nor made resident has no other owner and would leak.
          delete made;
        }
      }
      combined += takeColumnField(columnField, field, childNumber);
    }
    m_columns.ChildContent.push_back(part);
    // Comes after contents and field children have been taken out.
    child->erase(true);
    m_renderer.Contents += part;
  }
  if (field != nullptr)
    field->setFieldCode(combined.c_str(), QVDbField::kPreserveFields | QVDbField::kTextField);
  m_columns.ChildId.clear();
  invalidate();
  const int mode = horizontalMode();
  if (mode != 1 && mode != 2)
    return;
  const double width = m_columns.ColWidth;
  const int count = m_columns.NumColumns;
  // The location so far belonged to the first column and must now serve the whole row. Three
  // columns of width 10 with gutter 2 are 34 wide: mode 2 moves the point by 24, mode 1 by 12.
  // Other modes keep it.
  const double total = count * width + (count - 1) * m_columns.Gutter;
  // Normalized because the stored direction may have any length, and the shift is in drawing
  // units.
  const QVGeVector3d d = m_renderer.XDir.normal();
  m_renderer.Location += d * (mode == 2 ? total - width : total / 2.0 - width / 2.0);
}

// True for manual dynamic columns that have no column texts and no usable first height. With a
// text height of 2.5 a first column of 1.0 lies below the limit of 1.25 and counts as unusable.
// Only asks; the callers clear the type.
bool QVDbMTextImpl::columnsDroppedOnLoad(int version) const {
  return version <= kLastOwnHeightlessVersion && m_columns.ColumnType == kDynamicColumns &&
         m_columns.ChildId.empty() && !m_columns.AutoHeight &&
         (m_columns.ColHeight.empty() || m_columns.ColHeight[0] < m_renderer.Height / 2.0);
}

// A trial load: the section is read over the present columns, the result is compared with them,
// and the columns are put back. Reading this section changes nothing but the columns, so restoring
// them leaves the text as it was. Without a section there is nothing to contradict and the answer
// is true.
bool QVDbMTextImpl::columnSectionHolds(const QVDbObject* object, int version) {
  const ResBufChain chain{object->xData(QVSymbolUtilities::regAppAcadName().c_str())};
  resbuf* cursor = chain ? chain->next : nullptr;
  while (cursor != nullptr && !isMarker(cursor, kColumnInfoBegin))
    cursor = cursor->next;
  if (cursor == nullptr)
    return true;
  // Read as the load of the file reads it, over the columns the text holds.
  const QVColumnsData held = m_columns;
  const bool read = processColumnsInfoRoundTripXData(*this, cursor, true) == QVDB::eOk;
  if (columnsDroppedOnLoad(version))
    m_columns.ColumnType = 0;
  const QVColumnsData& back = m_columns;
  // The values of a text of no columns say nothing.
  const bool same = read && back.ColumnType == held.ColumnType &&
                    (held.ColumnType == 0 ||
                     (back.NumColumns == held.NumColumns && back.ColWidth == held.ColWidth &&
                      back.Gutter == held.Gutter && back.AutoHeight == held.AutoHeight &&
                      back.FlowReversed == held.FlowReversed));
  // Must follow the comparison, which looks at the member itself through a reference.
  m_columns = held;
  return same;
}

void QVDbMTextImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The sections of the "ACAD" data a file gave the text carry what its
  // record cannot hold; the save writes none of its own.
  std::vector<QVDB::String> held;
  if (const ResBufChain chain{object->xData(QVSymbolUtilities::regAppAcadName().c_str())})
    for (const resbuf* item = chain->next; item != nullptr; item = item->next)
      if (const QVDB::String* text = item->restype == kMarkerCode ? ResBufHelper::getString(item) : nullptr)
        held.push_back(*text);
  // Tells whether the extended data hold a begin marker of that name; the content of the section
  // is not examined.
  const auto carried = [&held](const wchar_t* marker) {
    return std::find(held.begin(), held.end(), QVDB::String(marker)) != held.end();
  };
  const QVMTextRendererData fresh;
  const QVBackgroundData none;
  // The defined height comes back from the default scale's data of an
  // annotative text in a DXF file only: a DWG read keeps the record's.
  const MTextContext* byDefault = isAnnotative() ? defaultContext() : nullptr;
  // What a reader of the saved file would arrive at. A height equal to it needs no place in the
  // file, so nothing is lost even if the version cannot hold it.
  const double heightBack =
      type == QVDB::kDxf && byDefault != nullptr ? byDefault->definedHeight() : fresh.RefRectHeight;
  const bool heightLost =
      version < kFirstDefinedHeight && m_renderer.RefRectHeight != heightBack && !carried(kHeightBegin);
  // A DXF read before R2018 ends with the default scale's extents too.
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); };
  // Compared with a relative tolerance, since the two extents may differ in their last digits
  // without a real difference.
  const bool extentsLost = type == QVDB::kDxf && version < kFirstContextVersion && byDefault != nullptr &&
                           (!near(byDefault->actualWidth(), m_renderer.BoxWidth) ||
                            !near(byDefault->actualHeight(), m_renderer.BoxHeight));
  // An annotative text keeps the rest in its scales' data.
  const bool lost =
      heightLost || extentsLost ||
      (!isAnnotative() &&
      ((version < kFirstEmbeddedObject && m_columns.ColumnType != 0 && !carried(kColumnInfoBegin)) ||
      (version < kFirstEmbeddedObject && carried(kColumnInfoBegin) && !columnSectionHolds(object, version)) ||
      (version < kFirstBackground && m_background.BackgroundFlags != none.BackgroundFlags &&
       !carried(kBackgroundBegin)) ||
      (version < kFirstLineSpacing &&
       (m_renderer.LineSpacingStyle != fresh.LineSpacingStyle || m_renderer.LineSpacingFactor != fresh.LineSpacingFactor) &&
       !carried(kLineSpacingBegin))));
  // The object is only reported; its values are not changed here and the save goes on.
  if (lost)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  TextStyleRef<QVDbEntityImpl>::convertOnSave(object, type, version);
}

void QVDbMTextImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  TextStyleRef<QVDbEntityImpl>::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  try {
    // Split off so that an exception from any step ends up in the handler here and does not stop
    // the load of the drawing.
    convertOnLoadFields(object, type, version);
  } catch (const std::exception& e) {
    // A text that cannot be converted stays as read.
    Log::Get("core")->warn(Msg::kConvertOnLoadErrorLog, e.what());
  }
  // Cleared after a failed conversion as well, so the text does not stay marked as waiting for
  // one.
  setFlag(kLoadPendingFlag, false);
}

void QVDbMTextImpl::convertOnLoadFields(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbDatabase* db = database();
  const QVDB::String acad = QVSymbolUtilities::regAppAcadName();
  // From this version on the record holds columns, background and height itself. What is left is
  // to take over the default scale's columns and to remove the old height section, after which the
  // function returns.
  if (version >= kFirstContextVersion) {
    // The columns of an annotative text are its default scale's.
    syncDefaultAnnotationContextData(object, type, version);
    if (const MTextContext* byDefault = defaultContext())
      takeColumns(*byDefault);
    if (const ResBufChain chain{object->xData(acad.c_str())}) {
      resbuf* before = chain.get();
      resbuf* begin = chain->next;
      while (begin != nullptr && !isMarker(begin, kHeightBegin)) {
        before = begin;
        begin = begin->next;
      }
      if (begin != nullptr) {
        // If the end marker is missing this is null and the cut runs to the end of the chain.
        resbuf* after = afterMarker(begin, kHeightEnd);
        resbuf* last = begin;
        while (last->next != after)
          last = last->next;
        last->next = nullptr;
        before->next = after;
        relRb(begin);
      }
      object->setXData(chain.get());
    }
    multiColunmDataCorrect(db);
    return;
  }

  if (type == QVDB::kDwg && version <= kLastAnsiVersion) {
    try {
      // Taken before the coding is corrected: the sum in a round-trip record was formed over the
      // text as it stands in the file.
      m_renderer.ContentsChecksum = QVCharMapper::getCheckSumAnsi(
          AnsiString(m_renderer.Contents, db != nullptr ? db->getDWGCODEPAGE() : static_cast<QVDB::code_page_id>(1)));
    } catch (const std::exception&) {
      // Zero makes applyRoundTripRecord try to form the sum itself.
      m_renderer.ContentsChecksum = 0.0;
    }
    correctTextCoding();
  }
  convertRoundTripRecords(object, type, version);
  // Only valid for the records just handled, whose text may have replaced the contents.
  m_renderer.ContentsChecksum = 0.0;

  // Held for the whole conversion: a damaged section or column text throws.
  if (const ResBufChain chain{object->xData(acad.c_str())}) {
    const bool changed = convertXDataSections(chain.get(), type, version);
    if (m_columns.ColumnType != 0) {
      // Asked before merging. Columns found unusable are given up, and the section's other values
      // are then reset further down.
      if (columnsDroppedOnLoad(version))
        m_columns.ColumnType = 0;
      else if (!m_columns.ChildId.empty())
        mergeColumnTexts(type, version);
    }
    m_renderer.ContentsChecksum = QVCharMapper::getCheckSumUnicode(m_renderer.Contents);
    // Written back only when a section was cut out; otherwise the object's data already equal the
    // chain.
    if (changed)
      object->setXData(chain.get());
  }

  if (m_columns.ColumnType == kDynamicColumns) {
    // The frame of dynamic columns is as wide as one column. If it was 34 with a column width of
    // 10, the excess is 24: a centered text moves back by 12 along its direction, a right-attached
    // one by 24, and a left-attached one stays.
    const double w = m_renderer.RefRectWidth - m_columns.ColWidth;
    if (std::fabs(w) > kChecksumEpsilon) {
      m_renderer.RefRectWidth = m_columns.ColWidth;
      const QVGeVector3d d = m_renderer.XDir;
      if (m_renderer.AttachPt <= 9) {
        if (isAttachmentCenter())
          m_renderer.Location -= d * (w / 2.0);
        else if (isAttachmentRight())
          m_renderer.Location -= d * w;
      }
    }
    multiColunmDataCorrect(db);
  }
  // Without columns the column values of the extended data mean nothing,
  // and no newer record could keep them.
  if (m_columns.ColumnType == 0) {
    // Starts from fresh values and keeps only the column texts' ids and contents.
    QVColumnsData none;
    none.ChildId = m_columns.ChildId;
    none.ChildContent = m_columns.ChildContent;
    m_columns = none;
  }
  correctUnicodeWithCIF();
  if (db == nullptr || !QVDbDatabaseImpl::getImpl(db)->isRecomposed(objectId()))
    syncDefaultAnnotationContextData(object, type, version);
  // Laid out anew by this engine's font measures: the host places the
  // text's lines by them, and would wrap them inside a writer's extents.
  invalidate();
}

// Copies the columns of one scale's data into the text. For type 0 the remaining values are left
// as they are, and heights are taken only for dynamic columns without auto height.
void QVDbMTextImpl::takeColumns(const MTextContext& context) {
  m_columns.ColumnType = context.columnType();
  if (m_columns.ColumnType == 0)
    return;
  m_columns.AutoHeight = context.columnAutoHeight();
  m_columns.NumColumns = context.columnCount();
  m_columns.FlowReversed = context.columnFlowReversed();
  m_columns.Gutter = context.columnGutter();
  m_columns.ColWidth = context.columnWidth();
  if (m_columns.AutoHeight || m_columns.ColumnType != kDynamicColumns)
    return;
  // A negative count is treated as none, since it would turn into a huge size in the unsigned
  // cast.
  const int count = m_columns.NumColumns > 0 ? m_columns.NumColumns : 0;
  // Emptied first so that no former height survives the resize. If there are 3 columns and only 2
  // heights, the third stays 0; surplus heights are ignored.
  m_columns.ColHeight.clear();
  m_columns.ColHeight.resize(static_cast<unsigned>(count), 0.0);
  for (int i = 0; i < count && i < context.columnHeightCount(); ++i)
    m_columns.ColHeight[static_cast<unsigned>(i)] = context.columnHeight(i);
}
