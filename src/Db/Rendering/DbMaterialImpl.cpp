/*
 * Stores the state of a material and moves it through three forms: the positional DWG stream, the
 * DXF stream of coded groups, and an XML dump that reuses the DXF codes. The DWG pair must read
 * and write fields in the same order, while the DXF reader dispatches on group codes and builds a
 * procedural texture over several groups before handing it to the diffuse map. Six map channels
 * are reached by index through filedMap, and one code table drives DXF reading, DXF writing and
 * the dump. Whether the filer is a file filer, and which release it targets, decides which values
 * travel at all.
 */
#include "Rendering/DbMaterialImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiVariant.h>
#include <QV/Gi/GiWoodTexture.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>

namespace {

// Indexed directly by channel number, so the order here has to follow the channel constants, as do
// the rows of kChannelCodes further down.
constexpr const wchar_t* kChannelNames[] = {L"DIFFUSE", L"SPECULAR", L"REFLECTION", L"OPACITY", L"BUMP", L"REFRACTION"};
// Written as the DXF subclass marker by dxfOutFields and looked for under the same spelling by
// dxfInFields; changing it makes the reader skip all material data in existing drawings.
constexpr wchar_t kClassName[] = L"AcDbMaterial";
// Used for the XML marker when the runtime class descriptor is null.
constexpr wchar_t kXmlName[] = L"QvDbMaterial";
// The render values of later releases: translucence to mode.
constexpr int kLaterValuesFrom = 26;
constexpr int kMatrixEntries = 16;

// These numbers are stored, as a 16-bit value in DWG and under code 277 in DXF and XML, so they
// cannot be renumbered. The value -1 must stay free: the DXF reader accepts it as a kind that sets
// no texture, and the dump uses it as a default no real kind equals.
enum TextureKind : short { kWood = 0, kMarble = 1, kGeneric = 2 };

// Any filer of another type counts as a non-file filer; those carry extra values such as the V
// tiling and generic textures, so both directions must ask this same question.
bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

// This and the two helpers below return null both for a map without a texture and for a texture of
// another class, so callers need one test for the two cases.
const QVGiWoodTexture* woodOf(const QVGiMaterialMap& map) {
  return dynamic_cast<const QVGiWoodTexture*>(map.texture());
}
const QVGiMarbleTexture* marbleOf(const QVGiMaterialMap& map) {
  return dynamic_cast<const QVGiMarbleTexture*>(map.texture());
}
const QVGiGenericTexture* genericOf(const QVGiMaterialMap& map) {
  return dynamic_cast<const QVGiGenericTexture*>(map.texture());
}

// The source a writer files: a procedural map whose texture cannot travel
// through this filer goes as a map of the scene, which every reader takes.
QVGiMaterialMap::Source filedSource(const QVGiMaterialMap& map, bool fileFiler) {
  // A source other than procedural is filed as it stands, even if the map still holds a texture.
  if (map.source() != QVGiMaterialMap::kProcedural)
    return map.source();
  if (woodOf(map) != nullptr || marbleOf(map) != nullptr)
    return QVGiMaterialMap::kProcedural;
  // A generic texture has a form only outside files. A generic map therefore keeps its procedural
  // source there, and in a file it falls through to the scene source below, as does a procedural
  // map with no texture at all.
  if (genericOf(map) != nullptr && !fileFiler)
    return QVGiMaterialMap::kProcedural;
  return QVGiMaterialMap::kScene;
}

// Takes the whole packed word as the writers get it from getRGBM, so the colour method inside the
// word survives the round trip along with the components.
QVCmEntityColor colorFromWord(unsigned word) {
  QVCmEntityColor color;
  color.setColor(word);
  return color;
}

}  // namespace

// The remaining maps keep their own initial source. The DXF writer leaves out a source equal to
// defaultSource, so a new material has to start with that value: if refraction did not start at
// the scene, an omitted group 273 would come back as something else.
QVDbMaterialImpl::QVDbMaterialImpl() {
  // The refraction channel alone looks at the scene.
  m_refractionMap.setSource(QVGiMaterialMap::kScene);
  m_refractionWorkingMap.setSource(QVGiMaterialMap::kScene);
}

QVDbMaterialImpl::~QVDbMaterialImpl() = default;

// The downcast is unchecked, so the caller has to pass an object that really is a material.
QVDbMaterialImpl* QVDbMaterialImpl::getImpl(const QVDbObject* material) {
  return static_cast<QVDbMaterialImpl*>(QVDbObjectImpl::getImpl(material));
}

// The owning dictionary's key wins over m_name, so a rename in the dictionary shows up in the next
// write without touching this object. If the owner is missing or is not a dictionary, the cast
// gives null and the name last read from a stream is returned.
QVDB::String QVDbMaterialImpl::name() const {
  auto* owner = dynamic_cast<QVDbDictionary*>(ownerId().openObject(QVDB::kForRead));
  if (owner == nullptr)
    return m_name;
  return owner->nameAt(objectId());
}

// The range test guards the array index; a channel below zero or beyond refraction gives an empty
// string.
QVDB::String QVDbMaterialImpl::XRecTypeToStr(int channel) {
  if (channel < 0 || channel > kRefraction)
    return QVDB::String();
  return QVDB::String(kChannelNames[channel]);
}

// Forwards to the const overload so that the channel mapping exists once. The const_cast takes off
// only the const that this same line added.
QVGiMaterialMap& QVDbMaterialImpl::filedMap(int channel) {
  return const_cast<QVGiMaterialMap&>(static_cast<const QVDbMaterialImpl*>(this)->filedMap(channel));
}

const QVGiMaterialMap& QVDbMaterialImpl::filedMap(int channel) const {
  switch (channel) {
    case kSpecular: return m_specularMap;
    case kReflection: return m_reflectionMap;
    case kOpacity: return m_opacityMap;
    case kBump: return m_bumpMap;
    case kRefraction: return m_refractionMap;
    // An unknown channel falls back to the diffuse map instead of failing, so code that gets a
    // channel number from a stream has to check its range first, as the group 292 case of
    // dxfInFields does.
    default: return m_diffuseMap;
  }
}

