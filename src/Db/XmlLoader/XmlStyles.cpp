/*
 * Reads multiline, table, detail view, section view and visual styles from XML into their
 * implementation objects. The functions at the end each make a processor for one style; its
 * onStart first offers a child element to the common dictionary item code, then handles it by
 * name, mostly through tables that pair an element name with a reader function. Elements with
 * children of their own get a nested processor, which writes through a plain pointer into the
 * style, or into a counter, of the processor that made it, so the outer one must outlive it. Order
 * in the file matters where a count, a running number or a list position is kept between elements.
 */
#include "XmlLoader/XmlStyles.h"

#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbVisualStyle.h>

#include "Dictionaries/DbDetailViewStyleImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "Rendering/DbSectionViewStyleImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "XmlLoader/XmlTables.h"
#include "XmlLoader/XmlValues.h"

#include <algorithm>
#include <cstdint>

namespace XmlProcessor {

namespace {

// The least a child element takes in the text: "<a/>" and its line end.
constexpr std::size_t kSmallestChild = 5;

// An id whose zero handle leaves the field as it was.
template <class Impl, auto Member>
void readKept(XmlfileSAXHandler* handler, Impl& impl, int attributeCount, const char** attributes) {
  // The local starts at zero, so a read that stores nothing leaves the field alone just as a zero
  // handle does. A default id set up when the style was made survives this way.
  unsigned long handle = 0;
  handler->filer->ReadHandle(handle, attributeCount, attributes);
  if (handle != 0)
    impl.*Member = handler->idOf(handle);
}

// A value of type T (0 without its attribute) stored in a wider field,
// zero- or sign-extended by T's signedness.
template <class Impl, auto Member, class T>
void readWidened(XmlfileSAXHandler* handler, Impl& impl, int attributeCount, const char** attributes) {
  // With T as short, -1 stays -1 in the wide field; with T as unsigned char, 200 stays 200 and
  // does not become -56. The T named in a row therefore decides how the top bit is taken.
  impl.*Member = static_cast<std::int32_t>(readTemporary<T>(handler, attributeCount, attributes));
}

// ------------------------------------------------------------ multiline style

class Segment : public Base {
 public:
  // Offset, color and linetype are collected in members and handed to the style in one call at the
  // end, so the children may come in any order. The style is not owned.
  explicit Segment(QVDbMlineStyleImpl* style) : m_pStyle(style) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Offset")) {
      filer.ReadDouble(m_offset, attributeCount, attributes);
    } else if (is(name, "Color")) {
      filer.ReadColor(m_color, attributeCount, attributes);
    } else if (is(name, "LinetypeId")) {
      // ReadHandle fills an unsigned long, whose width depends on the platform, while the member
      // is always 64 bits wide; the local bridges the two types.
      unsigned long handle = 0;
      filer.ReadHandle(handle, attributeCount, attributes);
      m_linetypeHandle = handle;
    }
    return nullptr;
  }

  // An element without a linetype is kept with the null id: the writer puts
  // out every element the style holds, whatever its linetype.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    // The handle is turned into an id only here. Without a LinetypeId child it is still 0, and
    // offset and color likewise keep their start values.
    m_pStyle->addElement(m_offset, m_color, handler->idOf(m_linetypeHandle), false);
  }

 private:
  QVDbMlineStyleImpl* m_pStyle;
  std::uint64_t m_linetypeHandle = 0;
  // An element without an Offset child is added at 0.0.
  double m_offset = 0.0;
  QVCmColor m_color;
};

using M = QVDbMlineStyleImpl;

// Each row binds an element name to a reader made for one member, so a further plain value needs a
// new row and no new branch in onStart.
const ValueRow<M> kMlineStyleRows[] = {
    {"MlineStyleName", &readMember<M, &M::m_name>},
    {"StyleDescription", &readMember<M, &M::m_description>},
    {"Flags", &readMember<M, &M::m_flags>},
    {"FillColor", &readMember<M, &M::m_fillColor>},
    {"StartAngle", &readMember<M, &M::m_startAngle>},
    {"EndAngle", &readMember<M, &M::m_endAngle>},
};

