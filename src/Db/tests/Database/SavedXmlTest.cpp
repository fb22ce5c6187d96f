// A shared drawing and the same drawing saved as AC1032 and read again give
// the same XML objects, element by element, but for what the file format
// cannot hold and what a save adds, drops or converts on purpose; each of
// those is allowed by a named rule, and only where its condition holds.
#include <QV/Base/DwgVersion.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/SaveAdditions.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Node = pugi::xml_node;

// What the rules need to know of the drawing read and of the save.
struct SaveFacts {
  bool olderThanAC1021 = false;
  // The objects of the drawing read. A handle that is none of them is a
  // record of a type without a class yet (a save leaves it out) or one
  // consumed on load, such as round-trip data.
  std::set<std::uint64_t> objects;
  bool isNoObject(std::uint64_t handle) const { return handle != 0 && objects.count(handle) == 0; }
  std::set<std::uint64_t> added;
  std::set<std::uint64_t> dropped;
  // Objects of the drawing read that its file did not hold: the load
  // conversion made them, such as the layouts of an R14 drawing.
  std::set<std::uint64_t> madeOnLoad;
};

// The maintenance release an AC1032 save files for every class.
constexpr unsigned kSavedMaintenanceRelease = 55;

using qvtest::handleOf;
using qvtest::handleValue;
using qvtest::text;

unsigned valueOf(const Node& node) { return node.attribute("value").as_uint(); }

bool isNamed(const Node& node, const char* name) { return std::string(node.name()) == name; }

// A reference to a record the save could not write.
bool refersToNoObject(const SaveFacts& facts, const Node& node) {
  return node.attribute("handle") && facts.isNoObject(handleOf(node));
}

// --------------------------------------------------------------- the rules

// A child that differs in value between the drawing read and the saved one.
struct ChangeRule {
  const char* name;
  std::function<bool(const SaveFacts&, const Node& object, const Node& before, const Node& after)> allows;
};

const ChangeRule kChangeRules[] = {
    {"XRefFlags or Flags of a table record differing only in bit 64 (referenced) when the file is older than AC1021",
     [](const SaveFacts& facts, const Node& object, const Node& before, const Node& after) {
       return facts.olderThanAC1021 && (isNamed(before, "XRefFlags") || isNamed(before, "Flags")) &&
              std::string(object.name()).find("TableRecord") != std::string::npos &&
              (valueOf(before) ^ valueOf(after)) == 64;
     }},
    {"MaintReleaseVer of a proxy becoming the release an AC1032 save files",
     [](const SaveFacts&, const Node& object, const Node& before, const Node& after) {
       return isNamed(object, "QvDbProxyObject") || isNamed(object, "QvDbProxyEntity")
                  ? isNamed(before, "MaintReleaseVer") && valueOf(after) == kSavedMaintenanceRelease
                  : false;
     }},
    {"PlotLayoutFlags of a layout gaining only bit 1024 (model type)",
     [](const SaveFacts&, const Node& object, const Node& before, const Node& after) {
       return isNamed(object, "QvDbLayout") && isNamed(before, "PlotLayoutFlags") &&
              (valueOf(after) & ~valueOf(before)) == 1024 && (valueOf(before) & ~valueOf(after)) == 0;
     }},
    {"AnnoHeight or AnnoWidth of a leader becoming 0: an AC1032 file holds no annotation size",
     [](const SaveFacts&, const Node& object, const Node& before, const Node& after) {
       return isNamed(object, "QvDbLeader") && (isNamed(before, "AnnoHeight") || isNamed(before, "AnnoWidth")) &&
              after.attribute("value").as_double() == 0.0;
     }},
    {"KnotsTol of a spline kept by its fit data becoming 1e-9: the file's fit data hold no knots' tolerance, "
     "and the read of an AC1032 file takes 1e-9",
     [](const SaveFacts&, const Node& object, const Node& before, const Node& after) {
       return object.child("NumFitPoints") && isNamed(before, "KnotsTol") &&
              after.attribute("value").as_double() == 1e-9;
     }},
    {"a reference that is null after the save where the referenced handle is no object of the drawing read (a record of a type without a class, or one consumed on load)",
     [](const SaveFacts& facts, const Node&, const Node& before, const Node& after) {
       return refersToNoObject(facts, before) && handleOf(after) == 0;
     }},
};

// The entities whose ACIS data an AC1032 save moves to data storage.
bool isModelerGeometry(const Node& object) {
  const std::string name = object.name();
  return name == "QvDb3dSolid" || name == "QvDbRegion" || name == "QvDbBody" ||
         (name.size() > 7 && name.compare(name.size() - 7, 7, "Surface") == 0);
}

// An attribute of an object element that differs.
struct AttributeRule {
  const char* name;
  std::function<bool(const SaveFacts&, const Node& object, const std::string& attribute, const std::string& before,
                     const std::string& after)>
      allows;
};

