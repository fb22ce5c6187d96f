// The library's one entry point: Tarven calls it once with its dispatcher.
#pragma once

namespace cqe {
class CQEDispatcher;
}

namespace productData {

// Gives the dispatcher the product-data command handlers, the handler of
// command-group events and the merge rule of change events. The dispatcher's
// container must hold the product data (IfMetaProductData) by then.
__attribute__((visibility("default"))) void RegisterHandlers(cqe::CQEDispatcher& dispatcher);

}  // namespace productData
