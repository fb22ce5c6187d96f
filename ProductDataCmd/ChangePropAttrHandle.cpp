/*
 * Forwards the command's keys, names and value to the product data in one call and leaves the
 * context unused.
 */
#include "ChangePropAttrHandle.h"

namespace productData {

void ChangePropAttrHandle::Handle(const productDataCommands::ChangePropAttr& command,
                                  cqe::CommandContext&) {
  m_productData->SetAttribute(command.objectKey, command.propertyName, command.attributeName,
                              command.value);
}

}  // namespace productData
