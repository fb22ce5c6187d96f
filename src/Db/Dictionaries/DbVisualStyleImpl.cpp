/*
 * Keeps a visual style's values in typed fields, most of them in face, edge and display parts, and
 * reaches them by property number, 0 to 57. setTrait checks number and type and passes the value
 * to store, which picks the field; trait goes the other way and adds the name and operation code.
 * The name table, both switches and colorField share one numbering and must change together. Apart
 * from that, name asks the owning dictionary what the style is called, and parseRTVS sorts the
 * keys of round-trip data.
 */
#include "Dictionaries/DbVisualStyleImpl.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbVisualStyle.h>

#include <algorithm>

namespace {

using Property = QVGiVisualStyleProperties::Property;

// The position is the property number, so the order is fixed: entry 4, "FaceOpacity", belongs to
// case 4 in trait and store. A name put in the middle would shift the ones after it.
constexpr const wchar_t* kPropertyNames[QVGiVisualStyleProperties::kPropertyCount] = {
    L"FaceLightingModel",
    L"FaceLightingQuality",
    L"FaceColorMode",
    L"FaceModifiers",
    L"FaceOpacity",
    L"FaceSpecular",
    L"FaceMonoColor",
    L"EdgeModel",
    L"EdgeStyles",
    L"EdgeIntersectionColor",
    L"EdgeObscuredColor",
    L"EdgeObscuredLinePattern",
    L"EdgeIntersectionLinePattern",
    L"EdgeCreaseAngle",
    L"EdgeModifiers",
    L"EdgeColor",
    L"EdgeOpacity",
    L"EdgeWidth",
    L"EdgeOverhang",
    L"EdgeJitterAmount",
    L"EdgeSilhouetteColor",
    L"EdgeSilhouetteWidth",
    L"EdgeHaloGap",
    L"EdgeIsolines",
    L"EdgeHidePrecision",
    L"DisplayStyles",
    L"DisplayBrightness",
    L"DisplayShadowType",
    L"UseDrawOrder",
    L"ViewportTransparency",
    L"LightingEnabled",
    L"PosterizeEffect",
    L"MonoEffect",
    L"BlurEffect",
    L"PencilEffect",
    L"BloomEffect",
    L"PastelEffect",
    L"BlurAmount",
    L"PencilAngle",
    L"PencilScale",
    L"PencilPattern",
    L"PencilColor",
    L"BloomThreshold",
    L"BloomRadius",
    L"TintColor",
    L"FaceAdjustment",
    L"PostContrast",
    L"PostBrightness",
    L"PostPower",
    L"TintEffect",
    L"BloomIntensity",
    L"Color",
    L"Transparency",
    L"EdgeWiggleAmount",
    L"EdgeTexturePath",
    L"DepthOfField",
    L"FocusDistance",
    L"FocusWidth",
};

constexpr wchar_t kDefaultTexturePath[] = L"strokes_ogs.tif";

// A colour that keeps only another colour's word.
QVCmColor wordOnly(const QVCmColor& color) {
  // Starting from a default colour leaves behind whatever else the source holds, such as a colour
  // name.
  QVCmColor plain;
  plain.setColor(color.color());
  return plain;
}

QVCmColor colorWithMethod(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

QVCmColor rgb(unsigned char red, unsigned char green, unsigned char blue) {
  QVCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

// A negative number becomes a huge unsigned one, so this also refuses values below 0. It guards
// the array accesses in propertyName, trait and setTrait.
bool inRange(int property) {
  return static_cast<unsigned>(property) < static_cast<unsigned>(QVGiVisualStyleProperties::kPropertyCount);
}

}  // namespace

// --- face and edge styles

QVGiFaceStyleImpl::QVGiFaceStyleImpl() : m_monoColor(rgb(255, 255, 255)) {}

// Changes the given bit and leaves the others: with modifiers 5, turning 4 off gives 5 & ~4 = 1,
// and turning it on again gives 5.
void QVGiFaceStyleImpl::setFaceModifierFlag(FaceModifier modifier, bool on) {
  const auto bit = static_cast<std::uint32_t>(modifier);
  m_modifiers = on ? (m_modifiers | bit) : (m_modifiers & ~bit);
}

bool QVGiFaceStyleImpl::isFaceModifierFlagSet(FaceModifier modifier) const {
  return (m_modifiers & static_cast<std::uint32_t>(modifier)) != 0;
}

// With `enable` false the bit stays as it was and is not cleared, so a level can be stored while
// opacity is off. The other setters with an `enable` argument work the same way.
void QVGiFaceStyleImpl::setOpacityLevel(double level, bool enable) {
  m_opacity = level;
  if (enable)
    setFaceModifierFlag(kOpacity, true);
}

void QVGiFaceStyleImpl::setSpecularAmount(double amount, bool enable) {
  m_specular = amount;
  if (enable)
    setFaceModifierFlag(kSpecular, true);
}

// Without `enable` the colour is stored but the colour mode stays, so a mono colour can be kept
// ready while another mode is in use.
void QVGiFaceStyleImpl::setMonoColor(const QVCmColor& color, bool enable) {
  m_monoColor = color;
  if (enable)
    m_colorMode = kMono;
}

// The defaults are colour methods, not fixed RGB values: foreground for three of the colours and
// none for the obscured one. The modifier word starts with kColor on.
QVGiEdgeStyleImpl::QVGiEdgeStyleImpl()
    : m_edgeColor(colorWithMethod(QVCmEntityColor::kForeground)),
      m_silhouetteColor(colorWithMethod(QVCmEntityColor::kForeground)),
      m_intersectionColor(colorWithMethod(QVCmEntityColor::kForeground)),
      m_obscuredColor(colorWithMethod(QVCmEntityColor::kNone)) {}

void QVGiEdgeStyleImpl::setEdgeModifierFlag(EdgeModifier modifier, bool on) {
  const auto bit = static_cast<std::uint32_t>(modifier);
  m_modifiers = on ? (m_modifiers | bit) : (m_modifiers & ~bit);
}

bool QVGiEdgeStyleImpl::isEdgeModifierFlagSet(EdgeModifier modifier) const {
  return (m_modifiers & static_cast<std::uint32_t>(modifier)) != 0;
}

void QVGiEdgeStyleImpl::setOpacityLevel(double level, bool enable) {
  m_opacity = level;
  if (enable)
    setEdgeModifierFlag(kOpacity, true);
}

void QVGiEdgeStyleImpl::setEdgeWidth(int width, bool enable) {
  m_width = width;
  if (enable)
    setEdgeModifierFlag(kWidth, true);
}

void QVGiEdgeStyleImpl::setOverhangAmount(int amount, bool enable) {
  m_overhang = amount;
  if (enable)
    setEdgeModifierFlag(kOverhang, true);
}

void QVGiEdgeStyleImpl::setJitterAmount(JitterAmount amount, bool enable) {
  m_jitter = amount;
  if (enable)
    setEdgeModifierFlag(kJitter, true);
}

void QVGiEdgeStyleImpl::setHaloGap(int gap, bool enable) {
  m_haloGap = gap;
  if (enable)
    setEdgeModifierFlag(kHaloGap, true);
}

void QVGiEdgeStyleImpl::setWiggleAmount(WiggleAmount amount, bool enable) {
  m_wiggle = amount;
  if (enable)
    setEdgeModifierFlag(kWiggle, true);
}

// Keeps the colour whole, name included; store passes in a colour made from the word alone when it
// wants less.
void QVGiEdgeStyleImpl::setEdgeColor(const QVCmColor& color, bool enable) {
  m_edgeColor = color;
  if (enable)
    setEdgeModifierFlag(kColor, true);
}

// --- the style

QVDbVisualStyleImpl::QVDbVisualStyleImpl()
    : m_pencilColor(rgb(0, 0, 0)), m_tintColor(rgb(0, 0, 255)), m_edgeTexturePath(kDefaultTexturePath) {
  // The array has no initializer in the class, so without this fill the codes would be
  // indeterminate.
  m_operations.fill(QVGiVisualStyleOperations::kSet);
  // 51 and 52 are "Color" and "Transparency" in kPropertyNames; these two start as inherited, the
  // rest as set.
  m_operations[51] = QVGiVisualStyleOperations::kInherit;
  m_operations[52] = QVGiVisualStyleOperations::kInherit;
}

QVDbVisualStyleImpl::~QVDbVisualStyleImpl() = default;

// QVDbObjectImpl is the second base of this class, so the cast may have to shift the pointer and
// must remain a static_cast. It is unchecked: the style must really be built on a
// QVDbVisualStyleImpl.
QVDbVisualStyleImpl* QVDbVisualStyleImpl::getImpl(const QVDbVisualStyle* style) {
  return static_cast<QVDbVisualStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

// The result points into the static table, so the caller must not free it.
const wchar_t* QVDbVisualStyleImpl::propertyName(int property) {
  return inRange(property) ? kPropertyNames[property] : nullptr;
}

QVDB::ErrorStatus QVDbVisualStyleImpl::name(QVDB::String& name) const {
  // The style stores no name of its own. It is looked up in the owner at each call, so a rename in
  // the dictionary shows at once.
  const QVDbObjectId owner = ownerId();
  if (owner.isNull() || owner.isErased())
    return QVDB::eInvalidOwnerObject;
  auto* dictionary = owner.safeOpenObject<QVDbDictionary>();
  // A live owner that is no dictionary names nothing.
  if (dictionary == nullptr)
    return QVDB::eInvalidOwnerObject;
  // The dictionary's own status is passed on, so a caller can also see errors other than
  // eInvalidOwnerObject.
  return dictionary->nameAt(objectId(), name);
}

bool QVDbVisualStyleImpl::trait(Property property, VisualStylePropertyData& data, Operation* op) const {
  if (!inRange(property))
    return false;
  // Nothing is written before the range check, which keeps the caller's record intact on failure.
  // After it, name and value are replaced, while the record's m_type is not touched.
  data.m_name = kPropertyNames[property];
  VisualStylePropertyData::Value& v = data.m_value;
  const QVGiFaceStyleImpl& face = m_faceStyle;
  const QVGiEdgeStyleImpl& edge = m_edgeStyle;
  // The variant has one integer alternative, std::int32_t, so unsigned and 16-bit fields are
  // converted to it first. A flag word with its top bit set comes out negative, and the cast in
  // store brings the same bits back.
  const auto integer = [](std::int64_t value) { return static_cast<std::int32_t>(value); };
  // The C++ type of the field picks the variant's alternative: case 4 assigns a double, index 1,
  // and case 24 a bool, index 2. Changing a field's type therefore changes what callers receive,
  // and setTrait compares that index with the property's type.
  switch (static_cast<int>(property)) {
    case 0: v = face.m_lightingModel; break;
    case 1: v = face.m_lightingQuality; break;
    case 2: v = face.m_colorMode; break;
    case 3: v = integer(face.m_modifiers); break;
    case 4: v = face.m_opacity; break;
    case 5: v = face.m_specular; break;
    case 6: v = wordOnly(face.m_monoColor); break;
    case 7: v = edge.m_edgeModel; break;
    case 8: v = integer(edge.m_edgeStyles); break;
    case 9: v = wordOnly(edge.m_intersectionColor); break;
    case 10: v = wordOnly(edge.m_obscuredColor); break;
    case 11: v = edge.m_obscuredLineType; break;
    case 12: v = edge.m_intersectionLineType; break;
    case 13: v = edge.m_creaseAngle; break;
    case 14: v = integer(edge.m_modifiers); break;
    case 15: v = wordOnly(edge.m_edgeColor); break;
    case 16: v = edge.m_opacity; break;
    case 17: v = edge.m_width; break;
    case 18: v = edge.m_overhang; break;
    case 19: v = edge.m_jitter; break;
    case 20: v = wordOnly(edge.m_silhouetteColor); break;
    case 21: v = integer(edge.m_silhouetteWidth); break;
    case 22: v = edge.m_haloGap; break;
    case 23: v = integer(edge.m_isolines); break;
    case 24: v = edge.m_hidePrecision; break;
    case 25: v = integer(m_displayStyle.displaySettings()); break;
    case 26: v = m_displayStyle.brightness(); break;
    case 27: v = integer(m_displayStyle.shadowType()); break;
    case 28: v = m_useDrawOrder; break;
    case 29: v = m_viewportTransparency; break;
    case 30: v = m_lightingEnabled; break;
    case 31: v = m_posterizeEffect; break;
    case 32: v = m_monoEffect; break;
    case 33: v = m_blurEffect; break;
    case 34: v = m_pencilEffect; break;
    case 35: v = m_bloomEffect; break;
    case 36: v = m_pastelEffect; break;
    case 37: v = m_blurAmount; break;
    case 38: v = m_pencilAngle; break;
    case 39: v = m_pencilScale; break;
    case 40: v = m_pencilPattern; break;
    case 41: v = wordOnly(m_pencilColor); break;
    case 42: v = m_bloomThreshold; break;
    case 43: v = m_bloomRadius; break;
    case 44: v = wordOnly(m_tintColor); break;
    case 45: v = m_faceAdjustment; break;
    case 46: v = m_postContrast; break;
    case 47: v = m_postBrightness; break;
    case 48: v = m_postPower; break;
    case 49: v = m_tintEffect; break;
    case 50: v = m_bloomIntensity; break;
    case 51: v = wordOnly(m_color); break;
    case 52: v = m_transparency; break;
    case 53: v = edge.m_wiggle; break;
    case 54: v = m_edgeTexturePath; break;
    case 55: v = m_depthOfField; break;
    case 56: v = m_focusDistance; break;
    // Only 57 gets here, as the range check has passed and 0 to 56 have their own cases.
    default: v = m_focusWidth; break;
  }
  if (op != nullptr)
    *op = static_cast<Operation>(m_operations[property]);
  return true;
}

bool QVDbVisualStyleImpl::setTrait(Property property, const VisualStylePropertyData* data, Operation op) {
  if (!inRange(property) || data == nullptr)
    return false;
  // Type numbers are the positions in VisualStylePropertyData::Value: 0 integer, 1 double, 2 bool,
  // 3 string, 4 colour. Reordering the variant would break the check below. A record left at
  // kNoType, 5, is refused, since 5 is no alternative's position.
  const int type = QVGiVisualStyle::propertyType(property);
  // A value of another type is refused rather than thrown out as a bad
  // variant access: nothing is stored either way.
  if (data->m_type != type || static_cast<int>(data->m_value.index()) != type)
    return false;
  // The index check above lets std::get inside store find the alternative it asks for. The
  // operation is recorded only after the value is in place.
  store(property, data->m_value, true);
  m_operations[property] = op;
  return true;
}

// Reuses the const lookup so that the list of colour properties exists once. Casting const away is
// allowed because this object is not const here.
QVCmColor* QVDbVisualStyleImpl::colorField(int property) {
  return const_cast<QVCmColor*>(static_cast<const QVDbVisualStyleImpl*>(this)->colorField(property));
}

// These eight numbers are the ones whose cases in store read a colour word. A colour property
// missing here would lose everything but its word even when stored whole.
const QVCmColor* QVDbVisualStyleImpl::colorField(int property) const {
  switch (property) {
    case 6: return &m_faceStyle.m_monoColor;
    case 9: return &m_edgeStyle.m_intersectionColor;
    case 10: return &m_edgeStyle.m_obscuredColor;
    case 15: return &m_edgeStyle.m_edgeColor;
    case 20: return &m_edgeStyle.m_silhouetteColor;
    case 41: return &m_pencilColor;
    case 44: return &m_tintColor;
    case 51: return &m_color;
    default: return nullptr;
  }
}

// Checks neither number nor type: a value of the wrong type throws bad_variant_access, and a
// number above 57 would land in m_focusWidth. Callers must check first, as setTrait does.
void QVDbVisualStyleImpl::store(int property, const VisualStylePropertyData::Value& v, bool wordOnly) {
  // A whole colour is copied straight into its field and bypasses the setters, so no modifier bit
  // or colour mode changes.
  if (QVCmColor* field = colorField(property); field != nullptr && !wordOnly) {
    *field = std::get<QVCmColor>(v);
    return;
  }
  // Lambdas delay std::get until a case calls one. Reading the value in each form up front would
  // throw for the forms it does not hold.
  const auto i = [&v] { return std::get<std::int32_t>(v); };
  const auto d = [&v] { return std::get<double>(v); };
  const auto b = [&v] { return std::get<bool>(v); };
  const auto word = [&v] { return std::get<QVCmColor>(v).color(); };
  QVGiFaceStyleImpl& face = m_faceStyle;
  QVGiEdgeStyleImpl& edge = m_edgeStyle;
  switch (property) {
    case 0: face.setLightingModel(static_cast<QVGiFaceStyle::LightingModel>(i())); break;
    case 1: face.setLightingQuality(static_cast<QVGiFaceStyle::LightingQuality>(i())); break;
    case 2: face.setFaceColorMode(static_cast<QVGiFaceStyle::FaceColorMode>(i())); break;
    case 3: face.setFaceModifiers(static_cast<std::uint32_t>(i())); break;
    // Passing the bit's present state as `enable` leaves the modifiers as they are. With the
    // opacity bit off, storing 0.5 sets the level and the bit stays off; the bits are changed
    // through property 3. The edge cases below do the same with property 14.
    case 4: face.setOpacityLevel(d(), face.isFaceModifierFlagSet(QVGiFaceStyle::kOpacity)); break;
    case 5: face.setSpecularAmount(d(), face.isFaceModifierFlagSet(QVGiFaceStyle::kSpecular)); break;
    // The field is reset to a default colour before the word goes in, so nothing of the old colour
    // remains beside it.
    case 6: face.m_monoColor = QVCmColor(); face.m_monoColor.setColor(word()); break;
    case 7: edge.setEdgeModel(static_cast<QVGiEdgeStyle::EdgeModel>(i())); break;
    case 8: edge.setEdgeStyles(static_cast<std::uint32_t>(i())); break;
    case 9: edge.m_intersectionColor = QVCmColor(); edge.m_intersectionColor.setColor(word()); break;
    case 10: edge.m_obscuredColor = QVCmColor(); edge.m_obscuredColor.setColor(word()); break;
    case 11: edge.setObscuredLinetype(static_cast<QVGiEdgeStyle::LineType>(i())); break;
    case 12: edge.setIntersectionLinetype(static_cast<QVGiEdgeStyle::LineType>(i())); break;
    case 13: edge.setCreaseAngle(d()); break;
    case 14: edge.setEdgeModifiers(static_cast<std::uint32_t>(i())); break;
    case 15: {
      QVCmColor color;
      color.setColor(word());
      edge.setEdgeColor(color, edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kColor));
      break;
    }
    case 16: edge.setOpacityLevel(d(), edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kOpacity)); break;
    case 17: edge.setEdgeWidth(i(), edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kWidth)); break;
    case 18: edge.setOverhangAmount(i(), edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kOverhang)); break;
    case 19:
      edge.setJitterAmount(static_cast<QVGiEdgeStyle::JitterAmount>(i()),
                           edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kJitter));
      break;
    case 20: edge.m_silhouetteColor = QVCmColor(); edge.m_silhouetteColor.setColor(word()); break;
    // The field has 16 bits, so larger values wrap: 70000 is kept as 4464.
    case 21: edge.setSilhouetteWidth(static_cast<short>(i())); break;
    case 22: edge.setHaloGap(i(), edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kHaloGap)); break;
    // Kept as an unsigned 16-bit number: -1 becomes 65535, and trait then returns 65535.
    case 23: edge.setIsolines(static_cast<unsigned short>(i())); break;
    case 24: edge.setHidePrecision(b()); break;
    case 25: m_displayStyle.setDisplaySettings(static_cast<std::uint32_t>(i())); break;
    case 26: m_displayStyle.setBrightness(d()); break;
    case 27: m_displayStyle.setShadowType(static_cast<QVGiDisplayStyle::ShadowType>(i())); break;
    case 28: m_useDrawOrder = b(); break;
    case 29: m_viewportTransparency = b(); break;
    case 30: m_lightingEnabled = b(); break;
    case 31: m_posterizeEffect = b(); break;
    case 32: m_monoEffect = b(); break;
    case 33: m_blurEffect = b(); break;
    case 34: m_pencilEffect = b(); break;
    case 35: m_bloomEffect = b(); break;
    case 36: m_pastelEffect = b(); break;
    case 37: m_blurAmount = i(); break;
    case 38: m_pencilAngle = d(); break;
    case 39: m_pencilScale = d(); break;
    case 40: m_pencilPattern = i(); break;
    case 41: m_pencilColor.setColor(word()); break;
    case 42: m_bloomThreshold = i(); break;
    case 43: m_bloomRadius = i(); break;
    case 44: m_tintColor.setColor(word()); break;
    case 45: m_faceAdjustment = b(); break;
    case 46: m_postContrast = i(); break;
    case 47: m_postBrightness = i(); break;
    case 48: m_postPower = i(); break;
    case 49: m_tintEffect = b(); break;
    case 50: m_bloomIntensity = i(); break;
    case 51: m_color.setColor(word()); break;
    case 52: m_transparency = d(); break;
    case 53:
      edge.setWiggleAmount(static_cast<QVGiEdgeStyle::WiggleAmount>(i()),
                           edge.isEdgeModifierFlagSet(QVGiEdgeStyle::kWiggle));
      break;
    case 54: m_edgeTexturePath = std::get<QVDB::String>(v); break;
    case 55: m_depthOfField = b(); break;
    case 56: m_focusDistance = d(); break;
    // Stands for 57, the last property, provided the caller has checked the range.
    default: m_focusWidth = d(); break;
  }
}

