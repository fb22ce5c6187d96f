// Tarven's product-data commands.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/PropValue.h>
#include <productData/PropertyTree.h>
#include <productData/SimplePropVal.h>
#include <productData/UniqueMetaObjectKey.h>

#include <string>

namespace productDataCommands {

// Gives a property a value, or resets it when hasValue is false.
struct CQE_API ChangeProperty {
  std::string objectKey;
  std::string secondKey;
  std::wstring propertyName;
  PropValue value;
  bool hasValue = false;
};

struct CQE_API UpdatePropertiesCommand {
  UniqueMetaObjectKey key;
  PropertyTree tree;
};

struct CQE_API ChangePropAttr {
  std::string objectKey;
  std::wstring propertyName;
  std::wstring attributeName;
  SimplePropVal value;
};

}  // namespace productDataCommands
