/*
 * Turns the child elements of six kinds of dictionary item into the fields of their database
 * objects: materials, render settings, colours, wipeout variables, image definitions and raster
 * variables. The functions at the end each build a processor for one key. Its onStart offers an
 * element to itemChild first and returns the child that makes, if any; only then does it look the
 * name up in a table of rows or compare it directly. Most values go straight into the object
 * through m_pImpl. A material also gathers its map transforms and the diffuse map's texture in the
 * processor, and these reach the object only in onEnd, so a material is complete only after its
 * element has closed.
 */
#include "XmlLoader/XmlMaterials.h"

#include "Dictionaries/DbWipeoutVariablesImpl.h"
#include "Entity/DbColorImpl.h"
#include "Entities/DbRasterImageDefImpl.h"
#include "Entities/DbRasterVariablesImpl.h"
#include "Rendering/DbMaterialImpl.h"
#include "Rendering/DbRapidRTRenderSettingsImpl.h"
#include "XmlLoader/XmlGeMatrix3d.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbColor.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiVariant.h>
#include <QV/Gi/GiWoodTexture.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace XmlProcessor {
namespace {

// ------------------------------------------------------------ material

using M = QVDbMaterialImpl;

// The element prefix of each map and the spellings its mapper keys have in
// the form, in channel order.
const struct {
  // What remains of an element name after this prefix selects the map's property:
  // "OpacityMapSource" gives channel 3 and the remainder "Source".
  const char* prefix;
  // Compared with the remainder, not with the whole name, so it carries no map prefix.
  const char* uTiling;
  // The letter case changes at another row than that of the tiling key: from the third row on
  // here, from the fifth on there. The two spellings therefore can't be derived from one another.
  const char* autoTransform;
} kMaps[] = {
    {"DiffuseMap", "MapperuTiling", "MapperautoTransform"},
    {"SpecularMap", "MapperuTiling", "MapperautoTransform"},
    {"ReflectionMap", "MapperuTiling", "MapperAutoTransform"},
    {"OpacityMap", "MapperuTiling", "MapperAutoTransform"},
    {"BumpMap", "MapperUTiling", "MapperAutoTransform"},
    {"RefractionMap", "MapperUTiling", "MapperAutoTransform"},
};
// Has to equal the number of rows in kMaps, since one index serves the rows, m_transforms and
// filedMap() alike. A new map needs a row and a higher count together.
constexpr int kChannels = 6;

// The colours: the method and factor elements, and the element of the
// colour word, which the writer gives only for an override.
const struct {
  // Followed by "Method" or "Factor" in the elements of those two parts.
  const char* prefix;
  // The whole element name, not a remainder. The first two colours use the bare prefix for their
  // word, while the specular one appends a second "Color", so the word can't be recognised from
  // the remainder alone.
  const char* word;
  // A member pointer, so that one row serves whichever material is being read.
  QVGiMaterialColor M::*color;
} kColors[] = {
    {"AmbientColor", "AmbientColor", &M::m_ambientColor},
    {"DiffuseColor", "DiffuseColor", &M::m_diffuseColor},
    {"SpecularColor", "SpecularColorColor", &M::m_specularColor},
};

// Tried before the colour and map prefixes. A name matched here goes no further, so a new row must
// not take a name that the colours, maps or textures need.
const ValueRow<M> kMaterialRows[] = {
    {"Name", &readMember<M, &M::m_name>},
    {"Description", &readMember<M, &M::m_description>},
    {"SpecularGloss", &readMember<M, &M::m_specularGloss>},
    {"OpacityPercent", &readMember<M, &M::m_opacityPercent>},
    {"RefractionIndex", &readMember<M, &M::m_refractionIndex>},
    {"Translucence", &readMember<M, &M::m_translucence>},
    {"SelfIllumination", &readMember<M, &M::m_selfIllumination>},
    {"Reflectivity", &readMember<M, &M::m_reflectivity>},
    {"IlluminationModel", &readMember<M, &M::m_illuminationModel>},
    {"Mode",
     [](XmlfileSAXHandler* handler, M& material, int attributeCount, const char** attributes) {
       // The value passes through eight signed bits, with the material's present mode as the
       // starting value.
       material.m_mode = readOver(handler, static_cast<signed char>(material.m_mode), attributeCount, attributes);
     }},
    // Written in 32 bits; a missing value is 0.
    {"ChannelFlags",
     [](XmlfileSAXHandler* handler, M& material, int attributeCount, const char** attributes) {
       material.m_channelFlags = readTemporary<int>(handler, attributeCount, attributes);
     }},
};

// The remainder of `name` after `prefix`; null when it does not start so.
const char* after(const char* name, const char* prefix) {
  // The result points into `name` itself and lives no longer than it does. after("BumpMapSource",
  // "BumpMap") is "Source"; a name equal to the prefix gives an empty string, which is not null
  // and so still counts as a match.
  const std::size_t length = std::strlen(prefix);
  return std::strncmp(name, prefix, length) == 0 ? name + length : nullptr;
}

// The definition of a generic texture, which the writer gives as a flat run
// of elements: a table as its named elements, each name followed by its
// value, and an "Unknown" after the last; a colour as its index, word and
// name, and an "Unknown" after them.
class GenericDefinition {
  // The root table counts too: the size is tested before a table is opened, so at most 32 are open
  // at once.
  static constexpr std::size_t kMostNesting = 32;

