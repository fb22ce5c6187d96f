// Tarven's product-data events.
#pragma once

#include <cqe/CqeExport.h>

#include <string>

namespace productDataEvents {

// The product data of the object changed.
struct CQE_API ChangeMetaEvent {
  std::string objectKey;
};

}  // namespace productDataEvents
