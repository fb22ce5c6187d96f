/*
 * Turns the elements of fields, field lists and evaluation graphs into database objects; the three
 * functions at the end make the processors for callers outside. Plain attributes go straight into
 * the implementation object as each child element starts, but the parts of a value are gathered
 * first and applied when the element ends. Fields and graphs also get their owner at that point,
 * from a dictionary, an enclosing field or the owner handle. Sizes announced in the document serve
 * to reserve memory, capped by the handler; what an array finally holds comes from the child
 * elements themselves.
 */
#include "XmlLoader/XmlFields.h"

#include "Blocks/DbEvalGraphImpl.h"
#include "Objects/ValueImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbFieldListImpl.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>

#include <cstdint>

namespace XmlProcessor {
namespace {

// The parts of a value as the form gives them, applied once the element
// ends: a value's type decides which part becomes its content.
struct ValueParts {
  // A part the element leaves out keeps its start value, and `setTail` writes it all the same:
  // without "UnitType" the value gets unit type 0, without "StrFormat" an empty format.
  std::int32_t flags = 0;
  std::uint32_t dataType = 0;
  std::uint32_t unitType = 0;
  double number = 0.0;
  std::int32_t integer = 0;
  QVDB::String text;
  QVDbObjectId id;
  std::uint64_t stamp = 0;
  QVGePoint2d point2d;
  QVGePoint3d point3d;
  QVDB::String format;
  // The value's own text ("StrValue"), its cache of the formatted content.
  QVDB::String shown;

  // False when `name` is no part of a value.
  bool read(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Flags")) {
      filer.ReadInt32(flags, attributeCount, attributes);
    } else if (is(name, "DataType")) {
      filer.ReadUInt32(dataType, attributeCount, attributes);
    } else if (is(name, "UnitType")) {
      filer.ReadUInt32(unitType, attributeCount, attributes);
    } else if (is(name, "ValueDouble")) {
      filer.ReadDouble(number, attributeCount, attributes);
    } else if (is(name, "ValueLong")) {
      filer.ReadInt32(integer, attributeCount, attributes);
    } else if (is(name, "ValueString")) {
      filer.ReadString(text, attributeCount, attributes);
    } else if (is(name, "ValueObjectId")) {
      id = handleId(handler, attributeCount, attributes);
    } else if (is(name, "ValueTimeStamp")) {
      // The filer wants an `unsigned long`, which is not the same type as `std::uint64_t` on all
      // platforms, hence the local. It starts from `stamp`, so a read that sets nothing changes
      // nothing.
      unsigned long value = stamp;
      filer.ReadUInt64(value, attributeCount, attributes);
      stamp = value;
    } else if (is(name, "ValuePoint2d")) {
      filer.ReadPoint2d(point2d, attributeCount, attributes);
    } else if (is(name, "ValuePoint3d")) {
      filer.ReadPoint3d(point3d, attributeCount, attributes);
    } else if (is(name, "StrFormat")) {
      filer.ReadString(format, attributeCount, attributes);
    } else if (is(name, "StrValue")) {
      filer.ReadString(shown, attributeCount, attributes);
    } else {
      return false;
    }
    return true;
  }

  // The content of the type read; a type without a content part leaves the
  // value as it is.
  void setContent(QVFdFieldValue& value) const {
    // Parts that do not fit the type are ignored: with type `kLong`, a "ValueLong" of 7 and a
    // "ValueDouble" of 2.5, the content becomes 7 and the 2.5 is dropped.
    switch (dataType) {
      case QVValue::kLong: value.set(static_cast<int>(integer)); break;
      case QVValue::kDouble: value.set(number); break;
      case QVValue::kString: value.set(text); break;
      case QVValue::kDate: value.setDate(static_cast<long>(stamp)); break;
      case QVValue::kPoint: value.set(point2d); break;
      case QVValue::k3dPoint: value.set(point3d); break;
      case QVValue::kObjectId: value.set(id); break;
      default: break;
    }
  }

