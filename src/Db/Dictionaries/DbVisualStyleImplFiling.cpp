// The DWG, DXF and XML forms of a visual style and its conversions on load
// and save.
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "Dictionaries/DbXrecordIteratorImpl.h"
#include "Dictionaries/SaveMarker.h"
#include "Dwg/RecordStreams.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Value = VisualStylePropertyData::Value;

// The DXF forms write and look for this subclass marker. The XML dump takes its marker from the
// class descriptor and uses kXmlName only when there is no descriptor.
constexpr wchar_t kClassName[] = L"AcDbVisualStyle";
constexpr wchar_t kXmlName[] = L"QvDbVisualStyle";
constexpr wchar_t kRoundTripKey[] = L"ACAD_XREC_ROUNDTRIP";

// The last version of each form.
constexpr int kLegacyLast = 27;
// Versions up to 27 use the legacy form, 28 and 29 the version-2 form, and later ones the full
// property list. All the readers and writers below compare against these two limits, so a reader
// and its writer must change together.
constexpr int kVersion2Last = 29;
// The format numbers the writers write.
constexpr short kFormatVersion2 = 2;
constexpr short kFormatVersion3 = 3;
// The properties of the legacy and version-2 forms.
constexpr int kFirstFormProperties = 28;
// In DXF this group follows a property's value and holds its operation. The legacy form has none.
constexpr int kOperationCode = 176;

// The result is compared with kInt, kDouble, kBool and kString, the same constants that the
// writers compare with the index of the Value variant. The order of the variant's alternatives
// therefore has to match these constants.
int typeOf(int property) { return QVGiVisualStyle::propertyType(static_cast<QVGiVisualStyleProperties::Property>(property)); }

// The DXF groups of the first 28 properties in the legacy and version-2
// lists; 0 for a colour, which goes at its offset.
struct LegacyGroup {
  // A colour's code is 62 plus its offset, as in 64 with offset 2, so legacyProperty can find the
  // property from the first group of the colour.
  int code;
  // Int16, Int32, Double, Bool or a colour at `offset`.
  enum Kind { Int16, Int32, Double, Bool, Color } kind;
  int offset;
};

// The row number is the property number, so rows can't be moved or inserted freely. dxfOutFields
// also relies on row 6 being the first colour, row 8 the edge styles and row 24 the hide
// precision. No code may appear twice, since legacyProperty stops at the first match, and none may
// equal a group that the switch in dxfInFields handles first.
constexpr LegacyGroup kLegacyGroups[kFirstFormProperties] = {
    {71, LegacyGroup::Int16, 0},  {72, LegacyGroup::Int16, 0},  {73, LegacyGroup::Int16, 0},
    {90, LegacyGroup::Int32, 0},  {40, LegacyGroup::Double, 0}, {41, LegacyGroup::Double, 0},
    {63, LegacyGroup::Color, 1},  {74, LegacyGroup::Int16, 0},  {91, LegacyGroup::Int32, 0},
    {64, LegacyGroup::Color, 2},  {65, LegacyGroup::Color, 3},  {75, LegacyGroup::Int16, 0},
    {175, LegacyGroup::Int16, 0}, {42, LegacyGroup::Double, 0}, {92, LegacyGroup::Int32, 0},
    {66, LegacyGroup::Color, 4},  {43, LegacyGroup::Double, 0}, {76, LegacyGroup::Int16, 0},
    {77, LegacyGroup::Int16, 0},  {78, LegacyGroup::Int16, 0},  {67, LegacyGroup::Color, 5},
    {79, LegacyGroup::Int16, 0},  {170, LegacyGroup::Int16, 0}, {171, LegacyGroup::Int16, 0},
    {290, LegacyGroup::Bool, 0},  {93, LegacyGroup::Int32, 0},  {44, LegacyGroup::Double, 0},
    {173, LegacyGroup::Int16, 0},
};

// The property whose legacy group `code` is; -1 for none.
int legacyProperty(int code) {
  // Group 91, for example, is found at row 8, so its value belongs to property 8.
  for (int p = 0; p < kFirstFormProperties; ++p)
    if (kLegacyGroups[p].code == code)
      return p;
  return -1;
}

// Gives the colour that dxfOutFields writes under group 62 just before the colour of property 6.
// It stands for no property, and dxfInFields drops it.
QVCmColor fixedIndexColor() {
  QVCmColor color;
  color.setColorIndex(5);
  return color;
}

}  // namespace