// Takes the style's own values by table and its elements through one Segment processor each.
// SegmentsSize has to come before the first Segment, since the count read from it decides whether
// segments are taken.
class DbMlineStyle : public DbDictionaryItem<QVDbMlineStyle, QVDbMlineStyleImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "SegmentsSize")) {
      // The announced count is kept as read, because later it is only compared with zero; the
      // capped number serves the reservation alone.
      m_segmentCount = readTemporary<unsigned>(handler, attributeCount, attributes);
      // The count is a claim made by the file. Capping it by the least text a child can take keeps
      // a huge number in a short file from reserving memory to match.
      const auto room = static_cast<unsigned>(handler->capped(m_segmentCount, kSmallestChild));
      if (m_pImpl->m_segments.capacity() < room)
        m_pImpl->m_segments.reserve(room);
    } else if (is(name, "Segment")) {
      // With a count of zero, or none read yet, the segment gets no processor and is skipped.
      // Beyond that the count is no limit: after a SegmentsSize of 2, five Segment children still
      // add five elements.
      if (m_segmentCount != 0)
        return std::make_unique<Segment>(m_pImpl);
    } else {
      readRow(kMlineStyleRows, handler, *m_pImpl, name, attributeCount, attributes);
    }
    return nullptr;
  }

 private:
  std::uint32_t m_segmentCount = 0;
};

// ---------------------------------------------------------------- table style

// The places of the standard cell styles in the list, by id.
constexpr int kDataId = 3;
constexpr int kTitleId = 1;
constexpr int kHeaderId = 2;
// Also the first place open to other cell styles, so it has to agree with the places 0 to 2 that
// standardPosition gives out.
constexpr unsigned kStandardCount = 3;

// Maps an id to a list place: 3 goes to 0, 1 to 1 and 2 to 2, so the data style stands first
// although its id is the highest. Any other id gives -1, which sends the caller to its running
// counter.
int standardPosition(int id) {
  switch (id) {
    case kDataId: return 0;
    case kTitleId: return 1;
    case kHeaderId: return 2;
    default: return -1;
  }
}

// A row cell style goes to the place its id gives; any other follows the
// standard ones in the order the file gives them, as the writer emits them
// from the list.
class RowCellStyle : public CellStyle {
 public:
  // The base is given no target style, since the finished cell style is placed by onEnd. The
  // counter lives in the TableRows that makes this processor and is shared by all its cell styles,
  // so each one sees the places already used.
  RowCellStyle(QVDbTableStyleImpl* style, unsigned* nextOther)
      : CellStyle(nullptr, false), m_pStyle(style), m_pNextOther(nextOther) {}

  void onEnd(XmlfileSAXHandler*, const char*) override {
    QVArray<QVCellStyle>& rows = m_pStyle->m_tableRows;
    // Without a TableRowsSize before it the list may be shorter than three; growing it first makes
    // the standard places valid to write, whichever cell style comes first.
    if (rows.size() < kStandardCount)
      rows.resize(kStandardCount);
    const int standard = standardPosition(CellStyle::m_pStyle->m_id);
    // Ids 1, 2, 3, 101 and 102 in this order go to places 1, 2, 0, 3 and 4. The counter moves on
    // only for an id that is not standard; a standard id given twice overwrites its place, so the
    // later one stays.
    const unsigned at = standard >= 0 ? static_cast<unsigned>(standard) : (*m_pNextOther)++;
    // A list sized beforehand is filled in place, a shorter one grows. As the counter starts at 3
    // and the list holds at least three, an appended style lands at the place just computed: with
    // three entries, the first other style has place 3 and is pushed to index 3.
    if (at < rows.size())
      rows[at] = *CellStyle::m_pStyle;
    else
      rows.push_back(*CellStyle::m_pStyle);
    // The list now has its own copy, so the one collected by the base is released. The base's
    // onEnd is not called from here.
    CellStyle::m_pStyle.reset();
  }

 private:
  // Hides the base member of the same name: unqualified it is the table style, while
  // CellStyle::m_pStyle is the cell style being read.
  QVDbTableStyleImpl* m_pStyle;
  unsigned* m_pNextOther;
};

// Hands each CellStyle child to a RowCellStyle and passes over other names. It holds the counter
// that those processors advance through a pointer, so it has to stay alive until the last of them
// has ended.
class TableRows : public Base {
 public:
  explicit TableRows(QVDbTableStyleImpl* style) : m_pStyle(style) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, "CellStyle"))
      return std::make_unique<RowCellStyle>(m_pStyle, &m_nextOther);
    return nullptr;
  }

 private:
  QVDbTableStyleImpl* m_pStyle;
  // Starts behind the standard places. A second TableRows element would start at 3 again and so
  // write over the other styles of the first.
  unsigned m_nextOther = kStandardCount;
};

