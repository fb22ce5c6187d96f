// Updates the properties of a product-data object from a property tree and
// reports the object as changed.
#pragma once

#include <cqe/ITarvenCommandHandler.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataCommands.h>

namespace productData {

class UpdateProperties
    : public cqe::ITarvenCommandHandler<productDataCommands::UpdatePropertiesCommand> {
 public:
  explicit UpdateProperties(IfMetaProductData* productData) : m_productData(productData) {}
  ~UpdateProperties() override = default;

  void Handle(const productDataCommands::UpdatePropertiesCommand& command,
              cqe::CommandContext& context) override;

 private:
  IfMetaProductData* m_productData;
};

}  // namespace productData
