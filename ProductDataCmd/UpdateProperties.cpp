/*
 * Hands the command's base tree to the updater with default copy settings, then raises the change
 * event. If the updater throws, no event is raised.
 */
#include "UpdateProperties.h"

#include <productData/ProductDataEvents.h>
#include <productData/ProductDataUpdater.h>

namespace productData {

void UpdateProperties::Handle(const productDataCommands::UpdatePropertiesCommand& command,
                              cqe::CommandContext& context) {
  product_data_updater::UpdateProperties(m_productData, command.key, command.tree.GetBaseTree(),
                                         PropertiesCopySettings());
  context.RaiseEvent(productDataEvents::ChangeMetaEvent{command.key.objectKey});
}

}  // namespace productData