// Same mapping and same diffuse fallback as filedMap, but onto the working maps; the readers and
// writers here go through the filed ones.
QVGiMaterialMap& QVDbMaterialImpl::workingMap(int channel) {
  switch (channel) {
    case kSpecular: return m_specularWorkingMap;
    case kReflection: return m_reflectionWorkingMap;
    case kOpacity: return m_opacityWorkingMap;
    case kBump: return m_bumpWorkingMap;
    case kRefraction: return m_refractionWorkingMap;
    default: return m_diffuseWorkingMap;
  }
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbMaterialImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base class data comes first in the stream. If it fails, the material's own fields are left
  // untouched.
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_name = filer->ReadString();
  m_description = filer->ReadString();
  ReadColor(filer, m_ambientColor);
  ReadColor(filer, m_diffuseColor);
  // The stream has no tags, so the sequence of reads is the format: moving, adding or dropping one
  // shifts everything behind it. Any change here needs its twin in dwgOutFields.
  ReadMap(filer, m_diffuseMap);
  ReadColor(filer, m_specularColor);
  ReadMap(filer, m_specularMap);
  m_specularGloss = filer->ReadDouble();
  ReadMap(filer, m_reflectionMap);
  m_opacityPercent = filer->ReadDouble();
  ReadMap(filer, m_opacityMap);
  ReadMap(filer, m_bumpMap);
  m_refractionIndex = filer->ReadDouble();
  ReadMap(filer, m_refractionMap);
  // These six values sit behind all the others and exist only from this release on. For an earlier
  // one nothing is read and the members keep what they held.
  if (filer->versionFrom(kLaterValuesFrom)) {
    m_translucence = filer->ReadDouble();
    m_selfIllumination = filer->ReadDouble();
    m_reflectivity = filer->ReadDouble();
    m_illuminationModel = filer->ReadInt32();
    m_channelFlags = filer->ReadInt32();
    m_mode = filer->ReadInt32();
  }
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMaterialImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The name comes from the owning dictionary when there is one, not straight from m_name, which
  // dwgInFields fills on the way back.
  filer->WriteString(name());
  filer->WriteString(m_description);
  WriteColor(filer, m_ambientColor);
  WriteColor(filer, m_diffuseColor);
  WriteMap(filer, m_diffuseMap);
  WriteColor(filer, m_specularColor);
  WriteMap(filer, m_specularMap);
  filer->WriteDouble(m_specularGloss);
  WriteMap(filer, m_reflectionMap);
  filer->WriteDouble(m_opacityPercent);
  WriteMap(filer, m_opacityMap);
  WriteMap(filer, m_bumpMap);
  filer->WriteDouble(m_refractionIndex);
  WriteMap(filer, m_refractionMap);
  if (filer->versionFrom(kLaterValuesFrom)) {
    filer->WriteDouble(m_translucence);
    filer->WriteDouble(m_selfIllumination);
    filer->WriteDouble(m_reflectivity);
    filer->WriteInt32(m_illuminationModel);
    filer->WriteInt32(m_channelFlags);
    filer->WriteInt32(m_mode);
  }
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dwgOutFields");
  return QVDB::eOk;
}

void QVDbMaterialImpl::ReadColor(QVDbDwgFiler* filer, QVGiMaterialColor& color) {
  color.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadUInt8()));
  color.setFactor(filer->ReadDouble());
  // The colour word is in the stream only when the method just read is the override method, so the
  // method has to be set before this test. Otherwise the colour keeps the word it already had.
  if (color.method() == QVGiMaterialColor::kOverride)
    color.setColor(colorFromWord(static_cast<unsigned>(filer->ReadInt32())));
}

void QVDbMaterialImpl::WriteColor(QVDbDwgFiler* filer, const QVGiMaterialColor& color) const {
  filer->WriteUInt8(static_cast<unsigned char>(color.method()));
  filer->WriteDouble(color.factor());
  // Must stay the same condition as in ReadColor: a word written for another method would be taken
  // by the reader as the start of the next field.
  if (color.method() == QVGiMaterialColor::kOverride)
    filer->WriteInt32(static_cast<int>(color.color().getRGBM()));
}

void QVDbMaterialImpl::ReadMap(QVDbDwgFiler* filer, QVGiMaterialMap& map) {
  map.setBlendFactor(filer->ReadDouble());
  QVGiMapper mapper;
  ReadMapper(filer, mapper);
  map.setMapper(mapper);
  // The raw byte is kept and compared before the cast, since it decides what follows in the
  // stream. Procedural is the highest source accepted; with a higher value the reader could not
  // know whether a file name or a texture comes next.
  const unsigned char source = filer->ReadUInt8();
  if (source > QVGiMaterialMap::kProcedural)
    QV_FATAL();
  map.setSource(static_cast<QVGiMaterialMap::Source>(source));
  if (source == QVGiMaterialMap::kFile)
    map.setSourceFileName(filer->ReadString().c_str());
  else if (source == QVGiMaterialMap::kProcedural)
    ReadTexture(filer, map);
}

void QVDbMaterialImpl::WriteMap(QVDbDwgFiler* filer, const QVGiMaterialMap& map) const {
  filer->WriteDouble(map.blendFactor());
  WriteMapper(filer, map.mapper());
  // The filed source is worked out once and governs both the byte and the data after it. With
  // map.source() in the byte, a generic texture going to a file would be announced as procedural
  // and the reader would look for texture data that was never written.
  const QVGiMaterialMap::Source source = filedSource(map, isFileFiler(filer));
  filer->WriteUInt8(static_cast<unsigned char>(source));
  if (source == QVGiMaterialMap::kFile)
    filer->WriteString(QVDB::String(map.sourceFileName()));
  else if (source == QVGiMaterialMap::kProcedural)
    WriteTexture(filer, map);
}

// The V tiling travels only outside files; a file's mapper tiles alike in
// both directions.
void QVDbMaterialImpl::ReadMapper(QVDbDwgFiler* filer, QVGiMapper& mapper) {
  mapper.setProjection(static_cast<QVGiMapper::Projection>(filer->ReadUInt8()));
  // Kept in a local because a file holds one tiling byte that serves both directions, while
  // another filer holds a second byte right behind it.
  const auto uTiling = static_cast<QVGiMapper::Tiling>(filer->ReadUInt8());
  mapper.setUTiling(uTiling);
  mapper.setVTiling(isFileFiler(filer) ? uTiling : static_cast<QVGiMapper::Tiling>(filer->ReadUInt8()));
  mapper.setAutoTransform(static_cast<QVGiMapper::AutoTransform>(filer->ReadUInt8()));
  QVGeMatrix3d transform;
  filer->ReadMatrixInRowMajorOrder(transform);
  mapper.setTransform(transform);
}

void QVDbMaterialImpl::WriteMapper(QVDbDwgFiler* filer, const QVGiMapper& mapper) const {
  filer->WriteUInt8(static_cast<unsigned char>(mapper.projection()));
  filer->WriteUInt8(static_cast<unsigned char>(mapper.uTiling()));
  // In a file the V tiling is not kept, so a mapper with U and V tiled differently comes back with
  // the U tiling in both directions.
  if (!isFileFiler(filer))
    filer->WriteUInt8(static_cast<unsigned char>(mapper.vTiling()));
  filer->WriteUInt8(static_cast<unsigned char>(mapper.autoTransform()));
  filer->WriteMatrixInRowMajorOrder(mapper.transform());
}

