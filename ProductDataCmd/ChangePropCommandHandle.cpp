/*
 * Carries out a property change in a fixed order: the value is stored or reset, the source flag
 * and format are brought into line, and one change event is raised last. An exception from the
 * product data ends the sequence at once, so calls already made stand and no event follows.
 * "count" is addressed by two keys, secondKey first; other properties by the object key alone.
 */
#include "ChangePropCommandHandle.h"

#include "PropertyNames.h"

#include <productData/ProductDataEvents.h>

#include <algorithm>
#include <string>
#include <vector>

namespace productData {

namespace {

std::wstring CheckedName(const std::wstring& propertyName) {
  return propertyName == kMaterial ? kMaterialName : propertyName;
}

// Only an expression with text is kept; anything else clears it.
SimplePropVal ExpressionOf(const PropValue& value) {
  // A number passes as well, since 7 converts to the text "7".
  SimplePropVal expression = value.GetAttribute(kExpression);
  if (!expression.IsEmpty() && !expression.to_wstring().empty())
    return expression;
  return SimplePropVal();
}

}  // namespace

void ChangePropCommandHandle::Handle(const productDataCommands::ChangeProperty& command,
                                     cqe::CommandContext& context) {
  if (command.hasValue) {
    AssignValue(command);
    const std::wstring name = CheckedName(command.propertyName);
    // A value given by hand no longer comes from the source.
    if (m_productData->GetAttribute(command.objectKey, name, kFromSource).to_bool())
      m_productData->SetAttribute(command.objectKey, name, kFromSource, SimplePropVal(false));
    if (command.propertyName == kFormat) {
      // The entries are read after the value is stored. none_of is true for an empty list, so a
      // format without entries is reset too.
      const std::vector<FormatEntry> entries = m_productData->GetFormatEntries(command.objectKey);
      if (std::none_of(entries.begin(), entries.end(),
                       [](const FormatEntry& entry) { return entry.flag; }))
        m_productData->ResetFormat(command.objectKey, std::string());
    }
  } else {
    ResetValue(command);
    if (command.propertyName == kFormat)
      m_productData->ResetFormat(command.objectKey, std::string());
  }
  context.RaiseEvent(productDataEvents::ChangeMetaEvent{command.objectKey});
}

void ChangePropCommandHandle::AssignValue(const productDataCommands::ChangeProperty& command) {
  const SimplePropVal expression = ExpressionOf(command.value);
  if (command.propertyName != kCount) {
    // An empty expression is written as well, so one left by an earlier assignment does not
    // outlive its value.
    m_productData->SetExpression(command.objectKey, command.propertyName, kExpression, expression);
    m_productData->SetValue(command.objectKey, command.propertyName, command.value);
  } else {
    m_productData->SetKeyedExpression(command.secondKey, command.objectKey, kCount, kExpression,
                                      expression);
    // Only the simple value is stored for the pair; the value's attributes are not passed on.
    m_productData->SetKeyedValue(command.secondKey, command.objectKey, kCount,
                                 command.value.GetSimpleValue());
  }
}

void ChangePropCommandHandle::ResetValue(const productDataCommands::ChangeProperty& command) {
  const std::wstring name = CheckedName(command.propertyName);
  if (name != kCount) {
    m_productData->ResetValue(command.objectKey, name);
  } else {
    m_productData->ResetKeyedValue(command.secondKey, command.objectKey, kCount);
    // After the reset the pair is given an explicit empty text.
    m_productData->SetKeyedValue(command.secondKey, command.objectKey, kCount,
                                 SimplePropVal(std::wstring()));
  }
}

}  // namespace productData