 public:
  // Takes the run one element at a time, with m_open as the stack of unfinished tables. For the
  // names "a" and "b", the integer 5 and two "Unknown": "a" opens the root, "b" opens a table to
  // be the value of "a", 5 is stored under "b", the first "Unknown" stores that table under "a" in
  // the root, and the second makes the root the definition.
  void child(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    if (is(name, "GenericTextureVariantTable")) {
      // A name right after a name: the first one's value is a table. Tables
      // nest no deeper than a definition needs: below that, names stay in
      // the deepest table.
      if ((m_named || m_open.empty()) && m_open.size() < kMostNesting)
        open();
      // Only now may the new name replace the pending one, because open() has just used the old
      // one as the name of the table it made.
      m_name = readTemporary<QVDB::String>(handler, attributeCount, attributes);
      m_named = true;
    } else if (is(name, "GenericTextureVariantBool")) {
      put(QVGiVariant(readTemporary<bool>(handler, attributeCount, attributes)));
    } else if (is(name, "GenericTextureVariantInt")) {
      // Read as 16 bits; the cast then selects the variant's int constructor.
      put(QVGiVariant(static_cast<int>(readTemporary<short>(handler, attributeCount, attributes))));
    } else if (is(name, "GenericTextureVariantDouble")) {
      put(QVGiVariant(readTemporary<double>(handler, attributeCount, attributes)));
    } else if (is(name, "GenericTextureVariantString")) {
      put(QVGiVariant(readTemporary<QVDB::String>(handler, attributeCount, attributes).c_str()));
    } else if (is(name, "ColorIndex")) {
      // The index itself is not read. The element only starts a colour, which stays pending until
      // the next "Unknown"; the name waiting for it stays pending as well.
      m_inColor = true;
      m_color = QVCmEntityColor(QVCmEntityColor::kByColor);
    } else if (m_inColor && is(name, "Color")) {
      unsigned int word = m_color.getRGBM();
      handler->filer->ReadUInt32(word, attributeCount, attributes);
      // 0x00FF8000 has an empty top byte and gives red 255, green 128 and blue 0. With a non-zero
      // top byte the word is taken whole, method included.
      try {
        // The writer gives the colour's red, green and blue; older dumps
        // carry the whole word with its colour method.
        if ((word >> 24) == 0)
          m_color.setRGB(static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                         static_cast<std::uint8_t>(word));
        else
          m_color.setColor(word);
      } catch (const std::logic_error&) {
        // A word of no colour method keeps the colour as it was.
      }
    } else if (is(name, "Unknown")) {
      // The same element ends a colour and a table, so end() decides by the state which of the two
      // it is.
      end();
    }
  }

