/*
 * Turns context data elements into database objects, with one processor class per kind. The item
 * functions at the end are the entry points: each makes its processor through contextItem, and the
 * processor's kindChild handles the child elements particular to its kind. Most kinds look the
 * element name up in a static table whose rows pair a name with a reader that writes straight into
 * the object's implementation. The tables for text and multi-line text are functions of their own
 * because the attribute kind needs both, the second one through a nested element.
 */
#include "XmlLoader/XmlContextData.h"

#include "Leaders/DbBlkRefObjectContextDataImpl.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"
#include "Leaders/DbMLeaderAnnotContextImpl.h"
#include "Leaders/DbTextObjectContextDataImpl.h"
#include "XmlLoader/XmlMLeaders.h"

#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbTextObjectContextData.h>

namespace XmlProcessor {
namespace {

// The smallest list item the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;

// ------------------------------------------------------------ value tables

// The values of a multi-line text's data, also read inside an attribute's
// "TextCDContent"; false for another name.
bool mtextValue(XmlfileSAXHandler* handler, QVDbMTextObjectContextDataImpl& data, const char* name, int attributeCount,
                const char** attributes) {
  using Impl = QVDbMTextObjectContextDataImpl;
  // The table is built once and shared by all calls, which works because no row captures anything:
  // the object to fill is passed to each reader. The column values need lambdas because they sit
  // inside m_columns, where a pointer to a member of Impl does not reach.
  static const ValueRow<Impl> kRows[] = {
      {"AttachPt", &readMember<Impl, &Impl::m_attachment>},
      {"XDir", &readMember<Impl, &Impl::m_direction>},
      {"Location", &readMember<Impl, &Impl::m_location>},
      {"RefRectWidth", &readMember<Impl, &Impl::m_definedWidth>},
      {"RefRectHeight", &readMember<Impl, &Impl::m_definedHeight>},
      {"BoxWidth", &readMember<Impl, &Impl::m_actualWidth>},
      {"BoxHeight", &readMember<Impl, &Impl::m_actualHeight>},
      {"ColumnsDataType",
       [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) {
         d.m_columns.ColumnType = readTemporary<unsigned char>(h, n, a);
       }},
      {"NumColumns", [](XmlfileSAXHandler* h, Impl& d, int n,
                        const char** a) { h->filer->ReadInt32(d.m_columns.NumColumns, n, a); }},
      {"ColWidth",
       [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) { h->filer->ReadDouble(d.m_columns.ColWidth, n, a); }},
      {"Gutter",
       [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) { h->filer->ReadDouble(d.m_columns.Gutter, n, a); }},
      {"FlowReversed", [](XmlfileSAXHandler* h, Impl& d, int n,
                          const char** a) { h->filer->ReadBool(d.m_columns.FlowReversed, n, a); }},
      // The count does not size the list: each height is one element.
      {"ColHeight", [](XmlfileSAXHandler* h, Impl& d, int n,
                       const char** a) { d.m_columns.ColHeight.push_back(readTemporary<double>(h, n, a)); }},
  };
  return readRow(kRows, handler, data, name, attributeCount, attributes);
}

bool textValue(XmlfileSAXHandler* handler, QVDbTextObjectContextDataImpl& data, const char* name, int attributeCount,
               const char** attributes) {
  using Impl = QVDbTextObjectContextDataImpl;
  static const ValueRow<Impl> kRows[] = {
      {"HorizontalMode",
       [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) {
         // The member is a signed 16-bit value but is read as an unsigned one, so it is cast on
         // the way in and out. A held -1 goes in as 65535 and, if it comes back unchanged, is
         // stored as -1 again.
         d.m_horizontalMode = static_cast<std::int16_t>(
             readOver<unsigned short>(h, static_cast<unsigned short>(d.m_horizontalMode), n, a));
       }},
      {"Angle", &readMember<Impl, &Impl::m_rotation>},
      {"Position", &readMember<Impl, &Impl::m_position>},
      {"Alignment", &readMember<Impl, &Impl::m_alignment>},
  };
  return readRow(kRows, handler, data, name, attributeCount, attributes);
}

// ------------------------------------------------------------ short forms

class DbMLeaderObjectContextData
    : public TDbContextData<QVDbMLeaderObjectContextData, QVDbMLeaderObjectContextDataImpl, false> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler*, const char* name, int, const char**) override {
    // The nested processor is handed this object's implementation and works on it directly, so the
    // object must outlive that processor. Other names get no processor here.
    if (is(name, "QvDbMLeaderAnnotContext"))
      return std::make_unique<DbMLeaderAnnotContext>(m_pImpl);
    return nullptr;
  }
};

