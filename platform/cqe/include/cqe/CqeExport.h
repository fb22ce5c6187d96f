// Visibility of the dispatcher's and the product-data library's types: they
// stay visible to every module, whatever visibility the module builds with.
#pragma once

#define CQE_API __attribute__((visibility("default")))
