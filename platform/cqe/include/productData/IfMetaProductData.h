// Tarven's product-data interface: the properties of product-data objects,
// their attributes and expressions, and the objects' format entries. Objects
// are named by their key text; the keyed operations name an entry of an
// object by a second key before it.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/PropValue.h>
#include <productData/SimplePropVal.h>

#include <cstdint>
#include <string>
#include <vector>

struct CQE_API FormatEntry {
  std::string first;
  std::string second;
  std::string third;
  bool flag = false;
  std::int32_t number = 0;
};

class CQE_API IfMetaProductData {
 public:
  virtual void SetValue(const std::string& objectKey, const std::wstring& property,
                        const PropValue& value) = 0;
  virtual void ResetValue(const std::string& objectKey, const std::wstring& property) = 0;
  virtual void SetKeyedValue(const std::string& secondKey, const std::string& objectKey,
                             const std::wstring& property, const SimplePropVal& value) = 0;
  virtual void ResetKeyedValue(const std::string& secondKey, const std::string& objectKey,
                               const std::wstring& property) = 0;

  virtual SimplePropVal GetAttribute(const std::string& objectKey, const std::wstring& property,
                                     const std::wstring& attribute) = 0;
  virtual void SetAttribute(const std::string& objectKey, const std::wstring& property,
                            const std::wstring& attribute, const SimplePropVal& value) = 0;
  // An empty value clears the expression.
  virtual void SetExpression(const std::string& objectKey, const std::wstring& property,
                             const std::wstring& attribute, const SimplePropVal& value) = 0;
  virtual void SetKeyedExpression(const std::string& secondKey, const std::string& objectKey,
                                  const std::wstring& property, const std::wstring& attribute,
                                  const SimplePropVal& value) = 0;

  virtual std::vector<FormatEntry> GetFormatEntries(const std::string& objectKey) = 0;
  virtual void ResetFormat(const std::string& objectKey, const std::string& text) = 0;

  virtual void NotifyGroupState0(void* first, void* second) = 0;
  virtual void NotifyGroupStateOther(void* first, void* second) = 0;

  virtual ~IfMetaProductData() = default;
};