class DbMTextObjectContextData
    : public TDbContextData<QVDbMTextObjectContextData, QVDbMTextObjectContextDataImpl, false> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    // The result is dropped on purpose: this kind has no further names to try, so one the table
    // lacks is passed over.
    mtextValue(handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

class DbTextObjectContextData
    : public TDbContextData<QVDbTextObjectContextData, QVDbTextObjectContextDataImpl, false> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    // As above, the result is not needed here; the attribute kind calls the same function and does
    // use it.
    textValue(handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// "TextCDContent": the multi-line data of an attribute's data, which has no
// handle, owner, extension dictionary or extended data of its own.
class TextCD : public Base {
 public:
  explicit TextCD(QVDbMTextObjectContextData* data) : m_pImpl(QVDbMTextObjectContextDataImpl::getImpl(data)) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    using Common = TDbContextData<QVDbMTextObjectContextData, QVDbMTextObjectContextDataImpl, false>;
    // The values common to context data are tried first, and the multi-line table sees only the
    // names readCommon does not take.
    if (!Common::readCommon(handler, *m_pImpl, name, attributeCount, attributes, false))
    mtextValue(handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }

 private:
  // Not owned: the attribute's data that the object was handed to frees it, so this processor must
  // not.
  QVDbMTextObjectContextDataImpl* m_pImpl;
};

class DbMTextAttributeObjectContextData
    : public TDbContextData<QVDbMTextAttributeObjectContextData, QVDbMTextAttributeObjectContextDataImpl, false> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    // The text table goes first. When it knows the name, the element is done and the second test
    // is skipped; only a name it lacks is compared with "TextCDContent".
    if (!textValue(handler, *m_pImpl, name, attributeCount, attributes) && is(name, "TextCDContent"))
      return nestedMText();
    return nullptr;
  }

 private:
  // The attribute's data owns its multi-line data and frees the one it
  // replaces, so the database is not made an owner too: a second
  // "TextCDContent" would leave it an object already freed.
  std::unique_ptr<IBase> nestedMText() {
    QVDbMTextObjectContextData* data = QVDbMTextObjectContextData::createObject();
    // Returning before setMText leaves the attribute's data with whatever multi-line data it
    // already had.
    if (data == nullptr)
      return nullptr;
    // Ownership passes before anything is read into the new data, so it already has an owner if
    // reading stops partway.
    m_pImpl->setMText(data);
    QVDbMTextObjectContextDataImpl* nested = QVDbMTextObjectContextDataImpl::getImpl(data);
    // The nested data takes over the context and scale that the outer data holds at the moment the
    // element opens. They are copied once; a later change to the outer data is not carried over.
    nested->m_pContext = m_pImpl->m_pContext;
    nested->m_scaleId = m_pImpl->m_scaleId;
    return std::make_unique<TextCD>(data);
  }
};

