// Each level of a parameter class reads its own children, under names no
// other level uses: the graph node's ("ParentMarker" .. "NodeId"), the
// element's, the parameter's, then those of the point parameter and of the
// class itself. A connection list and the value set are elements of their
// own.
#include "XmlLoader/XmlBlockParameters.h"

#include "Blocks/DbBlockParametersImpl.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

namespace XmlProcessor {
namespace {

// The shortest child the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestChild = 8;

// Widens a 32-bit id by its sign: 0xFFFFFFFF becomes -1 and then 0xFFFFFFFFFFFFFFFF, while 5 stays
// 5. Without the signed steps the first would end as 0x00000000FFFFFFFF and no longer equal a
// 64-bit -1.
std::uint64_t signExtended(std::uint32_t value) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
}

// "NodeValue": the node's value under the code it had.
QVSharedPtr<resbuf> nodeValue(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  int code = 0;
  filer.ReadInt32(code, "code", attributeCount, attributes);
  // The holder takes the new buffer before anything is read into it, so a read that throws, or the
  // default case below, can leave without releasing it by hand. `rb` is a borrowed pointer into
  // it.
  QVSharedPtr<resbuf> value = ResBufHelper::getHolder(newRb(code));
  resbuf* rb = value.get();
  // The kind of the code, not the text of the value, selects the reader and the setter. A code of
  // another kind gives a null pointer, which parameterChild stores as it is, replacing a value
  // read earlier.
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
      ResBufHelper::setString(rb, readTemporary<QVDB::String>(handler, attributeCount, attributes));
      break;
    case QVDxfCode::Bool:
      // Read as a number, so 2 counts as true just as 1 does.
      ResBufHelper::setBool(rb, readTemporary<short>(handler, attributeCount, attributes) != 0);
      break;
    case QVDxfCode::Integer8:
      // Read as a short and cut to eight signed bits: 200 is stored as -56.
      ResBufHelper::setInt8(rb, static_cast<signed char>(readTemporary<short>(handler, attributeCount, attributes)));
      break;
    case QVDxfCode::Integer16:
      ResBufHelper::setInt16(rb, readTemporary<short>(handler, attributeCount, attributes));
      break;
    case QVDxfCode::Integer32:
      ResBufHelper::setInt32(rb, readTemporary<int>(handler, attributeCount, attributes));
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      ResBufHelper::setDouble(rb, readTemporary<double>(handler, attributeCount, attributes));
      break;
    case QVDxfCode::Point:
      ResBufHelper::set3DPoint(rb, readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
      break;
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId: {
      // Pointer and ownership codes are kept as plain handles too; nothing is resolved to an
      // object here.
      unsigned long handle = 0;
      filer.ReadHandle(handle, attributeCount, attributes);
      ResBufHelper::setHandle(rb, QVDbHandle(static_cast<std::uint64_t>(handle)));
      break;
    }
    default:
      // A value of a kind the node never holds.
      return QVSharedPtr<resbuf>();
  }
  return value;
}

// The values of the node, the element and the parameter; false for a child
// of none of them.
bool parameterChild(XmlfileSAXHandler* handler, QVDbBlockParameterImpl& parameter, const char* name,
                    int attributeCount, const char** attributes) {
  // The results of the reads are not looked at: a known name counts as handled even when its value
  // could not be read, and the caller then tries no further names.
  const QVDbXmlFiler& filer = *handler->filer;
  if (is(name, "ParentMarker"))
    filer.ReadInt32(parameter.m_parentMarker, attributeCount, attributes);
  else if (is(name, "MajorVersion"))
    filer.ReadInt32(parameter.m_majorVersion, attributeCount, attributes);
  else if (is(name, "MinorVersion"))
    filer.ReadInt32(parameter.m_minorVersion, attributeCount, attributes);
  else if (is(name, "NodeValue"))
    parameter.m_value = nodeValue(handler, attributeCount, attributes);
  else if (is(name, "NodeId"))
    parameter.m_nodeId = readTemporary<unsigned>(handler, attributeCount, attributes);
  else if (is(name, "ElementName"))
    filer.ReadString(parameter.m_name, attributeCount, attributes);
  else if (is(name, "ElementValue"))
    filer.ReadInt32(parameter.m_elementValue, attributeCount, attributes);
  else if (is(name, "ShowProperties"))
    filer.ReadBool(parameter.m_showProperties, attributeCount, attributes);
  else if (is(name, "ChainActions"))
    filer.ReadBool(parameter.m_chainActions, attributeCount, attributes);
  else
    return false;
  return true;
}

// "ConnectionList": the count as written, the entries as they come.
class ConnectionList : public Base {
 public:
  // The list belongs to the parameter and must outlive this processor. Clearing it here means that
  // a second element for the same list replaces the entries of the first instead of adding to
  // them.
  explicit ConnectionList(QVDbBlockParameterImpl::PropertyInfo* list) : m_pList(list) {
    m_pList->m_entries.clear();
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Count")) {
      // The count is stored apart from the entries and never compared with them: a count of 3
      // followed by two entries leaves m_count at 3 and two entries in the list.
      handler->filer->ReadInt16(m_pList->m_count, attributeCount, attributes);
    } else if (is(name, "Entry")) {
      QVDbConnectionPoint entry;
      unsigned id = 0;
      handler->filer->ReadUInt32(id, "NodeId", attributeCount, attributes);
      entry.m_nodeId = id;
      handler->filer->ReadString(entry.m_name, "Name", attributeCount, attributes);
      m_pList->m_entries.push_back(entry);
    }
    return nullptr;
  }