const AttributeRule kAttributeRules[] = {
    {"an ownerId that is null after the save where the owner is no object of the drawing read (a record of a type without a class, or one consumed on load)",
     [](const SaveFacts& facts, const Node&, const std::string& attribute, const std::string& before,
        const std::string& after) {
       return attribute == "ownerId" && facts.isNoObject(handleValue(before.c_str())) &&
              handleValue(after.c_str()) == 0;
     }},
    {"a solid's, region's, body's or surface's ACIS data moved to data storage: hasDsData set and objectFlags "
     "gaining 0x20",
     [](const SaveFacts&, const Node& object, const std::string& attribute, const std::string& before,
        const std::string& after) {
       if (!isModelerGeometry(object))
         return false;
       if (attribute == "hasDsData")
         return before == "0" && after == "1";
       return attribute == "objectFlags" && (handleValue(after.c_str()) ^ handleValue(before.c_str())) == 0x20 &&
              (handleValue(after.c_str()) & 0x20) != 0;
     }},
    {"objectFlags losing only bit 0x200 (new object) where the object was made by the load conversion of the "
     "drawing read: new as read, loaded from the saved file",
     [](const SaveFacts& facts, const Node& object, const std::string& attribute, const std::string& before,
        const std::string& after) {
       return attribute == "objectFlags" && facts.madeOnLoad.count(handleOf(object)) != 0 &&
              (handleValue(after.c_str()) ^ handleValue(before.c_str())) == 0x200 &&
              (handleValue(before.c_str()) & 0x200) != 0;
     }},
};

// A child of the drawing read that the saved drawing lacks, or the other
// way round. A dictionary entry is a Name followed by its Value; `next` is
// the following sibling.
struct PresenceRule {
  const char* name;
  bool dropped;  // else added
  int width;     // children it takes
  std::function<bool(const SaveFacts&, const Node& object, const Node& child, const Node& next)> allows;
};

bool isEntryOf(const Node& child, const Node& next, const std::set<std::uint64_t>& objects) {
  return isNamed(child, "Name") && isNamed(next, "Value") && objects.count(handleOf(next)) != 0;
}

const PresenceRule kPresenceRules[] = {
    {"a dictionary entry of an object the save added", false, 2,
     [](const SaveFacts& facts, const Node&, const Node& child, const Node& next) {
       return isEntryOf(child, next, facts.added);
     }},
    {"a dictionary entry of an object the save dropped or of a handle that is no object of the drawing read", true, 2,
     [](const SaveFacts& facts, const Node&, const Node& child, const Node& next) {
       return isEntryOf(child, next, facts.dropped) || (isNamed(child, "Name") && isNamed(next, "Value") && facts.isNoObject(handleOf(next)));
     }},
    {"PlotStyleNameId, which an AC1032 save writes for every entity", false, 1,
     [](const SaveFacts&, const Node&, const Node& child, const Node&) { return isNamed(child, "PlotStyleNameId"); }},
    {"the MaterialId of a layer read from a file that keeps none: an AC1032 save writes the global material", false, 1,
     [](const SaveFacts& facts, const Node& object, const Node& child, const Node&) {
       return facts.olderThanAC1021 && isNamed(object, "QvDbLayerTableRecord") && isNamed(child, "MaterialId");
     }},
    {"a reference left out after the save where the referenced handle is no object of the drawing read (a record of a type without a class, or one consumed on load)", true, 1,
     [](const SaveFacts& facts, const Node&, const Node& child, const Node&) {
       return !isNamed(child, "Value") && refersToNoObject(facts, child);
     }},
    {"a sort-table IdHandleMap entry whose entity is null or no object of the drawing read", true, 1,
     [](const SaveFacts& facts, const Node&, const Node& child, const Node&) {
       if (!isNamed(child, "IdHandleMap"))
         return false;
       const std::uint64_t first = handleValue(child.attribute("first").value());
       return first == 0 || facts.isNoObject(first);
     }},
    {"ByBlockColor of a leader: only an R14 file keeps a leader's by-block colour", true, 1,
     [](const SaveFacts&, const Node& object, const Node& child, const Node&) {
       return isNamed(object, "QvDbLeader") && isNamed(child, "ByBlockColor");
     }},
    {"GrDataSize and GrData of an entity whose class is built: its proxy graphics are not written back", true, 1,
     [](const SaveFacts&, const Node& object, const Node& child, const Node&) {
       return (isNamed(child, "GrDataSize") || isNamed(child, "GrData")) && !isNamed(object, "QvDbProxyEntity");
     }},
};

// A count that follows the entries the rules above let in or out.
struct CountRule {
  const char* count;
  const char* entry;
};

