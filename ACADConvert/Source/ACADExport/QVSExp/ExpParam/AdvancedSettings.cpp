/*
 * Reads the options file into the tree with Boost's INI parser and sets single values.
 */
#include "AdvancedSettings.h"

#include <boost/property_tree/ini_parser.hpp>

#include <locale>
#include <string>

AdvancedOptReadErr AdvancedSettings::Reload() {
  AdvancedOptReadErr result;
  boost::property_tree::ptree read;
  try {
    boost::property_tree::ini_parser::read_ini(m_file, read, std::locale());
  } catch (const boost::property_tree::ini_parser_error& e) {
    // Boost tells a file it cannot open by this message; other parser errors are reported as
    // syntax errors with their line.
    if (e.message() == "cannot open file")
      result.Init(aor_ErrReadingFile, m_file, 0);
    else
      result.Init(aor_ErrInvalidSyntax, m_file, unsigned(e.line()));
    return result;
  }
  m_ptree.swap(read);
  return result;
}

void AdvancedSettings::setInt(const char* option, int val) { m_ptree.put(option, std::to_string(val)); }
