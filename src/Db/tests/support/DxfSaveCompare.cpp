/*
 * Cuts two DXF files into keyed records and compares the records that share a key. readGroups
 * turns a file into a flat list of codes and values, recordsOf cuts that list at group 0 and at
 * the header's group 9, and unmatched aligns the groups of two records that differ.
 * compareDxfFiles walks the first file's records against the second's, then looks in the second
 * for keys the first lacks. The counts take in what the rules allow; the rules decide only which
 * differences become report lines.
 */
#include "support/DxfSaveCompare.h"

#include <algorithm>
#include <cstdint>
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
    // The file is opened as binary, so the CR stays on the value. The code line can keep its CR,
    // since std::stoi stops there.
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
// for a class, the handle for the rest (where it has none, its section, its
// type and how many of that type came before it there).
std::map<std::string, Record> recordsOf(const std::vector<Group>& groups) {
  std::map<std::string, Record> records;
  std::string section;
  std::map<std::string, std::size_t> ordinals;
  Record current;
  std::string key;
  // Files the record read so far and starts an empty one. Without a key there is nothing to file,
  // as after SECTION or ENDSEC; where a key comes twice, emplace keeps the first record.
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
      // The key until a handle or a class name replaces it: the second ENDTAB of the TABLES
      // section, which has no handle, stays "TABLES ENDTAB#2".
      key = section + " " + group.second + "#" + std::to_string(++ordinals[section + " " + group.second]);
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
    // The first such group is the handle. In the header, group 5 is a variable's value, as of
    // $HANDSEED, and must not become the key.
    if (section != "HEADER" && current.handle.empty() &&
        (group.first == 5 || (group.first == 105 && current.name == "DIMSTYLE"))) {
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

std::string describe(const Group& group) { return std::to_string(group.first) + " \"" + group.second + "\""; }

// The groups of `x` and `y` that are not common to both, in the order of a
// longest common run; null when the records are too long to align, so that
// every group counts.
bool unmatched(const std::vector<Group>& x, const std::vector<Group>& y, std::vector<const Group*>& out) {
  std::size_t head = 0;
  while (head < x.size() && head < y.size() && x[head] == y[head])
    ++head;
  std::size_t tail = 0;
  // Bounded by what the head left over, so that no group counts in both: for A A against A the
  // head takes one group and the tail none.
  while (tail < x.size() - head && tail < y.size() - head && x[x.size() - 1 - tail] == y[y.size() - 1 - tail])
    ++tail;
  const std::size_t n = x.size() - head - tail;
  const std::size_t m = y.size() - head - tail;
  constexpr std::size_t kMostCells = 4000000;
  if (n != 0 && m != 0 && n * m > kMostCells) {
    for (std::size_t i = 0; i < n; ++i)
      out.push_back(&x[head + i]);
    for (std::size_t j = 0; j < m; ++j)
      out.push_back(&y[head + j]);
    return true;
  }
  // Lengths of the longest common runs of the suffixes.
  std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lengths[i * (m + 1) + j]; };
  // Filled from the ends backwards, since a cell needs its neighbours at i + 1 and j + 1; the last
  // row and column stay 0.
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = x[head + i] == y[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0;
  std::size_t j = 0;
  // Walks forward along the longer remaining run: for A B against B C, A is pushed, B is passed in
  // both, and C is pushed.
  while (i < n || j < m) {
    if (i < n && j < m && x[head + i] == y[head + j]) {
      ++i;
      ++j;
    } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
      out.push_back(&x[head + i++]);
    } else {
      out.push_back(&y[head + j++]);
    }
  }
  return true;
}

}  // namespace

DxfComparison compareDxfFiles(const std::string& first, const std::string& second, const std::string& name,
                              DumpRules& rules, std::size_t limit) {
  DxfComparison result;
  std::vector<Group> a;
  std::vector<Group> b;
  if (!readGroups(first, a) || !readGroups(second, b))
    return result;
  result.read = true;
  auto report = [&](const std::string& line) {
    if (result.unexplained.size() < limit)
      result.unexplained.push_back(name + ": " + line);
  };
  const std::map<std::string, Record> left = recordsOf(a);
  const std::map<std::string, Record> right = recordsOf(b);
  for (const auto& entry : left) {
    ++result.records;
    const Record& x = entry.second;
    const auto found = right.find(entry.first);
    if (found == right.end()) {
      ++result.missing;
      if (rules.find(name, "dropped", x.name) == nullptr)
        report(describe(x) + " is missing");
      continue;
    }
    const Record& y = found->second;
    if (x.groups == y.groups) {
      ++result.identical;
      continue;
    }
    ++result.differing;
    std::vector<const Group*> groups;
    unmatched(x.groups, y.groups, groups);
    // Groups a rule allows are passed over; the first one without a rule is reported and ends the
    // loop, so a record gives at most one line.
    for (const Group* group : groups)
      if (rules.find(name, "group", x.name + "@" + std::to_string(group->first)) == nullptr) {
        // The pointers lead into the groups of x or of y, so the address tells which file holds
        // the group.
        const bool inFirst = group >= x.groups.data() && group < x.groups.data() + x.groups.size();
        report(describe(x) + ": group " + describe(*group) + (inFirst ? " is not in the second" : " is not in the first"));
        break;
      }
  }
  for (const auto& entry : right)
    if (left.find(entry.first) == left.end()) {
      ++result.added;
      if (rules.find(name, "added", entry.second.name) == nullptr)
        report(describe(entry.second) + " was added");
    }
  return result;
}

}  // namespace qvtest
