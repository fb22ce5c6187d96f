#include "SymbolTables/DbLayerTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Gi/GiLayerTraits.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "SymbolTables/NamedRecordMark.h"
#include "SymbolTables/RoundTripSections.h"
#include "SymbolTables/StandardNames.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Names = QVDB::StandardNames;

constexpr wchar_t kClassName[] = L"AcDbLayerTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbLayerTableRecord";
constexpr wchar_t kDescriptionApp[] = L"AcAecLayerStandard";
constexpr wchar_t kReconciledXrecord[] = L"ADSK_XREC_LAYER_RECONCILED";
constexpr wchar_t kDynamicConstraintLayer[] = L"*LayerNameForDynamicConstraint";
constexpr wchar_t kSystemLightsDescription[] = L"Special layer for Autodesk lights, do not use";
constexpr QVDB::DuplicateRecordCloning kMergeReplace = static_cast<QVDB::DuplicateRecordCloning>(1);

// Version codes the layer's fields differ by.
constexpr int kFirstValueWord = 22;
constexpr int kFirstMaterial = 26;
constexpr int kFirstUnknownId = 30;
constexpr int kFirstDxfTrueColor = 24;
constexpr int kLastSaveConversion = 25;
// Older DWG files keep a layer's true colour in the round-trip xrecord.
constexpr int kFirstTrueColorDwg = 24;

// Bits of the value word of R2000 and later files.
constexpr unsigned kWordFrozen = 0x01;
constexpr unsigned kWordOff = 0x02;
constexpr unsigned kWordFrozenInNewViewports = 0x04;
constexpr unsigned kWordLocked = 0x08;
constexpr unsigned kWordPlottable = 0x10;
constexpr unsigned kWordWeightShift = 5;
// The index has five bits in the word: an index beyond them must not spill
// into the bits above.
constexpr unsigned kWeightIndexMask = 0x1F;

// Drawing attributes of a layer.
constexpr unsigned kLayerZeroAttribute = 0x20000;
constexpr unsigned kFrozenAttribute = 0x40000;
constexpr unsigned kOffAttribute = 0x80000;
constexpr unsigned kPlottableAttribute = 0x100000;
constexpr unsigned kLockedAttribute = 0x200000;
constexpr unsigned kLayerAttributes = 0x3E0000;

constexpr unsigned kByColorWord = 0xC2000000u;
constexpr unsigned kRgbMask = 0x00FFFFFFu;

// Round-trip sections of older files.
constexpr wchar_t kLineWeightSection[] = L"LINEWEIGHT";
constexpr wchar_t kPlotStyleSection[] = L"PLOTSTYLENAMESTR";
constexpr wchar_t kPlotBitSection[] = L"PLOTBIT";
constexpr wchar_t kColorAciSection[] = L"COLORACI";
constexpr wchar_t kColorTrueSection[] = L"COLORTRUE";
constexpr wchar_t kColorNameSection[] = L"COLORNAME";
constexpr wchar_t kMaterialSection[] = L"MATERIAL";
constexpr int kSectionCode = 102;
constexpr int kInt8Code = 280;
constexpr int kStringCode = 1;
constexpr int kInt16Code = 70;
constexpr int kInt32Code = 90;
constexpr int kObjectIdCode = 340;
constexpr int kDescriptionCode = 1000;
constexpr int kAppCode = 1001;
constexpr int kBoolCode = 290;

bool startsHidden(const QVDB::String& name) { return !name.isEmpty() && name[0] == L'*'; }

resbuf* stringItem(int code, const QVDB::String& text) { return ResBufHelper::newString(code, text); }

