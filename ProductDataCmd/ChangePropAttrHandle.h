// Sets an attribute of a property; no change of the object is reported.
#pragma once

#include <cqe/ITarvenCommandHandler.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataCommands.h>

namespace productData {

class ChangePropAttrHandle
    : public cqe::ITarvenCommandHandler<productDataCommands::ChangePropAttr> {
 public:
  explicit ChangePropAttrHandle(IfMetaProductData* productData) : m_productData(productData) {}
  ~ChangePropAttrHandle() override = default;

  void Handle(const productDataCommands::ChangePropAttr& command,
              cqe::CommandContext& context) override;

 private:
  IfMetaProductData* m_productData;
};

}  // namespace productData
