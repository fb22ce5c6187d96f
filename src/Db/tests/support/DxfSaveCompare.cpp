#include "support/DxfSaveCompare.h"

#include <fstream>
#include <map>
#include <utility>

namespace qvtest {
namespace {

using Group = std::pair<int, std::string>;

struct Record {
  std::string name;
  std::string handle;
  std::vector<Group> groups;
};

bool readGroups(const std::string& path, std::vector<Group>& groups) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::string code;
  std::string value;
  while (std::getline(in, code)) {
    if (!std::getline(in, value))
      return false;
    if (!value.empty() && value.back() == '\r')
      value.pop_back();
    try {
      groups.emplace_back(std::stoi(code), value);
    } catch (const std::exception&) {
      return false;
    }
  }
  return !groups.empty();
}

// The records of a file by key: "$NAME" for a header variable, "CLASS name"
// for a class, the handle for the rest (the record's position in its section
// where it has none).
std::map<std::string, Record> recordsOf(const std::vector<Group>& groups) {
  std::map<std::string, Record> records;
  std::string section;
  std::size_t ordinal = 0;
  Record current;
  std::string key;
  auto finish = [&] {
    if (!key.empty())
      records.emplace(key, std::move(current));
    current = Record();
    key.clear();
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Group& group = groups[i];
    if (group.first == 0) {
      finish();
      if (group.second == "SECTION" && i + 1 < groups.size() && groups[i + 1].first == 2) {
        section = groups[++i].second;
        continue;
      }
      if (group.second == "ENDSEC" || group.second == "EOF")
        continue;
      current.name = group.second;
      key = section + "#" + std::to_string(++ordinal);
      current.groups.push_back(group);
      continue;
    }
    if (section == "HEADER" && group.first == 9) {
      finish();
      current.name = group.second;
      key = group.second;
      current.groups.push_back(group);
      continue;
    }
    if (key.empty())
      continue;
    current.groups.push_back(group);
    if (current.handle.empty() && (group.first == 5 || (group.first == 105 && current.name == "DIMSTYLE"))) {
      current.handle = group.second;
      key = "0x" + group.second;
      // A table's head and its records, a block and its end, share no
      // handle; the name keeps them apart from what has the same.
    }
    if (section == "CLASSES" && group.first == 1 && current.name == "CLASS")
      key = "CLASS " + group.second;
  }
  finish();
  return records;
}

std::string describe(const Record& record) {
  return record.name + (record.handle.empty() ? std::string() : "[0x" + record.handle + "]");
}

}  // namespace

DxfComparison compareDxfFiles(const std::string& first, const std::string& second) {
  DxfComparison result;
  std::vector<Group> a;
  std::vector<Group> b;
  if (!readGroups(first, a) || !readGroups(second, b))
    return result;
  result.read = true;
  const std::map<std::string, Record> left = recordsOf(a);
  const std::map<std::string, Record> right = recordsOf(b);
  for (const auto& entry : left) {
    ++result.records;
    const Record& x = entry.second;
    const auto found = right.find(entry.first);
    if (found == right.end()) {
      result.differences.push_back({x.handle, describe(x) + " is missing", true});
      continue;
    }
    const Record& y = found->second;
    if (x.groups == y.groups) {
      ++result.identical;
      continue;
    }
    std::size_t i = 0;
    while (i < x.groups.size() && i < y.groups.size() && x.groups[i] == y.groups[i])
      ++i;
    std::string what = describe(x) + ": ";
    if (i < x.groups.size() && i < y.groups.size())
      what += "group " + std::to_string(x.groups[i].first) + " \"" + x.groups[i].second + "\" became " +
              std::to_string(y.groups[i].first) + " \"" + y.groups[i].second + "\"";
    else if (i < x.groups.size())
      what += "group " + std::to_string(x.groups[i].first) + " \"" + x.groups[i].second + "\" and after it are missing";
    else
      what += "group " + std::to_string(y.groups[i].first) + " \"" + y.groups[i].second + "\" was added";
    result.differences.push_back({x.handle, what, false});
  }
  for (const auto& entry : right)
    if (left.find(entry.first) == left.end())
      ++result.added;
  return result;
}

}  // namespace qvtest