// The section marker `name` of the chain and what follows it, unlinked from
// the chain: null when there is none. When the item after the marker is not
// of `expected` (0: any item), the marker and everything after it go and
// `lost` is set.
resbuf* takeSection(resbuf*& chain, const wchar_t* name, int expected, bool& lost) {
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  if (!QVDbUtils::FindStartOfSection(chain, found, before, QVDB::String(name), kSectionCode))
    return nullptr;
  resbuf*& link = before != nullptr ? before->next : chain;
  resbuf* value = found->next;
  if (expected != 0 && (value == nullptr || value->restype != expected)) {
    link = nullptr;
    relRb(found);
    lost = true;
    return nullptr;
  }
  link = value != nullptr ? value->next : nullptr;
  if (value != nullptr)
    value->next = nullptr;
  return found;
}

// Sets a layer's linetype from its DXF name once the linetype table can be
// reached. A layer of a database is found again by its id when the loader
// runs, so that a layer dropped in between is not reached.
class DelayedLinetypeLoader : public DelayedLoader {
 public:
  DelayedLinetypeLoader(QVDbLayerTableRecordImpl* layer, QVDbDatabase* database, const QVDB::String& name)
      : m_layer(layer), m_layerId(layer->objectId()), m_database(database), m_name(name) {}
  ~DelayedLinetypeLoader() override = default;

  bool run() override {
    QVDbLayerTableRecordImpl* layer = m_layer;
    if (!m_layerId.isNull()) {
      auto* record = dynamic_cast<QVDbLayerTableRecord*>(m_layerId.openObject(QVDB::kForWrite, true));
      layer = record ? QVDbLayerTableRecordImpl::getImpl(record) : nullptr;
    }
    if (layer == nullptr)
      return false;
    QVDbDatabase* db = layer->database() != nullptr ? layer->database() : m_database;
    if (db == nullptr)
      return false;
    auto* table = dynamic_cast<QVDbSymbolTable*>(
        QVDbDatabaseImpl::getImpl(db)->header().m_LinetypeTableId.openObject(QVDB::kForRead));
    if (table == nullptr)
      return false;
    QVDbObjectId id;
    table->getAt(m_name.c_str(), id, false);
    layer->setLinetype(id, false);
    QVDB::markNamedRecord(db->filerController(), id);
    return true;
  }

 private:
  QVDbLayerTableRecordImpl* m_layer;
  QVDbObjectId m_layerId;
  QVDbDatabase* m_database;
  QVDB::String m_name;
};

}  // namespace

QVDbLayerTableRecordImpl::QVDbLayerTableRecordImpl() { m_color.setColorIndex(7); }

QVDbLayerTableRecordImpl::~QVDbLayerTableRecordImpl() = default;

QVDbLayerTableRecordImpl* QVDbLayerTableRecordImpl::getImpl(const QVDbLayerTableRecord* record) {
  return static_cast<QVDbLayerTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbLayerTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

QVDbObjectId QVDbLayerTableRecordImpl::linetypeId() const {
  if (!m_linetypeId.isNull() || database() == nullptr || defaultsHeldBack(database()))
    return m_linetypeId;
  return keepDefault(m_linetypeId, database()->getLinetypeContinuousId());
}

QVDbObjectId QVDbLayerTableRecordImpl::materialId() const {
  if (!m_materialId.isNull() || database() == nullptr || defaultsHeldBack(database()))
    return m_materialId;
  return keepDefault(m_materialId, database()->globalMaterial());
}

void QVDbLayerTableRecordImpl::setFlag(std::uint8_t bit, bool on) {
  setFlags(static_cast<unsigned short>(on ? (flags() | bit) : (flags() & ~bit)));
}

short QVDbLayerTableRecordImpl::getLayerColorIndex(bool signedForOff) const {
  const auto index = static_cast<short>(m_color.colorIndex());
  return signedForOff && m_isOff ? static_cast<short>(-index) : index;
}

QVDB::LineWeight QVDbLayerTableRecordImpl::lineWeight() const { return QVDbUtils::lineWeightByIndex(m_lineWeightIndex); }

bool QVDbLayerTableRecordImpl::isPlottable() const {
  return m_isPlottable && !QVSymbolUtilities::isLayerDefpointsName(getName());
}

bool QVDbLayerTableRecordImpl::isHidden() const { return startsHidden(getName()); }

QVDB::ErrorStatus QVDbLayerTableRecordImpl::setIsHidden(bool hidden) {
  const QVDB::String name = getName();
  if (hidden && !startsHidden(name))
    setName(QVDB::String(L"*") + name);
  else if (!hidden && startsHidden(name))
    setName(name.substr(1));
  return QVDB::eOk;
}

bool QVDbLayerTableRecordImpl::isReconciled() const {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(extensionDictionary().openObject(QVDB::kForRead));
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kReconciledXrecord, entry, QVDB::kForRead) != QVDB::eOk)
    return false;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  resbuf* raw = nullptr;
  const bool read = xrecord != nullptr && xrecord->rbChain(&raw) == QVDB::eOk;
  const ResBufChain chain(raw);
  return read && chain && ResBufHelper::getBool(chain.get());
}

