// A dispatcher whose container holds a recording product data, with the
// library's handlers registered; the changes raised come back as the keys
// of their objects.
#pragma once

#include "QV/ProductDataCmd/RegisterHandlers.h"

#include <cqe/CQEDispatcher.h>
#include <cqe/CommandContext.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataEvents.h>
#include <recording/RecordingProductData.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace proddatatest {

struct RegisteredDispatcher {
  RegisteredDispatcher() {
    dispatcher.Container().RegisterInstance<IfMetaProductData>(productData);
    productData::RegisterHandlers(dispatcher);
  }

  cqe::CQEDispatcher dispatcher;
  std::shared_ptr<recording::RecordingProductData> productData =
      std::make_shared<recording::RecordingProductData>();
};

// The object key of each change event; any other event as "another event".
inline std::vector<std::string> ChangedKeys(const cqe::CommandContext& context) {
  std::vector<std::string> keys;
  for (const std::any& event : context.RaisedEvents()) {
    const auto* change = std::any_cast<productDataEvents::ChangeMetaEvent>(&event);
    keys.push_back(change ? change->objectKey : "another event");
  }
  return keys;
}

}  // namespace proddatatest
