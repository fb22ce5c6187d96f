// Attribute types, attributes and their cells as records of the document, so
// that a saved document keeps them.
#include "Application.h"
#include "Extras.h"

#include <tvapi/Attributes.h>

#include <map>

namespace tvhost::model {
namespace {

// The classes name their record types in their constructors, while each type's maker needs the
// complete class, so the types are declared here and defined after the classes. Without extern, a
// const object would have to be initialised on the spot.
extern const RecordType kColumnType;
extern const RecordType kCellType;

// A column points to its attribute type through "type" and stores no index: its number is its
// place among that type's columns.
class ColumnRecord final : public TarvenRecord<tvapi::IColumnInfo> {
 public:
  explicit ColumnRecord(Store& store) : TarvenRecord(kColumnType, store) {}
  TVHOST_RECORD_FACES(ColumnRecord, tvapi::IColumnInfo, tvapi::ITarvenAPIObject)
  std::wstring GetHeader() override { return text("header"); }
  tvapi::tvValueTypeEnum GetValueType() override { return tvapi::tvValueTypeEnum(integer("valueType")); }
};

// Only these two kinds have rows and columns; an attribute of another kind is a single cell.
bool isTable(int64_t kind) { return kind == tvapi::tvATFixedTable || kind == tvapi::tvATVariableTable; }

extern const RecordType kAttributeTypeType;
class AttributeTypeRecord final : public TarvenRecord<tvapi::IAttributeType> {
 public:
  explicit AttributeTypeRecord(Store& store) : TarvenRecord(kAttributeTypeType, store) {}
  TVHOST_RECORD_FACES(AttributeTypeRecord, tvapi::IAttributeType, tvapi::ITarvenAPIObject)
  tvapi::tvAttributeTypeEnum GetTypeKind() override { return tvapi::tvAttributeTypeEnum(integer("kind")); }
  std::wstring GetName() override { return text("name"); }
  int GetColumnCount() override { return int(columns().size()); }
  // A negative or too large number gives null; the sign is tested before the cast to size_t.
  tvapi::IColumnInfoPtr GetColumnInfo(int column) override {
    const std::vector<ColumnRecord*> all = columns();
    return column >= 0 && std::size_t(column) < all.size() ? all[std::size_t(column)] : nullptr;
  }
  // Gives null when the type is in no store or is not a table kind. The new column needs its
  // "type" reference, since columns() finds it by nothing else.
  tvapi::IColumnInfoPtr AddColumn(const std::wstring& header, tvapi::tvValueTypeEnum valueType) override {
    if (!store() || !isTable(integer("kind")))
      return nullptr;
    auto* made = makeRecord<ColumnRecord>(*store());
    made->setRef("type", this);
    made->setText("header", header);
    made->setInt("valueType", valueType);
    made->markUpdated();
    return made;
  }