const CountRule kCountRules[] = {{"NumEntries", "Name"}, {"IdHandleMapSize", "IdHandleMap"}};

// ------------------------------------------------------------ the compare

class ObjectCompare {
 public:
  ObjectCompare(const SaveFacts& facts, std::vector<std::string>& faults) : m_facts(facts), m_faults(faults) {}

  void compare(const Node& before, const Node& after) {
    m_object = before;
    m_counted.clear();
    compareAttributes(before, after);
    // A sub-entity dumped inside its owner is an object of its own, which
    // the compare meets where it stands in handle order.
    const auto members = [](const Node& node) {
      std::vector<Node> found;
      for (Node child : node.children())
        if (child.type() == pugi::node_element && !child.attribute("objectFlags"))
          found.push_back(child);
      return found;
    };
    compareChildren(members(before), members(after));
    checkCounts(before, after);
  }

 private:
  void fault(const std::string& what) {
    m_faults.push_back(std::string(m_object.name()) + " " + m_object.attribute("handle").value() + ": " + what);
  }

  void compareAttributes(const Node& before, const Node& after) {
    std::map<std::string, std::string> a;
    std::map<std::string, std::string> b;
    for (pugi::xml_attribute attribute : before.attributes())
      a[attribute.name()] = attribute.value();
    for (pugi::xml_attribute attribute : after.attributes())
      b[attribute.name()] = attribute.value();
    for (const auto& [name, value] : a) {
      const std::string other = b.count(name) ? b[name] : std::string("(none)");
      if (other == value)
        continue;
      bool allowed = false;
      for (const AttributeRule& rule : kAttributeRules)
        allowed = allowed || rule.allows(m_facts, before, name, value, other);
      if (!allowed)
        fault("attribute " + name + " " + value + " became " + other);
    }
    for (const auto& entry : b)
      if (a.count(entry.first) == 0)
        fault("attribute " + entry.first + " added");
  }

  // The common head and tail are skipped; the rest is lined up by the longest
  // common run of equal children.
  void compareChildren(const std::vector<Node>& a, const std::vector<Node>& b) {
    std::vector<std::string> ta;
    std::vector<std::string> tb;
    for (const Node& n : a)
      ta.push_back(text(n));
    for (const Node& n : b)
      tb.push_back(text(n));
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && ta[head] == tb[head])
      ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && ta[a.size() - 1 - tail] == tb[b.size() - 1 - tail])
      ++tail;
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;
    if (n == 0 && m == 0)
      return;
    // Lengths of the longest common runs of the suffixes.
    std::vector<std::vector<unsigned>> runs(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        runs[i][j] = ta[head + i] == tb[head + j] ? runs[i + 1][j + 1] + 1 : std::max(runs[i + 1][j], runs[i][j + 1]);
    std::vector<Node> gapA;
    std::vector<Node> gapB;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && ta[head + i] == tb[head + j]) {
        compareGap(gapA, gapB);
        gapA.clear();
        gapB.clear();
        ++i;
        ++j;
      } else if (j == m || (i < n && runs[i + 1][j] >= runs[i][j + 1])) {
        gapA.push_back(a[head + i++]);
      } else {
        gapB.push_back(b[head + j++]);
      }
    }
    compareGap(gapA, gapB);
  }

  bool presenceAllowed(bool dropped, const std::vector<Node>& gap, std::size_t& k) {
    const Node next = k + 1 < gap.size() ? gap[k + 1] : Node();
    for (const PresenceRule& rule : kPresenceRules) {
      if (rule.dropped != dropped || !rule.allows(m_facts, m_object, gap[k], next))
        continue;
      m_counted[gap[k].name()] += dropped ? -1 : 1;
      k += static_cast<std::size_t>(rule.width);
      return true;
    }
    return false;
  }

  bool isCount(const Node& node) const {
    for (const CountRule& rule : kCountRules)
      if (isNamed(node, rule.count))
        return true;
    return false;
  }

  void compareGap(const std::vector<Node>& a, const std::vector<Node>& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
      if (i < a.size() && j < b.size() && std::string(a[i].name()) == b[j].name()) {
        if (isCount(a[i])) {
          m_counts[a[i].name()] = {valueOf(a[i]), valueOf(b[j])};
        } else {
          bool allowed = false;
          for (const ChangeRule& rule : kChangeRules)
            allowed = allowed || rule.allows(m_facts, m_object, a[i], b[j]);
          if (!allowed)
            fault(text(a[i]).substr(0, 200) + " became " + text(b[j]).substr(0, 200));
        }
        ++i;
        ++j;
      } else if (i < a.size() && presenceAllowed(true, a, i)) {
      } else if (j < b.size() && presenceAllowed(false, b, j)) {
      } else if (i < a.size()) {
        fault("lost " + text(a[i++]).substr(0, 200));
      } else {
        fault("added " + text(b[j++]).substr(0, 200));
      }
    }
  }

  void checkCounts(const Node&, const Node&) {
    for (const CountRule& rule : kCountRules) {
      const auto found = m_counts.find(rule.count);
      if (found == m_counts.end())
        continue;
      const long moved = m_counted.count(rule.entry) ? m_counted[rule.entry] : 0;
      if (static_cast<long>(found->second.second) != static_cast<long>(found->second.first) + moved)
        fault(std::string(rule.count) + " " + std::to_string(found->second.first) + " became " +
              std::to_string(found->second.second) + " with " + std::to_string(moved) + " entries let in or out");
    }
    m_counts.clear();
  }

  const SaveFacts& m_facts;
  std::vector<std::string>& m_faults;
  Node m_object;
  std::map<std::string, long> m_counted;
  std::map<std::string, std::pair<unsigned, unsigned>> m_counts;
};