// --- DWG

QVDB::ErrorStatus QVDbVisualStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The style's own data is kept apart from the base object's, so that recordKeeps can write and
  // read back the style data alone.
  return dwgInStyle(filer);
}

// The DWG data has no tags, so each read must match dwgOutStyle in order and width; one read too
// many or too few shifts everything after it. The filer's version alone picks the layout.
QVDB::ErrorStatus QVDbVisualStyleImpl::dwgInStyle(QVDbDwgFiler* filer) {
  filer->ReadString(m_description);
  m_type = filer->ReadInt32();
  const int version = filer->DwgVersion();
  // The legacy layout fills the face, edge and display members directly instead of going through
  // store, and it holds no operations, so m_operations is left as it was.
  if (version <= kLegacyLast) {
    QVGiFaceStyleImpl& face = m_faceStyle;
    QVGiEdgeStyleImpl& edge = m_edgeStyle;
    face.m_lightingModel = filer->ReadInt32();
    face.m_lightingQuality = filer->ReadInt32();
    face.m_colorMode = filer->ReadInt32();
    face.m_opacity = filer->ReadDouble();
    face.m_specular = filer->ReadDouble();
    face.m_monoColor.dwgIn(filer);
    face.m_modifiers = static_cast<std::uint32_t>(filer->ReadInt32());
    edge.m_edgeModel = filer->ReadInt32();
    edge.m_edgeStyles = static_cast<std::uint32_t>(filer->ReadInt32());
    edge.m_intersectionColor.dwgIn(filer);
    edge.m_obscuredColor.dwgIn(filer);
    edge.m_obscuredLineType = filer->ReadInt32();
    edge.m_creaseAngle = filer->ReadDouble();
    edge.m_modifiers = static_cast<std::uint32_t>(filer->ReadInt32());
    edge.m_edgeColor.dwgIn(filer);
    edge.m_opacity = filer->ReadDouble();
    edge.m_width = filer->ReadInt16();
    edge.m_overhang = filer->ReadInt16();
    edge.m_jitter = filer->ReadInt32();
    edge.m_silhouetteColor.dwgIn(filer);
    edge.m_silhouetteWidth = filer->ReadInt16();
    // The gap takes one byte here, and the writer masks it to match: a gap of 300 would be written
    // as 44.
    edge.m_haloGap = filer->ReadUInt8();
    edge.m_isolines = static_cast<std::uint16_t>(filer->ReadInt16());
    edge.m_hidePrecision = filer->ReadBool();
    edge.m_edgeStyleApply = filer->ReadInt16();
    edge.m_intersectionLineType = filer->ReadInt16();
    m_displayStyle.setDisplaySettings(static_cast<std::uint32_t>(filer->ReadInt32()));
    m_displayStyle.setBrightness(filer->ReadInt32());
    m_displayStyle.setShadowType(static_cast<QVGiDisplayStyle::ShadowType>(filer->ReadInt32()));
    // Only version 27 holds this number. It is cleared first so that an older record doesn't leave
    // an earlier value in the object.
    m_dUnknown = 0.0;
    if (version == kLegacyLast)
      m_dUnknown = filer->ReadDouble();
    m_internalUseOnly = filer->ReadBool();
    return QVDB::eOk;
  }
  // The format number has to be read to reach the next field, but its value isn't used: the
  // version decides how many properties follow.
  filer->ReadInt16();
  m_internalUseOnly = filer->ReadBool();
  const int last = version <= kVersion2Last ? kFirstFormProperties : kPropertyCount;
  for (int p = 0; p < last; ++p) {
    // The record doesn't say what type a value has; it follows from the property number. A
    // property whose type here differed from the one written would throw off the rest of the
    // record.
    switch (typeOf(p)) {
      case kInt: store(p, Value(std::int32_t(filer->ReadInt32())), false); break;
      case kDouble: store(p, Value(filer->ReadDouble()), false); break;
      case kBool: store(p, Value(filer->ReadBool()), false); break;
      case kString: {
        QVDB::String text;
        filer->ReadString(text);
        store(p, Value(text), false);
        break;
      }
      default: {
        QVCmColor color;
        color.dwgIn(filer);
        store(p, Value(color), false);
        break;
      }
    }
    // Each value is followed at once by its 16-bit operation, so the two are read in the same pass
    // of the loop.
    m_operations[p] = filer->ReadInt16();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbVisualStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  dwgOutStyle(filer);
  return QVDB::eOk;
}

// Writes what dwgInStyle reads, field by field in the same order. Besides dwgOutFields,
// recordKeeps calls it to try out a save, so it must not change the style.
void QVDbVisualStyleImpl::dwgOutStyle(QVDbDwgFiler* filer) const {
  filer->WriteString(m_description);
  filer->WriteInt32(m_type);
  const int version = filer->DwgVersion();
  if (version <= kLegacyLast) {
    const QVGiFaceStyleImpl& face = m_faceStyle;
    const QVGiEdgeStyleImpl& edge = m_edgeStyle;
    filer->WriteInt32(face.m_lightingModel);
    filer->WriteInt32(face.m_lightingQuality);
    filer->WriteInt32(face.m_colorMode);
    filer->WriteDouble(face.m_opacity);
    filer->WriteDouble(face.m_specular);
    face.m_monoColor.dwgOut(filer);
    filer->WriteInt32(static_cast<int>(face.m_modifiers));
    filer->WriteInt32(edge.m_edgeModel);
    filer->WriteInt32(static_cast<int>(edge.m_edgeStyles));
    edge.m_intersectionColor.dwgOut(filer);
    edge.m_obscuredColor.dwgOut(filer);
    filer->WriteInt32(edge.m_obscuredLineType);
    filer->WriteDouble(edge.m_creaseAngle);
    filer->WriteInt32(static_cast<int>(edge.m_modifiers));
    edge.m_edgeColor.dwgOut(filer);
    filer->WriteDouble(edge.m_opacity);
    filer->WriteInt16(static_cast<short>(edge.m_width));
    filer->WriteInt16(static_cast<short>(edge.m_overhang));
    filer->WriteInt32(edge.m_jitter);
    edge.m_silhouetteColor.dwgOut(filer);
    filer->WriteInt16(edge.m_silhouetteWidth);
    filer->WriteUInt8(static_cast<unsigned char>(edge.m_haloGap & 0xFF));
    filer->WriteInt16(static_cast<short>(edge.m_isolines));
    filer->WriteBool(edge.m_hidePrecision);
    filer->WriteInt16(static_cast<short>(edge.m_edgeStyleApply));
    filer->WriteInt16(static_cast<short>(edge.m_intersectionLineType));
    filer->WriteInt32(static_cast<int>(m_displayStyle.displaySettings()));
    // The legacy form keeps a whole number only; a brightness beyond the
    // 32-bit range is held at its end rather than overflowing.
    const double brightness = std::trunc(m_displayStyle.brightness());
    // NaN is tested first because it fails both range comparisons and would otherwise reach the
    // cast, which has no defined result for it. A brightness of 55.9 goes out as 55 and 3e9 as
    // 2147483647. The lowest value is spelled as a subtraction because 2147483648 doesn't fit an
    // int literal.
    filer->WriteInt32(std::isnan(brightness) ? 0
                      : brightness >= 2147483647.0 ? 2147483647
                      : brightness <= -2147483648.0 ? -2147483647 - 1
                                                    : static_cast<int>(brightness));
    filer->WriteInt32(m_displayStyle.shadowType());
    if (version == kLegacyLast)
      filer->WriteDouble(m_dUnknown);
    filer->WriteBool(m_internalUseOnly);
    return;
  }
  filer->WriteInt16(kFormatVersion2);
  filer->WriteBool(m_internalUseOnly);
  const int last = version <= kVersion2Last ? kFirstFormProperties : kPropertyCount;
  for (int p = 0; p < last; ++p) {
    VisualStylePropertyData data;
    trait(static_cast<Property>(p), data, nullptr);
    // colorField gives null for a property that isn't a colour; such a value goes out by its
    // variant index, with text as the remaining case.
    if (const QVCmColor* color = colorField(p)) {
      color->dwgOut(filer);
    } else {
      switch (data.m_value.index()) {
        case kInt: filer->WriteInt32(std::get<std::int32_t>(data.m_value)); break;
        case kDouble: filer->WriteDouble(std::get<double>(data.m_value)); break;
        case kBool: filer->WriteBool(std::get<bool>(data.m_value)); break;
        default: filer->WriteString(std::get<QVDB::String>(data.m_value)); break;
      }
    }
    filer->WriteInt16(static_cast<short>(m_operations[p]));
  }
}

// --- DXF

void QVDbVisualStyleImpl::ReadOperation(QVDbDxfFiler* filer, int property) {
  // Legacy data has no operations, so nothing may be consumed here; the next item already belongs
  // to the caller.
  if (filer->DwgVersion() <= kLegacyLast)
    return;
  // The operation is optional. Any other group is pushed back so that the caller's loop meets it
  // as its next item.
  if (filer->nextItem() != kOperationCode) {
    filer->pushBackItem();
    return;
  }
  const short op = filer->ReadInt16();
  // The item is consumed even when the property number is out of range; only the storing is
  // skipped.
  if (property >= 0 && property < kPropertyCount)
    m_operations[property] = op;
}

// Reads all three DXF forms in one loop. The legacy and version-2 forms are recognised group by
// group through kLegacyGroups, while group 177 with the value 3 hands over to ReadVer3PropsChain.
QVDB::ErrorStatus QVDbVisualStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // With no marker for this class there is nothing to read: the style keeps its present values and
  // the call still succeeds.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2: m_description = filer->ReadString(); continue;
      case 70: m_type = filer->ReadInt16(); continue;
      // The first group is pushed back because dxfIn reads the colour from its own group on. The
      // result is thrown away, as this is the fixed colour written ahead of property 6.
      case 62: {
        filer->pushBackItem();
        QVCmColor dropped;
        dropped.dxfIn(filer, 0, true);
        continue;
      }
      case 174: m_edgeStyle.m_edgeStyleApply = filer->ReadInt16(); continue;
      // Any other format number needs no action, since the items after it carry groups that this
      // loop knows. When the chain returns, the loop goes on with whatever follows it.
      case 177:
        if (filer->ReadInt16() == kFormatVersion3)
          ReadVer3PropsChain(filer);
        continue;
      case 291: m_internalUseOnly = filer->ReadBool(); continue;
      case 45: m_dUnknown = filer->ReadDouble(); continue;
      default: break;
    }
    // Groups that neither the switch nor the table knows are skipped, so extra data doesn't stop
    // the read.
    const int p = legacyProperty(code);
    if (p < 0)
      continue;
    const LegacyGroup& group = kLegacyGroups[p];
    switch (group.kind) {
      case LegacyGroup::Int16: store(p, Value(std::int32_t(filer->ReadInt16())), false); break;
      case LegacyGroup::Int32: store(p, Value(std::int32_t(filer->ReadInt32())), false); break;
      case LegacyGroup::Double: store(p, Value(filer->ReadDouble()), false); break;
      case LegacyGroup::Bool: store(p, Value(filer->ReadBool()), false); break;
      case LegacyGroup::Color: {
        // dxfIn needs to see the colour's first group again, and the offset tells it which one to
        // expect: 64 is 62 plus offset 2, for property 9.
        filer->pushBackItem();
        QVCmColor color;
        color.dxfIn(filer, group.offset, true);
        store(p, Value(color), false);
        break;
      }
    }
    // The operation comes directly after its value, so it has to be looked for before the loop
    // takes another item.
    ReadOperation(filer, p);
  }
  return QVDB::eOk;
}

