// The per-scale data of hatches (pattern lines, loops, the view kind's
// extras) and of dimensions (the shared dimension values and each kind's
// points). Values go straight into the data; nothing is evaluated when an
// element ends. Nested processors hold their element by its place in the
// list, and announced counts only reserve, within what the input can hold.
#include "XmlLoader/XmlHatchDimContextData.h"

#include "Leaders/DbDimensionObjectContextDataImpl.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"
#include "XmlLoader/XmlContextData.h"
#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlHatches.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbHatchScaleContextData.h>

namespace XmlProcessor {
namespace {

// The shortest list child the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;

// Turns a count element into a reserve call and nothing more. The list's size stays as it was, so
// the items that follow still append one by one, and a count that is too low or too high changes
// no content.
template <class Array>
void reserveAnnounced(XmlfileSAXHandler* handler, Array& array, int attributeCount, const char** attributes) {
  // Starting at 0 gives a defined request if the read stores nothing.
  unsigned count = 0;
  handler->filer->ReadUInt32(count, attributeCount, attributes);
  array.reserve(static_cast<unsigned>(handler->capped(count, kSmallestItem)));
}

// One line of a context data's pattern ("HatchPatternLine"), appended
// before its children are read.
class HatchPatternLine : public DbObject {
 public:
  // The caller appends the line first and passes its place. With two lines already present, the
  // push makes three and index is 2.
  HatchPatternLine(QVHatchPattern* pattern, unsigned index) : m_pPattern(pattern), m_index(index) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    // Looked up again for each child element. A reference kept between calls could dangle once the
    // pattern grows and moves its lines, while the index still finds the right one.
    QVHatchPatternLine& line = (*m_pPattern)[m_index];
    // Each child writes to the stored line at once, so there is no onEnd here. A value whose
    // element is missing keeps what the line was constructed with. Dashes append in document
    // order, whether or not DashesSize came first.
    if (is(name, "LineAngle"))
      filer.ReadDouble(line.angle, attributeCount, attributes);
    else if (is(name, "BasePoint"))
      filer.ReadPoint2d(line.basePoint, attributeCount, attributes);
    else if (is(name, "PatternOffset"))
      filer.ReadVector2d(line.offset, attributeCount, attributes);
    else if (is(name, "DashesSize"))
      reserveAnnounced(handler, line.dashes, attributeCount, attributes);
    else if (is(name, "Dash"))
      line.dashes.push_back(readTemporary<double>(handler, attributeCount, attributes));
    // None of these children has a nested structure, so no further processor is handed out. An
    // unknown name falls through to here and is ignored.
    return nullptr;
  }

 private:
  QVHatchPattern* m_pPattern;
  unsigned m_index;
};

// Reads what both hatch kinds have in common. TImpl may be the scale data's implementation or one
// derived from it. A kind with more values overrides viewChild instead of kindChild, so the common
// names stay in one place.
template <class T, class TImpl>
class TDbHatchScaleContextData : public TDbContextData<T, TImpl, true> {
 public:
  using TDbContextData<T, TImpl, true>::TDbContextData;

 protected:
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    // Binding to the scale implementation lets the same code serve both instantiations. The
    // explicit this is required because the base class depends on the template parameters, and its
    // members are not found by plain name.
    QVDbHatchScaleContextDataImpl& data = *this->m_pImpl;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "HatchDefLineListSize")) {
      reserveAnnounced(handler, data.m_pattern, attributeCount, attributes);
    } else if (is(name, "HatchPatternLine")) {
      // The line has to exist before the processor is made, because the processor only gets the
      // list and a position in it.
      data.m_pattern.push_back(QVHatchPatternLine());
      return std::make_unique<HatchPatternLine>(&data.m_pattern, data.m_pattern.size() - 1);
    } else if (is(name, "PatternScale")) {
      filer.ReadDouble(data.m_patternScale, attributeCount, attributes);
    } else if (is(name, "PatternBaseAngle")) {
      filer.ReadVector3d(data.m_patternBaseAngle, attributeCount, attributes);
    } else if (is(name, "LoopsListSize")) {
      reserveAnnounced(handler, data.m_loops, attributeCount, attributes);
    } else if (is(name, "Loop")) {
      // "Polyline" in this form tells only that no boundary follows; the
      // loop's kind is its flags'.
      data.m_loops.append();
      // The position is that of the loop just appended. The object and its handle go along so that
      // the loop can say whose geometry it left out.
      return std::make_unique<XmlLoop>(&data.m_loops, data.m_loops.size() - 1, this->m_pObject, this->m_handle);
    } else {
      // Reached only by names that match none above, so a kind's own value under one of those
      // names would never get to viewChild.
      return viewChild(handler, name, attributeCount, attributes);
    }
    return nullptr;
  }

  // The plain scale kind keeps this default, which ignores the element.
  virtual std::unique_ptr<IBase> viewChild(XmlfileSAXHandler*, const char*, int, const char**) { return nullptr; }
};

