/*
 * Reads an ASCII DXF file as pairs of lines, a group code and its value, keeps the groups of the
 * ACDSDATA section and gathers them into objects, starting a new one at each group 0. The other
 * groups go into the current object's items, typed by their code, and in an ACDSRECORD a few codes
 * fill fields of their own as well. Files are opened in binary mode, so line ends arrive
 * untranslated and are trimmed here.
 */
#include "support/DsDxfSections.h"

#include <QV/Base/DxfCode.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qvtest {
namespace {

// Codes may be padded with blanks and lines may end in CRLF: "  2\r" becomes "2".
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

struct Group {
  int code = 0;
  std::string value;
};

// The groups of the section from its first object to ENDSEC.
std::vector<Group> sectionGroups(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Group> groups;
  std::string code;
  std::string value;
  bool inside = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    Group group{std::atoi(trimmed(code).c_str()), trimmed(value)};
    if (!inside) {
      // The group that names the section is dropped too; collecting starts with the one after it.
      inside = group.code == 2 && group.value == "ACDSDATA";
      continue;
    }
    if (group.code == 0 && group.value == "ENDSEC")
      break;
    // The section's own 70 and 71 come before its first object.
    if (groups.empty() && group.code != 0)
      continue;
    // The first group kept is a 0, and dsDxfObjects relies on that when it takes the last object
    // without a check.
    groups.push_back(group);
  }
  return groups;
}

// Two digits make one byte, so "0A1F" gives 0x0A and 0x1F; a single digit left over is ignored.
QVDB::BinaryData hexBytes(const std::string& text) {
  QVDB::BinaryData bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

DxfItem itemOf(const Group& group) { return asciiDxfItem(group.code, group.value); }

}  // namespace

DxfItem asciiDxfItem(int code, const std::string& value) {
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
      return DxfItem::ofText(code, QVDB::String(std::wstring(value.begin(), value.end()).c_str()));
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      // Handles are hexadecimal in the text: "1F" becomes 31.
      return DxfItem::ofInt(code, static_cast<long>(std::strtoull(value.c_str(), nullptr, 16)), "Handle");
    case QVDxfCode::BinaryChunk: {
      // The integer stays 0, since the chunk's content goes into bytes.
      DxfItem item = DxfItem::ofInt(code, 0, "BinaryChunk");
      item.bytes = hexBytes(value);
      return item;
    }
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      return DxfItem::ofDouble(code, std::atof(value.c_str()));
    default:
      return DxfItem::ofInt(code, std::atol(value.c_str()), "Int32");
  }
}

bool hasDsDxfSection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("\nACDSDATA") != std::string::npos;
}

std::vector<DsDxfObject> dsDxfObjects(const std::string& path) {
  std::vector<DsDxfObject> objects;
  for (const Group& group : sectionGroups(path)) {
    if (group.code == 0) {
      objects.push_back(DsDxfObject());
      objects.back().name = group.value;
      continue;
    }
    DsDxfObject& object = objects.back();
    object.items.push_back(itemOf(group));
    if (object.name != "ACDSRECORD")
      continue;
    // The chunks of several 310 groups are joined in file order, while a repeated 2, 94 or 320
    // replaces the earlier value.
    if (group.code == 2)
      object.dataColumn = group.value;
    else if (group.code == 94)
      object.byteCount = std::atol(group.value.c_str());
    else if (group.code == 320)
      object.handle = std::strtoull(group.value.c_str(), nullptr, 16);
    else if (group.code == 310)
      for (unsigned char b : hexBytes(group.value))
        object.bytes.push_back(b);
  }
  return objects;
}

}  // namespace qvtest