// Here a value's position names its property, and the group only gives its type: the third value
// belongs to property 2, whatever its group. Groups that aren't values must therefore leave index
// alone.
void QVDbVisualStyleImpl::ReadVer3PropsChain(QVDbDxfFiler* filer) {
  int index = 0;
  // Until group 70 gives the count, -1 can't equal index, so only the end of the data stops the
  // loop. With a count of 3 the loop ends after three values and leaves the next item to
  // dxfInFields.
  int count = -1;
  while (!filer->atEOF() && index != count) {
    // index moves on only after both the value and its operation are taken, since ReadOperation
    // needs the number of the value just read.
    const auto setAndLook = [&](auto value) {
      setTrait(static_cast<Property>(index), value, QVGiVisualStyleOperations::kSet);
      ReadOperation(filer, index);
      ++index;
    };
    switch (filer->nextItem()) {
      case 70:
        // A count below 1 or above kPropertyCount throws instead of being clipped, because
        // positions would no longer match property numbers.
        count = filer->ReadInt16();
        if (count < 1 || count > kPropertyCount)
          throw std::logic_error(QVDB::DbMessages::kVisualStyleImproperlyRead);
        break;
      case 90: setAndLook(std::int32_t(filer->ReadInt32())); break;
      case 40: setAndLook(filer->ReadDouble()); break;
      case 290: setAndLook(filer->ReadBool()); break;
      case 1: setAndLook(filer->ReadString()); break;
      // A colour may begin with its index or its true colour. Either way the group is pushed back
      // so that dxfIn reads the colour whole, and it counts as one value.
      case 62:
      case 420: {
        filer->pushBackItem();
        QVCmColor color;
        color.dxfIn(filer, 0, true);
        setAndLook(color);
        break;
      }
      // dxfOutFields writes this flag between 177 and the count, so it turns up inside the chain.
      // It is no property and doesn't move index.
      case 291: m_internalUseOnly = filer->ReadBool(); break;
      default: break;
    }
  }
}