  // The definition read; tables the run left open are closed.
  const QVGiVariant& definition() {
    // A colour whose closing "Unknown" did not come is dropped, not stored.
    m_inColor = false;
    // Each close() removes one table and hands it to the one below, so the loop ends with the
    // outermost table in m_root. A name still without a value is lost here, as close() overwrites
    // it.
    while (!m_open.empty())
      close();
    return m_root;
  }

 private:
  // A new table, the value of the pending name (or the root).
  void open() {
    // The outermost table has no name and gets an empty one, which is never used as a key: when
    // that table closes, nothing is open below it and put() makes it the root.
    m_open.emplace_back(m_named ? m_name : QVDB::String(), emptyTable());
    m_named = false;
  }

  void close() {
    // Taken off the stack before it is stored, because put() writes into the last open table,
    // which must by then be the parent.
    std::pair<QVDB::String, QVGiVariant> done = std::move(m_open.back());
    m_open.pop_back();
    // Restores the state from before open(): the parent waits for the value of this table's name,
    // and the finished table is that value. With no parent left there is no name to fill.
    m_named = !m_open.empty();
    m_name = done.first;
    put(done.second);
  }

  void put(const QVGiVariant& value) {
    // A value outside of any table becomes the whole definition, so a definition need not be a
    // table.
    if (m_open.empty()) {
      m_root = value;
    } else if (m_named) {
      // A value inside a table is stored only under a pending name; without one it is ignored.
      m_open.back().second.setElem(m_name.c_str(), value);
    }
    // A name takes one value. Clearing the flag also lets the next "Unknown" close the table
    // instead of adding an empty one.
    m_named = false;
  }

  void end() {
    // The order of the tests matters. A pending colour comes first, since its name is still
    // pending too and would otherwise receive an empty table.
    if (m_inColor) {
      m_inColor = false;
      put(QVGiVariant(m_color));
    } else if (m_named) {
      // A name with nothing before the end: an empty table.
      put(emptyTable());
    } else if (!m_open.empty()) {
      // Nothing is pending, so the innermost table is complete.
      close();
    } else {
      // An end with no table open, as when "Generic" is followed by "Unknown" alone, makes the
      // definition an empty table.
      m_root = emptyTable();
    }
  }

  // A table without elements (a table variant holds its elements from its
  // first one on).
  static QVGiVariant emptyTable() {
    QVGiVariant table;
    // The element is added only to turn the variant into a table and is deleted at once.
    table.setElem(L"", QVGiVariant());
    table.deleteElem(L"");
    return table;
  }

  // The finished definition; it is set when the outermost table closes or when a value comes with
  // no table open.
  QVGiVariant m_root;
  // The open tables, outermost first, each with the name under which its parent will store it.
  std::vector<std::pair<QVDB::String, QVGiVariant>> m_open;
  // Meaningful only while m_named is true.
  QVDB::String m_name;
  bool m_named = false;
  // While set, "Color" is taken as the word of m_color; outside a colour that element is ignored.
  bool m_inColor = false;
  QVCmEntityColor m_color;
};

class DbMaterial : public DbDictionaryItem<QVDbMaterial, QVDbMaterialImpl> {
 public:
  // The reset stands in the constructor so that it precedes every child: a "ChannelFlags" element
  // read later still wins.
  DbMaterial(XmlfileSAXHandler* handler, const QVDB::String& key) : DbDictionaryItem(handler, key) {
    // The writer leaves out channel flags of 0.
    m_pImpl->m_channelFlags = 0;
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Names are tried from the most specific to the least. Texture elements come last because
    // theirs, such as "Color" or "Unknown", carry no prefix that tells them from others.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (readRow(kMaterialRows, handler, *m_pImpl, name, attributeCount, attributes))
      return nullptr;
    for (const auto& row : kColors)
      if (const char* rest = after(name, row.prefix)) {
        // For "SpecularColorColor" the remainder is "Color" and the word flag is set; for
        // "AmbientColor" the remainder is empty and the flag alone identifies it. When readColor()
        // declines, the search goes on to the maps and the texture.
        if (readColor(handler, m_pImpl->*row.color, rest, is(name, row.word), attributeCount, attributes))
          return nullptr;
      }
    // A map prefix settles the matter: the element is not offered to the texture even if the
    // remainder names no known property.
    for (int channel = 0; channel < kChannels; ++channel)
      if (const char* rest = after(name, kMaps[channel].prefix))
        return mapChild(handler, channel, rest, attributeCount, attributes);
    textureChild(handler, name, attributeCount, attributes);
    return nullptr;
  }

