// A Tarven document as the import wrote it, read from its file: its records
// in the order made, what the macros hold, and the drawn objects no macro
// holds (what the sheet shows by itself).
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace imptest {

struct WrittenRecord {
  std::size_t number = 0;
  std::string type;
  // The properties as written, value text unparsed.
  std::map<std::string, std::string> values;

  bool drawn() const { return values.count("layer") != 0; }
  // The record a reference property names, 0 for none.
  std::size_t ref(const std::string& property) const {
    const auto found = values.find(property);
    if (found == values.end() || found->second.size() < 2 || found->second[0] != '#')
      return 0;
    return std::size_t(std::stoul(found->second.substr(1)));
  }
};

class WrittenDocument {
 public:
  // False when the file is missing or is no document.
  bool read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line.rfind("TVDOC 1 ", 0) != 0)
      return false;
    while (std::getline(in, line)) {
      if (line.rfind("END ", 0) == 0)
        return true;
      WrittenRecord record;
      std::size_t at = line.find(' ');
      if (at == std::string::npos)
        return false;
      record.number = std::size_t(std::stoul(line.substr(0, at)));
      const std::size_t typeEnd = line.find(' ', at + 1);
      record.type = line.substr(at + 1, typeEnd - at - 1);
      // Past the U|N mark: key=value pairs, quoted texts may hold blanks.
      for (std::size_t pos = line.find(' ', typeEnd + 1); pos != std::string::npos && pos < line.size();) {
        const std::size_t eq = line.find('=', pos + 1);
        if (eq == std::string::npos)
          break;
        const std::string key = line.substr(pos + 1, eq - pos - 1);
        std::size_t end = eq + 1;
        if (end < line.size() && line[end] == '"') {
          for (++end; end < line.size() && line[end] != '"'; ++end)
            if (line[end] == '\\')
              ++end;
          ++end;
        } else {
          end = line.find(' ', end);
          if (end == std::string::npos)
            end = line.size();
        }
        record.values[key] = line.substr(eq + 1, end - eq - 1);
        pos = end;
      }
      index_[record.number] = records_.size();
      records_.push_back(std::move(record));
    }
    return false;
  }

  const std::vector<WrittenRecord>& records() const { return records_; }
  const WrittenRecord* find(std::size_t number) const {
    const auto at = index_.find(number);
    return at == index_.end() ? nullptr : &records_[at->second];
  }
  // The objects each macro holds, in the order they went in.
  std::map<std::size_t, std::vector<std::size_t>> macroObjects() const {
    std::map<std::size_t, std::vector<std::size_t>> held;
    for (const WrittenRecord& r : records_)
      if (r.type == "MacroMember")
        held[r.ref("macro")].push_back(r.ref("object"));
    return held;
  }
  // The drawn objects no macro holds, in the order made.
  std::vector<const WrittenRecord*> sheetObjects() const {
    std::set<std::size_t> members;
    for (const WrittenRecord& r : records_)
      if (r.type == "MacroMember")
        members.insert(r.ref("object"));
    std::vector<const WrittenRecord*> top;
    for (const WrittenRecord& r : records_)
      if (r.drawn() && !members.count(r.number))
        top.push_back(&r);
    return top;
  }
  std::vector<const WrittenRecord*> ofType(const std::string& type) const {
    std::vector<const WrittenRecord*> found;
    for (const WrittenRecord& r : records_)
      if (r.type == type)
        found.push_back(&r);
    return found;
  }

 private:
  std::vector<WrittenRecord> records_;
  std::map<std::size_t, std::size_t> index_;
};

}  // namespace imptest
