// The load conversion of a material: the values older files and other
// writers keep in records of its extension dictionary go into the
// material's fields, and the working maps are filled.
#include "Rendering/DbMaterialImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordDxfFiler.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiVariant.h>
#include <QV/Gi/GiWoodTexture.h>

#include "Database/DatabaseImpl.h"

#include <memory>

namespace {

constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kSection[] = L"MATERIAL";
constexpr wchar_t kAdvancedEntry[] = L"ADVMATERIAL";
constexpr wchar_t kTileSuffix[] = L"TILE";
constexpr wchar_t kContainer[] = L"Container";
constexpr int kSectionCode = 102;
constexpr int kContainerCode = 360;
// Files up to this version carry the later values in the carry-over record.
constexpr int kCarryOverUpTo = 25;
// Records of this version on hold them themselves.
constexpr int kLaterValuesFrom = 26;
constexpr int kSourceCodes[] = {72, 77, 171, 175, 179, 273};

bool holdsText(int code) {
  const int type = QVDxfCode::GetType(code);
  return type == QVDxfCode::String || type == QVDxfCode::Name;
}

bool isSourceCode(int code) {
  for (int source : kSourceCodes)
    if (source == code)
      return true;
  return false;
}

// The value of one item, from a chain of result buffers or from a filer.
class ItemValue {
 public:
  virtual ~ItemValue() = default;
  virtual short int16() const = 0;
  virtual int int32() const = 0;
  virtual double real() const = 0;
};

class ChainValue : public ItemValue {
 public:
  explicit ChainValue(const resbuf* item) : m_item(item) {}
  short int16() const override { return ResBufHelper::getInt16(m_item); }
  int int32() const override { return ResBufHelper::getInt32(m_item); }
  double real() const override { return ResBufHelper::getDouble(m_item); }

 private:
  const resbuf* m_item;
};

class FilerValue : public ItemValue {
 public:
  explicit FilerValue(QVDbDxfFiler* filer) : m_filer(filer) {}
  short int16() const override { return m_filer->ReadInt16(); }
  int int32() const override { return m_filer->ReadInt32(); }
  double real() const override { return m_filer->ReadDouble(); }

 private:
  QVDbDxfFiler* m_filer;
};

// The procedural texture being built from items, one value per item.
class TextureItems {
 public:
  // False for a code that is no texture item.
  bool take(int code, const ItemValue& item) {
    switch (code) {
      case 277: start(item.int16()); return true;
      case 278: woodColor(1, [&](QVGiMaterialColor& c) { setMethod(c, item.int16()); }); return true;
      case 279: woodColor(2, [&](QVGiMaterialColor& c) { setMethod(c, item.int16()); }); return true;
      case 280: marbleColor(1, [&](QVGiMaterialColor& c) { setMethod(c, item.int16()); }); return true;
      case 281: marbleColor(2, [&](QVGiMaterialColor& c) { setMethod(c, item.int16()); }); return true;
      case 140: woodColor(1, [&](QVGiMaterialColor& c) { c.setFactor(item.real()); }); return true;
      case 141: woodColor(2, [&](QVGiMaterialColor& c) { c.setFactor(item.real()); }); return true;
      case 145: marbleColor(1, [&](QVGiMaterialColor& c) { c.setFactor(item.real()); }); return true;
      case 146: marbleColor(2, [&](QVGiMaterialColor& c) { c.setFactor(item.real()); }); return true;
      case 95: woodColor(1, [&](QVGiMaterialColor& c) { setWord(c, item.int32()); }); return true;
      case 96: woodColor(2, [&](QVGiMaterialColor& c) { setWord(c, item.int32()); }); return true;
      case 97: marbleColor(1, [&](QVGiMaterialColor& c) { setWord(c, item.int32()); }); return true;
      case 98: marbleColor(2, [&](QVGiMaterialColor& c) { setWord(c, item.int32()); }); return true;
      case 142: wood().setRadialNoise(item.real()); return true;
      case 143: wood().setAxialNoise(item.real()); return true;
      case 144: wood().setGrainThickness(item.real()); return true;
      case 147: marble().setVeinSpacing(item.real()); return true;
      case 148: marble().setVeinWidth(item.real()); return true;
      default: return false;
    }
  }

  // The texture of the last kind started; null when none was.
  const QVGiMaterialTexture* made() const { return m_made; }

 private:
  static void setMethod(QVGiMaterialColor& color, short method) {
    color.setMethod(static_cast<QVGiMaterialColor::Method>(method));
  }
  static void setWord(QVGiMaterialColor& color, int word) {
    QVCmEntityColor entity;
    entity.setColor(static_cast<unsigned>(word));
    color.setColor(entity);
  }