void QVDbMaterialImpl::ReadTexture(QVDbDwgFiler* filer, QVGiMaterialMap& map) {
  // The kind comes first and decides the layout of the rest. Wood has two colours and three
  // doubles, marble two colours and two doubles.
  const short kind = filer->ReadInt16();
  if (kind == kWood) {
    QVGiWoodTexture wood;
    QVGiMaterialColor color;
    ReadColor(filer, color);
    wood.setColor1(color);
    ReadColor(filer, color);
    wood.setColor2(color);
    wood.setRadialNoise(filer->ReadDouble());
    wood.setAxialNoise(filer->ReadDouble());
    wood.setGrainThickness(filer->ReadDouble());
    // The texture is a local that ends with this block, so it is handed over only when all its
    // values are set, and the map must not depend on the pointer afterwards. The marble branch
    // works the same way.
    map.setTexture(&wood);
  } else if (kind == kMarble) {
    QVGiMarbleTexture marble;
    QVGiMaterialColor color;
    ReadColor(filer, color);
    marble.setStoneColor(color);
    ReadColor(filer, color);
    marble.setVeinColor(color);
    marble.setVeinSpacing(filer->ReadDouble());
    marble.setVeinWidth(filer->ReadDouble());
    map.setTexture(&marble);
  } else if (kind == kGeneric && !isFileFiler(filer)) {
    QV_NOT_IMPLEMENTED("ReadTexture");
  } else {
    // A generic kind found in a file also ends here, because WriteMap files such a map with the
    // scene source and so never writes that kind to a file.
    QV_FATAL();
  }
}

// Called by WriteMap only when filedSource answered procedural, so one of the three branches
// matches, and the generic one is reached only outside files.
void QVDbMaterialImpl::WriteTexture(QVDbDwgFiler* filer, const QVGiMaterialMap& map) const {
  if (const QVGiWoodTexture* wood = woodOf(map)) {
    filer->WriteInt16(kWood);
    WriteColor(filer, wood->color1());
    WriteColor(filer, wood->color2());
    filer->WriteDouble(wood->radialNoise());
    filer->WriteDouble(wood->axialNoise());
    filer->WriteDouble(wood->grainThickness());
  } else if (const QVGiMarbleTexture* marble = marbleOf(map)) {
    filer->WriteInt16(kMarble);
    WriteColor(filer, marble->stoneColor());
    WriteColor(filer, marble->veinColor());
    filer->WriteDouble(marble->veinSpacing());
    filer->WriteDouble(marble->veinWidth());
  } else if (const QVGiGenericTexture* generic = genericOf(map)) {
    filer->WriteInt16(kGeneric);
    WriteGenericTextureVariant(filer, generic->definition());
  }
}

void QVDbMaterialImpl::WriteGenericTextureVariant(QVDbDwgFiler* filer, QVGiVariant variant) const {
  // The type goes ahead of the value because a nested value carries no other hint of its width;
  // table elements recurse through this method and so get the same tag.
  filer->WriteInt16(static_cast<short>(variant.type()));
  switch (variant.type()) {
    case QVGiVariant::kBoolean: filer->WriteBool(variant.asBoolean()); break;
    case QVGiVariant::kInt: filer->WriteInt16(static_cast<short>(variant.asInt())); break;
    case QVGiVariant::kDouble: filer->WriteDouble(variant.asDouble()); break;
    case QVGiVariant::kColor: QVCmColor(variant.asColor()).dwgOut(filer); break;
    case QVGiVariant::kString: filer->WriteString(variant.asString()); break;
    case QVGiVariant::kTable: {
      const int count = variant.getElemCount();
      filer->WriteInt16(static_cast<short>(count));
      for (int i = 0; i < count; ++i) {
        QVDB::String name;
        QVGiVariant element;
        if (!variant.getElemAt(i, name, element) || element.type() == QVGiVariant::kUndefined)
          continue;
        filer->WriteString(name);
        WriteGenericTextureVariant(filer, element);
      }
      break;
    }
    default: break;
  }
}

// ============================================================ DXF

namespace {

// The DXF codes of one map channel.
struct ChannelCodes {
  // The rows below are filled by position, so the order of these members is part of the table's
  // meaning. The first row reads as blend 42, source 72, file name 3, projection 73, tiling 74,
  // auto transform 75 and matrix 43.
  int blend, source, fileName, projection, tiling, autoTransform, matrix;
};

// One row per channel in channel order. No code occurs twice in the table, nor again as a case in
// the switch of dxfInFields, so the order in which that method tries its lookups does not matter.
// A new code has to keep to this.
constexpr ChannelCodes kChannelCodes[] = {
    {42, 72, 3, 73, 74, 75, 43},         {46, 77, 4, 78, 79, 170, 47},      {48, 171, 6, 172, 173, 174, 49},
    {141, 175, 7, 176, 177, 178, 142}, {143, 179, 8, 270, 271, 272, 144}, {146, 273, 9, 274, 275, 276, 147},
};

// The channel whose `member` is `code`, or -1.
int channelOf(int code, int ChannelCodes::*member) {
  // The member pointer picks the column to search. For example, 77 in the source column gives
  // channel 1, while 77 in the blend column gives -1 and the caller tries its next column.
  for (int channel = 0; channel < 6; ++channel)
    if (kChannelCodes[channel].*member == code)
      return channel;
  return -1;
}

// The default source of a channel's map.
short defaultSource(int channel) {
  // Has to agree with the sources a new material starts with, because a source equal to this value
  // can be left out of the DXF stream and the reader then leaves the map as it was.
  return channel == QVDbMaterialImpl::kRefraction ? QVGiMaterialMap::kScene : QVGiMaterialMap::kFile;
}

// The DXF colour triple of a texture colour: method code, factor code, word code.
struct TextureColorCodes {
  int method, factor, word;
};
// Codes 278 and 279 differ in width from 280 and 281: the method is a 16-bit value for the wood
// colours and an 8-bit one for the marble colours. The reader and writer below both test against
// kWoodColor2.method for this.
constexpr TextureColorCodes kWoodColor1{278, 460, 95};
constexpr TextureColorCodes kWoodColor2{279, 461, 96};
constexpr TextureColorCodes kStoneColor{280, 465, 97};
// Code 466 is both the factor of this colour and, standing alone, the vein spacing. The two are
// told apart by position, which is why the colour is read as one run.
constexpr TextureColorCodes kVeinColor{281, 466, 98};

const TextureColorCodes& textureColorCodes(int methodCode) {
  switch (methodCode) {
    case 278: return kWoodColor1;
    case 279: return kWoodColor2;
    case 280: return kStoneColor;
    // Stands for 281; dxfInFields passes no code besides the four.
    default: return kVeinColor;
  }
}

// A texture colour: its method group, then its factor and word, each taken
// only under its own code. False when the object ends inside the triple.
bool dxfInMaterialColor(QVDbDxfFiler* filer, QVGiMaterialColor& color, int code) {
  const TextureColorCodes& codes = textureColorCodes(code);
  // For instance, 279 is read as 16 bits and 280 as 8 bits, matching writeTextureColor.
  if (code <= kWoodColor2.method)
    color.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadUInt16()));
  else
    color.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadUInt8()));
  if (filer->atEOF())
    return false;
  // The item has to be fetched before its code is known. A foreign one is pushed back for the main
  // loop, and the colour keeps the factor and word the caller put in it. After a missing factor
  // the word is not looked for.
  if (filer->nextItem() != codes.factor) {
    filer->pushBackItem();
    return true;
  }
  color.setFactor(filer->ReadDouble());
  if (filer->atEOF())
    return false;
  if (filer->nextItem() != codes.word) {
    filer->pushBackItem();
    return true;
  }
  color.setColor(colorFromWord(static_cast<unsigned>(filer->ReadInt32())));
  return true;
}