  // The transforms go to the maps at the end, the identity where the form
  // gave none.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbDictionaryItem::onEnd(handler, name);
    // The diffuse map's procedural texture, once its values are in.
    if (m_wood) {
      // At most one of the three textures exists, as textureChild() drops the others when it
      // starts one. With none, the diffuse map's texture is not touched.
      m_pImpl->m_diffuseMap.setTexture(m_wood.get());
    } else if (m_marble) {
      m_pImpl->m_diffuseMap.setTexture(m_marble.get());
    } else if (m_generic) {
      QVGiGenericTexture generic;
      generic.setDefinition(m_generic->definition());
      m_pImpl->m_diffuseMap.setTexture(&generic);
    }
    for (int channel = 0; channel < kChannels; ++channel) {
      QVGiMaterialMap& map = m_pImpl->filedMap(channel);
      // The mapper is changed in a copy and set back, so the projection, tiling and automatic
      // transform read earlier are kept and only the transform is replaced.
      QVGiMapper mapper(map.mapper());
      mapper.setTransform(m_transforms[channel]);
      map.setMapper(mapper);
    }
  }

 private:
  // False when `rest` names no part of a colour.
  bool readColor(XmlfileSAXHandler* handler, QVGiMaterialColor& color, const char* rest, bool word,
                 int attributeCount, const char** attributes) {
    // True means that the element was recognised, even when its value could not be used, so that
    // the caller stops looking.
    if (is(rest, "Method")) {
      color.setMethod(static_cast<QVGiMaterialColor::Method>(readTemporary<short>(handler, attributeCount, attributes)));
    } else if (is(rest, "Factor")) {
      color.setFactor(readOver(handler, color.factor(), attributeCount, attributes));
    } else if (word) {
      unsigned int rgbm = color.color().getRGBM();
      // Without a readable word the colour stays untouched, instead of being assigned its own word
      // again.
      if (!handler->filer->ReadUInt32(rgbm, attributeCount, attributes))
        return true;
      QVCmEntityColor value;
      try {
        value.setColor(rgbm);
      } catch (const std::logic_error&) {
        // A word of no colour method leaves the colour as it was.
        return true;
      }
      color.setColor(value);
    } else {
      return false;
    }
    return true;
  }