// ------------------------------------------------------------- the table

// Every shared DWG drawing: a save may lose nothing that no rule allows.
std::vector<qvtest::Drawing> savedDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG"; });
}

bool readable(QVDbDatabase& db, const qvtest::Drawing& drawing) {
  try {
    const QVDB::ErrorStatus status = qvtest::readDrawing(db, drawing);
    return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery;
  } catch (...) {
    return false;
  }
}

class SavedXml : public qvtest::UndrawnDrawingSaves {
 protected:
  SavedXml() : UndrawnDrawingSaves("qv_saved_xml_") {}
};

TEST_P(SavedXml, TheObjectsOfTheDrawingSavedAsAC1032AreThoseReadButForTheNamedRules) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  if (!readable(source, d))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  ASSERT_NE(source.fileManager(), nullptr);
  SaveFacts facts;
  facts.olderThanAC1021 = QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() < QVDB::kDHL_1021;
  const std::string read = (dir / "read").string();
  const std::string saved = (dir / "saved").string();
  std::filesystem::create_directories(read);
  std::filesystem::create_directories(saved);
  // The XML form of a read of its own: writing it stores the defaults the
  // getters give, and the drawing saved would hold them.
  QVDbDatabase asRead(false, true);
  ASSERT_TRUE(readable(asRead, d));
  pugi::xml_document before;
  const std::map<std::uint64_t, Node> beforeObjects = qvtest::objectsByHandle(before, qvtest::writeDump(asRead, read));

  for (const auto& entry : beforeObjects)
    facts.objects.insert(entry.first);
  std::set<std::uint64_t> held;
  for (const SimpleStub& entry : source.fileManager()->objectMap())
    held.insert(entry.m_handle);
  for (const std::uint64_t handle : facts.objects)
    if (held.count(handle) == 0)
      facts.madeOnLoad.insert(handle);
  facts.dropped = qvtest::stylesASaveDrops(source);
  // What an erased owner held is not written; what a missing one held is.
  for (std::uint64_t handle : qvtest::objectsOfErasedOwners(source))
    facts.dropped.insert(handle);

  QVDbDatabase copy(false, true);
  saveAndReadBack(source, 33, copy);
  if (HasFatalFailure())
    return;
  pugi::xml_document after;
  const std::map<std::uint64_t, Node> afterObjects = qvtest::objectsByHandle(after, qvtest::writeDump(copy, saved));
  facts.added = qvtest::objectsASaveAdded(copy, facts.objects);

  // A table's grid values as its file gave them (value flags and display
  // texts, values of cells without content): an AC1032 file holds the
  // content layout without a grid, so they are not compared.
  for (const auto* objects : {&beforeObjects, &afterObjects})
    for (const auto& entry : *objects)
      if (isNamed(entry.second, "QvDbTable"))
        Node(entry.second).remove_child("GridCellValues");
  std::vector<std::string> faults;
  ObjectCompare compare(facts, faults);
  for (const auto& [handle, node] : beforeObjects) {
    const auto found = afterObjects.find(handle);
    if (found != afterObjects.end())
      compare.compare(node, found->second);
    else if (facts.dropped.count(handle) == 0)
      faults.push_back(std::string(node.name()) + " " + node.attribute("handle").value() + " lost");
  }
  for (const auto& [handle, node] : afterObjects)
    if (beforeObjects.count(handle) == 0 && facts.added.count(handle) == 0)
      faults.push_back(std::string(node.name()) + " " + node.attribute("handle").value() + " added");
  for (std::size_t k = 0; k < faults.size() && k < 10; ++k)
    ADD_FAILURE() << faults[k];
  EXPECT_TRUE(faults.empty()) << faults.size() << " differences no rule allows";
}

INSTANTIATE_TEST_SUITE_P(Shared, SavedXml, ::testing::ValuesIn(savedDrawings()), qvtest::DrawingName());

}  // namespace
