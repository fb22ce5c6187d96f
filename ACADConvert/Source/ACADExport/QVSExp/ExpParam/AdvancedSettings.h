// Options kept in an INI file, read only: "Section.Key" paths with integer values.
#pragma once

#include "AdvancedOptReadErr.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

class AdvancedSettings {
 public:
  explicit AdvancedSettings(const std::string& file) : m_file(file) {}

  // The file replaces the tree; a failed read keeps the tree as it was.
  virtual AdvancedOptReadErr Reload();

  // The whole text at the path as an integer, else defValue.
  template <class T>
  T get(const char* option, T defValue) const {
    return m_ptree.get<T>(option, defValue);
  }
  void setInt(const char* option, int val);

  const std::string& FileName() const { return m_file; }
  bool Empty() const { return m_ptree.empty(); }

 protected:
  const std::string m_file;
  boost::property_tree::ptree m_ptree;
};