  // Unit type, format and flags always, so that a value without them has
  // none; then the text the value had cached.
  void setTail(QVFdFieldValue& value) const {
    value.setUnitType(static_cast<QVValue::UnitType>(unitType));
    value.setFormat(format.c_str());
    value.setFlags(flags);
    QVValueImpl::getImpl(&value)->setValueString(shown);
  }
};

// ------------------------------------------------------------ data set

// "DataSet": one named value of the field's data set, appended at its end.
class FieldValue : public Base {
  // The shortest entry the writer makes.
  static constexpr std::size_t kSmallestEntry = 16;

 public:
  // The field is borrowed from the enclosing processor, whose element is still open while this one
  // is read.
  explicit FieldValue(QVDbFieldImpl* field) : m_pField(field) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Key")) {
      handler->filer->ReadString(m_key, attributeCount, attributes);
    } else if (is(name, "DataSetSize")) {
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      // Room is made in the field's array, not in this entry. The announced number is capped
      // against `kSmallestEntry`, so a huge one cannot ask for memory out of proportion.
      m_pField->data.reserve(static_cast<unsigned>(handler->capped(size, kSmallestEntry)));
    } else {
      // The result is ignored: a name that is no part of a value is passed over.
      m_parts.read(handler, name, attributeCount, attributes);
    }
    return nullptr;
  }

  // Equal keys are not merged: each entry is kept.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    // The value is put together only now, so the children may come in whatever order: a content
    // part read ahead of "DataType" is still used.
    QVFdFieldValue value;
    m_parts.setContent(value);
    m_parts.setTail(value);
    m_pField->data.push_back(QVDbFieldImpl::DataItem(m_key, value));
  }

 private:
  QVDbFieldImpl* m_pField;
  QVDB::String m_key;
  ValueParts m_parts;
};

// ------------------------------------------------------------ field

class DbField : public TDbObject<QVDbField, QVDbFieldImpl> {
 public:
  // `key` is the name for a dictionary entry. A nested field gets an empty one, as its parent
  // lists it by id.
  DbField(XmlfileSAXHandler* handler, const QVDB::String& key) : TDbObject(handler), m_key(key) {}