QVDB::ErrorStatus QVDbVisualStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  filer->WriteString(2, m_description);
  filer->WriteInt16(70, static_cast<short>(m_type));
  const int version = filer->DwgVersion();
  // Group 177 must come before the chain, because dxfInFields changes to reading by position only
  // when it meets that group.
  if (version > kVersion2Last) {
    filer->WriteInt16(177, kFormatVersion3);
    filer->WriteBool(291, m_internalUseOnly);
    wrVer3PropsChain(filer);
    return QVDB::eOk;
  }
  const bool legacy = version <= kLegacyLast;
  // The version-2 form announces itself and puts the internal-use flag ahead of the properties;
  // the legacy form has no format number and writes the flag after them.
  if (!legacy) {
    filer->WriteInt16(177, kFormatVersion2);
    filer->WriteBool(291, m_internalUseOnly);
  }
  for (int p = 0; p < kFirstFormProperties; ++p) {
    const LegacyGroup& group = kLegacyGroups[p];
    VisualStylePropertyData data;
    trait(static_cast<Property>(p), data, nullptr);
    switch (group.kind) {
      case LegacyGroup::Int16:
        // Values are cut to 16 bits, so 70000 would go out as 4464. recordKeeps makes the same cut
        // to find such losses.
        filer->WriteInt16(group.code, static_cast<short>(std::get<std::int32_t>(data.m_value)));
        break;
      case LegacyGroup::Int32: {
        // For the edge styles the cut value is also sign-extended: 0x18001 becomes 0x8001 and is
        // written as -32767.
        std::int32_t value = std::get<std::int32_t>(data.m_value);
        // The edge styles go as their low 16 bits.
        if (p == 8)
          value = static_cast<std::int16_t>(value & 0xFFFF);
        filer->WriteInt32(group.code, value);
        break;
      }
      case LegacyGroup::Double: filer->WriteDouble(group.code, std::get<double>(data.m_value)); break;
      case LegacyGroup::Bool: filer->WriteBool(group.code, std::get<bool>(data.m_value)); break;
      case LegacyGroup::Color:
        // Property 6 is the first colour in the list, and the fixed colour goes before it under
        // the plain group 62. The colour's own groups start at 63, so the reader can tell them
        // apart.
        if (p == 6)
          fixedIndexColor().dxfOut(filer, 0);
        colorField(p)->dxfOut(filer, group.offset);
        break;
    }
    // Version-2 data carries an operation after each value. Legacy data has none, but takes the
    // edge style apply value at one fixed place.
    if (!legacy)
      filer->WriteInt16(kOperationCode, static_cast<short>(m_operations[p]));
    else if (p == 24)
      // The apply value sits after the hide precision in the legacy list.
      filer->WriteInt16(174, static_cast<short>(m_edgeStyle.m_edgeStyleApply));
  }
  if (legacy) {
    filer->WriteBool(291, m_internalUseOnly);
    filer->WriteDouble(45, m_dUnknown);
  }
  return QVDB::eOk;
}

