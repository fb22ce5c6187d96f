// The full key of a product-data object: the object's key text, then the
// key that tells apart its entries within that object.
#pragma once

#include <cqe/CqeExport.h>

#include <string>

struct CQE_API UniqueMetaObjectKey {
  std::string objectKey;
  std::string secondKey;

  bool operator==(const UniqueMetaObjectKey& other) const {
    return objectKey == other.objectKey && secondKey == other.secondKey;
  }
};