  void start(short kind) {
    if (kind == 0) {
      m_wood = std::make_unique<QVGiWoodTexture>();
      m_made = m_wood.get();
    } else if (kind == 1) {
      m_marble = std::make_unique<QVGiMarbleTexture>();
      m_made = m_marble.get();
    } else {
      QV_FATAL();
    }
  }
  QVGiWoodTexture& wood() {
    if (!m_wood)
      QV_FATAL();
    return *m_wood;
  }
  QVGiMarbleTexture& marble() {
    if (!m_marble)
      QV_FATAL();
    return *m_marble;
  }
  template <class Change>
  void woodColor(int which, Change change) {
    QVGiMaterialColor color;
    color = which == 1 ? wood().color1() : wood().color2();
    change(color);
    which == 1 ? wood().setColor1(color) : wood().setColor2(color);
  }
  template <class Change>
  void marbleColor(int which, Change change) {
    QVGiMaterialColor color;
    color = which == 1 ? marble().stoneColor() : marble().veinColor();
    change(color);
    which == 1 ? marble().setStoneColor(color) : marble().setVeinColor(color);
  }

  std::unique_ptr<QVGiWoodTexture> m_wood;
  std::unique_ptr<QVGiMarbleTexture> m_marble;
  const QVGiMaterialTexture* m_made = nullptr;
};

// The xrecord of the extension dictionary under `key`, opened for write;
// null when there is none.
QVDbXrecord* recordOf(QVDbDictionary* dictionary, const QVDB::String& key) {
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(key.c_str(), entry, QVDB::kForWrite) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbXrecord*>(entry);
}

// A record taken over: gone from the dictionary, which goes too once empty.
void dropRecord(QVDbObject* object, QVDbDictionary* dictionary, QVDbXrecord* record, const QVDB::String& key) {
  record->erase(true);
  dictionary->remove(key.c_str());
  object->releaseExtensionDictionary();
}

}  // namespace

void QVDbMaterialImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  if (version <= kCarryOverUpTo) {
    auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    if (QVDbXrecord* record = recordOf(dictionary, QVDB::String(kRoundTripEntry))) {
      resbuf* chain = nullptr;
      record->rbChain(&chain, database());
      const QVSharedPtr<resbuf> holder = ResBufHelper::getHolder(chain);
      resbuf* item = chain;
      while (item != nullptr && !(item->restype == kSectionCode && ResBufHelper::getString(item) != nullptr &&
                                  *ResBufHelper::getString(item) == QVDB::String(kSection)))
        item = item->next;
      if (item != nullptr) {
        ResBufHelper::nextResBufWithCheck(item, 148);
        m_translucence = ResBufHelper::getDouble(item);
        ResBufHelper::nextResBufWithCheck(item, 149);
        m_selfIllumination = ResBufHelper::getDouble(item);
        ResBufHelper::nextResBufWithCheck(item, 149);
        m_reflectivity = ResBufHelper::getDouble(item);
        ResBufHelper::nextResBufWithCheck(item, 93);
        m_illuminationModel = ResBufHelper::getInt32(item);
        ResBufHelper::nextResBufWithCheck(item, 94);
        m_channelFlags = ResBufHelper::getInt32(item);
        ResBufHelper::nextResBufWithCheck(item, 282);
        m_mode = ResBufHelper::getInt8(item);
        for (int channel = kDiffuse; channel <= kRefraction; ++channel) {
          ResBufHelper::nextResBufWithCheck(item, kSourceCodes[channel]);
          QVGiMaterialMap& map = filedMap(channel);
          map.setSource(static_cast<QVGiMaterialMap::Source>(ResBufHelper::getInt16(item)));
          if (map.source() == QVGiMaterialMap::kProcedural)
            item = ReadResBufTexture(item, map);
        }
        // One more item closes the section; a record may end without it.
        // The entry goes with the record, so that no entry names an erased
        // object.
        dropRecord(object, dictionary, record, QVDB::String(kRoundTripEntry));
      }
    }
  }
  SyncMaps(object, type, version);
}

void QVDbMaterialImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (version >= kLaterValuesFrom)
    return;
  const QVDbMaterialImpl fresh;
  const bool later = m_translucence != fresh.m_translucence || m_selfIllumination != fresh.m_selfIllumination ||
                     m_reflectivity != fresh.m_reflectivity || m_illuminationModel != fresh.m_illuminationModel ||
                     m_channelFlags != fresh.m_channelFlags || m_mode != fresh.m_mode;
  if (later || (type != QVDB::kDwg && m_diffuseMap.source() == QVGiMaterialMap::kProcedural))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}

void QVDbMaterialImpl::SyncMaps(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  ReadAdvMaterial(object, type, version);
  for (int channel = kDiffuse; channel <= kRefraction; ++channel)
    ReadUVTiling(object, filedMap(channel), channel, type, version);
  for (int channel = kDiffuse; channel <= kRefraction; ++channel)
    SyncWithXRec(object, filedMap(channel), workingMap(channel), channel, type, version, true);
}

resbuf* QVDbMaterialImpl::ReadResBufTexture(resbuf* item, QVGiMaterialMap& map) {
  TextureItems texture;
  resbuf* last = item;
  for (resbuf* next = item->next; next != nullptr && texture.take(next->restype, ChainValue(next));
       next = next->next)
    last = next;
  map.setTexture(texture.made());
  return last;
}