void writeTextureColor(QVDbDxfFiler* filer, const TextureColorCodes& codes, const QVGiMaterialColor& color) {
  if (codes.method <= kWoodColor2.method)
    filer->WriteUInt16(codes.method, static_cast<unsigned short>(color.method()));
  else
    filer->WriteUInt8(codes.method, static_cast<unsigned char>(color.method()));
  // Factor and word are written whatever the method, unlike the material's own colours, whose word
  // appears only for an override. The reader's run of three is therefore complete for anything
  // written here.
  filer->WriteDouble(codes.factor, color.factor());
  filer->WriteInt32(codes.word, static_cast<int>(color.color().getRGBM()));
}

// The mapper of the map with one value changed.
template <class Change>
void changeMapper(QVGiMaterialMap& map, Change change) {
  // A DXF group brings a single mapper value, but the map takes a mapper as a whole. Copying the
  // current one first keeps the values set by earlier groups.
  QVGiMapper mapper = map.mapper();
  change(mapper);
  map.setMapper(mapper);
}

}  // namespace

QVDB::ErrorStatus QVDbMaterialImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Both flags are captured by the lambdas below, so the map groups depend on the kind of filer
  // and on the release without passing either along.
  const bool file = isFileFiler(filer);
  const bool later = filer->versionFrom(kLaterValuesFrom);
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  filer->WriteString(1, name());
  filer->WriteStringOpt(2, m_description);
  const auto writeColor = [&](const QVGiMaterialColor& color, int methodCode, int factorCode, int wordCode) {
    filer->WriteInt16Opt(methodCode, static_cast<short>(color.method()), 0);
    filer->WriteDoubleOpt(factorCode, color.factor(), 1.0);
    // Method and factor may be dropped at their defaults, but an override's word is written
    // unconditionally, since there is no default colour to fall back on.
    if (color.method() == QVGiMaterialColor::kOverride)
      filer->WriteUInt32(wordCode, color.color().getRGBM());
  };
  const auto writeMap = [&](int channel) {
    const QVGiMaterialMap& map = filedMap(channel);
    const ChannelCodes& codes = kChannelCodes[channel];
    filer->WriteDoubleOpt(codes.blend, map.blendFactor(), 1.0);
    // Uses the filed source, not the map's own, so that a generic texture in a file is not
    // announced as procedural. The same value decides at the end of this lambda whether texture
    // data follows.
    const auto source = static_cast<short>(filedSource(map, file));
    // From the later release on, the diffuse source is written even at its default; for the other
    // channels a missing group stands for defaultSource.
    if (channel == kDiffuse && later)
      filer->WriteInt16(codes.source, source);
    else
      filer->WriteInt16Opt(codes.source, source, defaultSource(channel));
    filer->WriteStringOpt(codes.fileName, QVDB::String(map.sourceFileName()));
    const QVGiMapper& mapper = map.mapper();
    filer->WriteInt16Opt(codes.projection, static_cast<short>(mapper.projection()), QVGiMapper::kPlanar);
    const auto uTiling = static_cast<short>(mapper.uTiling());
    const auto vTiling = static_cast<short>(mapper.vTiling());
    if (file) {
      // With unequal tilings both values are written outright. If U were the default tile and were
      // left out, the lone group for V would reach the reader as one value for both directions.
      filer->WriteInt16Opt(codes.tiling, uTiling, QVGiMapper::kTile);
    } else if (uTiling != vTiling) {
      filer->WriteInt16(codes.tiling, uTiling);
      filer->WriteInt16(codes.tiling, vTiling);
    } else {
      // Equal tilings are either both left out, at the default, or both written, so the reader
      // meets no group or a full pair.
      filer->WriteInt16Opt(codes.tiling, uTiling, QVGiMapper::kTile);
      filer->WriteInt16Opt(codes.tiling, vTiling, QVGiMapper::kTile);
    }
    filer->WriteInt16Opt(codes.autoTransform, static_cast<short>(mapper.autoTransform()), QVGiMapper::kNone);
    WriteMatrix3dOpt(filer, mapper.transform(), codes.matrix);
    // In a file, texture data can follow the diffuse map alone, and from the later release on;
    // another filer takes it for any channel.
    if (source == QVGiMaterialMap::kProcedural && ((channel == kDiffuse && later) || !file))
      WriteTexture(filer, map, channel);
  };

  writeColor(m_ambientColor, 70, 40, 90);
  writeColor(m_diffuseColor, 71, 41, 91);
  writeMap(kDiffuse);
  // The gloss goes ahead of the specular colour here but behind the specular map in DWG. The DXF
  // reader finds values by code and does not mind the difference; the DWG reader goes by position.
  filer->WriteDoubleOpt(44, m_specularGloss, 0.5);
  writeColor(m_specularColor, 76, 45, 92);
  writeMap(kSpecular);
  writeMap(kReflection);
  filer->WriteDoubleOpt(140, m_opacityPercent, 1.0);
  writeMap(kOpacity);
  writeMap(kBump);
  filer->WriteDoubleOpt(145, m_refractionIndex, 1.0);
  writeMap(kRefraction);
  if (later) {
    filer->WriteDoubleOpt(148, m_translucence, 0.0);
    filer->WriteDoubleOpt(149, m_selfIllumination, 0.0);
    filer->WriteDoubleOpt(468, m_reflectivity, 0.0);
    filer->WriteInt32Opt(93, m_illuminationModel, 0);
    filer->WriteInt32Opt(94, m_channelFlags, 127);
    filer->WriteInt8Opt(282, static_cast<signed char>(m_mode), 0);
  }
  if (!file)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  return QVDB::eOk;
}

void QVDbMaterialImpl::WriteMatrix3dOpt(QVDbDxfFiler* filer, const QVGeMatrix3d& matrix, int code) const {
  // An identity is left out altogether, and a map that starts with an identity transform loses
  // nothing by it.
  if (matrix.isEqualTo(QVGeMatrix3d::kIdentity))
    return;
  // Sixteen groups with one and the same code, row by row. Their order is all that tells the
  // entries apart, so readMatrix3d has to count in the same way.
  for (const auto& row : matrix.entry)
    for (double value : row)
      filer->WriteDouble(code, value);
}