  // Needed before the element ends, because `onEnd` then decides between dictionary and parent. A
  // field made by `fieldItem` has no parent.
  void setParent(QVDbField* parent, QVDbFieldImpl* parentImpl) {
    m_pParent = parent;
    m_pParentImpl = parentImpl;
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    onCreate(handler, name, attributeCount, attributes);
    // The shared children are tried first; when one yields a processor, the names below are not
    // compared.
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbFieldImpl& field = *m_pImpl;
    if (is(name, "EvaluatorIDStr")) {
      filer.ReadString(field.evaluatorId, attributeCount, attributes);
    } else if (is(name, "FieldCodeStr")) {
      filer.ReadString(field.fieldCode, attributeCount, attributes);
    } else if (is(name, "FormatStr")) {
      filer.ReadString(field.format, attributeCount, attributes);
    } else if (is(name, "ChildFieldsSize")) {
      // The child list is cleared before room for ids is reserved, because it may still be in
      // pointer mode; `onEnd` makes the same switch when this element is missing. The size adds no
      // entries: 3 announced and 2 nested fields read give a list of 2.
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      field.childFields.clearEntityList();
      field.childFields.reserveIds(static_cast<unsigned>(handler->capped(size, kSmallestChild)));
    } else if (is(name, "ObjectsInFieldCodeSize")) {
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      // Reserves only; the ids are appended by "ObjectIdInFieldCode" below, in document order.
      field.objectIds.reserve(static_cast<unsigned>(handler->capped(size, kSmallestChild)));
    } else if (is(name, "ObjectIdInFieldCode")) {
      field.objectIds.push_back(handleId(handler, attributeCount, attributes));
    } else if (is(name, "FillingOption")) {
      filer.ReadInt32(field.filingOption, attributeCount, attributes);
    } else if (is(name, "FieldStateFlag")) {
      filer.ReadInt32(field.state, attributeCount, attributes);
    } else if (is(name, "EvaluationOption")) {
      filer.ReadInt32(field.evaluationOption, attributeCount, attributes);
    } else if (is(name, "EvaluationStatus")) {
      filer.ReadInt32(field.evaluationStatus, attributeCount, attributes);
    } else if (is(name, "EvaluationErrorCode")) {
      filer.ReadInt32(field.errorCode, attributeCount, attributes);
    } else if (is(name, "EvaluationErrorMess")) {
      filer.ReadString(field.errorMessage, attributeCount, attributes);
    } else if (is(name, "DataType")) {
      // The type is kept in `m_value` for `setContent` and also used at once to make the field's
      // value anew. Nothing is lost by that, since content, format and flags wait in `m_value`
      // until `onEnd`. A type for which `setContent` has no case still gets its type from here.
      m_value.read(handler, name, attributeCount, attributes);
      field.value = QVFdFieldValue(static_cast<QVValue::DataType>(m_value.dataType));
    } else if (is(name, "DataSetSize")) {
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      field.data.reserve(static_cast<unsigned>(handler->capped(size, kSmallestChild)));
    } else if (is(name, "TextStrValue")) {
      filer.ReadString(field.valueString, attributeCount, attributes);
    } else if (is(name, "Key")) {
      // This "Key" is the field's own value name. It has nothing to do with `m_key`, the
      // dictionary key given to the constructor, nor with the "Key" inside a "DataSet", which
      // `FieldValue` reads.
      filer.ReadString(field.valueName, attributeCount, attributes);
    } else if (is(name, "DataSet")) {
      // The entry appends itself to the field's data when its element ends, so the entries keep
      // document order.
      return std::make_unique<FieldValue>(m_pImpl);
    } else if (is(name, "QvDbField")) {
      return childField(handler, attributeCount, attributes);
    } else {
      // The remaining names are tried as value parts; unknown ones are passed over.
      m_value.read(handler, name, attributeCount, attributes);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base class finishes first; a field that is not bound after that gets no owner, no entry
    // and no value.
    onDestroy(handler, name);
    if (!m_bound)
      return;
    const QVDbObjectId owner = handler->idOf(m_ownerHandle);
    // A dictionary as owner goes before the parent. A null handle, an object that does not open
    // and an owner of another class all fail this test, as `dynamic_cast` hands a null pointer on.
    // The usual nested field, owned by another field, thus reaches the second branch.
    if (!owner.isNull() && dynamic_cast<QVDbDictionary*>(owner.openObject(QVDB::kForWrite)) != nullptr) {
      enterInDictionary(handler, m_pObject, m_handle, owner, m_key);
    } else if (m_pParent != nullptr && m_pParent->isKindOf(QVDbField::desc())) {
      // The parent's id is used, not the handle read from the document, so owner and child list
      // agree.
      m_pObject->setOwnerId(m_pParent->objectId());
      // A parent without "ChildFieldsSize" still lists its children by id.
      if (m_pParentImpl->childFields.isPointerMode())
        m_pParentImpl->childFields.clearEntityList();
      // Children end before their parent and one after the other, which gives the order of the
      // list. If field A holds A1 and is followed by B, the ends come as A1, A, B: A lists A1, and
      // the field around them lists A, then B.
      m_pParentImpl->childFields.append(m_pObject->objectId());
    }
    // Done whichever branch was taken, also for a field that found neither dictionary nor parent.
    // Content goes in before unit type, format, flags and cached text.
    m_value.setContent(m_pImpl->value);
    m_value.setTail(m_pImpl->value);
  }

 private:
  // A nested field: bound at once, listed by the parent when it ends.
  std::unique_ptr<IBase> childField(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    // The parent has to be set before `made` is called, because that call takes the child over and
    // `child` is empty afterwards.
    auto child = std::make_unique<DbField>(handler, QVDB::String());
    child->setParent(m_pObject, m_pImpl);
    return made(std::move(child), handler, attributeCount, attributes);
  }

  QVDB::String m_key;
  // Both are written by `setParent` alone, so the test of `m_pParent` in `onEnd` stands for the
  // pair. They are borrowed: the parent's element encloses this one and is still open when it
  // ends.
  QVDbField* m_pParent = nullptr;
  QVDbFieldImpl* m_pParentImpl = nullptr;
  ValueParts m_value;
};

// ------------------------------------------------------------ field list

class DbFieldList : public DbDictionaryItem<QVDbFieldList, QVDbFieldListImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The base class gets the first look at each child. This class has no `onEnd` of its own, so
    // the end of the element is left to the base class too.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "FieldId"))
      m_pImpl->addField(handleId(handler, attributeCount, attributes));
    // "FieldListSize" reserves nothing: the list's index holds every id anyway.
    return nullptr;
  }
};

