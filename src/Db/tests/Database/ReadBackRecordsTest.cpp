// PROTOTYPE
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>
#include <fstream>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr qvtest::SaveForm kNext{"DXF R2018", true, 33};

struct Record {
  std::string type;
  std::string handle;
  std::vector<qvtest::DxfGroup> groups;
};

bool isHandleCode(int code) {
  return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
         code == 480 || code == 481 || code == 1005;
}

std::uint64_t hexValue(const std::string& text) {
  char* end = nullptr;
  const std::uint64_t value = std::strtoull(text.c_str(), &end, 16);
  return end != text.c_str() && *end == 0 ? value : 0;
}

// The records of the sections that hold objects, by handle.
std::map<std::uint64_t, Record> recordsOf(const std::string& text) {
  std::map<std::uint64_t, Record> records;
  std::string section;
  Record* at = nullptr;
  bool sectionName = false;
  Record current;
  const auto finish = [&] {
    if (!current.type.empty() && !current.handle.empty())
      records[hexValue(current.handle)] = current;
    current = Record();
  };
  for (const qvtest::DxfGroup& group : qvtest::dxfGroups(text)) {
    if (group.code == 0) {
      finish();
      if (group.value == "SECTION") {
        sectionName = true;
        continue;
      }
      if (group.value == "ENDSEC" || group.value == "EOF") {
        section.clear();
        continue;
      }
      if (section == "TABLES" || section == "BLOCKS" || section == "ENTITIES" || section == "OBJECTS")
        current.type = group.value;
      continue;
    }
    if (sectionName) {
      sectionName = false;
      if (group.code == 2)
        section = group.value;
      continue;
    }
    if (current.type.empty())
      continue;
    if ((group.code == 5 || group.code == 105) && current.handle.empty())
      current.handle = group.value;
    current.groups.push_back(group);
  }
  (void)at;
  finish();
  return records;
}

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << value;
  return text.str();
}

class MadeHandles {
 public:
  explicit MadeHandles(std::uint64_t first) : m_first(first) {}
  bool pair(const std::string& expected, const std::string& actual) {
    if (hexValue(expected) < m_first || hexValue(actual) < m_first)
      return false;
    const auto forth = m_forth.emplace(expected, actual).first;
    const auto back = m_back.emplace(actual, expected).first;
    return forth->second == actual && back->second == expected;
  }

 private:
  std::uint64_t m_first;
  std::map<std::string, std::string> m_forth;
  std::map<std::string, std::string> m_back;
};

std::string firstDifference(const Record& want, const Record& got, MadeHandles& made) {
  const size_t n = std::max(want.groups.size(), got.groups.size());
  for (size_t i = 0; i < n; ++i) {
    if (i >= want.groups.size() || i >= got.groups.size())
      return "at " + std::to_string(i) + ": " + std::to_string(want.groups.size()) + " groups expected, " +
             std::to_string(got.groups.size()) + " actual";
    const auto& a = want.groups[i];
    const auto& b = got.groups[i];
    if (a.code == b.code && a.value == b.value)
      continue;
    if (a.code == b.code && isHandleCode(a.code) && made.pair(a.value, b.value))
      continue;
    std::ostringstream text;
    text << "at " << i << ": expected [" << a.code << " " << a.value.substr(0, 60) << "], actual [" << b.code << " "
         << b.value.substr(0, 60) << "]";
    return text.str();
  }
  return std::string();
}

class ByClass {
 public:
  void add(const std::string& cls, const std::string& shown) {
    Entry& entry = m_entries[cls];
    if (++entry.count <= 3)
      entry.shown += "\n      " + shown;
  }
  bool empty() const { return m_entries.empty(); }
  std::string text() const {
    std::ostringstream out;
    for (const auto& [cls, entry] : m_entries)
      out << "  " << cls << " " << entry.count << ":" << entry.shown << "\n";
    return out.str();
  }

 private:
  struct Entry {
    unsigned count = 0;
    std::string shown;
  };
  std::map<std::string, Entry> m_entries;
};

class ReadBackRecords : public qvtest::DrawingSaves {
 protected:
  ReadBackRecords() : DrawingSaves("qv_read_back_records_") {}
};

TEST_P(ReadBackRecords, EveryRecordThatComesBackOtherwiseIsNamed) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  const std::uint64_t firstMade =
      static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&source)->handleTree()->nextHandle());
  ASSERT_EQ(qvtest::saveIn(source, kNext, dir / "first.dxf"), QVDB::eOk);
  const auto expected = qvtest::dxfRecordsOf(qvtest::readFile((dir / "first.dxf").string()));
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");
    const QVDB::ErrorStatus saved = qvtest::saveIn(source, form, file);
    if (form.version == 21 && saved == QVDB::eNotImplementedYet)
      continue;
    ASSERT_EQ(saved, QVDB::eOk);
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    QVDbDatabase copy(false, true);
    ASSERT_TRUE(qvtest::readable(copy.ReadFile(file.wstring().c_str())));
    ASSERT_EQ(qvtest::saveIn(copy, kNext, dir / "back.dxf"), QVDB::eOk);
    const auto actual = qvtest::dxfRecordsOf(qvtest::readFile((dir / "back.dxf").string()));
    qvtest::DxfRecordComparison comparison(expected, actual, firstMade, form.dxf);
    ByClass unnamed, namedSame, lost, added;
    for (const auto& [handle, want] : expected) {
      if (handle >= firstMade)
        continue;
      std::string difference;
      const qvtest::Back back = comparison.back(handle, &difference);
      if (back == qvtest::Back::kNotBack) {
        if (!named.names(handle))
          lost.add(want.type, hex(handle));
        continue;
      }
      if (back == qvtest::Back::kOtherwise && !named.names(handle))
        unnamed.add(want.type, hex(handle) + " " + difference);
      if (back == qvtest::Back::kSame && named.names(handle))
        namedSame.add(want.type, hex(handle));
      if (const char* log = std::getenv("QV_RB_LOG"); log && back == qvtest::Back::kOtherwise) {
        static std::map<std::string, int> seen;
        if (++seen[d.path + form.name + want.type] <= 20) {
          std::ofstream out(log, std::ios::app);
          out << "@@ " << d.path << "|" << form.name << "|" << want.type << "|" << hex(handle) << "|" << named.names(handle) << "\n";
          for (const auto& g : want.groups) out << "< " << g.code << " " << g.value.substr(0, 200) << "\n";
          for (const auto& g : actual.at(handle).groups) out << "> " << g.code << " " << g.value.substr(0, 200) << "\n";
        }
      }
    }
    for (std::uint64_t handle : comparison.added())
      added.add(actual.at(handle).type, hex(handle));
    EXPECT_TRUE(unnamed.empty()) << "read back otherwise, unnamed:\n" << unnamed.text();
    EXPECT_TRUE(lost.empty()) << "not read back, unnamed:\n" << lost.text();
    EXPECT_TRUE(namedSame.empty()) << "named, read back the same:\n" << namedSame.text();
    EXPECT_TRUE(added.empty()) << "read back, not in the drawing:\n" << added.text();
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ReadBackRecords,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
