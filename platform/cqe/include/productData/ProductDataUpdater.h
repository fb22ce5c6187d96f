// The product-data library's update of an object's properties from a tree.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/IfMetaProductData.h>
#include <productData/PropertyTree.h>
#include <productData/UniqueMetaObjectKey.h>

// Holds the settings of a property update and declares the update itself. Settings compare field
// by field, so a new field must also join operator==, or settings differing only there would count
// as equal.
struct CQE_API PropertiesCopySettings {
  bool withAttributes = true;
  bool onlyChanged = false;

  bool operator==(const PropertiesCopySettings& other) const {
    return withAttributes == other.withAttributes && onlyChanged == other.onlyChanged;
  }
};

namespace product_data_updater {

// The recording implementation copies key, tree and settings but keeps productData as a bare
// pointer.
CQE_API void UpdateProperties(IfMetaProductData* productData, const UniqueMetaObjectKey& key,
                              const PropertyTreeNode& tree, const PropertiesCopySettings& settings);

}  // namespace product_data_updater