  std::unique_ptr<IBase> mapChild(XmlfileSAXHandler* handler, int channel, const char* rest, int attributeCount,
                                  const char** attributes) {
    QVGiMaterialMap& map = m_pImpl->filedMap(channel);
    // The matrix has children of its own, so it gets a processor that fills this array entry while
    // its element is open. The mapper can't take the transform here, as the entry is not filled
    // yet; onEnd() copies it.
    if (is(rest, "MapperTransform"))
      return std::make_unique<GeMatrix3d>(&m_transforms[channel]);
    // A working copy: each mapper branch changes one property and stores the copy again, so the
    // properties may come in any order.
    QVGiMapper mapper(map.mapper());
    if (is(rest, "BlendFactor")) {
      map.setBlendFactor(readOver(handler, map.blendFactor(), attributeCount, attributes));
    } else if (is(rest, "Source")) {
      map.setSource(static_cast<QVGiMaterialMap::Source>(
          readOver(handler, static_cast<short>(map.source()), attributeCount, attributes)));
    } else if (is(rest, "SourceFileName")) {
      map.setSourceFileName(readTemporary<QVDB::String>(handler, attributeCount, attributes).c_str());
    } else if (is(rest, "MapperProjection")) {
      mapper.setProjection(static_cast<QVGiMapper::Projection>(readTemporary<short>(handler, attributeCount, attributes)));
      map.setMapper(mapper);
    } else if (is(rest, kMaps[channel].uTiling)) {
      // The spelling comes from the channel's row: "BumpMapMapperUTiling" is channel 4 with the
      // remainder "MapperUTiling", which is that row's key.
      mapper.setUTiling(static_cast<QVGiMapper::Tiling>(
          readOver(handler, static_cast<short>(mapper.uTiling()), attributeCount, attributes)));
      map.setMapper(mapper);
    } else if (is(rest, kMaps[channel].autoTransform)) {
      mapper.setAutoTransform(static_cast<QVGiMapper::AutoTransform>(
          readOver(handler, static_cast<short>(mapper.autoTransform()), attributeCount, attributes)));
      map.setMapper(mapper);
    }
    return nullptr;
  }

  // The wood or marble texture of the diffuse map: its kind's element comes
  // first, its colours and numbers after it. What the writer leaves out is
  // 0, as it leaves out values of 0.
  void textureChild(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    const auto number = [&](double current) { return readOver(handler, current, attributeCount, attributes); };
    // Colours have no copy of their own: the changed one is assigned.
    QVGiMaterialColor changed;
    // Returns a reference to the shared `changed`, so the result must be passed on before the next
    // call overwrites it. For "Color1Factor" the remainder is "Factor"; for "Color1Color" it is
    // "Color", which marks the word.
    const auto color = [&](const QVGiMaterialColor& current, const char* rest) -> const QVGiMaterialColor& {
      changed = current;
      readColor(handler, changed, rest, is(rest, "Color"), attributeCount, attributes);
      return changed;
    };
    if (is(name, "Generic")) {
      m_wood.reset();
      m_marble.reset();
      m_generic = std::make_unique<GenericDefinition>();
    } else if (m_generic) {
      // The definition sees the names as they are, and it ignores those it doesn't know.
      m_generic->child(handler, name, attributeCount, attributes);
    } else if (is(name, "Wood")) {
      m_generic.reset();
      m_marble.reset();
      m_wood = std::make_unique<QVGiWoodTexture>();
      // Replaces the defaults of the new texture before any of its elements is read, since a
      // left-out element would otherwise leave them standing.
      m_wood->setColor1(unset(changed, m_wood->color1()));
      m_wood->setColor2(unset(changed, m_wood->color2()));
      m_wood->setRadialNoise(0.0);
      m_wood->setAxialNoise(0.0);
      m_wood->setGrainThickness(0.0);
    } else if (is(name, "Marble")) {
      m_generic.reset();
      m_wood.reset();
      m_marble = std::make_unique<QVGiMarbleTexture>();
      m_marble->setStoneColor(unset(changed, m_marble->stoneColor()));
      m_marble->setVeinColor(unset(changed, m_marble->veinColor()));
      m_marble->setVeinSpacing(0.0);
      m_marble->setVeinWidth(0.0);
    } else if (m_wood) {
      // Elements that come before any texture kind match no branch and are ignored.
      if (const char* rest = after(name, "Color1"))
        m_wood->setColor1(color(m_wood->color1(), rest));
      else if (const char* rest2 = after(name, "Color2"))
        m_wood->setColor2(color(m_wood->color2(), rest2));
      else if (is(name, "RadialNoise"))
        m_wood->setRadialNoise(number(m_wood->radialNoise()));
      else if (is(name, "AxialNoise"))
        m_wood->setAxialNoise(number(m_wood->axialNoise()));
      else if (is(name, "GrainThickness"))
        m_wood->setGrainThickness(number(m_wood->grainThickness()));
    } else if (m_marble) {
      if (const char* rest = after(name, "StoneColor"))
        m_marble->setStoneColor(color(m_marble->stoneColor(), rest));
      else if (const char* rest2 = after(name, "VeinColor"))
        m_marble->setVeinColor(color(m_marble->veinColor(), rest2));
      else if (is(name, "VeinSpacing"))
        m_marble->setVeinSpacing(number(m_marble->veinSpacing()));
      else if (is(name, "VeinWidth"))
        m_marble->setVeinWidth(number(m_marble->veinWidth()));
    }
  }

