// Writes a real XML dump file through the engine's XML writer and checks it
// with xmllint.
#pragma once

#include <functional>
#include <string>

class IQVXmlDBFiler;

namespace qvtest {

struct XmlDumpFile {
  std::string text;
  bool accepted = false;      // xmllint found no fault
  std::string xmllintOutput;  // its complaints
};

// Builds a document below the root element through fill, writes it to a
// temporary file and returns its text with xmllint's verdict.
XmlDumpFile writeXmlDump(const std::function<void(IQVXmlDBFiler&)>& fill);

}  // namespace qvtest