QVDB::ErrorStatus QVDbLayerTableRecordImpl::setIsReconciled(bool reconciled) {
  QVDbXrecord* xrecord = createXrecord(QVDB::String(kReconciledXrecord), kMergeReplace);
  if (xrecord == nullptr)
    return QVDB::eNullObjectId;
  ResBufChain chain = rbChainOf(*xrecord);
  if (!chain || chain->restype != kBoolCode)
    chain.reset(newRb(kBoolCode));
  ResBufHelper::setBool(chain.get(), reconciled);
  xrecord->setFromRbChain(*chain);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerTableRecordImpl::description(QVDB::String& text) const {
  const ResBufChain chain(xData(kDescriptionApp));
  int texts = 0;
  for (const resbuf* rb = chain ? chain->next : nullptr; rb != nullptr; rb = rb->next) {
    if (rb->restype != kDescriptionCode || ++texts < 2)
      continue;
    if (const QVDB::String* value = ResBufHelper::getString(rb))
      text = *value;
    break;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerTableRecordImpl::setDescription(const QVDB::String& text) {
  ResBufChain chain(xData(kDescriptionApp));
  if (!chain) {
    QVDbDatabase* db = database();
    if (db == nullptr)
      return QVDB::eNoDatabase;
    const QVDB::ErrorStatus registered = db->registerApp(kDescriptionApp);
    if (registered != QVDB::eOk)
      return registered;
    chain.reset(stringItem(kAppCode, QVDB::String(kDescriptionApp)));
    chain->next = stringItem(kDescriptionCode, QVDB::String());
    chain->next->next = stringItem(kDescriptionCode, text);
  } else {
    resbuf* last = chain.get();
    int texts = 0;
    bool replaced = false;
    for (resbuf* rb = chain->next; rb != nullptr; rb = rb->next) {
      last = rb;
      if (rb->restype == kDescriptionCode && ++texts == 2) {
        if (QVDB::String* value = ResBufHelper::getString(rb))
          *value = text;
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      if (texts == 0) {
        last->next = stringItem(kDescriptionCode, QVDB::String());
        last = last->next;
      }
      last->next = stringItem(kDescriptionCode, text);
    }
  }
  // A description too long for extended data is refused, not reported as set.
  return setXData(chain.get());
}

QVDB::String QVDbLayerTableRecordImpl::descriptionApplication() const {
  // An R14 DXF file gives the application back in upper case.
  const ResBufChain chain(xData(nullptr));
  for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->next)
    if (const QVDB::String* name = rb->restype == kAppCode ? ResBufHelper::getString(rb) : nullptr;
        name != nullptr && name->compareNoCase(QVDB::String(kDescriptionApp)) == 0)
      return *name;
  return QVDB::String();
}

void QVDbLayerTableRecordImpl::takeShownDescription() {
  // A layer without the data had no description to take back: none is made.
  // One with it keeps the data, as a file of the layer may hold them empty.
  const QVDB::String app = descriptionApplication();
  if (app.isEmpty())
    return;
  if (app == QVDB::String(kDescriptionApp)) {
    setDescription(QVDB::String());
    return;
  }
  ResBufChain chain(xData(app.c_str()));
  int texts = 0;
  for (resbuf* rb = chain ? chain->next : nullptr; rb != nullptr; rb = rb->next)
    if (rb->restype == kDescriptionCode && ++texts == 2) {
      if (QVDB::String* value = ResBufHelper::getString(rb))
        *value = QVDB::String();
      setXData(chain.get());
      break;
    }
}

unsigned QVDbLayerTableRecordImpl::setAttributes(unsigned flags, QVGiDrawableTraits* traits) const {
  if (traits == nullptr)
    return flags;
  flags &= ~kLayerAttributes;
  if (QVSymbolUtilities::isLayerZeroName(getName()))
    flags |= kLayerZeroAttribute;
  if (hasFlag(kFrozen))
    flags |= kFrozenAttribute;
  if (m_isOff)
    flags |= kOffAttribute;
  if (isPlottable())
    flags |= kPlottableAttribute;
  if (hasFlag(kLocked))
    flags |= kLockedAttribute;
  // Traits of another kind take no layer properties.
  if (auto* layer = dynamic_cast<QVGiLayerTraits*>(traits)) {
    layer->setColor(m_color.entityColor());
    layer->setLinetype(linetypeId());
    layer->setLineweight(lineWeight());
  }
  return flags;
}

// --- DWG

QVDB::ErrorStatus QVDbLayerTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(kFirstValueWord - 1)) {
    setFlag(kFrozen, filer->ReadBool());
    m_isOff = filer->ReadBool();
    setFlag(kFrozenInNewViewports, filer->ReadBool());
    setFlag(kLocked, filer->ReadBool());
  } else {
    const auto word = static_cast<unsigned short>(filer->ReadInt16());
    m_lineWeightIndex = static_cast<signed char>((word >> kWordWeightShift) & kWeightIndexMask);
    m_isPlottable = (word & kWordPlottable) != 0;
    m_isOff = (word & kWordOff) != 0;
    setFlag(kFrozen, (word & kWordFrozen) != 0);
    setFlag(kFrozenInNewViewports, (word & kWordFrozenInNewViewports) != 0);
    setFlag(kLocked, (word & kWordLocked) != 0);
    m_plotStyleId = filer->ReadHardPointerId();
  }
  m_color.dwgIn(filer);
  // An image keeps a colour by block, which a DXF read gives a layer.
  if (m_color.isByBlock() && !filer->isMemoryImage())
    m_color.setColorIndex(7);
  if (filer->versionFrom(kFirstMaterial))
    m_materialId = filer->ReadHardPointerId();
  m_linetypeId = filer->ReadHardPointerId();
  // An image keeps an unset linetype unset.
  if (m_linetypeId.isNull() && !filer->isMemoryImage()) {
    QVDbDatabase* db = database() != nullptr ? database() : filer->database();
    try {
      if (db != nullptr)
        m_linetypeId = db->getLinetypeByLayerId();
    } catch (const std::logic_error&) {
      // A drawing without a linetype table leaves the linetype unset.
    }
  }
  if (filer->versionFrom(kFirstUnknownId))
    m_unknownId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(kFirstValueWord - 1)) {
    filer->WriteBool(hasFlag(kFrozen));
    filer->WriteBool(m_isOff);
    filer->WriteBool(hasFlag(kFrozenInNewViewports));
    filer->WriteBool(hasFlag(kLocked));
  } else {
    unsigned word = (hasFlag(kFrozen) ? kWordFrozen : 0) | (m_isOff ? kWordOff : 0) |
                    (hasFlag(kFrozenInNewViewports) ? kWordFrozenInNewViewports : 0) |
                    (hasFlag(kLocked) ? kWordLocked : 0) |
                    ((filer->isMemoryImage() ? m_isPlottable : isPlottable()) ? kWordPlottable : 0);
    word |= (static_cast<unsigned char>(m_lineWeightIndex) & kWeightIndexMask) << kWordWeightShift;
    filer->WriteInt16(static_cast<short>(word));
    filer->WriteHardPointerId(plotStyleId());
  }
  m_color.dwgOut(filer);
  if (filer->versionFrom(kFirstMaterial))
    filer->WriteHardPointerId(materialId());
  filer->WriteHardPointerId(linetypeId());
  if (filer->versionFrom(kFirstUnknownId))
    filer->WriteHardPointerId(m_unknownId);
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbLayerTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  m_color.setColorIndex(7);
  // The 62 read, which a true colour after it keeps as its own index.
  unsigned short readIndex = 0;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 6: {
        auto loader = std::make_unique<DelayedLinetypeLoader>(this, filer->database(), filer->ReadString());
        if (loader->run())
          break;
        if (auto* dxfLoader = dynamic_cast<QVDbDxfLoader*>(filer->controller()))
          dxfLoader->addDelayedLoader(loader.release());
        break;
      }
      case 62: {
        int value = filer->ReadInt16();
        m_isOff = value < 0;
        if (value < 0)
          value = -value;
        auto index = static_cast<short>(value);
        QVCmColor::fixColorIndex(index, filer, publicObject());
        m_color.setColorIndex(static_cast<unsigned short>(index));
        readIndex = static_cast<unsigned short>(index);
        break;
      }
      case 70:
        setFlags(static_cast<unsigned short>(filer->ReadInt16()));
        break;
      case 290:
        m_isPlottable = filer->ReadBool();
        break;
      case 347:
        m_materialId = filer->ReadObjectId();
        break;
      case 348:
        m_unknownId = filer->ReadObjectId();
        break;
      case 370: {
        signed char index = QVDbUtils::lineWeightIndex(static_cast<QVDB::LineWeight>(filer->ReadInt16()));
        // A weight the table does not know reads back as by layer, and the
        // DWG value word keeps five bits for the index.
        if (index < 0)
          index = QVDbUtils::lineWeightIndex(QVDB::kLnWtByLayer);
        m_lineWeightIndex = index;
        break;
      }
      case 390:
        m_plotStyleId = filer->ReadObjectId();
        break;
      case 420: {
        filer->pushBackItem();
        QVCmColor read;
        read.dxfIn(filer, 0, false);
        if ((read.color() >> 24) == 0) {
          m_color.setColor(kByColorWord | (read.color() & kRgbMask));
          m_color.setOwnColorIndex(readIndex);
        }
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const auto index = static_cast<short>(m_color.filedColorIndex());
  filer->WriteInt16(62, m_isOff ? static_cast<short>(-index) : index);
  if (filer->versionFrom(kFirstDxfTrueColor) && m_color.colorMethod() == QVCmEntityColor::kByColor) {
    filer->WriteInt32(420, static_cast<int>(m_color.color() & kRgbMask));
    QVDB::String key;
    m_color.getDictionaryKey(key);
    if (!key.isEmpty())
      filer->WriteString(430, key);
  }
  QVDB::String linetype = QVSymbolUtilities::getSymbolName(linetypeId());
  // A drawing without the record still names the linetype an unset one means.
  if (linetype.isEmpty())
    linetype = QVSymbolUtilities::linetypeContinuousName();
  filer->WriteString(6, linetype);
  if (filer->versionFrom(kFirstValueWord)) {
    filer->WriteBoolOpt(290, isPlottable(), true);
    filer->WriteInt16(370, static_cast<short>(lineWeight()));
    filer->WriteObjectId(390, plotStyleId());
  }
  if (filer->versionFrom(kFirstMaterial))
    filer->WriteObjectId(347, materialId());
  if (filer->versionFrom(kFirstUnknownId))
    filer->WriteObjectId(348, m_unknownId);
  return QVDB::eOk;
}

// --- XML

void QVDbLayerTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLayerTableRecord::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  m_color.xmlOut(filer, -1, L"Color");
  auto index = static_cast<std::int8_t>(m_lineWeightIndex);
  filer.WriteInt8(index, L"Lineweight", -1, false);
  QVDB::WriteXmlDump(filer, m_unknownId, L"UnknownId", -1);
  filer.WriteBool(m_isPlottable, L"Plottable", -1, false);
  filer.WriteBool(m_isOff, L"Off", -1, false);
  filer.WriteBool(m_isInUse, L"InUse", -1, false);
  QVDB::WriteXmlDump(filer, m_plotStyleId, L"PlotStyleNameId", -1);
  QVDB::WriteXmlDump(filer, m_linetypeId, L"LinetypeId", -1);
  QVDB::WriteXmlDump(filer, m_materialId, L"MaterialId", -1);
}