// The count goes first because ReadVer3PropsChain stops by it. All the colours use offset 0, as
// position and not group tells the properties apart, so no property may be left out or written out
// of order.
void QVDbVisualStyleImpl::wrVer3PropsChain(QVDbDxfFiler* filer) const {
  filer->WriteInt16(70, static_cast<short>(kPropertyCount));
  for (int p = 0; p < kPropertyCount; ++p) {
    VisualStylePropertyData data;
    Operation op = QVGiVisualStyleOperations::kInherit;
    trait(static_cast<Property>(p), data, &op);
    switch (data.m_value.index()) {
      case kInt: filer->WriteInt32(90, std::get<std::int32_t>(data.m_value)); break;
      case kDouble: filer->WriteDouble(40, std::get<double>(data.m_value)); break;
      case kBool: filer->WriteBool(290, std::get<bool>(data.m_value)); break;
      case kString: filer->WriteString(1, std::get<QVDB::String>(data.m_value)); break;
      default: std::get<QVCmColor>(data.m_value).dxfOut(filer, 0); break;
    }
    filer->WriteInt16(kOperationCode, static_cast<short>(op));
  }
}

// --- XML

void QVDbVisualStyleImpl::wrVer3PropsChain(IQVXmlDBFiler& filer) const {
  for (int p = 0; p < kPropertyCount; ++p) {
    // Each property gets a child element of its own, with the value under the property's name. If
    // no child can be made, that property is passed over and the rest are still written.
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Property");
    if (child == nullptr)
      continue;
    VisualStylePropertyData data;
    Operation op = QVGiVisualStyleOperations::kInherit;
    trait(static_cast<Property>(p), data, &op);
    const std::wstring name = data.m_name.c_str();
    switch (data.m_value.index()) {
      case kInt: child->WriteInt32(std::get<std::int32_t>(data.m_value), name, -1, false); break;
      case kDouble: child->WriteDouble(std::get<double>(data.m_value), name, -1, false); break;
      case kBool: child->WriteBool(std::get<bool>(data.m_value), name, -1, false); break;
      case kString: child->WriteString(std::wstring(std::get<QVDB::String>(data.m_value).c_str()), name, -1, false); break;
      default: std::get<QVCmColor>(data.m_value).xmlOut(*child, 0, name); break;
    }
    std::int16_t operation = static_cast<std::int16_t>(op);
    child->WriteInt16(operation, L"Operation", -1, false);
  }
}