 private:
  // The type keeps no list of its columns, so each call goes through the store's column records
  // and picks those that refer to it. Out of a store, it has none.
  std::vector<ColumnRecord*> columns() {
    std::vector<ColumnRecord*> found;
    if (store())
      for (ColumnRecord* column : recordsOf<ColumnRecord>(*store(), kColumnType))
        if (column->ref("type") == this)
          found.push_back(column);
    return found;
  }
};

// One property of a cell; a list is several records of one cell, in order.
class CellRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit CellRecord(Store& store) : TarvenRecord(kCellType, store) {}
  TVHOST_RECORD_FACES(CellRecord, tvapi::ITarvenAPIObject)
  tvapi::PropertyValue value() const {
    // The kind written by setValue picks the one field to read back; an unknown kind gives a
    // default value.
    switch (integer("kind")) {
      case tvapi::prop_bool: return tvapi::PropertyValue(boolean("flag"));
      case tvapi::prop_int: return tvapi::PropertyValue(int(integer("number")));
      case tvapi::prop_double: return tvapi::PropertyValue(real("real"));
      case tvapi::prop_string: return tvapi::PropertyValue(text("text"));
      default: return tvapi::PropertyValue();
    }
  }
  // The four value fields are written whatever the type, and "kind" tells which one counts: for
  // the double 2.5, value() later reads "real" and ignores the rest.
  void setValue(const tvapi::PropertyValue& value) {
    setInt("kind", value.GetType());
    setBool("flag", value.GetBool());
    setInt("number", value.GetInt());
    setReal("real", value.GetDouble());
    setText("text", value.GetString());
  }
};

extern const RecordType kAttributeType;
// Holds no values itself: they lie in CellRecords that refer back to it by row and column. The row
// count is its own, the column count comes from its type.
class AttributeRecord final : public TarvenRecord<tvapi::IAttribute> {
 public:
  explicit AttributeRecord(Store& store) : TarvenRecord(kAttributeType, store) {}
  TVHOST_RECORD_FACES(AttributeRecord, tvapi::IAttribute, tvapi::ITarvenAPIObject)
  tvapi::IAttributeTypePtr GetAttributeType() override { return kind(); }
  // Outside the table kinds the stored "rows" is ignored and the count is 1, so (0, 0) is the only
  // cell.
  int GetRowCount() override {
    AttributeTypeRecord* type = kind();
    return type && isTable(type->integer("kind")) ? int(integer("rows")) : 1;
  }
  // Asked of the type each time, so a column added later widens existing attributes too: a table
  // with columns 0 and 1 accepts column 2 right after AddColumn.
  int GetColumnCount() override {
    AttributeTypeRecord* type = kind();
    return type && isTable(type->integer("kind")) ? type->GetColumnCount() : 1;
  }
  // The result is reset first, so a false return leaves a default value in it. False means a cell
  // outside the attribute or one that holds no records.
  bool GetValue(int row, int column, tvapi::AttributeValue& value) override {
    value = tvapi::AttributeValue();
    if (!inside(row, column))
      return false;
    const std::vector<CellRecord*> found = cells(row, column);
    if (found.empty())
      return false;
    // SetValue writes a cell's records together with the same "list" flag, so the first one speaks
    // for all of them.
    if (found.front()->boolean("list")) {
      value.type = 2;
      for (CellRecord* cell : found)
        value.properties.push_back(cell->value());
    } else {
      value.type = 1;
      value.property = found.front()->value();
    }
    return true;
  }
  // Replaces the whole content of the cell. The checks come before the erase, so a refused call
  // leaves the old value in place.
  bool SetValue(int row, int column, const tvapi::AttributeValue& value) override {
    if (!inside(row, column) || (value.type != 1 && value.type != 2))
      return false;
    const std::vector<CellRecord*> old = cells(row, column);
    store()->erase(std::vector<Record*>(old.begin(), old.end()));
    // Both forms become one list of values: a single 7 makes one record with "list" false, a list
    // of three makes three with it true. An empty list makes none, and GetValue then returns false
    // as for a cell never set.
    const std::vector<tvapi::PropertyValue> values =
        value.type == 1 ? std::vector<tvapi::PropertyValue>{value.property} : value.properties;
    for (const tvapi::PropertyValue& one : values) {
      auto* made = makeRecord<CellRecord>(*store());
      made->setRef("attribute", this);
      made->setInt("row", row);
      made->setInt("column", column);
      made->setBool("list", value.type == 2);
      made->setValue(one);
      made->markUpdated();
    }
    return true;
  }