 private:
  QVDbBlockParameterImpl::PropertyInfo* m_pList;
};

// The list `lists` holds at the child's "i"; null (skipped) outside them.
std::unique_ptr<IBase> connectionList(XmlfileSAXHandler* handler, QVDbBlockParameterImpl::PropertyInfo* lists,
                                      unsigned count, int attributeCount, const char** attributes) {
  // Starting at `count` makes a missing "i" fall outside the lists: with four lists the index
  // stays 4 and the element is skipped, while 3 selects the last one. As the index is unsigned,
  // the one comparison covers the whole range.
  unsigned index = count;
  handler->filer->ReadUInt32(index, "i", attributeCount, attributes);
  if (index >= count)
    return nullptr;
  return std::make_unique<ConnectionList>(&lists[index]);
}

// "ValueSet" of a linear parameter.
class ValueSet : public Base {
 public:
  // Flags and limits go into the parameter's own set as they are read; the values are gathered in
  // m_values and handed over in onEnd.
  explicit ValueSet(QVDbBlockParamValueSet* set) : m_pSet(set) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Flags")) {
      m_pSet->setFlags(readTemporary<unsigned>(handler, attributeCount, attributes));
    } else if (is(name, "Minimum")) {
      m_pSet->setMinimum(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "Maximum")) {
      m_pSet->setMaximum(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "Increment")) {
      m_pSet->setIncrement(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "ValuesSize")) {
      // The announced size reserves room and nothing more, capped so that a huge number cannot ask
      // for a huge allocation. The list's length comes from the "Value" children: a size of 1000
      // followed by two values gives a list of two.
      m_values.reserve(static_cast<unsigned>(
          handler->capped(readTemporary<unsigned>(handler, attributeCount, attributes), kSmallestChild)));
    } else if (is(name, "Value")) {
      m_values.push_back(readTemporary<double>(handler, attributeCount, attributes));
    }
    return nullptr;
  }

  // A list longer than the files can count is left out.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    // Whether the list is used is a setting of its own. It is saved before the list is stored and
    // put back after, so that storing the values cannot change it. Without any "Value" child an
    // empty list is stored.
    const bool use = m_pSet->useValueList();
    m_pSet->setValueList(m_values);
    m_pSet->setUseValueList(use);
  }

 private:
  QVDbBlockParamValueSet* m_pSet;
  QVGeDoubleArray m_values;
};

