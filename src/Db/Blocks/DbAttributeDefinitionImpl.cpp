// The attribute definition's drawing (tag, value or nothing) and filing.
#include "Blocks/DbAttributeDefinitionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbCurveImpl.h"
#include "Text/DbMTextImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbAttributeDefinition";
constexpr wchar_t kXmlName[] = L"QvDbAttributeDefinition";
constexpr wchar_t kTextField[] = L"TEXT";
constexpr int kLastWithoutVersionByte = 27;
constexpr int kFirstWithVerticalMode = 21;
constexpr int kLastWithoutLock = 25;
constexpr int kFirstWorldRegen = 5;
constexpr int kExtentsRegen = 7;

}  // namespace

QVDbAttributeDefinitionImpl::QVDbAttributeDefinitionImpl() = default;

QVDbAttributeDefinitionImpl::~QVDbAttributeDefinitionImpl() = default;

QVDbAttributeDefinitionImpl* QVDbAttributeDefinitionImpl::getImpl(const QVDbObject* object) {
  return curveImplOf<QVDbAttributeDefinitionImpl>(object);
}

void QVDbAttributeDefinitionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbAttributeImpl::deepCopy(source);
  if (const auto* definition = dynamic_cast<const QVDbAttributeDefinitionImpl*>(source)) {
    m_prompt = definition->m_prompt;
    m_definitionVersion = definition->m_definitionVersion;
  }
}

// ============================================================ drawing

bool useAttDefFieldValue(const QVDbAttributeDefinition* definition) {
  if (definition == nullptr || !definition->hasFields())
    return false;
  if (definition->getField(QVDB::String(kTextField)).isNull())
    return false;
  // Fields keep no data yet, so the switch of the data cannot be read: the
  // value is drawn, as for a field without it.
  return true;
}

bool drawTag(const QVDbAttributeDefinition* definition, const QVDbAttributeImpl* impl, QVDbDatabase* db,
             QVGiCommonDraw* draw, bool& showValue) {
  showValue = false;
  if (definition == nullptr || definition->ownerId().isNull())
    return true;
  if (db == nullptr && impl != nullptr)
    db = impl->database();
  if (db == nullptr)
    return true;
  const QVDbObjectId owner = definition->ownerId();
  if (owner == db->getModelSpaceId() || owner == db->getPaperSpaceId()) {
    if (draw == nullptr || static_cast<int>(draw->regenType()) == kExtentsRegen)
      return true;
    if (useAttDefFieldValue(definition)) {
      showValue = true;
      return false;
    }
    return true;
  }
  if (impl == nullptr || !impl->hasFlag(QVDbAttributeImpl::kConstant))
    return false;
  switch (db->attmode()) {
    case 2:
      showValue = true;
      break;
    case 1:
      showValue = !impl->hasFlag(QVDbAttributeImpl::kInvisible);
      break;
    default:
      break;
  }
  return false;
}

bool QVDbAttributeDefinitionImpl::subWorldDraw(QVGiWorldDraw* draw) {
  auto* self = static_cast<QVDbAttributeDefinition*>(publicObject());
  QVDbDatabase* db = draw->context() != nullptr ? draw->context()->database() : nullptr;
  bool showValue = false;
  const bool annotative = isAnnotative();
  if (drawTag(self, this, db, draw, showValue)) {
    if (annotative && draw->regenType() < kFirstWorldRegen)
      return false;
    this->draw(draw->geometry(), draw, m_tag, QVDB::String(), annotative, nullptr);
    return true;
  }
  if (!showValue)
    return true;
  if (m_mtext == nullptr)
    return QVDbTextImpl::subWorldDraw(draw);
  if (annotative && draw->regenType() < kFirstWorldRegen)
    return false;
  return m_mtext->subWorldDraw(draw);
}

void QVDbAttributeDefinitionImpl::subViewportDraw(QVGiViewportDraw* draw) {
  auto* self = static_cast<QVDbAttributeDefinition*>(publicObject());
  QVDbDatabase* db = draw->context() != nullptr ? draw->context()->database() : nullptr;
  bool showValue = false;
  if (drawTag(self, this, db, draw, showValue)) {
    this->draw(draw->geometry(), draw, m_tag, QVDB::String(), true, self);
    return;
  }
  if (!showValue)
    return;
  if (m_mtext != nullptr)
    m_mtext->subViewportDraw(draw);
  else
    QVDbTextImpl::subViewportDraw(draw);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbAttributeDefinitionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAttributeImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->DwgVersion() > kLastWithoutVersionByte)
    m_definitionVersion = filer->ReadUInt8();
  m_prompt = filer->ReadString();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinitionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbAttributeImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->DwgVersion() > kLastWithoutVersionByte)
    filer->WriteUInt8(m_definitionVersion);
  filer->WriteString(m_prompt);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbAttributeDefinitionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  dxfOutTextFieldsData(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(3, m_prompt);
  filer->WriteName(2, m_tag);
  filer->WriteInt16(70, assembleFlags());
  // The field length is filed in DWG; without it a DXF file would lose it.
  filer->WriteInt16Opt(73, m_fieldLength, 0);
  if (filer->DwgVersion() >= kFirstWithVerticalMode) {
    filer->WriteInt16Opt(74, static_cast<short>(verticalMode()), 0);
    if (filer->DwgVersion() > kLastWithoutLock)
      filer->WriteInt8(280, hasFlag(kLockPosition) ? 1 : 0);
  }
  dxfOutEmbeddedMText(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAttributeDefinitionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbTextImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 2:
        m_tag = filer->ReadString();
        return true;
      case 3:
        m_prompt = filer->ReadString();
        return true;
      case 11: {
        QVGePoint3d ignored;
        filer->ReadPoint3d(ignored);
        return true;
      }
      case 70:
        disassembleFlags(static_cast<unsigned char>(filer->ReadUInt16() & 0xFF));
        return true;
      case 71:
      case 72:
        filer->ReadInt16();
        return true;
      case 73:
        m_fieldLength = filer->ReadInt16();
        return true;
      case 74:
        setVerticalMode(filer->ReadUInt16() & 0xFF);
        return true;
      case 280:
        setFlag(kLockPosition, filer->ReadUInt8() != 0);
        return true;
      default:
        return false;
    }
  });
  dxfInEmbeddedMText(filer);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbAttributeDefinitionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbAttributeImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbAttributeDefinition::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt8(m_definitionVersion, L"AttributeDefinitionVersion", -1, false);
  QVDB::WriteXmlDump(filer, m_prompt, L"Prompt", -1);
}