using DbHatchScaleContextData = TDbHatchScaleContextData<QVDbHatchScaleContextData, QVDbHatchScaleContextDataImpl>;

// Adds the view's values to the common ones by overriding viewChild alone. The pattern and the
// loops still run through the base's kindChild.
class DbHatchViewContextData
    : public TDbHatchScaleContextData<QVDbHatchViewContextData, QVDbHatchViewContextDataImpl> {
 public:
  using TDbHatchScaleContextData::TDbHatchScaleContextData;

 protected:
  std::unique_ptr<IBase> viewChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    // The result is not needed: a name outside the table has nowhere else to go and is ignored.
    readRow(kValues, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }

 private:
  // Each row pairs an element name with a reader instantiated for one member, so a further plain
  // value takes one more row and no new branch.
  static constexpr ValueRow<QVDbHatchViewContextDataImpl> kValues[] = {
      {"VPId", &readMember<QVDbHatchViewContextDataImpl, &QVDbHatchViewContextDataImpl::m_viewportId>},
      {"Target", &readMember<QVDbHatchViewContextDataImpl, &QVDbHatchViewContextDataImpl::m_target>},
      {"Angle", &readMember<QVDbHatchViewContextDataImpl, &QVDbHatchViewContextDataImpl::m_angle>},
      {"Bool", &readMember<QVDbHatchViewContextDataImpl, &QVDbHatchViewContextDataImpl::m_flag>},
  };
};

// The values every dimension kind shares.
using DimImpl = QVDbDimensionObjectContextDataImpl;
// One table serves the six kinds because its readers work on the shared implementation class. A
// value that belongs to a single kind cannot be listed here, as its member would not exist in
// DimImpl.
constexpr ValueRow<DimImpl> kDimensionValues[] = {
    {"TextLocation", &readMember<DimImpl, &DimImpl::m_textLocation>},
    {"DefTextLocation", &readMember<DimImpl, &DimImpl::m_defTextLocation>},
    {"TextRotation", &readMember<DimImpl, &DimImpl::m_textRotation>},
    {"BlockRecordId", &readMember<DimImpl, &DimImpl::m_blockRecordId>},
    {"Bool1", &readMember<DimImpl, &DimImpl::m_bool1>},
    {"Dimtofl", &readMember<DimImpl, &DimImpl::m_dimtofl>},
    {"Dimsoxd", &readMember<DimImpl, &DimImpl::m_dimsoxd>},
    {"Dimatfit", &readMember<DimImpl, &DimImpl::m_dimatfit>},
    {"Dimtix", &readMember<DimImpl, &DimImpl::m_dimtix>},
    {"Dimtmove", &readMember<DimImpl, &DimImpl::m_dimtmove>},
    {"Flags", &readMember<DimImpl, &DimImpl::m_flags>},
    {"Bool6", &readMember<DimImpl, &DimImpl::m_bool6>},
    {"FlipFirstArrow", &readMember<DimImpl, &DimImpl::m_flipFirstArrow>},
    {"FlipSecondArrow", &readMember<DimImpl, &DimImpl::m_flipSecondArrow>},
};

// Whether the element `name` is the point name `point` (ASCII).
bool isPoint(const char* name, const wchar_t* point) {
  // A slot without a name matches no element.
  if (point == nullptr)
    return false;
  // Widening goes through unsigned char because plain char may be signed. Byte 0xC3 then becomes
  // 0x00C3 and not a negative value, so a non-ASCII byte cannot be sign-extended on its way to the
  // comparison.
  for (; *name != 0 && *point != 0; ++name, ++point)
    if (static_cast<wchar_t>(static_cast<unsigned char>(*name)) != *point)
      return false;
  // Both strings must end together, otherwise a prefix would count as a match. For "Pt1" against
  // "Pt10" the loop stops after three characters with '0' left in point, and the result is false.
  return *name == 0 && *point == 0;
}