// A child is tried against the dictionary item's names, then the common parameter names, then the
// ones below. "ConnectionList" and "ValueSet" return a processor of their own, which writes into
// members of this parameter, so the parameter has to stay alive until they end.
class DbBlockLinearParameter : public DbDictionaryItem<QVDbBlockLinearParameter, QVDbBlockLinearParameterImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbBlockLinearParameterImpl& parameter = *m_pImpl;
    if (parameterChild(handler, parameter, name, attributeCount, attributes))
      return nullptr;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "FirstPoint")) {
      filer.ReadPoint3d(parameter.m_firstPoint, attributeCount, attributes);
    } else if (is(name, "SecondPoint")) {
      filer.ReadPoint3d(parameter.m_secondPoint, attributeCount, attributes);
    } else if (is(name, "ConnectionList")) {
      // The 4 has to match the number of lists in m_connections, since connectionList takes
      // addresses up to that bound.
      return connectionList(handler, parameter.m_connections, 4, attributeCount, attributes);
    } else if (is(name, "PointNodeId")) {
      // These ids carry no index and are filed in the order they come, so the writer's order
      // matters. One that cannot be read still takes its place, and a fifth is ignored rather than
      // written past the array.
      if (m_nextNodeId < 4)
        parameter.m_nodeIds[m_nextNodeId++] = signExtended(readTemporary<unsigned>(handler, attributeCount, attributes));
    } else if (is(name, "Point2Value")) {
      filer.ReadInt16(parameter.m_point2Value, attributeCount, attributes);
    } else if (is(name, "FirstText")) {
      filer.ReadString(parameter.m_firstText, attributeCount, attributes);
    } else if (is(name, "SecondText")) {
      filer.ReadString(parameter.m_secondText, attributeCount, attributes);
    } else if (is(name, "LinearValue")) {
      filer.ReadDouble(parameter.m_value, attributeCount, attributes);
    } else if (is(name, "ValueSet")) {
      return std::make_unique<ValueSet>(&parameter.m_valueSet);
    }
    return nullptr;
  }

  // The points the parameter works with follow its two points, as a read
  // of the file's record leaves them.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbDictionaryItem::onEnd(handler, name);
    QVDbBlockLinearParameterImpl& parameter = *m_pImpl;
    // Done at the end because the two points may come in either order and are final only now. With
    // a first point of (0,0,0) and a second of (10,0,0), entries 0 and 1 become (0,0,0) and
    // entries 2 and 3 (10,0,0).
    parameter.m_runtimePoints[0] = parameter.m_firstPoint;
    parameter.m_runtimePoints[1] = parameter.m_firstPoint;
    parameter.m_runtimePoints[2] = parameter.m_secondPoint;
    parameter.m_runtimePoints[3] = parameter.m_secondPoint;
  }

 private:
  // The next free place in m_nodeIds, from 0 to 4; 4 means full.
  unsigned m_nextNodeId = 0;
};

// Follows the same order of lookups as the linear parameter, but needs no step at the end: each
// value is complete once its child has been read.
class DbBlockLookupParameter : public DbDictionaryItem<QVDbBlockLookUpParameter, QVDbBlockLookupParameterImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbBlockLookupParameterImpl& parameter = *m_pImpl;
    if (parameterChild(handler, parameter, name, attributeCount, attributes))
      return nullptr;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DefinitionPoint")) {
      filer.ReadPoint3d(parameter.m_definitionPoint, attributeCount, attributes);
    } else if (is(name, "ConnectionList")) {
      // The two lists are separate members, so they are put in a small table to be chosen by "i":
      // 0 gives m_connectionsA, 1 gives m_connectionsB. A missing "i" leaves the index at 2, and
      // the element is skipped like one with a larger index.
      QVDbBlockParameterImpl::PropertyInfo* lists[2] = {&parameter.m_connectionsA, &parameter.m_connectionsB};
      unsigned index = 2;
      filer.ReadUInt32(index, "i", attributeCount, attributes);
      if (index < 2)
        return std::make_unique<ConnectionList>(lists[index]);
    } else if (is(name, "GripNodeId")) {
      // Widened by sign in the same way as the linear parameter's point ids; if the child is
      // repeated, the last one stays.
      parameter.m_gripNodeId = signExtended(readTemporary<unsigned>(handler, attributeCount, attributes));
    } else if (is(name, "UpdatedPoint")) {
      filer.ReadPoint3d(parameter.m_updatedPoint, attributeCount, attributes);
    } else if (is(name, "Point")) {
      filer.ReadPoint3d(parameter.m_point, attributeCount, attributes);
    } else if (is(name, "LookupId")) {
      // Read through a local that starts at 0, so the member is overwritten even when the read
      // gives nothing, unlike the fields that are read in place.
      long id = 0;
      filer.ReadInt64(id, attributeCount, attributes);
      parameter.m_lookupId = id;
    } else if (is(name, "FirstText")) {
      filer.ReadString(parameter.m_firstText, attributeCount, attributes);
    } else if (is(name, "SecondText")) {
      filer.ReadString(parameter.m_secondText, attributeCount, attributes);
    } else if (is(name, "RuntimeText")) {
      filer.ReadString(parameter.m_runtimeText, attributeCount, attributes);
    }
    return nullptr;
  }
};

}  // namespace

// The way in from outside, as the class itself is local to this file. `key` goes to the processor
// being built, and the element's own attributes go to `made` along with it.
std::unique_ptr<IBase> blockLinearParameterItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes) {
  return made(std::make_unique<DbBlockLinearParameter>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> blockLookupParameterItem(XmlfileSAXHandler* handler, const QVDB::String& key,
                                                int attributeCount, const char** attributes) {
  // Differs from the linear one in the class it builds; the caller takes ownership of the result
  // in both cases.
  return made(std::make_unique<DbBlockLookupParameter>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