// ------------------------------------------------------------ evaluation graph

// A node or an edge record, appended for its element and filled by its
// children; a child the element lacks leaves the record's start value.
class Node : public Base {
 public:
  // Array and index are kept, not a pointer to the record: a later `push_back` may move the
  // records when "NodesSize" was missing, too small or capped.
  Node(QVArray<QVDbEvalGraphImpl::NodeInfo>* nodes, unsigned index) : m_pNodes(nodes), m_index(index) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbEvalGraphImpl::NodeInfo& node = (*m_pNodes)[m_index];
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Id")) {
      // Goes through an unsigned local, as the filer reads no other type here. It is written back
      // only after a successful read; otherwise a negative start value could come back from the
      // round trip as a large positive number.
      auto id = static_cast<unsigned>(node.Id);
      if (filer.ReadUInt32(id, attributeCount, attributes))
        node.Id = id;
    } else if (is(name, "ExprId")) {
      node.ExprId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "FirstIn")) {
      filer.ReadInt32(node.FirstIn, attributeCount, attributes);
    } else if (is(name, "LastIn")) {
      filer.ReadInt32(node.LastIn, attributeCount, attributes);
    } else if (is(name, "FirstOut")) {
      filer.ReadInt32(node.FirstOut, attributeCount, attributes);
    } else if (is(name, "LastOut")) {
      filer.ReadInt32(node.LastOut, attributeCount, attributes);
    } else if (is(name, "Active")) {
      filer.ReadBool(node.Active, attributeCount, attributes);
    }
    return nullptr;
  }

 private:
  QVArray<QVDbEvalGraphImpl::NodeInfo>* m_pNodes;
  unsigned m_index;
};

class Edge : public Base {
 public:
  // Holds array and index for the same reason as `Node`: the records may move while the array
  // grows.
  Edge(QVArray<QVDbEvalGraphImpl::EdgeInfo>* edges, unsigned index) : m_pEdges(edges), m_index(index) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbEvalGraphImpl::EdgeInfo& edge = (*m_pEdges)[m_index];
    const QVDbXmlFiler& filer = *handler->filer;
    // The links whose element is named like the member, all of them `std::int32_t` as the member
    // pointer demands. A further link of that type needs just a row; "Flags" and "RefCount" are
    // treated apart because they need a conversion.
    static const struct {
      const char* element;
      std::int32_t QVDbEvalGraphImpl::EdgeInfo::*field;
    } kLinks[] = {
        {"IdFrom", &QVDbEvalGraphImpl::EdgeInfo::IdFrom},   {"IdTo", &QVDbEvalGraphImpl::EdgeInfo::IdTo},
        {"PrevIn", &QVDbEvalGraphImpl::EdgeInfo::PrevIn},   {"NextIn", &QVDbEvalGraphImpl::EdgeInfo::NextIn},
        {"PrevOut", &QVDbEvalGraphImpl::EdgeInfo::PrevOut}, {"NextOut", &QVDbEvalGraphImpl::EdgeInfo::NextOut},
        {"Reverse", &QVDbEvalGraphImpl::EdgeInfo::Reverse},
    };
    if (is(name, "Flags")) {
      edge.Flags = readOver(handler, static_cast<std::int32_t>(edge.Flags), attributeCount, attributes);
    } else if (is(name, "RefCount")) {
      // Written unsigned: the count's 32 bits, widened with their sign.
      auto count = static_cast<unsigned>(static_cast<std::int32_t>(edge.RefCount));
      // Read as unsigned and then taken as signed: 4294967295 becomes -1, while 3 stays 3. A
      // failed read leaves the record's own count.
      if (filer.ReadUInt32(count, attributeCount, attributes))
        edge.RefCount = static_cast<std::int32_t>(count);
    } else {
      for (const auto& link : kLinks)
        if (is(name, link.element)) {
          filer.ReadInt32(edge.*link.field, attributeCount, attributes);
          break;
        }
    }
    return nullptr;
  }

 private:
  QVArray<QVDbEvalGraphImpl::EdgeInfo>* m_pEdges;
  unsigned m_index;
};

