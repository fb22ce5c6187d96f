/*
 * Connects the handlers to the dispatcher in two ways. Command handlers and the merge rule go into
 * the container as factories under their interface types, while the group-event handler is built
 * at once and appended to the dispatcher's list. That one therefore needs the product data during
 * this call.
 */
#include "QV/ProductDataCmd/RegisterHandlers.h"

#include "ChangePropAttrHandle.h"
#include "ChangePropCommandHandle.h"
#include "CommandGroupEventHandle.h"
#include "MetaChangeEventMerge.h"
#include "UpdateProperties.h"

#include <cqe/CQEDispatcher.h>
#include <di/DIContainer.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataCommands.h>
#include <productData/ProductDataEvents.h>

#include <memory>
#include <string>

namespace productData {

void RegisterHandlers(cqe::CQEDispatcher& dispatcher) {
  using namespace productDataCommands;
  di::DIContainer& container = dispatcher.Container();
  const std::string unnamed;

  // The template arguments are the interface, the class that implements it and the dependency its
  // constructor takes.
  container.RegisterFactory<cqe::ITarvenCommandHandler<ChangeProperty>, ChangePropCommandHandle,
                            IfMetaProductData>(unnamed);
  container.RegisterFactory<cqe::ITarvenCommandHandler<UpdatePropertiesCommand>, UpdateProperties,
                            IfMetaProductData>(unnamed);
  container.RegisterFactory<cqe::ITarvenCommandHandler<ChangePropAttr>, ChangePropAttrHandle,
                            IfMetaProductData>(unnamed);

  // The handler points at the product data the container holds now, which
  // lives as long as the dispatcher.
  std::shared_ptr<IfMetaProductData> productData = container.Resolve<IfMetaProductData>();
  // The handler is appended, so calling RegisterHandlers again on the same dispatcher would add a
  // second one.
  dispatcher.EventHandlers<cqe::CommandGroupEvent>().push_back(
      std::make_shared<CommandGroupEventHandle>(productData.get()));

  container.RegisterFactory<cqe::ITarvenEventMerge<productDataEvents::ChangeMetaEvent>,
                            MetaChangeEventMerge>(unnamed);
}

}  // namespace productData