void QVDbMaterialImpl::readMatrix3d(QVDbDxfFiler* filer, QVGeMatrix3d& matrix, int code) {
  QVGeMatrix3d read;
  // The caller has already fetched the first item to learn its code, so the first value is read
  // without another nextItem.
  read.entry[0][0] = filer->ReadDouble();
  for (int i = 1; i < kMatrixEntries; ++i) {
    // A run that ends early counts as no matrix: the result is the identity, not a half-filled
    // transform. This is why values collect in a separate local until all sixteen are in.
    if (filer->atEOF()) {
      matrix = QVGeMatrix3d::kIdentity;
      return;
    }
    if (filer->nextItem() != code) {
      // The foreign item belongs to the next group, so it goes back for the main loop to handle.
      filer->pushBackItem();
      matrix = QVGeMatrix3d::kIdentity;
      return;
    }
    // The running index splits into row and column: the seventh value, i = 6, goes to row 6 / 4 =
    // 1 and column 6 % 4 = 2.
    read.entry[i / 4][i % 4] = filer->ReadDouble();
  }
  matrix = read;
}

void QVDbMaterialImpl::WriteTexture(QVDbDxfFiler* filer, const QVGiMaterialMap& map, int channel) const {
  const QVGiWoodTexture* wood = woodOf(map);
  const QVGiMarbleTexture* marble = marbleOf(map);
  const QVGiGenericTexture* generic = genericOf(map);
  if (wood == nullptr && marble == nullptr && generic == nullptr)
    return;
  // Outside files a texture may belong to any channel, so it is introduced by 292 and its channel
  // under 277, and the kind follows under a second 277. In a file the single 277 is the kind and
  // the diffuse map is implied. The reader tells the forms apart by the leading 292.
  if (!isFileFiler(filer)) {
    filer->WriteBool(292, true);
    filer->WriteInt16(277, static_cast<short>(channel));
  }
  if (wood != nullptr) {
    filer->WriteInt16(277, kWood);
    writeTextureColor(filer, kWoodColor1, wood->color1());
    writeTextureColor(filer, kWoodColor2, wood->color2());
    filer->WriteDoubleOpt(462, wood->radialNoise(), 0.0);
    filer->WriteDoubleOpt(463, wood->axialNoise(), 0.0);
    filer->WriteDoubleOpt(464, wood->grainThickness(), 0.0);
  } else if (marble != nullptr) {
    filer->WriteInt16(277, kMarble);
    writeTextureColor(filer, kStoneColor, marble->stoneColor());
    writeTextureColor(filer, kVeinColor, marble->veinColor());
    // Shares 466 with the vein colour's factor, so it has to stay behind the complete vein colour.
    filer->WriteDoubleOpt(466, marble->veinSpacing(), 0.0);
    filer->WriteDoubleOpt(467, marble->veinWidth(), 0.0);
  } else {
    filer->WriteInt16(277, kGeneric);
    WriteGenericTextureVariant(filer, generic->definition());
  }
}

void QVDbMaterialImpl::WriteGenericTextureVariant(QVDbDxfFiler* filer, QVGiVariant variant) const {
  // No type tag is written here; the group code itself tells the type. A table with a = 5 and b =
  // true becomes 300 "a", 271 5, 300 "b", 291 true and a closing 292 false.
  switch (variant.type()) {
    case QVGiVariant::kBoolean: filer->WriteBool(291, variant.asBoolean()); break;
    // An integer travels as 16 bits and has to fit that range to come back unchanged.
    case QVGiVariant::kInt: filer->WriteInt16(271, static_cast<short>(variant.asInt())); break;
    case QVGiVariant::kDouble: filer->WriteDouble(469, variant.asDouble()); break;
    case QVGiVariant::kColor:
      QVCmColor(variant.asColor()).dxfOut(filer, 0);
      // Closes the colour, which may take up more than one group. The reader steps over this
      // marker after the colour, so leaving it out would cost it the next item.
      filer->WriteBool(291, false);
      break;
    case QVGiVariant::kString: filer->WriteString(301, variant.asString()); break;
    case QVGiVariant::kTable: {
      for (int i = 0; i < variant.getElemCount(); ++i) {
        QVDB::String name;
        QVGiVariant element;
        // Passed over together with its name, because an undefined value has no code of its own
        // and would end in the fatal default below.
        if (!variant.getElemAt(i, name, element) || element.type() == QVGiVariant::kUndefined)
          continue;
        filer->WriteString(300, name);
        WriteGenericTextureVariant(filer, element);
      }
      // Marks the end of this table. Nested tables write one each, which is how the reader knows
      // which level has ended.
      filer->WriteBool(292, false);
      break;
    }
    default: QV_FATAL();
  }
}

void QVDbMaterialImpl::readGenericTextureVariant(QVDbDxfFiler* filer, QVGiVariant& variant) {
  switch (filer->nextItem()) {
    case 291: variant.set(filer->ReadBool()); break;
    case 271: variant.set(static_cast<int>(filer->ReadInt16())); break;
    case 469: variant.set(filer->ReadDouble()); break;
    case 301: variant.set(filer->ReadString().c_str()); break;
    case 62:
    case 420:
    case 430: {
      // The colour reads its own groups from the start, so the item already fetched has to go back
      // first.
      filer->pushBackItem();
      QVCmColor color;
      color.dxfIn(filer, 0, true);
      variant.set(color.entityColor());
      // Steps over the 291 that the writer puts behind a colour.
      filer->nextItem();
      break;
    }
    case 300: {
      // Pushed back so that the loop can fetch the first name in the same way as the later ones.
      filer->pushBackItem();
      variant = QVGiVariant();
      // Each turn takes a name and then, by recursion, its value. The first item that is not a
      // name ends the loop and stays consumed; as written, that is the closing 292. An inner table
      // thus eats its own end marker, and the outer loop goes on with its next name.
      for (int code = filer->nextItem(); code == 300; code = filer->nextItem()) {
        const QVDB::String name = filer->ReadString();
        QVGiVariant element;
        readGenericTextureVariant(filer, element);
        variant.setElem(name.c_str(), element);
      }
      break;
    }
    // A table without elements is written as the end marker alone, so it comes back as a default
    // variant.
    case 292: variant = QVGiVariant(); break;
    default: QV_FATAL();
  }
}