// The kind's points are those its data names: another kind's are ignored.
template <class T, class TImpl>
class TDbDimensionContextData : public TDbContextData<T, TImpl, true> {
 public:
  using TDbContextData<T, TImpl, true>::TDbContextData;

 protected:
  // Looks in the shared values first, then among the names the data object carries for its own
  // points. This lets one template serve all six kinds without a table for each.
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    QVDbDimensionPointsContextDataImpl& data = *this->m_pImpl;
    // The cast to the shared class gives the object the type the table's rows are written for. A
    // matched name ends the search here, so a point named like a shared value would never be
    // filled.
    if (readRow(kDimensionValues, handler, static_cast<DimImpl&>(data), name, attributeCount, attributes))
      return nullptr;
    // The search is bounded twice: by the number of points this kind uses and by the capacity of
    // the arrays. With m_count at 3, slots 0 to 2 are compared and the others are not looked at.
    for (unsigned i = 0; i < data.m_count && i < QVDbDimensionPointsContextDataImpl::kMaxPoints; ++i)
      if (isPoint(name, data.m_pointNames[i])) {
        // Names and points are parallel arrays, so the index that matched the name is also the
        // place of the value. The first match wins.
        handler->filer->ReadPoint3d(data.m_points[i], attributeCount, attributes);
        break;
      }
    return nullptr;
  }
};

// The common body of the exported functions below, which differ only in the processor type P.
template <class P>
std::unique_ptr<IBase> item(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                            const char** attributes) {
  // The new processor is passed through made() together with the element's own attributes, and the
  // caller receives what made() returns.
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

}  // namespace

using DbAlignedDimensionObjectContextData =
    TDbDimensionContextData<QVDbAlignedDimensionObjectContextData, QVDbAlignedDimensionObjectContextDataImpl>;
using DbAngularDimensionObjectContextData =
    TDbDimensionContextData<QVDbAngularDimensionObjectContextData, QVDbAngularDimensionObjectContextDataImpl>;
using DbOrdinateDimensionObjectContextData =
    TDbDimensionContextData<QVDbOrdinateDimensionObjectContextData, QVDbOrdinateDimensionObjectContextDataImpl>;
using DbRadialDimensionObjectContextData =
    TDbDimensionContextData<QVDbRadialDimensionObjectContextData, QVDbRadialDimensionObjectContextDataImpl>;
using DbDiametricDimensionObjectContextData =
    TDbDimensionContextData<QVDbDiametricDimensionObjectContextData, QVDbDiametricDimensionObjectContextDataImpl>;
using DbRadialDimensionLargeObjectContextData =
    TDbDimensionContextData<QVDbRadialDimensionLargeObjectContextData,
                            QVDbRadialDimensionLargeObjectContextDataImpl>;

// The processor templates live in the unnamed namespace, so other source files can create these
// processors only through the functions from here on.
std::unique_ptr<IBase> hatchScaleContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                 int attributeCount, const char** attributes) {
  return item<DbHatchScaleContextData>(handler, key, attributeCount, attributes);
}

// Accepts all that the scale kind does and the four view values besides. With the scale kind's
// processor those four would be ignored.
std::unique_ptr<IBase> hatchViewContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes) {
  return item<DbHatchViewContextData>(handler, key, attributeCount, attributes);
}

// The five dimension functions after this one work the same way. Only the implementation type
// changes, and with it the set of point names that kindChild accepts.
std::unique_ptr<IBase> alignedDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                       int attributeCount, const char** attributes) {
  return item<DbAlignedDimensionObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> angularDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                       int attributeCount, const char** attributes) {
  return item<DbAngularDimensionObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> ordinateDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                        int attributeCount, const char** attributes) {
  return item<DbOrdinateDimensionObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> radialDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                      int attributeCount, const char** attributes) {
  return item<DbRadialDimensionObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> diametricDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                         int attributeCount, const char** attributes) {
  return item<DbDiametricDimensionObjectContextData>(handler, key, attributeCount, attributes);
}

// Has an implementation type separate from the radial kind's, so the two are not interchangeable.
std::unique_ptr<IBase> radialLargeDimensionContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                           int attributeCount, const char** attributes) {
  return item<DbRadialDimensionLargeObjectContextData>(handler, key, attributeCount, attributes);
}

}  // namespace XmlProcessor
