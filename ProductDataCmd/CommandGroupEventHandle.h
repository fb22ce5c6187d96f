// Passes the state changes of command groups on to the product data.
#pragma once

#include <cqe/CommandGroupEvent.h>
#include <cqe/ITarvenEventHandler.h>
#include <productData/IfMetaProductData.h>

namespace productData {

class CommandGroupEventHandle : public cqe::ITarvenEventHandler<cqe::CommandGroupEvent> {
 public:
  explicit CommandGroupEventHandle(IfMetaProductData* productData) : m_productData(productData) {}
  ~CommandGroupEventHandle() override = default;

  void Handle(const cqe::CommandGroupEvent& event) override;

 private:
  IfMetaProductData* m_productData;
};

}  // namespace productData