QVDB::ErrorStatus QVDbMaterialImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this subclass marker there is nothing for the material to read. That is no error, and
  // the members keep their values.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  const bool file = isFileFiler(filer);
  // Lives across the turns of the loop: 277 creates it, the colour and value groups fill it, and
  // the map receives the result after the loop. Ownership stays here throughout.
  std::unique_ptr<QVGiMaterialTexture> texture;
  const auto readColorWord = [&](QVGiMaterialColor& color) {
    color.setColor(colorFromWord(static_cast<unsigned>(filer->ReadInt32())));
  };
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    // The seven lookups cover the table of channel codes; whatever they do not know goes on to the
    // switch. Each branch consumes its own value before continuing, as the next turn begins with a
    // new item.
    if (const int channel = channelOf(code, &ChannelCodes::fileName); channel >= 0) {
      filedMap(channel).setSourceFileName(filer->ReadString().c_str());
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::blend); channel >= 0) {
      filedMap(channel).setBlendFactor(filer->ReadDouble());
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::source); channel >= 0) {
      filedMap(channel).setSource(static_cast<QVGiMaterialMap::Source>(filer->ReadInt16()));
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::projection); channel >= 0) {
      const auto projection = static_cast<QVGiMapper::Projection>(filer->ReadInt16());
      changeMapper(filedMap(channel), [&](QVGiMapper& m) { m.setProjection(projection); });
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::autoTransform); channel >= 0) {
      const auto autoTransform = static_cast<QVGiMapper::AutoTransform>(filer->ReadInt16());
      changeMapper(filedMap(channel), [&](QVGiMapper& m) { m.setAutoTransform(autoTransform); });
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::tiling); channel >= 0) {
      const auto uTiling = static_cast<QVGiMapper::Tiling>(filer->ReadInt16());
      QVGiMapper::Tiling vTiling = uTiling;
      // Outside files a second group with the same code is the V tiling, so one item is fetched to
      // find out. 74 followed by 74 sets U and V separately; 74 followed by 75 pushes the 75 back
      // and uses the U value for both.
      if (!file && !filer->atEOF()) {
        if (filer->nextItem() == code)
          vTiling = static_cast<QVGiMapper::Tiling>(filer->ReadInt16());
        else
          filer->pushBackItem();
      }
      changeMapper(filedMap(channel), [&](QVGiMapper& m) {
        m.setUTiling(uTiling);
        m.setVTiling(vTiling);
      });
      continue;
    }
    if (const int channel = channelOf(code, &ChannelCodes::matrix); channel >= 0) {
      QVGeMatrix3d transform;
      // Consumes up to sixteen groups, not just the one at hand. The result replaces the whole
      // transform, with the identity when the run is short.
      readMatrix3d(filer, transform, code);
      changeMapper(filedMap(channel), [&](QVGiMapper& m) { m.setTransform(transform); });
      continue;
    }
    switch (code) {
      case 1: m_name = filer->ReadString(); break;
      case 2: m_description = filer->ReadString(); break;
      case 70: m_ambientColor.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadInt16())); break;
      case 71: m_diffuseColor.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadInt16())); break;
      case 76: m_specularColor.setMethod(static_cast<QVGiMaterialColor::Method>(filer->ReadInt16())); break;
      case 40: m_ambientColor.setFactor(filer->ReadDouble()); break;
      case 41: m_diffuseColor.setFactor(filer->ReadDouble()); break;
      case 45: m_specularColor.setFactor(filer->ReadDouble()); break;
      case 90: readColorWord(m_ambientColor); break;
      case 91: readColorWord(m_diffuseColor); break;
      case 92: readColorWord(m_specularColor); break;
      case 44: m_specularGloss = filer->ReadDouble(); break;
      case 140: m_opacityPercent = filer->ReadDouble(); break;
      case 145: m_refractionIndex = filer->ReadDouble(); break;
      case 148: m_translucence = filer->ReadDouble(); break;
      case 149: m_selfIllumination = filer->ReadDouble(); break;
      case 468: m_reflectivity = filer->ReadDouble(); break;
      case 93: m_illuminationModel = filer->ReadInt32(); break;
      case 94: m_channelFlags = filer->ReadInt32(); break;
      case 282: m_mode = filer->ReadInt8(); break;
      // The form used in files, where the texture belongs to the diffuse map. It has to come
      // before the texture's colours and values, which need an object to go into; another 277
      // starts over with a fresh texture.
      case 277: {
        const short kind = filer->ReadInt16();
        if (kind == kWood)
          texture = std::make_unique<QVGiWoodTexture>();
        else if (kind == kMarble)
          texture = std::make_unique<QVGiMarbleTexture>();
        else
          QV_FATAL();
        m_diffuseMap.setTexture(texture.get());
        break;
      }
      case 278:
      case 279:
      case 280:
      case 281: {
        // Older files keep no texture colours.
        if (!filer->versionFrom(kLaterValuesFrom))
          break;
        // At most one of these is set, depending on the last 277; with no 277 yet, both are null.
        auto* wood = dynamic_cast<QVGiWoodTexture*>(texture.get());
        auto* marble = dynamic_cast<QVGiMarbleTexture*>(texture.get());
        // Colours 278 and 279 need wood, 280 and 281 need marble. A 280 after kind 0, for example,
        // finds no marble and ends the read with an error.
        if ((code <= 279 && wood == nullptr) || (code >= 280 && marble == nullptr))
          return QVDB::eNullObjectPointer;
        // Material colours copy by assignment only.
        QVGiMaterialColor color;
        // Starts from the texture's current colour, so that a factor or word missing from the run
        // keeps its earlier value.
        color = code == 278   ? wood->color1()
                : code == 279 ? wood->color2()
                : code == 280 ? marble->stoneColor()
                              : marble->veinColor();
        if (!dxfInMaterialColor(filer, color, code))
          return QVDB::eBadDxfSequence;
        if (code == 278)
          wood->setColor1(color);
        else if (code == 279)
          wood->setColor2(color);
        else if (code == 280)
          marble->setStoneColor(color);
        else
          marble->setVeinColor(color);
        break;
      }
      case 462:
      case 463:
      case 464: {
        auto* wood = dynamic_cast<QVGiWoodTexture*>(texture.get());
        // A wood value needs a wood texture made by an earlier 277; without one the read stops
        // before the value is taken.
        if (wood == nullptr)
          return QVDB::eNullObjectPointer;
        const double value = filer->ReadDouble();
        if (code == 462)
          wood->setRadialNoise(value);
        else if (code == 463)
          wood->setAxialNoise(value);
        else
          wood->setGrainThickness(value);
        break;
      }
      case 466:
      case 467: {
        auto* marble = dynamic_cast<QVGiMarbleTexture*>(texture.get());
        if (marble == nullptr)
          return QVDB::eNullObjectPointer;
        const double value = filer->ReadDouble();
        // The factor of the vein colour has the same code, but dxfInMaterialColor takes it as part
        // of the run that starts at 281. A 466 that arrives here on its own is the spacing.
        if (code == 466)
          marble->setVeinSpacing(value);
        else
          marble->setVeinWidth(value);
        break;
      }
      case 291:
        if (file)
          QV_FATAL();
        // Put back so that the run below begins at its first item and has the same shape
        // throughout. The values come in a fixed order and their codes after the first are not
        // compared, so this sequence is the format. In each pair the comma operator makes sure the
        // item is fetched before its value is read.
        filer->pushBackItem();
        m_hasAdvancedData = filer->nextItem() == 291 && filer->ReadBool();
        m_colorBleedScale = (filer->nextItem(), filer->ReadDouble());
        m_indirectBumpScale = (filer->nextItem(), filer->ReadDouble());
        m_reflectanceScale = (filer->nextItem(), filer->ReadDouble());
        m_transmittanceScale = (filer->nextItem(), filer->ReadDouble());
        m_twoSided = (filer->nextItem(), filer->ReadBool());
        m_luminanceMode = (filer->nextItem(), filer->ReadInt16());
        m_luminance = (filer->nextItem(), filer->ReadDouble());
        m_anonymous = (filer->nextItem(), filer->ReadBool());
        m_globalIllumination = (filer->nextItem(), filer->ReadInt16());
        m_finalGather = (filer->nextItem(), filer->ReadInt16());
        break;
      case 292: {
        if (file)
          QV_FATAL();
        // The flag merely introduces the texture; its value is read to move on and is not kept.
        filer->ReadBool();
        // Two groups with code 277 follow, first the channel and then the kind, in the order
        // WriteTexture puts them.
        if (filer->nextItem() != 277)
          QV_FATAL();
        const short channel = filer->ReadInt16();
        // Checked here because filedMap would answer an unknown channel with the diffuse map and
        // the texture would land there.
        if (channel < kDiffuse || channel > kRefraction)
          QV_FATAL();
        if (filer->nextItem() != 277)
          QV_FATAL();
        const short kind = filer->ReadInt16();
        if (kind == kWood || kind == kMarble)
          QV_NOT_IMPLEMENTED("readTexture");
        if (kind == kGeneric) {
          QVGiVariant definition;
          readGenericTextureVariant(filer, definition);
          QVGiGenericTexture generic;
          generic.setDefinition(definition);
          // Goes straight into the map of its channel, not through the local texture that the file
          // form fills step by step.
          filedMap(channel).setTexture(&generic);
        } else if (kind != -1) {
          QV_FATAL();
        }
        break;
      }
      // Unknown codes are not skipped. A group added to dxfOutFields therefore needs a case here
      // or a column in kChannelCodes.
      default: QV_FATAL();
    }
  }
  // The values after the kind are the texture's own: the map takes them now.
  if (texture)
    m_diffuseMap.setTexture(texture.get());
  if (!file)
    QV_NOT_IMPLEMENTED("dxfInFields");
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMaterialImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMaterial::desc();
  // The descriptor's own XML name is preferred; the constant stands in when there is no
  // descriptor.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::String materialName = name();
  QVDB::WriteXmlDump(filer, materialName, L"Name", 1);
  QVDB::WriteXmlDump(filer, m_description, L"Description", 2);

  // Method and factor keys are built from the stem, as in AmbientColorMethod, while the word's key
  // is passed whole because the specular one, SpecularColorColor, does not follow the pattern of
  // the other two.
  const auto writeColor = [&](QVGiMaterialColor& color, const wchar_t* key, int methodCode, int factorCode,
                              const wchar_t* wordKey, int wordCode) {
    short method = static_cast<short>(color.method());
    QVDB::WriteXmlDumpDefault(filer, method, std::wstring(key) + L"Method", methodCode, static_cast<short>(0));
    double factor = color.factor();
    QVDB::WriteXmlDumpDefault(filer, factor, std::wstring(key) + L"Factor", factorCode, 1.0);
    if (color.method() == QVGiMaterialColor::kOverride)
      filer.WriteUInt32(color.color().getRGBM(), wordKey, wordCode, false);
  };
  // Key spellings differ from map to map as the form has them.
  struct MapKeys {
    // Joined with the suffixes as they stand: the diffuse map gives DiffuseMapMapperuTiling and
    // the bump map BumpMapMapperUTiling. The spelling is part of the output, so evening it out
    // would change the dump.
    const wchar_t* prefix;
    const wchar_t* uTiling;
    const wchar_t* autoTransform;
  };
  const auto writeMap = [&](int channel, const MapKeys& keys) {
    QVGiMaterialMap& map = filedMap(channel);
    const ChannelCodes& codes = kChannelCodes[channel];
    const std::wstring prefix = keys.prefix;
    double blend = map.blendFactor();
    QVDB::WriteXmlDumpDefault(filer, blend, prefix + L"BlendFactor", codes.blend, 1.0);
    // Shows the map's own source, not the filed one, so a generic map appears as procedural here
    // even though a DXF file would call it a scene map.
    short source = static_cast<short>(map.source());
    QVDB::WriteXmlDumpDefault(filer, source, prefix + L"Source", codes.source, defaultSource(channel));
    QVDB::String fileName(map.sourceFileName());
    QVDB::WriteXmlDumpDefault(filer, fileName, prefix + L"SourceFileName", codes.fileName, QVDB::String());
    const QVGiMapper& mapper = map.mapper();
    short projection = static_cast<short>(mapper.projection());
    QVDB::WriteXmlDumpDefault(filer, projection, prefix + L"MapperProjection", codes.projection,
                              static_cast<short>(QVGiMapper::kPlanar));
    // The dump carries the U tiling alone, so a different V tiling does not show in it.
    short uTiling = static_cast<short>(mapper.uTiling());
    QVDB::WriteXmlDumpDefault(filer, uTiling, prefix + keys.uTiling, codes.tiling, static_cast<short>(QVGiMapper::kTile));
    short autoTransform = static_cast<short>(mapper.autoTransform());
    QVDB::WriteXmlDumpDefault(filer, autoTransform, prefix + keys.autoTransform, codes.autoTransform,
                              static_cast<short>(QVGiMapper::kNone));
    QVGeMatrix3d transform = mapper.transform();
    QVDB::WriteXmlDumpDefault(filer, transform, prefix + L"MapperTransform", codes.matrix, QVGeMatrix3d::kIdentity);
    // Textures are dumped for the diffuse channel whatever its source; WriteTexture goes by the
    // texture held and writes nothing if there is none.
    if (channel == kDiffuse)
      WriteTexture(filer, map, channel);
  };

  writeColor(m_ambientColor, L"AmbientColor", 70, 40, L"AmbientColor", 90);
  writeColor(m_diffuseColor, L"DiffuseColor", 71, 41, L"DiffuseColor", 91);
  writeMap(kDiffuse, {L"DiffuseMap", L"MapperuTiling", L"MapperautoTransform"});
  QVDB::WriteXmlDumpDefault(filer, m_specularGloss, L"SpecularGloss", 44, 0.5);
  writeColor(m_specularColor, L"SpecularColor", 76, 45, L"SpecularColorColor", 92);
  writeMap(kSpecular, {L"SpecularMap", L"MapperuTiling", L"MapperautoTransform"});
  writeMap(kReflection, {L"ReflectionMap", L"MapperuTiling", L"MapperAutoTransform"});
  QVDB::WriteXmlDumpDefault(filer, m_opacityPercent, L"OpacityPercent", 140, 1.0);
  writeMap(kOpacity, {L"OpacityMap", L"MapperuTiling", L"MapperAutoTransform"});
  writeMap(kBump, {L"BumpMap", L"MapperUTiling", L"MapperAutoTransform"});
  QVDB::WriteXmlDumpDefault(filer, m_refractionIndex, L"RefractionIndex", 145, 1.0);
  writeMap(kRefraction, {L"RefractionMap", L"MapperUTiling", L"MapperAutoTransform"});
  QVDB::WriteXmlDumpDefault(filer, m_translucence, L"Translucence", 148, 0.0);
  QVDB::WriteXmlDumpDefault(filer, m_selfIllumination, L"SelfIllumination", 149, 0.0);
  QVDB::WriteXmlDumpDefault(filer, m_reflectivity, L"Reflectivity", 468, 0.0);
  int illumination = m_illuminationModel;
  QVDB::WriteXmlDumpDefault(filer, illumination, L"IlluminationModel", 93, 0);
  int channelFlags = m_channelFlags;
  QVDB::WriteXmlDumpDefault(filer, channelFlags, L"ChannelFlags", 94, 0);
  signed char mode = static_cast<signed char>(m_mode);
  QVDB::WriteXmlDumpDefault(filer, mode, L"Mode", 282, static_cast<signed char>(0));
}