// The dump has one layout, the full version-3 list, and doesn't depend on a file version.
void QVDbVisualStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbVisualStyle::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteString(std::wstring(m_description.c_str()), L"Description", -1, false);
  std::int16_t type = static_cast<std::int16_t>(m_type);
  filer.WriteInt16(type, L"Type", 70, false);
  std::int16_t format = kFormatVersion3;
  filer.WriteInt16(format, L"Version", -1, false);
  filer.WriteBool(m_internalUseOnly, L"InternalUseOnly", -1, false);
  std::int16_t count = kPropertyCount;
  filer.WriteInt16(count, L"PropertiesCount", -1, false);
  wrVer3PropsChain(filer);
}

// --- conversions

void QVDbVisualStyleImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  // Whatever follows the marker goes with it.
  QVDB::removeSaveMarker(object, false);
  // The type's defaults go in before the round-trip data, so they can't overwrite what the xrecord
  // sets. Both steps need the record already read, as m_type decides the defaults.
  applyTypeDefaults();
  applyRoundTrip();
}

// Also run by recordKeeps on its trial copy, so that the copy is compared in the state a load
// would leave it in.
void QVDbVisualStyleImpl::applyTypeDefaults() {
  if (m_type == k2DWireframe) {
    m_useDrawOrder = true;
    m_lightingEnabled = false;
  }
}