void QVDbMaterialImpl::ReadAdvMaterial(QVDbObject* object, QVDB::SaveFileType, QVDB::AcDbDwgVersion) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  const QVDB::String key(kAdvancedEntry);
  QVDbXrecord* record = recordOf(dictionary, key);
  if (record == nullptr) {
    object->releaseExtensionDictionary();
    return;
  }
  {
    QVDbXrecordDxfFiler filer(record, database());
    while (!filer.atEOF()) {
      switch (filer.nextItem()) {
        case 270: m_luminanceMode = filer.ReadInt16(); break;
        case 272: m_globalIllumination = filer.ReadInt16(); break;
        case 273: m_finalGather = filer.ReadInt16(); break;
        case 290: m_twoSided = filer.ReadBool(); break;
        case 293: m_anonymous = filer.ReadBool(); break;
        case 460: m_colorBleedScale = filer.ReadDouble(); break;
        case 461: m_indirectBumpScale = filer.ReadDouble(); break;
        case 462: m_reflectanceScale = filer.ReadDouble(); break;
        case 463: m_transmittanceScale = filer.ReadDouble(); break;
        case 464: m_luminance = filer.ReadDouble(); break;
        default: break;
      }
    }
  }
  dropRecord(object, dictionary, record, key);
  m_hasAdvancedData = true;
}

void QVDbMaterialImpl::ReadUVTiling(QVDbObject* object, QVGiMaterialMap& map, int channel, QVDB::SaveFileType,
                                    QVDB::AcDbDwgVersion) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  const QVDB::String key = XRecTypeToStr(channel) + QVDB::String(kTileSuffix);
  QVDbXrecord* record = recordOf(dictionary, key);
  if (record == nullptr) {
    object->releaseExtensionDictionary();
    return;
  }
  QVGiMapper mapper = map.mapper();
  {
    QVDbXrecordDxfFiler filer(record, database());
    while (!filer.atEOF()) {
      switch (filer.nextItem()) {
        case 270: mapper.setUTiling(static_cast<QVGiMapper::Tiling>(filer.ReadInt16())); break;
        case 271: mapper.setVTiling(static_cast<QVGiMapper::Tiling>(filer.ReadInt16())); break;
        default: break;
      }
    }
  }
  map.setMapper(mapper);
  dropRecord(object, dictionary, record, key);
}

void QVDbMaterialImpl::SyncWithXRec(QVDbObject* object, QVGiMaterialMap& map, QVGiMaterialMap& working, int channel,
                                    QVDB::SaveFileType, QVDB::AcDbDwgVersion, bool read) {
  working = map;
  if (!read)
    return;
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  const QVDB::String key = XRecTypeToStr(channel);
  QVDbXrecord* record = recordOf(dictionary, key);
  if (record == nullptr) {
    object->releaseExtensionDictionary();
    return;
  }
  std::unique_ptr<QVGiMaterialTexture> texture;
  {
    QVDbXrecordDxfFiler filer(record, database());
    bool container = false;
    while (!container && !filer.atEOF()) {
      // The container mark is a text: an item of its code holding an id is
      // never one.
      container = filer.nextItem() == kContainerCode && holdsText(kContainerCode) &&
                  filer.ReadString() == QVDB::String(kContainer);
    }
    if (!container) {
      object->releaseExtensionDictionary();
      return;
    }
    texture.reset(ReadProceduralTexture(&filer));
    if (!texture) {
      QVGiVariant definition;
      ReadGenericTexture(&filer, definition);
      auto generic = std::make_unique<QVGiGenericTexture>();
      generic->setDefinition(definition);
      texture = std::move(generic);
    }
  }
  working.setTexture(texture.get());
  working.setSource(QVGiMaterialMap::kProcedural);
  dropRecord(object, dictionary, record, key);
}

QVGiMaterialTexture* QVDbMaterialImpl::ReadProceduralTexture(QVDbDxfFiler* filer) {
  if (filer->atEOF())
    return nullptr;
  if (!isSourceCode(filer->nextItem())) {
    filer->pushBackItem();
    return nullptr;
  }
  filer->ReadInt16();
  TextureItems texture;
  const FilerValue value(filer);
  while (!filer->atEOF()) {
    if (!texture.take(filer->nextItem(), value)) {
      filer->pushBackItem();
      break;
    }
  }
  const QVGiMaterialTexture* made = texture.made();
  if (made == nullptr)
    return nullptr;
  if (const auto* wood = dynamic_cast<const QVGiWoodTexture*>(made))
    return new QVGiWoodTexture(*wood);
  return new QVGiMarbleTexture(*static_cast<const QVGiMarbleTexture*>(made));
}

void QVDbMaterialImpl::ReadGenericTexture(QVDbDxfFiler* filer, QVGiVariant& variant) {
  if (!filer->atEOF())
    readGenericTextureVariant(filer, variant);
}