// The unnamed parameter keeps the shape of the DXF overload; the channel has no use here, as the
// one caller passes the diffuse map.
void QVDbMaterialImpl::WriteTexture(IQVXmlDBFiler& filer, QVGiMaterialMap& map, int) const {
  const auto writeColor = [&](const QVGiMaterialColor& color, const std::wstring& key, int methodCode,
                              int factorCode, int wordCode, bool wideMethod) {
    // The method is 16 bits wide under 278 and 279 and 8 bits under 280 and 281, the same split as
    // in DXF.
    if (wideMethod) {
      unsigned short method = static_cast<unsigned short>(color.method());
      QVDB::WriteXmlDumpDefault(filer, method, key + L"Method", methodCode, static_cast<unsigned short>(0));
    } else {
      unsigned char method = static_cast<unsigned char>(color.method());
      QVDB::WriteXmlDumpDefault(filer, method, key + L"Method", methodCode, static_cast<unsigned char>(0));
    }
    double factor = color.factor();
    // The default here is 0.0, while the material's own colours use 1.0, so a texture colour with
    // the usual factor of 1.0 still appears in the dump.
    QVDB::WriteXmlDumpDefault(filer, factor, key + L"Factor", factorCode, 0.0);
    int word = static_cast<int>(color.color().getRGBM());
    QVDB::WriteXmlDumpDefault(filer, word, key + L"Color", wordCode, 0);
  };
  const auto writeValue = [&](double value, const wchar_t* key, int code) {
    QVDB::WriteXmlDumpDefault(filer, value, key, code, 0.0);
  };
  if (const QVGiWoodTexture* wood = woodOf(map)) {
    short kind = kWood;
    // No texture kind equals -1, so the kind is never taken for a default, not even wood with its
    // 0.
    QVDB::WriteXmlDumpDefault(filer, kind, L"Wood", 277, static_cast<short>(-1));
    writeColor(wood->color1(), L"Color1", 278, 460, 95, true);
    writeColor(wood->color2(), L"Color2", 279, 461, 96, true);
    writeValue(wood->radialNoise(), L"RadialNoise", 462);
    writeValue(wood->axialNoise(), L"AxialNoise", 463);
    writeValue(wood->grainThickness(), L"GrainThickness", 464);
  } else if (const QVGiMarbleTexture* marble = marbleOf(map)) {
    short kind = kMarble;
    QVDB::WriteXmlDumpDefault(filer, kind, L"Marble", 277, static_cast<short>(-1));
    writeColor(marble->stoneColor(), L"StoneColor", 280, 465, 97, false);
    writeColor(marble->veinColor(), L"VeinColor", 281, 466, 98, false);
    // Code 466 turns up twice for marble, as in DXF; in the dump the keys VeinColorFactor and
    // VeinSpacing keep the two apart.
    writeValue(marble->veinSpacing(), L"VeinSpacing", 466);
    writeValue(marble->veinWidth(), L"VeinWidth", 467);
  } else if (const QVGiGenericTexture* generic = genericOf(map)) {
    short kind = kGeneric;
    QVDB::WriteXmlDumpDefault(filer, kind, L"Generic", 277, static_cast<short>(-1));
    WriteGenericTextureVariant(filer, generic->definition());
  }
}