 private:
  AttributeTypeRecord* kind() const { return static_cast<AttributeTypeRecord*>(ref("type")); }
  // The store is tested first because the callers go on to use store() without a check of their
  // own.
  bool inside(int row, int column) {
    return store() && row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount();
  }
  // Call only after inside() has returned true, as the store is dereferenced here unchecked.
  std::vector<CellRecord*> cells(int row, int column) {
    std::vector<CellRecord*> found;
    for (CellRecord* cell : recordsOf<CellRecord>(*store(), kCellType))
      if (cell->ref("attribute") == this && cell->integer("row") == row && cell->integer("column") == column)
        found.push_back(cell);
    return found;
  }
};

const RecordType kAttributeTypeType("AttributeType", {{"kind", Kind::Int}, {"name", Kind::Text}},
                                    [](Store& store) -> Record* { return makeRecord<AttributeTypeRecord>(store); });
const RecordType kColumnType("AttributeColumn",
                             {{"type", Kind::Ref, "AttributeType"}, {"header", Kind::Text}, {"valueType", Kind::Int}},
                             [](Store& store) -> Record* { return makeRecord<ColumnRecord>(store); });
// "object" names no record type, unlike "type", because AddAttribute accepts any record of the
// document.
const RecordType kAttributeType("Attribute",
                                {{"object", Kind::Ref}, {"type", Kind::Ref, "AttributeType"}, {"rows", Kind::Int}},
                                [](Store& store) -> Record* { return makeRecord<AttributeRecord>(store); });
const RecordType kCellType("AttributeCell",
                           {{"attribute", Kind::Ref, "Attribute"},
                            {"row", Kind::Int},
                            {"column", Kind::Int},
                            {"list", Kind::Bool},
                            {"kind", Kind::Int},
                            {"flag", Kind::Bool},
                            {"number", Kind::Int},
                            {"real", Kind::Real},
                            {"text", Kind::Text}},
                           [](Store& store) -> Record* { return makeRecord<CellRecord>(store); });

DocumentObject* openDocumentOf(int reference) {
  for (const auto& open : application().documents())
    if (open->reference() == reference)
      return open.get();
  return nullptr;
}

// Keeps the document's reference number, not a pointer, and looks the document up on each call.
// Once it is no longer open, the Add methods give null and GetAttributes an empty list.
class AttributesManager final : public Counted, public tvapi::IAttributesManager {
 public:
  // The manager map holds plain pointers, so this count stands for the map's share and keeps
  // callers' releases from destroying the object.
  explicit AttributesManager(int document) : document_(document) { retain(); }
  TVHOST_FACES(AttributesManager, tvapi::IAttributesManager)

  tvapi::IAttributeTypePtr AddAttributeType(tvapi::tvAttributeTypeEnum kind, const std::wstring& name) override {
    DocumentObject* document = openDocumentOf(document_);
    if (!document)
      return nullptr;
    auto* made = makeRecord<AttributeTypeRecord>(*document);
    made->setInt("kind", kind);
    made->setText("name", name);
    made->markUpdated();
    return made;
  }
  tvapi::IAttributePtr AddAttribute(const tvapi::ITarvenAPIObjectPtr& object, const tvapi::IAttributeTypePtr& type,
                                    int rows) override {
    DocumentObject* document = openDocumentOf(document_);
    auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
    auto* kind = type ? dynamic_cast<AttributeTypeRecord*>(type.get()) : nullptr;
    // Object and type must both be records of this very document. Zero rows are accepted, which
    // leaves a table without any cell until "rows" changes.
    if (!document || !record || record->store() != document || !kind || kind->store() != document || rows < 0)
      return nullptr;
    auto* made = makeRecord<AttributeRecord>(*document);
    made->setRef("object", record);
    made->setRef("type", kind);
    made->setInt("rows", rows);
    made->markUpdated();
    return made;
  }
  std::vector<tvapi::IAttributePtr> GetAttributes(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects) override {
    std::vector<tvapi::IAttributePtr> found;
    DocumentObject* document = openDocumentOf(document_);
    if (!document)
      return found;
    // Nulls and objects that are not records are passed over without failing the call.
    std::vector<const Record*> listed;
    for (const tvapi::ITarvenAPIObjectPtr& object : objects)
      if (auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr)
        listed.push_back(record);
    // The attributes form the outer loop, so the result follows their order, not that of the
    // objects. The break adds an attribute once even if its object is listed twice.
    for (AttributeRecord* attribute : recordsOf<AttributeRecord>(*document, kAttributeType))
      for (const Record* record : listed)
        if (attribute->ref("object") == record) {
          found.push_back(attribute);
          break;
        }
    return found;
  }

 private:
  int document_;
};

// Kept for the process: a plug-in may hold the manager past its document.
std::map<int, AttributesManager*>& managers() {
  static auto* made = new std::map<int, AttributesManager*>;
  return *made;
}

}  // namespace

tvapi::IAPIObject* attributesFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid) {
  if (iid != tvapi::IID_IAttributesManager || !document.is2D())
    return nullptr;
  // A reference into the map: the first request creates a null entry, and the assignment below
  // fills it in place. Later requests for the same document get the same manager.
  AttributesManager*& manager = managers()[document.reference()];
  if (!manager)
    manager = new AttributesManager(document.reference());
  return static_cast<tvapi::IAttributesManager*>(manager);
}

}  // namespace tvhost::model
