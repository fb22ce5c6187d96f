// Gives a property of a product-data object a value, or resets it, and
// reports the object as changed.
#pragma once

#include <cqe/ITarvenCommandHandler.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataCommands.h>

namespace productData {

class ChangePropCommandHandle
    : public cqe::ITarvenCommandHandler<productDataCommands::ChangeProperty> {
 public:
  explicit ChangePropCommandHandle(IfMetaProductData* productData) : m_productData(productData) {}
  ~ChangePropCommandHandle() override = default;

  void Handle(const productDataCommands::ChangeProperty& command,
              cqe::CommandContext& context) override;

 private:
  void AssignValue(const productDataCommands::ChangeProperty& command);
  void ResetValue(const productDataCommands::ChangeProperty& command);

  IfMetaProductData* m_productData;
};

}  // namespace productData