  // A texture colour as the writer's defaults have it: inherited, factor 0.
  static const QVGiMaterialColor& unset(QVGiMaterialColor& color, const QVGiMaterialColor& current) {
    // Only the method and the factor are reset; the colour word stays that of `current`. The
    // result refers to the caller's `color`, so it changes with the next use of that object.
    color = current;
    color.setMethod(QVGiMaterialColor::kInherit);
    color.setFactor(0.0);
    return color;
  }

  // Filled by the matrix processors through pointers to the entries, so the array must stay in
  // place until the element ends.
  QVGeMatrix3d m_transforms[kChannels];
  // The textures are built up here and handed to the diffuse map in onEnd().
  std::unique_ptr<QVGiWoodTexture> m_wood;
  std::unique_ptr<QVGiMarbleTexture> m_marble;
  std::unique_ptr<GenericDefinition> m_generic;
};

// ------------------------------------------------------------ render settings

using R = QVDbRapidRTRenderSettingsImpl;

// An enumeration read into a zeroed value first: a missing value is 0.
template <class E, class T, E R::*Member>
void readZeroed(XmlfileSAXHandler* handler, R& settings, int attributeCount, const char** attributes) {
  // T is the type in which the number is read before the cast to E: unsigned char for the render
  // target, int for the lighting model and the filter type.
  settings.*Member = static_cast<E>(readTemporary<T>(handler, attributeCount, attributes));
}

template <float R::*Member>
void readFloat(XmlfileSAXHandler* handler, R& settings, int attributeCount, const char** attributes) {
  // The member goes to the filer directly, with no zeroed temporary in between as in readZeroed().
  handler->filer->ReadFloat(settings.*Member, attributeCount, attributes);
}

// The rows differ in their treatment of a missing value: those with readZeroed set the member to
// 0, so exchanging one for readMember would change more than the type.
const ValueRow<R> kRenderRows[] = {
    {"ClassVersion", &readMember<R, &R::m_classVersion>},
    {"Name", &readMember<R, &R::m_name>},
    {"Description", &readMember<R, &R::m_description>},
    {"DisplayIndex", &readMember<R, &R::m_displayIndex>},
    {"MaterialsEnabled", &readMember<R, &R::m_materialsEnabled>},
    {"TextureSampling", &readMember<R, &R::m_textureSampling>},
    {"BackFacesEnabled", &readMember<R, &R::m_backFacesEnabled>},
    {"ShadowsEnabled", &readMember<R, &R::m_shadowsEnabled>},
    {"PreviewImageFileName", &readMember<R, &R::m_previewImageFileName>},
    {"Predefined", &readMember<R, &R::m_isPredefined>},
    {"RTClassVersion", &readMember<R, &R::m_rtClassVersion>},
    {"RenderTarget", &readZeroed<QVDbRapidRTRenderSettings::RenderTarget, unsigned char, &R::m_renderTarget>},
    {"RenderLevel", &readMember<R, &R::m_renderLevel>},
    {"RenderTime", &readMember<R, &R::m_renderTime>},
    {"LightingModel", &readZeroed<QVGiLightingMode, int, &R::m_lightingModel>},
    {"FilterType", &readZeroed<QVGiFilterType, int, &R::m_filterType>},
    {"FilterWidth", &readFloat<&R::m_filterWidth>},
    {"FilterHeight", &readFloat<&R::m_filterHeight>},
};