using T = QVDbTableStyleImpl;

const ValueRow<T> kTableStyleRows[] = {
    {"Ac24Unk1", &readMember<T, &T::m_Ac24Unk1>},
    {"Description", &readMember<T, &T::m_description>},
    {"Ac24Unk2", &readMember<T, &T::m_Ac24Unk2>},
    {"Ac24Unk3", &readMember<T, &T::m_Ac24Unk3>},
    {"TableTemplateID", &readMember<T, &T::m_templateId>},
};

// Cell styles reach this style by two ways, directly and through the row list, and its margins are
// worked out from them once everything is read.
class DbTableStyle : public DbDictionaryItem<QVDbTableStyle, QVDbTableStyleImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    // The same element name means something else inside TableRows: here the cell style is read
    // with the table style as its target, there it becomes an entry of m_tableRows.
    if (is(name, "CellStyle"))
      return std::make_unique<CellStyle>(m_pImpl);
    if (is(name, "TableRows"))
      return std::make_unique<TableRows>(m_pImpl);
    if (is(name, "TableRowsSize")) {
      // The count names every cell style, the three standard ones among
      // them, which a table style always has.
      const unsigned count = readTemporary<unsigned>(handler, attributeCount, attributes);
      // Here the cap matters more than for a reservation, as resize really makes the entries.
      const auto rows = static_cast<unsigned>(handler->capped(count, kSmallestChild));
      // A count of 0 or 1 still gives three entries, a count of 5 gives five. The entries exist
      // before their cell styles are read, and RowCellStyle then assigns over them.
      m_pImpl->m_tableRows.resize(std::max(rows, kStandardCount));
    } else {
      readRow(kTableStyleRows, handler, *m_pImpl, name, attributeCount, attributes);
    }
    return nullptr;
  }

  // The form gives the margins only in the cell styles; the style's two
  // margin fields follow them as after a DWG read.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // An element ends after all its children, so the cell styles are complete by now and the
    // margins can be taken from them. Done in onStart, the step could miss cell styles that come
    // later.
    DbDictionaryItem::onEnd(handler, name);
    m_pImpl->marginsFromCellStyles();
  }
};

// ---------------------------------------------------------- detail view style

using D = QVDbDetailViewStyleImpl;

// The reader in each row sets what a zero handle does: under readKept the id already in the field
// stays. The readWidened rows name the narrow type the form carries, short for the line weights
// and unsigned char for the placement and alignment values.
const ValueRow<D> kDetailViewStyleRows[] = {
    {"Description", &readMember<D, &D::m_description>},
    {"Current", &readMember<D, &D::m_current>},
    {"DisplayName", &readMember<D, &D::m_displayName>},
    {"BitFlags", &readMember<D, &D::m_bitFlags>},
    {"IdentifierStyleId", &readKept<D, &D::m_identifierStyleId>},
    {"IdentifierColor", &readMember<D, &D::m_identifierColor>},
    {"IdentifierHeight", &readMember<D, &D::m_identifierHeight>},
    {"ArrowSymbolId", &readMember<D, &D::m_arrowSymbolId>},
    {"ArrowSymbolColor", &readMember<D, &D::m_arrowSymbolColor>},
    {"ArrowSymbolSize", &readMember<D, &D::m_arrowSymbolSize>},
    {"Ac27Unk2", &readMember<D, &D::m_Ac27Unk2>},
    {"IdentifierOffset", &readMember<D, &D::m_identifierOffset>},
    {"BitPlacement", &readWidened<D, &D::m_bitPlacement, unsigned char>},
    {"BoundaryLineTypeId", &readMember<D, &D::m_boundaryLineTypeId>},
    {"BoundaryLineWeight", &readWidened<D, &D::m_boundaryLineWeight, short>},
    {"BoundaryLineColor", &readMember<D, &D::m_boundaryLineColor>},
    {"ViewLabelTextStyleId", &readKept<D, &D::m_viewLabelTextStyleId>},
    {"ViewLabelTextColor", &readMember<D, &D::m_viewLabelTextColor>},
    {"ViewLabelTextHeight", &readMember<D, &D::m_viewLabelTextHeight>},
    {"ViewLabelAttachment", &readWidened<D, &D::m_viewLabelAttachment, unsigned char>},
    {"ViewLabelOffset", &readMember<D, &D::m_viewLabelOffset>},
    {"ViewLabelAlignment", &readWidened<D, &D::m_viewLabelAlignment, unsigned char>},
    {"ViewLabelPattern", &readMember<D, &D::m_viewLabelPattern>},
    {"ConnectionLineTypeId", &readKept<D, &D::m_connectionLineTypeId>},
    {"ConnectionLineWeight", &readWidened<D, &D::m_connectionLineWeight, short>},
    {"ConnectionLineColor", &readMember<D, &D::m_connectionLineColor>},
    {"BorderLineTypeId", &readKept<D, &D::m_borderLineTypeId>},
    {"BorderLineWeight", &readWidened<D, &D::m_borderLineWeight, short>},
    {"BorderLineColor", &readMember<D, &D::m_borderLineColor>},
    {"ModelEdge", &readWidened<D, &D::m_modelEdge, unsigned char>},
};