// The graph owns the node and edge arrays and appends a record for each child element; `Node` and
// `Edge` then fill these records in place through their index. The graph must therefore outlive
// both processors.
class DbEvalGraph : public TDbObject<QVDbEvalGraph, QVDbEvalGraphImpl> {
 public:
  DbEvalGraph(XmlfileSAXHandler* handler, const QVDB::String& key) : TDbObject(handler), m_key(key) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    onCreate(handler, name, attributeCount, attributes);
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    QVDbEvalGraphImpl& graph = *m_pImpl;
    if (is(name, "LastNode")) {
      // Same care as with a node's "Id": the field is signed and 64 bits wide, so a start value of
      // -1 sent through the unsigned local would return as 4294967295. It is assigned only when
      // something was read.
      auto last = static_cast<unsigned>(graph.m_nLastNode);
      if (handler->filer->ReadUInt32(last, attributeCount, attributes))
        graph.m_nLastNode = static_cast<std::int64_t>(last);
    } else if (is(name, "NodesSize")) {
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      // Room only, capped; a wrong number in the document changes neither the count nor the order
      // of the nodes.
      graph.m_nodes.reserve(static_cast<unsigned>(handler->capped(size, kSmallestChild)));
    } else if (is(name, "Node")) {
      // The record is added before the processor is made, so the index is the new size less one: 0
      // for the first node. A "Node" without children still takes its place, and positions in the
      // array follow the order of the elements.
      graph.m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo());
      return std::make_unique<Node>(&graph.m_nodes, graph.m_nodes.size() - 1);
    } else if (is(name, "EdgesSize")) {
      const auto size = readTemporary<unsigned>(handler, attributeCount, attributes);
      graph.m_edges.reserve(static_cast<unsigned>(handler->capped(size, kSmallestChild)));
    } else if (is(name, "Edge")) {
      // As for nodes: append first, then hand over the index of the last record.
      graph.m_edges.push_back(QVDbEvalGraphImpl::EdgeInfo());
      return std::make_unique<Edge>(&graph.m_edges, graph.m_edges.size() - 1);
    }
    return nullptr;
  }

  // Entered under its key in the dictionary its owner names; an owner that
  // is no dictionary is logged and the graph stays outside. Without a key
  // (a graph a proxy holds) it keeps the owner it names, entered nowhere.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base class comes first here too; a graph left unbound gets neither owner nor entry.
    onDestroy(handler, name);
    if (!m_bound)
      return;
    if (m_key.isEmpty())
      m_pObject->setOwnerId(handler->idOf(m_ownerHandle));
    else
      enterInDictionary(handler, m_pObject, m_handle, handler->idOf(m_ownerHandle), m_key);
  }

 private:
  // Empty for a graph that belongs in no dictionary; `onEnd` chooses by this.
  QVDB::String m_key;
};

}  // namespace

// The processor starts without a parent, so the field is entered under `key` if its owner is a
// dictionary and is listed nowhere otherwise. The result is whatever `made` returns, which is null
// for a refused element.
std::unique_ptr<IBase> fieldItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes) {
  return made(std::make_unique<DbField>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> fieldListItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                     const char** attributes) {
  return made(std::make_unique<DbFieldList>(handler, key), handler, attributeCount, attributes);
}

// An empty `key` is allowed and has a meaning: the graph then just takes the owner it names.
std::unique_ptr<IBase> evalGraphItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                     const char** attributes) {
  return made(std::make_unique<DbEvalGraph>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