// --- conversions

QVDB::String QVDbLayerTableRecordImpl::visibleSaveName(const QVDB::String& bare) const {
  QVDbSymbolTable* table = owningTable(QVDB::kForRead);
  QVDB::String name = bare;
  for (int counter = 1; table != nullptr && table->has(name.c_str()); ++counter) {
    const std::wstring numbered = std::wstring(bare.c_str()) + std::to_wstring(counter);
    name = QVDB::String(numbered.c_str());
  }
  return name;
}

void QVDbLayerTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                             QVDB::AcDbDwgVersion version) {
  // A linetype the file leaves out (its record was not read) gives way to
  // Continuous, as a new layer takes.
  if (QVDbDatabase* db = database(); db != nullptr && leftOutBySave(m_linetypeId))
    takeRecordTheFileHolds(object, m_linetypeId,
                           recordTheFileHolds(db->linetypeTableId(), db->continuousLinetype(), Names::kContinuous));
  // A DXF layer carries no colour name, one before true colours the index
  // alone; a DWG file before true colours keeps the name of a colour by
  // colour in the round-trip record, but no book. The layer is kept with
  // less.
  const bool named = !m_color.colorName().isEmpty();
  const bool byColor = m_color.colorMethod() == QVCmEntityColor::kByColor;
  // A DWG file's read makes a colour by block 7.
  // An R14 DXF layer holds neither lineweight nor plot flag (Defpoints is
  // never plotted, whatever the flag).
  const bool weightOrPlotFlag = m_lineWeightIndex != kDefaultWeightIndex ||
                                (!m_isPlottable && !QVSymbolUtilities::isLayerDefpointsName(getName()));
  // A DXF layer before materials reads with the global one.
  QVDbDatabase* db = database();
  const bool materialLost = version < kFirstMaterial && !m_materialId.isNull() && db != nullptr &&
                            m_materialId != db->globalMaterial();
  if (type == QVDB::kDxf ? named || (version < kFirstDxfTrueColor && byColor) ||
                               (version < kFirstValueWord && weightOrPlotFlag) || materialLost
                         : m_color.isByBlock() || (version < kFirstTrueColorDwg &&
                                                   (!m_color.bookName().isEmpty() || (named && !byColor))))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // An R14 layer holds no plot style: the read gives it the plot-style-name
  // dictionary's default (a drawing without the dictionary gets it anew),
  // and none when the dictionary names no default.
  if (version < kFirstValueWord && !storedPlotStyleId().isNull()) {
    bool names = false;
    const QVDbObjectId byDefault = defaultPlotStyleId(&names);
    if (byDefault.isNull() ? names : storedPlotStyleId() != byDefault)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  if (version <= kLastSaveConversion) {
    auto* record = static_cast<QVDbSymbolTableRecord*>(object);
    const QVDB::String name = getName();
    if (startsHidden(name)) {
      const QVDB::String bare = name.substr(1);
      if (bare.isEmpty()) {
        object->erase(true);
        return;
      }
      if (bare == Names::kAdskSystemLights + 1) {
        // The read empties the description the save gives: a layer without
        // the data, or of a description of its own, comes back otherwise.
        const QVDB::String app = descriptionApplication();
        const ResBufChain own(app.isEmpty() ? nullptr : xData(app.c_str()));
        const resbuf* text = own && own->next != nullptr ? own->next->next : nullptr;
        const QVDB::String* value = text != nullptr ? ResBufHelper::getString(text) : nullptr;
        if (!own || (value != nullptr && !value->isEmpty()))
          QVDbDatabaseImpl::leftOutByVersionOf(object);
        setDescription(QVDB::String(kSystemLightsDescription));
        setFlag(kFrozen, true);
        setFlag(kLocked, true);
      } else if (bare != Names::kAdskConstraints + 1) {
        // The read gives the layer back under the name the file holds.
        QVDbDatabaseImpl::leftOutByVersionOf(object);
      }
      record->setName(visibleSaveName(bare));
    }
    if (type == QVDB::kDwg) {
      resbuf* sections = nullptr;
      resbuf** tail = &sections;
      const auto append = [&tail](resbuf* marker, resbuf* value) {
        marker->next = value;
        *tail = marker;
        tail = &value->next;
      };
      if (!m_materialId.isNull()) {
        resbuf* id = newRb(kObjectIdCode);
        ResBufHelper::setObjectId(id, m_materialId);
        append(stringItem(kSectionCode, QVDB::String(kMaterialSection)), id);
      }
      if (version < kFirstTrueColorDwg && byColor) {
        // The index the record holds: the load takes the true colour only
        // while the record's index is still the one saved.
        resbuf* aci = newRb(kInt16Code);
        ResBufHelper::setInt16(aci, static_cast<short>(m_color.filedColorIndex()));
        append(stringItem(kSectionCode, QVDB::String(kColorAciSection)), aci);
        resbuf* word = newRb(kInt32Code);
        ResBufHelper::setInt32(word, static_cast<int>(m_color.color()));
        append(stringItem(kSectionCode, QVDB::String(kColorTrueSection)), word);
        if (!m_color.colorName().isEmpty())
          append(stringItem(kSectionCode, QVDB::String(kColorNameSection)),
                 stringItem(kStringCode, m_color.colorName()));
      }
      // An R14 record has no word for the lineweight and the plot flag: a
      // layer of a weight of its own, or one that is not plotted, says so
      // where the load takes them from.
      if (version < kFirstValueWord && m_lineWeightIndex != kDefaultWeightIndex) {
        resbuf* weight = newRb(kInt8Code);
        ResBufHelper::setInt8(weight, m_lineWeightIndex);
        append(stringItem(kSectionCode, QVDB::String(kLineWeightSection)), weight);
      }
      if (version < kFirstValueWord && !m_isPlottable) {
        resbuf* plottable = newRb(kInt8Code);
        ResBufHelper::setInt8(plottable, 0);
        append(stringItem(kSectionCode, QVDB::String(kPlotBitSection)), plottable);
      }
      // A save repeated on the same drawing replaces what the last one wrote.
      if (!objectId().isNull())
        QVDB::RoundTrip::replaceSections(object,
                                         {kMaterialSection, kColorAciSection, kColorTrueSection, kColorNameSection,
                                          kLineWeightSection, kPlotBitSection},
                                         sections);
      else
        relRb(sections);
    }
  }
  QVDbSymbolTableRecordImpl::convertOnSave(object, type, version);
}

QVDbObjectId QVDbLayerTableRecordImpl::defaultPlotStyleId(bool* held) const {
  QVDbDatabase* db = database();
  if (db == nullptr)
    return QVDbObjectId();
  try {
    const QVDbObjectId dictionaryId = db->getPlotStyleNameDictionaryId(false);
    if (held != nullptr)
      *held = !dictionaryId.isNull();
    auto* names = dictionaryId.isNull()
                      ? nullptr
                      : dynamic_cast<QVDbDictionaryWithDefault*>(dictionaryId.openObject(QVDB::kForRead));
    return names != nullptr ? names->defaultId() : QVDbObjectId();
  } catch (const std::logic_error&) {
    return QVDbObjectId();
  }
}

void QVDbLayerTableRecordImpl::readRoundTrip(QVDbObject* object) {
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  QVDbDatabase* db = database();
  bool changed = false;
  const auto take = [&](const wchar_t* name, int expected) {
    bool lost = false;
    resbuf* rest = chain.release();
    ResBufChain section(takeSection(rest, name, expected, lost));
    chain.reset(rest);
    changed = changed || lost || section != nullptr;
    return section;
  };
  if (auto section = take(kLineWeightSection, kInt8Code))
    m_lineWeightIndex = ResBufHelper::getInt8(section->next);
  if (auto section = take(kPlotStyleSection, kStringCode)) {
    QVDbObjectId id;
    const QVDB::String* name = ResBufHelper::getString(section->next);
    const QVDB::ErrorStatus found = name ? qvDbPlotStyleNameId(db, *name, id) : QVDB::eInvalidInput;
    if (found == QVDB::eOk || found == QVDB::eKeyNotFound)
      m_plotStyleId = id;
  }
  if (auto section = take(kPlotBitSection, kInt8Code))
    m_isPlottable = ResBufHelper::getInt8(section->next) != 0;
  short savedIndex = static_cast<short>(m_color.colorIndex());
  if (auto section = take(kColorAciSection, 0); section && section->next)
    savedIndex = ResBufHelper::getInt16(section->next);
  if (auto section = take(kColorTrueSection, 0); section && section->next && savedIndex == m_color.colorIndex()) {
    try {
      m_color.setColor(static_cast<unsigned>(ResBufHelper::getInt32(section->next)));
      // An index the file held beside the colour other than its nearest
      // stays the colour's own.
      if (savedIndex != m_color.colorIndex())
        m_color.setOwnColorIndex(static_cast<unsigned short>(savedIndex));
    } catch (const std::logic_error&) {
      // A damaged colour word is not taken.
    }
  }
  if (auto section = take(kColorNameSection, 0); section && section->next && savedIndex == m_color.colorIndex()) {
    if (const QVDB::String* name = ResBufHelper::getString(section->next))
      m_color.setNames(name->c_str(), nullptr);
  }
  if (auto section = take(kMaterialSection, 0); section && section->next)
    m_materialId = ResBufHelper::getObjectId(section->next, db);
  if (changed)
    QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}

bool QVDbLayerTableRecordImpl::loadsAsConstraintLayer(const QVDB::String& name) {
  return name == Names::kAdskConstraints || name == Names::kAdskConstraints + 1 || name == kDynamicConstraintLayer;
}

void QVDbLayerTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                             QVDB::AcDbDwgVersion version) {
  if (objectId().isNull())
    return;
  QVDbSymbolTableRecordImpl::convertOnLoad(object, type, version);
  // A record erased there has lost its id.
  if (objectId().isNull() || object->isErased())
    return;
  auto* record = static_cast<QVDbSymbolTableRecord*>(object);
  const QVDB::String name = getName();
  if (name == kDynamicConstraintLayer) {
    record->setName(QVDB::String(Names::kAdskConstraints));
  } else if (name == Names::kAdskConstraints + 1 || name == Names::kAdskSystemLights + 1) {
    takeShownDescription();
    setFlag(kLocked, false);
    setFlag(kFrozen, false);
    record->setName(QVDB::String(L"*") + name);
  }
  readRoundTrip(object);
  QVDbObjectId layerOfScale;
  const QVDbObjectId own = objectId();
  if (qvDbGetScaleFromLayer(own, &layerOfScale).isNull())
    return;
  QVDbDatabase* db = database();
  // Erasing takes the id from the layer.
  object->erase(true);
  if (db == nullptr)
    return;
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db)->header();
  if (header.m_CLAYER == own)
    header.m_CLAYER = layerOfScale.isValid() ? layerOfScale : db->layerZero();
}
