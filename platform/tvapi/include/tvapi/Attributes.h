// User attributes of Tarven objects: typed values (a string, a number, or a
// table of columns) that a document keeps for its objects.
#pragma once

#include <tvapi/APIObject.h>
#include <tvapi/InterfaceIds.h>
#include <tvapi/Objects.h>
#include <tvapi/Properties.h>

#include <string>
#include <vector>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IAttributesManager{"6a0f3e52-8d1b-4c7e-9f24-1b5e7d3a90c1"};
inline constexpr IAPIObjectIID IID_IAttributeType{"b47d21c9-3e6a-4f80-a1d5-92c8e0f4b7a3"};
inline constexpr IAPIObjectIID IID_IColumnInfo{"d2e8a6f1-7c40-4b9d-8e35-0a6f1c2b9d74"};
inline constexpr IAPIObjectIID IID_IAttribute{"5c91b0e7-a2d4-4e6f-b803-7f4d9e2a1c58"};

enum tvAttributeTypeEnum {
  tvATUnknown = 0,
  tvATString = 1,
  tvATDouble = 2,
  tvATFixedTable = 3,
  tvATVariableTable = 4,
};

enum tvValueTypeEnum {
  tvValueTypeUnknown = 0,
  tvValueTypeString = 1,
  tvValueTypeDouble = 2,
  tvValueTypeRecord = 3,
};

// One cell of an attribute: one property (type 1), a list of them (type 2),
// or nothing (type 0).
struct AttributeValue {
  int type = 0;
  PropertyValue property;
  std::vector<PropertyValue> properties;
};

class IColumnInfo : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IColumnInfo)
  virtual std::wstring GetHeader() = 0;
  virtual tvValueTypeEnum GetValueType() = 0;
};
TVAPI_POINTER(IColumnInfo)

class IAttributeType : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IAttributeType)
  virtual tvAttributeTypeEnum GetTypeKind() = 0;
  virtual std::wstring GetName() = 0;
  // The columns of a table type, in the order they were added.
  virtual int GetColumnCount() = 0;
  virtual IColumnInfoPtr GetColumnInfo(int column) = 0;
  // Null for a type that is no table.
  virtual IColumnInfoPtr AddColumn(const std::wstring& header, tvValueTypeEnum valueType) = 0;
};
TVAPI_POINTER(IAttributeType)

class IAttribute : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IAttribute)
  virtual IAttributeTypePtr GetAttributeType() = 0;
  // A string or number attribute has one row and one column.
  virtual int GetRowCount() = 0;
  virtual int GetColumnCount() = 0;
  // False, the value left empty, outside the attribute or for a cell never set.
  virtual bool GetValue(int row, int column, AttributeValue& value) = 0;
  virtual bool SetValue(int row, int column, const AttributeValue& value) = 0;
};
TVAPI_POINTER(IAttribute)

// A 2D document's attribute types and the attributes of its objects.
class IAttributesManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IAttributesManager)
  virtual IAttributeTypePtr AddAttributeType(tvAttributeTypeEnum kind, const std::wstring& name) = 0;
  // Null for an object of another document or a type of another document;
  // `rows` counts only for tables.
  virtual IAttributePtr AddAttribute(const ITarvenAPIObjectPtr& object, const IAttributeTypePtr& type,
                                     int rows) = 0;
  // The attributes of the listed objects, in the order they were added.
  virtual std::vector<IAttributePtr> GetAttributes(const std::vector<ITarvenAPIObjectPtr>& objects) = 0;
};
TVAPI_POINTER(IAttributesManager)

}  // namespace tvapi