// Takes back style data kept in an xrecord of the extension dictionary. The data is a list of
// pairs: a group 102 text with a form and a property number, then the value. No dictionary, no
// entry or an entry of another class leaves the style as the record gave it.
void QVDbVisualStyleImpl::applyRoundTrip() {
  auto* dictionary = extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(kRoundTripKey, entry, QVDB::kForWrite) != QVDB::eOk)
    return;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  if (xrecord == nullptr)
    return;
  // The values as the xrecord's resbuf chain would give them, read in
  // place and taken two by two: a value that cannot be read ends the list
  // there (a value read, then a failing step, still counts).
  std::unique_ptr<QVDbXrecordIteratorImpl> it(QVDbXrecordImpl::getImpl(xrecord)->newIteratorImpl());
  // Once set, this stays set, so later calls to nextValue return false without touching the
  // iterator again.
  bool ended = false;
  // A read sets the fields of its value's type, all that is looked at, so
  // two value objects serve every pair.
  const auto nextValue = [&](QVDbXrecordValue& into) {
    // An item that readValue reports as not read is stepped over, and the loop tries the next one;
    // only the end or an exception closes the list.
    while (!ended) {
      bool read = false;
      try {
        if (it->done()) {
          ended = true;
          return false;
        }
        read = it->readValue(into);
      } catch (const std::exception&) {
        ended = true;
        return false;
      } catch (const QVError&) {
        ended = true;
        return false;
      }
      // The step has its own try block so that a failure here doesn't discard the value just read.
      try {
        it->next();
      } catch (const std::exception&) {
        ended = true;
      } catch (const QVError&) {
        ended = true;
      }
      if (read)
        return true;
    }
    return false;
  };
  QVDbXrecordValue keyValue;
  QVDbXrecordValue valueValue;
  while (nextValue(keyValue)) {
    const QVDbXrecordValue& key = keyValue;
    // A key at the very end of the list leaves value null, which the next test treats as fatal, as
    // it does a key that isn't group 102.
    const QVDbXrecordValue* value = nextValue(valueValue) ? &valueValue : nullptr;
    if (key.code != 102 || value == nullptr)
      QV_FATAL();
    const QVDB::String* text = &key.text;
    int pos = 0;
    // The form says what the pair holds: 1 is a property value, the other accepted forms are an
    // operation, and a negative result means the text wasn't recognised. pos is then where the
    // number starts.
    const int form = parseRTVS(*text, pos);
    if (form < 0)
      QV_FATAL();
    const wchar_t* chars = text->c_str();
    const size_t length = text->size();
    size_t end = static_cast<size_t>(pos);
    long number = 0;
    // Digits past what any property number needs still end the number;
    // the value only has to stay out of the range.
    while (end < length && chars[end] >= L'0' && chars[end] <= L'9') {
      // The number stops growing once it reaches a million, so it stays below ten million and
      // can't overflow a long, while end still passes every digit. For digits and tail
      // "12ColorRGB", number is 12 and rest is "ColorRGB".
      if (number < 1000000)
        number = number * 10 + (chars[end] - L'0');
      ++end;
    }
    // What follows the number, up to a zero character.
    const wchar_t* rest = chars + end;
    const bool inRange = number < kPropertyCount;
    // Form 0 may name a property number beyond this list; such a pair is passed over if its value
    // has the group of an operation. In the other forms a number out of range is fatal.
    if (form == 0 && !inRange) {
      if (value->code != 70)
        QV_FATAL();
      continue;
    }
    if (!inRange)
      QV_FATAL();
    const auto property = static_cast<Property>(number);
    // These pairs change the operation only; the property's value stays as loaded.
    if (form != 1) {
      if (value->code != 70)
        QV_FATAL();
      m_operations[property] = value->int16();
      continue;
    }
    switch (value->code) {
      case 1:
        setTrait(property, value->text, QVGiVisualStyleOperations::kSet);
        break;
      // Group 90 serves both integers and colours. The property's type decides first, and for the
      // rest the text after the number says how to read the value.
      case 90: {
        const std::int32_t v = value->int32();
        if (typeOf(property) == kInt) {
          setTrait(property, v, QVGiVisualStyleOperations::kSet);
          break;
        }
        QVCmColor color;
        if (std::wcscmp(rest, L"ColorIndex") == 0) {
          // An index no colour takes is left out; the rest of the data
          // still loads.
          if ((v & 0xFFFF) >= 258)
            break;
          color.setColorIndex(static_cast<unsigned short>(v & 0xFFFF));
        } else if (std::wcscmp(rest, L"ColorRGB") == 0) {
          // The unsigned comparison also turns away negative values: -1 becomes 0xFFFFFFFF. A
          // valid 0xFF8000 splits into red 255, green 128 and blue 0.
          if (static_cast<std::uint32_t>(v) > 0xFFFFFF)
            break;
          color.setRGB(static_cast<unsigned char>((v >> 16) & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                       static_cast<unsigned char>(v & 0xFF));
        } else {
          QV_FATAL();
        }
        setTrait(property, color, QVGiVisualStyleOperations::kSet);
        break;
      }
      case 140: setTrait(property, value->real(), QVGiVisualStyleOperations::kSet); break;
      case 280: setTrait(property, value->int8() != 0, QVGiVisualStyleOperations::kSet); break;
      default: QV_FATAL();
    }
  }
  // The data is erased only after the whole list has been applied, and before the release, so that
  // the dictionary no longer holds this entry when it is asked to go.
  xrecord->erase(true);
  if (QVDbObject* self = publicObject())
    self->releaseExtensionDictionary();
}