// The settings take an extension dictionary and extended data as every
// dictionary item does.
class DbRapidRTRenderSettings
    : public DbDictionaryItem<QVDbRapidRTRenderSettings, QVDbRapidRTRenderSettingsImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    readRow(kRenderRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// ------------------------------------------------------------ wipeout variables

class DbWipeoutVariables : public DbDictionaryItem<QVDbWipeoutVariables, QVDbWipeoutVariablesImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "ShowFrame"))
      handler->filer->ReadInt16(m_pImpl->m_showFrame, attributeCount, attributes);
    return nullptr;
  }
};

// A colour object: the colour with the names of its book entry.
class DbColor : public DbDictionaryItem<QVDbColor, QVDbColorImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    // The colour's element bears the class name of the object and holds the value in one piece.
    if (is(name, "QVDbColor"))
      handler->filer->ReadColor(m_pImpl->m_color, attributeCount, attributes);
    return nullptr;
  }
};

// ------------------------------------------------------------ raster objects

using D = QVDbRasterImageDefImpl;

// The stored name, which the active name follows as after a DWG or DXF
// read, so that the image is found again; no file is searched here.
void readFilePath(XmlfileSAXHandler* handler, D& definition, int attributeCount, const char** attributes) {
  // A missing path is passed on as an empty name. The database goes along because the definition
  // is given its name in relation to that drawing.
  definition.setStoredFileName(readTemporary<QVDB::String>(handler, attributeCount, attributes), handler->database,
                               true);
}

// The size, the pixel size and the loaded state are taken from the elements and not worked out
// from the image.
const ValueRow<D> kImageDefRows[] = {
    {"ClassVersion", &readMember<D, &D::m_classVersion>},
    {"FilePath", &readFilePath},
    {"Size", &readMember<D, &D::m_size>},
    {"PixelSize", &readMember<D, &D::m_pixelSize>},
    {"ImageLoaded", &readMember<D, &D::m_loaded>},
    {"ResolutionUnits", &readMember<D, &D::m_resolutionUnits>},
};

class DbRasterImageDef : public DbDictionaryItem<QVDbRasterImageDef, QVDbRasterImageDefImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    readRow(kImageDefRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

using V = QVDbRasterVariablesImpl;

// Three of the element names differ from their members: the frame, the quality and the units, the
// last of which are held as the user scale.
const ValueRow<V> kRasterVariableRows[] = {
    {"ClassVersion", &readMember<V, &V::m_classVersion>},
    {"DisplayFrame", &readMember<V, &V::m_imageFrame>},
    {"DisplayQuality", &readMember<V, &V::m_imageQuality>},
    {"Units", &readMember<V, &V::m_userScale>},
};

class DbRasterVariables : public DbDictionaryItem<QVDbRasterVariables, QVDbRasterVariablesImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    readRow(kRasterVariableRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

template <class P>
std::unique_ptr<IBase> item(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                            const char** attributes) {
  // P needs a constructor from the handler and the key. Most processors inherit it; DbMaterial has
  // its own, which takes the same arguments. The caller owns the processor returned.
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

}  // namespace

// This function and the five below differ only in the processor type they name. They are the only
// way to these processors from outside, as the classes themselves lie in the unnamed namespace.
std::unique_ptr<IBase> materialItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                    const char** attributes) {
  return item<DbMaterial>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> rapidRTRenderSettingsItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                 int attributeCount, const char** attributes) {
  return item<DbRapidRTRenderSettings>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> colorItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes) {
  return item<DbColor>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> wipeoutVariablesItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes) {
  return item<DbWipeoutVariables>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> rasterImageDefItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes) {
  return item<DbRasterImageDef>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> rasterVariablesItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes) {
  return item<DbRasterVariables>(handler, key, attributeCount, attributes);
}

}  // namespace XmlProcessor