// Follows the DXF overload code for code, including the closing booleans after a colour and a
// table, and adds keys. A change to the group sequence there belongs here as well.
void QVDbMaterialImpl::WriteGenericTextureVariant(IQVXmlDBFiler& filer, QVGiVariant variant) const {
  switch (variant.type()) {
    case QVGiVariant::kBoolean: {
      bool value = variant.asBoolean();
      filer.WriteBool(value, L"GenericTextureVariantBool", 291, false);
      break;
    }
    case QVGiVariant::kInt: {
      // Narrowed to 16 bits just as in DXF, so the dump shows the number that the DXF form would
      // carry.
      std::int16_t value = static_cast<std::int16_t>(variant.asInt());
      filer.WriteInt16(value, L"GenericTextureVariantInt", 271, false);
      break;
    }
    case QVGiVariant::kDouble: {
      double value = variant.asDouble();
      filer.WriteDouble(value, L"GenericTextureVariantDouble", 469, false);
      break;
    }
    case QVGiVariant::kColor: {
      QVDB::WriteXmlDumpColor(filer, QVCmColor(variant.asColor()), 0);
      bool unknown = false;
      filer.WriteBool(unknown, L"Unknown", 291, false);
      break;
    }
    case QVGiVariant::kString:
      filer.WriteString(variant.asString().c_str(), L"GenericTextureVariantString", 301, false);
      break;
    case QVGiVariant::kTable: {
      for (int i = 0; i < variant.getElemCount(); ++i) {
        QVDB::String name;
        QVGiVariant element;
        // Skipped before the name is written, so no name stands without a value and the recursion
        // does not reach the fatal default for an undefined element.
        if (!variant.getElemAt(i, name, element) || element.type() == QVGiVariant::kUndefined)
          continue;
        filer.WriteString(name.c_str(), L"GenericTextureVariantTable", 300, false);
        WriteGenericTextureVariant(filer, element);
      }
      bool unknown = false;
      // Closes the table at this level, after the elements and after the end markers of any nested
      // tables.
      filer.WriteBool(unknown, L"Unknown", 292, false);
      break;
    }
    default: QV_FATAL();
  }
}