// Compares what trait reports, values and operations alike, so recordKeeps can tell whether a
// trial save lost anything.
bool QVDbVisualStyleImpl::sameStyle(const QVDbVisualStyleImpl& other) const {
  if (m_description != other.m_description || m_type != other.m_type || m_internalUseOnly != other.m_internalUseOnly)
    return false;
  for (int p = 0; p < kPropertyCount; ++p) {
    VisualStylePropertyData mine;
    VisualStylePropertyData theirs;
    Operation op = QVGiVisualStyleOperations::kInherit;
    Operation otherOp = QVGiVisualStyleOperations::kInherit;
    trait(static_cast<Property>(p), mine, &op);
    other.trait(static_cast<Property>(p), theirs, &otherOp);
    if (op != otherOp || !(mine.m_value == theirs.m_value))
      return false;
    // The stored colour is compared as well as the trait value, since dwgOutStyle writes colours
    // from this field.
    const QVCmColor* color = colorField(p);
    if (color != nullptr && !(*color == *other.colorField(p)))
      return false;
  }
  return true;
}

// Answers whether the style would come back equal from a file of this type and version. For DWG it
// really writes and reads the record; for other types it copies into a new style only what the DXF
// form can hold. Either copy is then compared with this style.
bool QVDbVisualStyleImpl::recordKeeps(QVDB::SaveFileType type, int version) const {
  QVDbVisualStyle copy;
  QVDbVisualStyleImpl* back = getImpl(&copy);
  if (type == QVDB::kDwg) {
    const bool read = QVDB::RecordStreams::roundTrip(
        version, [this](QVDbDwgFiler* filer) { dwgOutStyle(filer); },
        [back](QVDbDwgFiler* filer) { return back->dwgInStyle(filer); });
    back->applyTypeDefaults();
    // A round trip that couldn't be read counts as kept, so it reports no loss.
    return !read || sameStyle(*back);
  }
  // A DXF record holds the first properties by their groups (some of 16
  // bits), and their operations from AC1024 on; the others and their
  // operations from AC1027 on.
  back->m_description = m_description;
  back->m_type = m_type;
  back->m_internalUseOnly = m_internalUseOnly;
  for (int p = 0; p < kPropertyCount; ++p) {
    // The copy keeps its initial values for the properties not written, so a style that differs
    // from them there is found not to be kept.
    if (p >= kFirstFormProperties && version <= kVersion2Last)
      break;
    if (const QVCmColor* color = colorField(p)) {
      if (!color->keptByVersion(version))
        return false;
      *back->colorField(p) = *color;
    } else {
      VisualStylePropertyData data;
      trait(static_cast<Property>(p), data, nullptr);
      // Repeats the 16-bit cut of dxfOutFields: 70000 turns into 4464 in the copy and the
      // comparison fails, while 100 passes unchanged.
      if (p < kFirstFormProperties && kLegacyGroups[p].kind == LegacyGroup::Int16 && data.m_value.index() == kInt &&
          version <= kVersion2Last)
        data.m_value = std::int32_t(static_cast<std::int16_t>(std::get<std::int32_t>(data.m_value)));
      back->store(p, data.m_value, false);
    }
    // In the legacy form the copy keeps the operations it was created with, so any other operation
    // in this style counts as lost.
    if (version > kLegacyLast)
      back->m_operations[p] = m_operations[p];
  }
  back->applyTypeDefaults();
  return sameStyle(*back);
}

void QVDbVisualStyleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // A custom style whose name starts with an asterisk and that nothing refers to is erased instead
  // of converted. The empty test must come before key[0] is looked at, and the reference search
  // runs only when the other tests have passed.
  if (m_type == kCustom) {
    QVDB::String key;
    if (name(key) == QVDB::eOk && !key.isEmpty() && key[0] == L'*' &&
        !doesVisualStyleHaveReferences(database(), objectId())) {
      object->erase(true);
      return;
    }
  }
  // The check runs before the base conversion, on the style as it stands, and only records that
  // this version leaves something out; the save goes on.
  if (!recordKeeps(type, version))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // The marker is added after the base conversion, and only up to the last version that uses it.
  // convertOnLoad takes it off again.
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (version <= QVDB::kSaveMarkerLastVersion)
    QVDB::appendSaveMarker(object);
}