// Counts how much of the longest prefix the key matches, then decides from that count.
// "RTVSPost2010PropOp12" matches 18 characters and gives 2 with `pos` 18. "RTVSPost2010Prop7"
// stops at 16, where the digit stands, and gives 1. "RTVSPropertyOp3" stops at 5, goes on with the
// other tail up to 14 and gives 0.
int parseRTVS(const QVDB::String& key, int& pos) {
  // Longest first: the shorter prefixes begin the longer ones. The second is
  // the first one's start, and the third shares its first five characters,
  // so the key is walked once.
  static constexpr wchar_t kPost2010PropOp[] = L"RTVSPost2010PropOp";
  static constexpr wchar_t kPropertyOpTail[] = L"ropertyOp";
  // The lengths leave out the closing null and must follow any change of the two texts: 5 shared
  // characters and the 9 of the tail make 14.
  constexpr int kPost2010PropOpLength = 18;
  constexpr int kPost2010PropLength = 16;
  constexpr int kShared = 5;
  constexpr int kPropertyOpLength = 14;
  const wchar_t* chars = key.c_str();
  const int size = static_cast<int>(key.size());
  // The bound is tested before the character is read, so a key that ends right after its prefix is
  // refused. Only the digits 0 to 9 count.
  const auto digitAt = [&](int at) { return at < size && chars[at] >= L'0' && chars[at] <= L'9'; };
  int post = 0;
  while (post < kPost2010PropOpLength && post < size && chars[post] == kPost2010PropOp[post])
    ++post;
  if (post == kPost2010PropOpLength && digitAt(post)) {
    pos = post;
    return 2;
  }
  // With 17 or 18 characters matched, position 16 holds an "O" and no digit, so this succeeds only
  // when the match stopped at exactly 16.
  if (post >= kPost2010PropLength && digitAt(kPost2010PropLength)) {
    pos = kPost2010PropLength;
    return 1;
  }
  int property = post;
  if (post >= kShared) {
    // The comparison goes back to the shared start, because the first walk may have gone further
    // along the other prefix. With fewer than 5 characters matched there is nothing to resume, and
    // the length test below fails.
    property = kShared;
    while (property < kPropertyOpLength && property < size && chars[property] == kPropertyOpTail[property - kShared])
      ++property;
  }
  if (property == kPropertyOpLength && digitAt(property)) {
    pos = property;
    return 0;
  }
  // Reports the farther of the two matches: "RTVSPost2010X" gives 12 from the first walk,
  // "RTVSPropX" gives 8 from the second.
  pos = std::max(post, property);
  return -1;
}
