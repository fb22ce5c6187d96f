// A property's value with its attributes, each a simple value under a name.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/SimplePropVal.h>

#include <map>
#include <string>
#include <utility>

struct CQE_API PropValue {
  SimplePropVal simple;
  std::map<std::wstring, SimplePropVal> attributes;

  PropValue() = default;
  explicit PropValue(SimplePropVal value) : simple(std::move(value)) {}
  PropValue(SimplePropVal value, std::map<std::wstring, SimplePropVal> attrs)
      : simple(std::move(value)), attributes(std::move(attrs)) {}

  const SimplePropVal& GetSimpleValue() const { return simple; }
  // An empty value when the attribute is not there.
  SimplePropVal GetAttribute(const std::wstring& name) const {
    auto found = attributes.find(name);
    return found == attributes.end() ? SimplePropVal() : found->second;
  }

  bool operator==(const PropValue& other) const {
    return simple == other.simple && attributes == other.attributes;
  }
};
