// The filing of multi-line texts: the DWG record with its version gates and
// embedded object, the DXF groups with their embedded section, and the XML
// dump.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include <cmath>
#include <cstdint>

#include "Text/DbMTextImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMText";
// Longer contents go in pieces of this many characters.
constexpr unsigned long kPieceLength = 250;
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

unsigned long long handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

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

// ============================================================ DWG

QVDB::ErrorStatus QVDbMTextImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVMTextRendererData& r = m_renderer;
  r.Location = filer->ReadPoint3d();
  m_normal = checkNormal(filer->ReadR13Extrusion());
  r.XDir = filer->ReadVector3d();
  r.RefRectWidth = filer->ReadDouble();
  r.RefRectHeight = filer->versionFrom(kFirstDefinedHeight) ? filer->ReadDouble() : 0.0;
  r.Height = filer->ReadDouble();
  r.AttachPt = static_cast<std::uint8_t>(filer->ReadInt16());
  r.DrawDir = static_cast<std::uint8_t>(filer->ReadInt16());
  r.BoxHeight = filer->ReadDouble();
  r.BoxWidth = filer->ReadDouble();
  // Usable stored extents answer the size queries until the next layout.
  if (std::fabs(r.BoxWidth) > kExtentsEpsilon && std::fabs(r.BoxHeight) > kExtentsEpsilon)
    m_remakeFrags = false;
  r.Contents = filer->ReadString();
  m_textStyleId = filer->ReadHardPointerId();
  if (filer->versionFrom(kFirstLineSpacing)) {
    r.LineSpacingStyle = filer->ReadInt16();
    r.LineSpacingFactor = filer->ReadDouble();
    filer->ReadBool();
  }

  QVBackgroundData& b = m_background;
  if (filer->versionFrom(kFirstBackground))
    b.BackgroundFlags = static_cast<std::uint8_t>(filer->ReadInt32());
  else
    b.BackgroundFlags = 0;
  if (holdsBackgroundValues(filer, b.BackgroundFlags)) {
    b.BackgroundScaleFactor = filer->ReadDouble();
    b.BackgroundColor.dwgIn(filer);
    b.BackgroundTransparency = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32()));
  } else {
    b.BackgroundScaleFactor = 1.0;
    b.BackgroundColor = QVCmColor();
    b.BackgroundTransparency = QVCmTransparency(0u);
  }

  m_columns.ColumnType = 0;
  if (filer->versionFrom(kFirstEmbeddedObject) && filer->ReadBool()) {
    const QVDB::ErrorStatus embedded = dwgInEmbeddedObject(filer);
    if (embedded != QVDB::eOk)
      return embedded;
  }

  if (filer->filerType() == QVDB::kFileFiler && std::fabs(r.Height) <= kZeroHeight) {
    if (QVDbDatabase* db = database() != nullptr ? database() : filer->database())
      r.Height = db->textsize();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::dwgInEmbeddedObject(QVDbDwgFiler* filer) {
  m_version = filer->ReadInt16();
  m_default = filer->ReadBool();
  m_regAppId = filer->ReadHardPointerId();
  // The copies of the placement the embedded object repeats; the entity's
  // own values stand.
  filer->ReadInt32();
  filer->ReadVector3d();
  filer->ReadPoint3d();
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
  const int count = static_cast<std::int16_t>(c.NumColumns & 0xFFFF);
  if (!filesHeights(c) || count <= 0)
    return QVDB::eOk;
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
  filer->WriteString(r.Contents);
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
  if (status != QVDB::eOk || !filer->AtSubclassData(kSubclass))
    return status;
  const QVCmColor own = color();
  // An ACI word of 257 counts as none too.
  if (own.isNone())
    setColorIndex(kByLayerIndex, false);
  return dxfInFields(filer, nullptr);
}

QVDB::ErrorStatus QVDbMTextImpl::dxfInFields(QVDbDxfFiler* filer, QVDbObject* /*object*/) {
  const bool list = filer->filerType() == QVDB::kBagFiler;
  QVMTextRendererData& r = m_renderer;
  QVDB::String collected;
  bool heightRead = false;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
      case 3:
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
          QVGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
          direction.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
          r.XDir = direction;
        }
        break;
      }
      case 63:
        filer->pushBackItem();
        m_background.BackgroundColor.dxfIn(filer, 1, false);
        break;
      case 71: {
        const int value = filer->ReadInt16();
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
        r.DrawDir = static_cast<std::uint8_t>(value >= 1 && value <= 5 ? value : 5);
        break;
      }
      case 73:
        r.LineSpacingStyle = filer->ReadInt16();
        break;
      case 75:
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

  if (list) {
    if (std::fabs(r.BoxHeight) > kExtentsEpsilon && std::fabs(r.BoxWidth) > kExtentsEpsilon)
      m_remakeFrags = false;
    if (QVDbMText* owner = dynamic_cast<QVDbMText*>(publicObject()))
      owner->setContents(collected.c_str());
    else
      setContents(collected);
    return QVDB::eOk;
  }
  r.Contents = collected;
  invalidate();
  if (filer->filerType() == QVDB::kFileFiler && filer->atEmbeddedObjectStart())
    dxfInEmbObject(filer);
  if (!heightRead || r.Height == 0.0) {
    if (QVDbDatabase* db = database() != nullptr ? database() : filer->database())
      r.Height = db->textsize();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::dxfInEmbObject(QVDbDxfFiler* filer) {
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
  return QVDB::eOk;
}

void QVDbMTextImpl::dxfOutFieldsBase(QVDbDxfFiler* filer) const {
  filer->WritePoint3d(10, m_renderer.Location);
  filer->WriteDouble(40, m_renderer.Height);
  filer->WriteDouble(41, m_renderer.RefRectWidth);
  if (filer->versionFrom(kFirstDefinedHeight) || filer->filerType() == QVDB::kBagFiler)
    filer->WriteDouble(46, m_renderer.RefRectHeight);
  filer->WriteInt16(71, static_cast<short>(m_renderer.AttachPt));
  filer->WriteInt16(72, static_cast<short>(m_renderer.DrawDir));

  // Full pieces as 3, the rest as 1; contents of whole pieces still end
  // with an (empty) 1, which readers expect.
  const QVDB::String& contents = m_renderer.Contents;
  unsigned long at = 0;
  while (contents.length() - at >= kPieceLength) {
    filer->WriteString(3, contents.substr(at, kPieceLength));
    at += kPieceLength;
  }
  filer->WriteString(1, contents.substr(at));

  // The drawing's standard style is the one of that name in its table.
  const QVDB::String style = QVSymbolUtilities::getSymbolName(textStyleId());
  if (filer->includesDefaultValues() || database() == nullptr || !QVSymbolUtilities::isTextStyleStandardName(style))
    filer->WriteString(7, style);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0));
  filer->WriteVector3dOpt(11, m_renderer.XDir, QVGeVector3d(1.0, 0.0, 0.0));
  if (filer->versionFrom(kFirstLineSpacing)) {
    filer->WriteInt16(73, m_renderer.LineSpacingStyle);
    filer->WriteDouble(44, m_renderer.LineSpacingFactor);
  }
}