class DbBlkRefObjectContextData
    : public TDbContextData<QVDbBlkRefObjectContextData, QVDbBlkRefObjectContextDataImpl, false> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    using Impl = QVDbBlkRefObjectContextDataImpl;
    // The position is stored as it is read. Nothing here turns it into a world position, unlike
    // the insertion point of a block reference, which is converted at the end of its element.
    static const ValueRow<Impl> kRows[] = {
        {"Rotation", &readMember<Impl, &Impl::m_rotation>},
        {"PositionInEcs", &readMember<Impl, &Impl::m_position>},
        {"ScaleFactors",
         [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) { h->filer->ReadScale3d(d.m_scale, n, a); }},
    };
    readRow(kRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// ------------------------------------------------------------ full forms

class DbLeaderObjectContextData
    : public TDbContextData<QVDbLeaderObjectContextData, QVDbLeaderObjectContextDataImpl, true> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    using Impl = QVDbLeaderObjectContextDataImpl;
    static const ValueRow<Impl> kRows[] = {
        {"PointsSize",
         [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) {
           // Only a hint: the vertices come from "Point" elements alone.
           const unsigned count = readTemporary<unsigned>(h, n, a);
           // Reserving changes the capacity, not the length: a "PointsSize" of 5 followed by two
           // "Point" elements gives two vertices. The announced count goes through `capped` with
           // the smallest item size, so the memory set aside does not rest on the file's number
           // alone.
           d.m_vertices.reserve(static_cast<unsigned>(h->capped(count, kSmallestItem)));
         }},
        {"Point",
         [](XmlfileSAXHandler* h, Impl& d, int n, const char** a) {
           // The vertex is appended at the origin first and then read in place. Each "Point"
           // element therefore makes one vertex, in file order, even where the read leaves the
           // value unchanged.
           d.m_vertices.push_back(QVGePoint3d(0.0, 0.0, 0.0));
           h->filer->ReadPoint3d(d.m_vertices.last(), n, a);
         }},
        {"XDir", &readMember<Impl, &Impl::m_xDirection>},
        {"OffsetToBlkInsPt", &readMember<Impl, &Impl::m_blockOffset>},
        {"TextOffset", &readMember<Impl, &Impl::m_textOffset>},
        {"HooklineOnXDir", &readMember<Impl, &Impl::m_hookLineOnXDirection>},
    };
    readRow(kRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

class DbFcfObjectContextData
    : public TDbContextData<QVDbFcfObjectContextData, QVDbFcfObjectContextDataImpl, true> {
 public:
  using TDbContextData::TDbContextData;
  std::unique_ptr<IBase> kindChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                   const char** attributes) override {
    using Impl = QVDbFcfObjectContextDataImpl;
    // Element names have a meaning only within their kind: "XDir" sets m_horizontal here,
    // m_xDirection in a leader's data and m_direction in a multi-line text's. A row copied from
    // another table needs its member checked.
    static const ValueRow<Impl> kRows[] = {
        {"Point", &readMember<Impl, &Impl::m_location>},
        {"XDir", &readMember<Impl, &Impl::m_horizontal>},
    };
    readRow(kRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// The steps all kinds share: the processor is built with the item's key, and `made` then takes it
// with the element's attributes. A null from `made` is passed on to the caller.
template <class P>
std::unique_ptr<IBase> contextItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                   const char** attributes) {
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

}  // namespace

// The processor classes are in the unnamed namespace, so other sources reach them only through
// functions like this one. A new kind needs its class above and a function of this form, declared
// in the header.
std::unique_ptr<IBase> mleaderContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                              int attributeCount, const char** attributes) {
  return contextItem<DbMLeaderObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> mtextContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                            const char** attributes) {
  return contextItem<DbMTextObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> textContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                           const char** attributes) {
  return contextItem<DbTextObjectContextData>(handler, key, attributeCount, attributes);
}

// The multi-line data inside this kind does not come through mtextContextDataItem: nestedMText
// creates it, since it has no handle or key of its own.
std::unique_ptr<IBase> mtextAttributeContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                     int attributeCount, const char** attributes) {
  return contextItem<DbMTextAttributeObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> blockReferenceContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                     int attributeCount, const char** attributes) {
  return contextItem<DbBlkRefObjectContextData>(handler, key, attributeCount, attributes);
}

// This kind and the next pass true as the last argument of the context data template, which makes
// them the full forms; the five kinds before them pass false.
std::unique_ptr<IBase> leaderContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                             int attributeCount, const char** attributes) {
  return contextItem<DbLeaderObjectContextData>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> fcfContextDataItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                          const char** attributes) {
  return contextItem<DbFcfObjectContextData>(handler, key, attributeCount, attributes);
}

}  // namespace XmlProcessor