// --------------------------------------------------------- section view style

using V = QVDbSectionViewStyleImpl;

// Has a function of its own because transparency goes through its own filer call. The field itself
// is handed over, not a temporary.
void readHatchTransparency(XmlfileSAXHandler* handler, V& style, int attributeCount, const char** attributes) {
  handler->filer->ReadTransparency(style.m_hatchTransparency, attributeCount, attributes);
}

// Only reserves room, so the list's size does not change. Unlike the segments of a multiline
// style, angles are taken whether or not this count was given.
void readHatchAnglesSize(XmlfileSAXHandler* handler, V& style, int attributeCount, const char** attributes) {
  const unsigned count = readTemporary<unsigned>(handler, attributeCount, attributes);
  const auto room = static_cast<unsigned>(handler->capped(count, kSmallestChild));
  if (style.m_hatchAngles.capacity() < room)
    style.m_hatchAngles.reserve(room);
}

// Adds one entry per element, so the order in the file becomes the order in the list. Nothing here
// empties the list first, and an element without its attribute still adds a 0.0.
void readHatchAngle(XmlfileSAXHandler* handler, V& style, int attributeCount, const char** attributes) {
  style.m_hatchAngles.push_back(readTemporary<double>(handler, attributeCount, attributes));
}

// A plain function with the readers' signature can stand in a row beside the template ones, as for
// the transparency and the angles. The HatchAngle row is meant to match repeatedly, adding an
// entry each time, where a readMember row sets one field.
const ValueRow<V> kSectionViewStyleRows[] = {
    {"Description", &readMember<V, &V::m_description>},
    {"Current", &readMember<V, &V::m_current>},
    {"BitFlags", &readMember<V, &V::m_bitFlags>},
    {"DisplayName", &readMember<V, &V::m_displayName>},
    {"IdentifierStyleId", &readKept<V, &V::m_identifierStyleId>},
    {"IdentifierColor", &readMember<V, &V::m_identifierColor>},
    {"IdentifierHeight", &readMember<V, &V::m_identifierHeight>},
    {"ArrowSymbolColor", &readMember<V, &V::m_arrowSymbolColor>},
    {"ArrowSymbolSize", &readMember<V, &V::m_arrowSymbolSize>},
    {"IdentifierExcludeCharacters", &readMember<V, &V::m_identifierExcludeCharacters>},
    {"ArrowSymbolExtensionLength", &readMember<V, &V::m_arrowSymbolExtensionLength>},
    {"ViewIdentifierPosition", &readWidened<V, &V::m_viewIdentifierPosition, unsigned char>},
    {"ViewIdentifierOffset", &readMember<V, &V::m_viewIdentifierOffset>},
    {"ArrowPosition", &readWidened<V, &V::m_arrowPosition, unsigned char>},
    {"PlaneLineTypeId", &readKept<V, &V::m_planeLineTypeId>},
    {"PlaneLineWeight", &readWidened<V, &V::m_planeLineWeight, short>},
    {"PlaneLineColor", &readMember<V, &V::m_planeLineColor>},
    {"BendLineTypeId", &readKept<V, &V::m_bendLineTypeId>},
    {"BendLineWeight", &readWidened<V, &V::m_bendLineWeight, short>},
    {"BendLineColor", &readMember<V, &V::m_bendLineColor>},
    {"BendLineLength", &readMember<V, &V::m_bendLineLength>},
    {"EndLineOvershoot", &readMember<V, &V::m_endLineOvershoot>},
    {"EndLineLength", &readMember<V, &V::m_endLineLength>},
    {"ViewLabelTextStyleId", &readKept<V, &V::m_viewLabelTextStyleId>},
    {"ViewLabelTextColor", &readMember<V, &V::m_viewLabelTextColor>},
    {"ViewLabelTextHeight", &readMember<V, &V::m_viewLabelTextHeight>},
    {"ViewLabelAttachment", &readWidened<V, &V::m_viewLabelAttachment, unsigned char>},
    {"m_viewLabelOffset", &readMember<V, &V::m_viewLabelOffset>},
    {"ViewLabelAlignment", &readWidened<V, &V::m_viewLabelAlignment, unsigned char>},
    {"ViewLabelPattern", &readMember<V, &V::m_viewLabelPattern>},
    {"HatchColor", &readMember<V, &V::m_hatchColor>},
    {"HatchBackgroundColor", &readMember<V, &V::m_hatchBackgroundColor>},
    {"HatchPattern", &readMember<V, &V::m_hatchPattern>},
    {"HatchScale", &readMember<V, &V::m_hatchScale>},
    {"HatchTransparency", &readHatchTransparency},
    {"Unk1", &readMember<V, &V::m_bUnk1>},
    {"HatchAnglesSize", &readHatchAnglesSize},
    {"HatchAngle", &readHatchAngle},
};

// A style processor whose children are all values of its rows.
template <class Object, class Impl, const auto& Rows>
class DbValueStyle : public DbDictionaryItem<Object, Impl> {
 public:
  using DbDictionaryItem<Object, Impl>::DbDictionaryItem;

  // The row table is a template argument taken by reference, so it is fixed at compile time and
  // must have static storage; a style made up of plain values alone needs just a table and an
  // alias.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The base depends on the template parameters, so its members are found only through this->.
    if (std::unique_ptr<IBase> child = this->itemChild(handler, name, attributeCount, attributes))
      return child;
    readRow(Rows, handler, *this->m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

using DbDetailViewStyle = DbValueStyle<QVDbDetailViewStyle, QVDbDetailViewStyleImpl, kDetailViewStyleRows>;
using DbSectionViewStyle = DbValueStyle<QVDbSectionViewStyle, QVDbSectionViewStyleImpl, kSectionViewStyleRows>;

// --------------------------------------------------------------- visual style

using S = QVDbVisualStyleImpl;

// Properties are read through a temporary: without its attribute a value
// is the type's start value.
template <auto Member>
void faceUnsigned(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  // Read as signed, then converted modulo 2^32, which keeps the bit pattern: -1 in the file
  // becomes 0xFFFFFFFF. Flags with the top bit set come through in this way.
  s.m_faceStyle.*Member = static_cast<std::uint32_t>(readTemporary<int>(h, n, a));
}
// The parameter V is the type read from the attribute; inside the template it hides the alias V
// used for the section view style.
template <auto Member, class V>
void face(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_faceStyle.*Member = readTemporary<V>(h, n, a);
}
template <auto Member, class V>
void edge(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_edgeStyle.*Member = readTemporary<V>(h, n, a);
}
template <auto Member>
void edgeUnsigned(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_edgeStyle.*Member = static_cast<std::uint32_t>(readTemporary<int>(h, n, a));
}
// Stores into the visual style itself, where face and edge reach into its face and edge parts.
template <auto Member, class V>
void own(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.*Member = readTemporary<V>(h, n, a);
}

void edgeWidth(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  // Toward zero; a value outside the field's range is taken as its bound.
  const double width = readTemporary<double>(h, n, a);
  // Both bounds are exact as doubles, so the cast below stays in range: 2.9 gives 2, -2.9 gives -2
  // and 1e12 gives 2147483647.
  const double bounded = std::clamp(width, -2147483648.0, 2147483647.0);
  // A NaN passes through the clamp, as its comparisons are false, and differs from itself, so it
  // is stored as 0. Casting it to an integer would be undefined.
  s.m_edgeStyle.m_width = bounded == bounded ? static_cast<std::int32_t>(bounded) : 0;
}
void silhouetteWidth(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  // Keeps the low 16 bits and takes them as signed: 70000 becomes 4464 and 65535 becomes -1.
  s.m_edgeStyle.m_silhouetteWidth = static_cast<std::int16_t>(static_cast<std::uint32_t>(readTemporary<int>(h, n, a)) & 0xFFFF);
}
void isolines(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  // The low 16 bits again, but into an unsigned field, so -1 becomes 65535.
  s.m_edgeStyle.m_isolines = static_cast<std::uint16_t>(static_cast<std::uint32_t>(readTemporary<int>(h, n, a)) & 0xFFFF);
}
void haloGap(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_edgeStyle.setHaloGap(readTemporary<int>(h, n, a), false);
}
void wiggle(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_edgeStyle.setWiggleAmount(static_cast<QVGiEdgeStyle::WiggleAmount>(readTemporary<int>(h, n, a)), false);
}
// The display part is filled through its setters, unlike most face and edge values, which go
// straight into fields. The number is read as signed and keeps its bits as unsigned.
void displaySettings(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_displayStyle.setDisplaySettings(static_cast<std::uint32_t>(readTemporary<int>(h, n, a)));
}
void brightness(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_displayStyle.setBrightness(readTemporary<double>(h, n, a));
}
void shadowType(XmlfileSAXHandler* h, S& s, int n, const char** a) {
  s.m_displayStyle.setShadowType(static_cast<QVGiDisplayStyle::ShadowType>(readTemporary<int>(h, n, a)));
}

using F = QVGiFaceStyleImpl;
using E = QVGiEdgeStyleImpl;

// By property number.
const ValueRow<S> kPropertyRows[S::kPropertyCount] = {
    {"FaceLightingModel", &face<&F::m_lightingModel, int>},
    {"FaceLightingQuality", &face<&F::m_lightingQuality, int>},
    {"FaceColorMode", &face<&F::m_colorMode, int>},
    {"FaceModifiers", &faceUnsigned<&F::m_modifiers>},
    {"FaceOpacity", &face<&F::m_opacity, double>},
    {"FaceSpecular", &face<&F::m_specular, double>},
    {"FaceMonoColor", &face<&F::m_monoColor, QVCmColor>},
    {"EdgeModel", &edge<&E::m_edgeModel, int>},
    {"EdgeStyles", &edgeUnsigned<&E::m_edgeStyles>},
    {"EdgeIntersectionColor", &edge<&E::m_intersectionColor, QVCmColor>},
    {"EdgeObscuredColor", &edge<&E::m_obscuredColor, QVCmColor>},
    {"EdgeObscuredLinePattern", &edge<&E::m_obscuredLineType, int>},
    {"EdgeIntersectionLinePattern", &edge<&E::m_intersectionLineType, int>},
    {"EdgeCreaseAngle", &edge<&E::m_creaseAngle, double>},
    {"EdgeModifiers", &edgeUnsigned<&E::m_modifiers>},
    {"EdgeColor", &edge<&E::m_edgeColor, QVCmColor>},
    {"EdgeOpacity", &edge<&E::m_opacity, double>},
    {"EdgeWidth", &edgeWidth},
    {"EdgeOverhang", &edge<&E::m_overhang, int>},
    {"EdgeJitterAmount", &edge<&E::m_jitter, int>},
    {"EdgeSilhouetteColor", &edge<&E::m_silhouetteColor, QVCmColor>},
    {"EdgeSilhouetteWidth", &silhouetteWidth},
    {"EdgeHaloGap", &haloGap},
    {"EdgeIsolines", &isolines},
    {"EdgeHidePrecision", &edge<&E::m_hidePrecision, bool>},
    {"DisplayStyles", &displaySettings},
    {"DisplayBrightness", &brightness},
    {"DisplayShadowType", &shadowType},
    {"UseDrawOrder", &own<&S::m_useDrawOrder, bool>},
    {"ViewportTransparency", &own<&S::m_viewportTransparency, bool>},
    {"LightingEnabled", &own<&S::m_lightingEnabled, bool>},
    {"PosterizeEffect", &own<&S::m_posterizeEffect, bool>},
    {"MonoEffect", &own<&S::m_monoEffect, bool>},
    {"BlurEffect", &own<&S::m_blurEffect, bool>},
    {"PencilEffect", &own<&S::m_pencilEffect, bool>},
    {"BloomEffect", &own<&S::m_bloomEffect, bool>},
    {"PastelEffect", &own<&S::m_pastelEffect, bool>},
    {"BlurAmount", &own<&S::m_blurAmount, int>},
    {"PencilAngle", &own<&S::m_pencilAngle, double>},
    {"PencilScale", &own<&S::m_pencilScale, double>},
    {"PencilPattern", &own<&S::m_pencilPattern, int>},
    {"PencilColor", &own<&S::m_pencilColor, QVCmColor>},
    {"BloomThreshold", &own<&S::m_bloomThreshold, int>},
    {"BloomRadius", &own<&S::m_bloomRadius, int>},
    {"TintColor", &own<&S::m_tintColor, QVCmColor>},
    {"FaceAdjustment", &own<&S::m_faceAdjustment, bool>},
    {"PostContrast", &own<&S::m_postContrast, int>},
    {"PostBrightness", &own<&S::m_postBrightness, int>},
    {"PostPower", &own<&S::m_postPower, int>},
    {"TintEffect", &own<&S::m_tintEffect, bool>},
    {"BloomIntensity", &own<&S::m_bloomIntensity, int>},
    {"Color", &own<&S::m_color, QVCmColor>},
    {"Transparency", &own<&S::m_transparency, double>},
    {"EdgeWiggleAmount", &wiggle},
    {"EdgeTexturePath", &own<&S::m_edgeTexturePath, QVDB::String>},
    {"DepthOfField", &own<&S::m_depthOfField, bool>},
    {"FocusDistance", &own<&S::m_focusDistance, double>},
    {"FocusWidth", &own<&S::m_focusWidth, double>},
};

// One Property element brings an operation and a value, and the two find their places differently:
// the operation by the element's position among the properties, the value by its own element name
// through kPropertyRows.
class Property : public Base {
 public:
  Property(QVDbVisualStyleImpl* style, std::int32_t index) : m_pStyle(style), m_index(index) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The index is not checked here: DbVisualStyle makes this processor only for an index from 0
    // up to, but not including, kPropertyCount.
    if (is(name, "Operation"))
      m_pStyle->m_operations[static_cast<std::size_t>(m_index)] =
          readTemporary<short>(handler, attributeCount, attributes);
    else
      readRow(kPropertyRows, handler, *m_pStyle, name, attributeCount, attributes);
    return nullptr;
  }

 private:
  QVDbVisualStyleImpl* m_pStyle;
  std::int32_t m_index;
};

// Numbers its Property children as they come, so their order in the file decides which operation
// each one sets.
class DbVisualStyle : public DbDictionaryItem<QVDbVisualStyle, QVDbVisualStyleImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "Description")) {
      handler->filer->ReadString(m_pImpl->m_description, attributeCount, attributes);
    } else if (is(name, "Type")) {
      // Read through a temporary, so a Type element without its attribute sets 0 and does not keep
      // the earlier value.
      m_pImpl->m_type = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "Version")) {
      // The style keeps no version of its own: the writer puts out the one
      // form it writes.
      readTemporary<unsigned short>(handler, attributeCount, attributes);
    } else if (is(name, "InternalUseOnly")) {
      handler->filer->ReadBool(m_pImpl->m_internalUseOnly, attributeCount, attributes);
    } else if (is(name, "Property")) {
      // A style has one operation per property: a property past the last
      // has none to go to and is skipped whole.
      const std::int32_t index = m_propertyCount++;
      // The number has already moved on, whether or not the property is taken. The first Property
      // has index 0 and the third has index 2, so its operation goes to m_operations[2].
      if (index < S::kPropertyCount)
        return std::make_unique<Property>(m_pImpl, index);
    }
    return nullptr;
  }

 private:
  // Each style has its own processor, so the numbering starts at 0 again for every style.
  std::int32_t m_propertyCount = 0;
};

}  // namespace

// The way in from outside: the processor classes are in the unnamed namespace, so callers hold the
// result only as an IBase. The key goes in at construction, before made sees the attributes.
std::unique_ptr<IBase> mlineStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes) {
  return made(std::make_unique<DbMlineStyle>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> tableStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes) {
  return made(std::make_unique<DbTableStyle>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> detailViewStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes) {
  return made(std::make_unique<DbDetailViewStyle>(handler, key), handler, attributeCount, attributes);
}

// Differs from the detail view style only in the types and the row table behind its alias.
std::unique_ptr<IBase> sectionViewStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes) {
  return made(std::make_unique<DbSectionViewStyle>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> visualStyleItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes) {
  return made(std::make_unique<DbVisualStyle>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
