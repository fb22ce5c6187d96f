/*
 * Compares two dump folders file by file and turns the differences that no rule explains into
 * lines of text. The sorted paths from dumpFiles decide which files pair up; XML pairs are parsed
 * and walked by XmlComparison, which asks the DumpRules before it reports. compareDumps walks
 * whole documents, while compareObjects first compares what surrounds the objects, then gathers
 * the object elements by handle and compares those. The rules are shared by reference through all
 * of this, and a find() that matches raises the rule's use count, so asking a rule is itself a
 * recorded step.
 */
#include "support/XmlDumpCompare.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace qvtest {
namespace {

std::string trim(const std::string& text) {
  // The "\r" in the set lets a rule file with Windows line ends read the same.
  const std::size_t first = text.find_first_not_of(" \t\r");
  const std::size_t last = text.find_last_not_of(" \t\r");
  // Text of blanks alone finds no first character and must not reach substr. For " ab " first is 1
  // and last is 2, so two characters are kept.
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// `pattern` with "*" for any run of characters.
bool matches(const char* pattern, const char* text) {
  if (*pattern == 0)
    return *text == 0;
  // The star either stands for nothing and is skipped, or takes one character and stays. With
  // "*.xml" and "a.xml" it takes "a", then ".xml" matches the rest. The pattern has to cover the
  // whole text.
  if (*pattern == '*')
    return matches(pattern + 1, text) || (*text != 0 && matches(pattern, text + 1));
  return *text == *pattern && matches(pattern + 1, text + 1);
}

std::string readAll(const std::string& path) {
  // Binary mode keeps the line ends as stored, since the callers compare bytes.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size test comes first because size() - 4 would wrap around for shorter names.
bool isXml(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0; }

// The element of an object (it has a handle and the object's flags) or of
// what the drawing pass drew for one.
bool isObjectElement(const pugi::xml_node& node) {
  // A handle alone is not enough: an element that merely carries one is compared as part of what
  // surrounds it.
  return node.type() == pugi::node_element && node.attribute("handle") &&
         (node.attribute("objectFlags") || std::strcmp(node.name(), "GiEntity") == 0);
}

// Whether two elements hold the same, objects nested in them left out.
bool sameElements(const pugi::xml_node& a, const pugi::xml_node& b) {
  // Stricter than XmlComparison: no rule is asked, attributes must come in the same order and
  // children pair by position. A false result therefore means "look closer", not yet a difference
  // to report.
  if (a.type() != b.type())
    return false;
  if (a.type() != pugi::node_element)
    return std::strcmp(a.value(), b.value()) == 0;
  if (std::strcmp(a.name(), b.name()) != 0)
    return false;
  pugi::xml_attribute x = a.first_attribute();
  pugi::xml_attribute y = b.first_attribute();
  for (; x && y; x = x.next_attribute(), y = y.next_attribute())
    if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
      return false;
  // One list ended before the other, so the numbers of attributes differ.
  if (x || y)
    return false;
  auto next = [](pugi::xml_node node) {
    // Each side skips its comments and nested objects independently, so a different number of
    // nested objects does not make the surrounding elements differ.
    while (node && (node.type() == pugi::node_comment || isObjectElement(node)))
      node = node.next_sibling();
    return node;
  };
  pugi::xml_node i = next(a.first_child());
  pugi::xml_node j = next(b.first_child());
  for (; i && j; i = next(i.next_sibling()), j = next(j.next_sibling()))
    if (!sameElements(i, j))
      return false;
  // Both sides must run out together; a child left over on one side is a difference.
  return !i && !j;
}

// The differences of one XML file pair.
class XmlComparison {
 public:
  // The rules and the output list are held by reference and must outlive the comparison. The file
  // name serves both to select rules and to prefix the reported lines.
  XmlComparison(const std::string& file, DumpRules& rules, std::vector<std::string>& out, std::size_t limit,
                bool objectsApart = false)
      : m_file(file), m_rules(rules), m_out(out), m_limit(limit), m_objectsApart(objectsApart) {}

  void element(const pugi::xml_node& a, const pugi::xml_node& b, const std::string& where) {
    if (full())
      return;
    const std::string name = a.name();
    // The path grows by name and key on the way down, so a line can read "/A/Item{K}@x".
    const std::string here = where + "/" + name + key(a);
    // Asked before anything inside is looked at, so neither attributes nor children of such an
    // element give a line. The rule is asked by the bare element name, without the parent.
    if (m_rules.find(m_file, "content", name) != nullptr)
      return;
    attributes(a, b, here);
    children(a, b, here);
  }

  void document(const pugi::xml_node& a, const pugi::xml_node& b) {
    // With different root names nothing below could be paired sensibly, so this one line stands
    // for the whole file.
    if (std::strcmp(a.name(), b.name()) != 0)
      report(std::string("the document element <") + a.name() + "> became <" + b.name() + ">");
    else
      element(a, b, "");
  }

  // The limit is held against the whole list, including lines added to it for earlier files.
  bool full() const { return m_out.size() >= m_limit; }

 private:
  // The handle of an object; the key of a dictionary's item and of an
  // entry of the flat form. An anonymous key ("*...") a read back numbers
  // anew, so its item goes by the handle of the object it holds.
  static std::string key(const pugi::xml_node& node) {
    // A handle wins over the other keys.
    const pugi::xml_attribute handle = node.attribute("handle");
    if (handle)
      return std::string("[") + handle.value() + "]";
    const bool item = std::strcmp(node.name(), "Item") == 0;
    const bool entryName = std::strcmp(node.name(), "Name") == 0 && std::strcmp(node.parent().name(), "QvDbDictionary") == 0;
    const pugi::xml_attribute text = node.attribute(item ? "key" : "value");
    if (!(item || entryName) || !text)
      return std::string();
    // A named entry gives its name in braces, which keeps it apart from a handle in square
    // brackets.
    if (text.value()[0] != '*')
      return std::string("{") + text.value() + "}";
    const pugi::xml_node object = node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    // An item with key "*X" holding an object with handle 1A gives "{*}[1A]". An anonymous Name
    // entry, or an anonymous item without an element, gets an empty key and so pairs by element
    // name alone.
    return item && object ? std::string("{*}") + key(object) : std::string();
  }

  void report(const std::string& text) {
    if (!full())
      m_out.push_back(m_file + ": " + text);
  }

  void attributes(const pugi::xml_node& a, const pugi::xml_node& b, const std::string& here) {
    const std::string name = a.name();
    const std::string parent = a.parent().name();
    auto check = [&](const char* attribute) {
      const pugi::xml_attribute first = a.attribute(attribute);
      const pugi::xml_attribute second = b.attribute(attribute);
      // An attribute missing on one side is a difference too, even if the other side holds an
      // empty value.
      if (first && second && std::strcmp(first.value(), second.value()) == 0)
        return;
      // The form with the parent is tried first, so the narrower rule is the one counted when both
      // exist.
      if (m_rules.find(m_file, "attribute", parent + ">" + name + "@" + attribute) != nullptr ||
          m_rules.find(m_file, "attribute", name + "@" + attribute) != nullptr)
        return;
      report(here + "@" + attribute + ": \"" + (first ? first.value() : "(none)") + "\" became \"" +
             (second ? second.value() : "(none)") + "\"");
    };
    for (const pugi::xml_attribute& attribute : a.attributes())
      check(attribute.name());
    // The first loop covers what the first element has, including what the second lacks; this one
    // adds only what the second alone has. No attribute is checked twice, and their order does not
    // matter.
    for (const pugi::xml_attribute& attribute : b.attributes())
      if (!a.attribute(attribute.name()))
        check(attribute.name());
  }

  bool sameKind(const pugi::xml_node& a, const pugi::xml_node& b) const {
    if (a.type() != b.type())
      return false;
    // Text pairs with text whatever it says, so changed text is reported as differing rather than
    // as missing.
    if (a.type() != pugi::node_element)
      return true;
    return std::strcmp(a.name(), b.name()) == 0 && key(a) == key(b);
  }

  // A child the rules let one side lack. Its name is matched as
  // "Parent>Name" and "Name", each followed by "!Child" for each child
  // element it lacks of those a rule may name.
  bool allowed(const char* kind, const pugi::xml_node& parent, const pugi::xml_node& child) {
    // Only elements can be excused; text lacking on one side is always reported.
    if (child.type() != pugi::node_element)
      return false;
    // Extended data lacks an application when none of its items has one.
    std::string lacking;
    // For extended data the holder becomes the first item that has an application, or null if none
    // has. Other elements are their own holder, so "R!AppId" can also match an R element without
    // that child.
    pugi::xml_node holder = child;
    if (std::strcmp(child.name(), "XData") == 0)
      holder = child.find_child([](const pugi::xml_node& item) { return static_cast<bool>(item.child("AppId")); });
    if (!holder || !holder.child("AppId"))
      lacking = "!AppId";
    // An object element without a handle.
    const bool noHandle = !child.attribute("handle");
    const std::string name = child.name();
    // For a child R of P without a handle the names tried are "P>R" and "P>R!handle", then "R" and
    // "R!handle", with the "!AppId" forms in between where they apply. The search ends at the
    // first match, and that rule alone is counted.
    for (const std::string& what : {std::string(parent.name()) + ">" + name, name})
      if (m_rules.find(m_file, kind, what) != nullptr ||
          (!lacking.empty() && m_rules.find(m_file, kind, what + lacking) != nullptr) ||
          (noHandle && m_rules.find(m_file, kind, what + "!handle") != nullptr))
        return true;
    // A dictionary's item goes with the object it holds.
    if (name == "Item") {
      // The question is asked again with the item as the parent, so a rule for the held object
      // covers its item as well. An item that holds no element is not excused this way.
      const pugi::xml_node object = child.find_child([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element;
      });
      return object && allowed(kind, child, object);
    }
    return false;
  }

  // Whether the rules let the children `child` of `parent` come in any order.
  bool unordered(const pugi::xml_node& parent, const pugi::xml_node& child) {
    // The bare element name is not tried here, unlike in allowed().
    return child.type() == pugi::node_element &&
           m_rules.find(m_file, "unordered", std::string(parent.name()) + ">" + child.name()) != nullptr;
  }

  void children(const pugi::xml_node& a, const pugi::xml_node& b, const std::string& here) {
    // Children whose order counts stay in document order; the loose ones are set aside to be
    // sorted before pairing.
    std::vector<pugi::xml_node> first;
    std::vector<pugi::xml_node> second;
    std::vector<pugi::xml_node> firstLoose;
    std::vector<pugi::xml_node> secondLoose;
    for (pugi::xml_node child : a.children())
      if (child.type() != pugi::node_comment && !(m_objectsApart && isObjectElement(child)))
        (unordered(a, child) ? firstLoose : first).push_back(child);
    for (pugi::xml_node child : b.children())
      if (child.type() != pugi::node_comment && !(m_objectsApart && isObjectElement(child)))
        (unordered(b, child) ? secondLoose : second).push_back(child);
    // Those of any order are compared as sorted by name and handle.
    auto byKey = [](const pugi::xml_node& x, const pugi::xml_node& y) {
      const int names = std::strcmp(x.name(), y.name());
      return names != 0 ? names < 0 : key(x) < key(y);
    };
    // A stable sort leaves children with the same name and key in document order, so they pair by
    // position.
    std::stable_sort(firstLoose.begin(), firstLoose.end(), byKey);
    std::stable_sort(secondLoose.begin(), secondLoose.end(), byKey);
    // The loose children follow the ordered ones on both sides, so one walk below serves both
    // groups.
    first.insert(first.end(), firstLoose.begin(), firstLoose.end());
    second.insert(second.end(), secondLoose.begin(), secondLoose.end());
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both lists in step and moves one side alone only where a rule allows it. With A B C
    // against A C and a rule that B may be dropped, A pairs, B is skipped and C pairs. Without the
    // rule B is reported as missing with C in its place.
    while ((i < first.size() || j < second.size()) && !full()) {
      if (i < first.size() && j < second.size() && sameKind(first[i], second[j])) {
        if (first[i].type() == pugi::node_element)
          element(first[i], second[j], here);
        else if (std::strcmp(first[i].value(), second[j].value()) != 0)
          report(here + ": its text differs");
        ++i;
        ++j;
      } else if (i < first.size() && allowed("dropped", a, first[i])) {
        // Only the first side moves on; the waiting child of the second side is then tried against
        // the next one.
        ++i;
      } else if (j < second.size() && allowed("added", b, second[j])) {
        ++j;
      } else if (i < first.size()) {
        report(here + ": " + describe(first[i]) + " is missing" +
               (j < second.size() ? ", " + describe(second[j]) + " came instead" : std::string()));
        // The two sides are out of step from here on, so the walk of this element ends instead of
        // reporting each later child as well.
        return;
      } else {
        report(here + ": " + describe(second[j]) + " was added");
        return;
      }
    }
  }

  static std::string describe(const pugi::xml_node& node) {
    return node.type() == pugi::node_element ? std::string("<") + node.name() + key(node) + ">" : "text";
  }

  std::string m_file;
  DumpRules& m_rules;
  std::vector<std::string>& m_out;
  std::size_t m_limit;
  // Objects nested in an element are compared on their own.
  bool m_objectsApart;
};

}  // namespace

DumpRules::DumpRules(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    // Problems are collected rather than thrown, and the lines that do parse remain usable; the
    // caller has to look at errors().
    m_errors.push_back("cannot read the rules " + path);
    return;
  }
  // A line with a kind not listed here is an error, so a new kind passed to find() must be added
  // here as well or no rule of that kind can be loaded.
  static const char* const kKinds[] = {"only-in-first", "binary-differs", "not-well-formed", "dropped", "added",
                                       "attribute",     "content",        "unordered",       "group"};
  std::string line;
  // Blank lines and comments are counted too, so the number in an error is the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#')
      continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(text);
    // A rule such as "*.xml | dropped | R | why" gives four cells. A "|" inside the reason would
    // give a fifth and make the line an error.
    for (std::string cell; std::getline(cellsIn, cell, '|');)
      cells.push_back(trim(cell));
    const bool known = cells.size() == 4 && std::any_of(std::begin(kKinds), std::end(kKinds),
                                                        [&](const char* kind) { return cells[1] == kind; });
    // The files and the reason must be filled in, while an empty WHAT is accepted and matches
    // everything in find().
    if (!known || cells[0].empty() || cells[3].empty()) {
      m_errors.push_back(path + ":" + std::to_string(number) + ": not a rule");
      continue;
    }
    m_rules.push_back(DumpRule{cells[0], cells[1], cells[2], cells[3]});
  }
}

DumpRule* DumpRules::find(const std::string& file, const std::string& kind, const std::string& what) {
  // The order in the rule file decides: the first match is counted and a later rule that overlaps
  // it is not.
  for (DumpRule& rule : m_rules) {
    if (rule.kind != kind || !matches(rule.files.c_str(), file.c_str()))
      continue;
    // The kinds for whole files are asked with an empty `what`, so their rules leave WHAT empty or
    // use "*"; other text there would not match.
    if (!rule.what.empty() && !matches(rule.what.c_str(), what.c_str()))
      continue;
    ++rule.used;
    // The pointer leads into the vector and holds only as long as the list of rules is not
    // changed.
    return &rule;
  }
  return nullptr;
}

#ifndef QV_XML_FIXED_POINT_RULES
#error "the build names the rules of the read-back tests"
#endif

DumpRules& readBackRules() {
  // Loaded at the first call and kept until the program ends, so the use counts add up over the
  // tests that share it.
  static DumpRules loaded(QV_XML_FIXED_POINT_RULES);
  return loaded;
}

std::vector<std::string> dumpFiles(const std::string& folder) {
  std::vector<std::string> files;
  // With an error code a folder that cannot be opened gives an empty list instead of an exception
  // from the iterator.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file())
      files.push_back(std::filesystem::relative(it->path(), folder).string());
  // Directory order is unspecified; the callers need sorted lists for their binary searches.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> compareDumps(const std::string& first, const std::string& second, DumpRules& rules,
                                      std::size_t limit) {
  std::vector<std::string> out;
  const std::vector<std::string> a = dumpFiles(first);
  const std::vector<std::string> b = dumpFiles(second);
  // No rule kind covers a file that only the second dump has, so it is reported without asking.
  for (const std::string& file : b)
    if (!std::binary_search(a.begin(), a.end(), file))
      out.push_back(file + ": only in the second dump");
  for (const std::string& file : a) {
    if (out.size() >= limit)
      break;
    if (!std::binary_search(b.begin(), b.end(), file)) {
      if (rules.find(file, "only-in-first", "") == nullptr)
        out.push_back(file + ": only in the first dump");
      continue;
    }
    const std::string left = readAll(first + "/" + file);
    const std::string right = readAll(second + "/" + file);
    // Equal bytes settle the pair before any parsing, so no rule is asked or counted for it.
    if (left == right)
      continue;
    if (!isXml(file)) {
      if (rules.find(file, "binary-differs", "") == nullptr)
        out.push_back(file + ": differs");
      continue;
    }
    pugi::xml_document da;
    pugi::xml_document db;
    const pugi::xml_parse_result ra = da.load_buffer(left.data(), left.size());
    const pugi::xml_parse_result rb = db.load_buffer(right.data(), right.size());
    if (!ra || !rb) {
      // The rule excuses only a first file that does not parse. If the first parses and the second
      // does not, the rule is not even asked and the line is written.
      if (ra || rules.find(file, "not-well-formed", "") == nullptr)
        out.push_back(file + ": not XML (" + (ra ? rb.description() : ra.description()) + ")");
      continue;
    }
    // Differing bytes need not give a line: attributes in another order or changed comments pass
    // the walk unnoticed.
    XmlComparison comparison(file, rules, out, limit);
    comparison.document(da.document_element(), db.document_element());
  }
  return out;
}

namespace {

// The elements of each object in the XML files of one dump, by handle, in
// the order of the files and of each file.
struct ObjectParts {
  // The nodes kept below are only references into these documents, so the documents must live as
  // long as the map is used. Held by pointer, they stay in place while the vector grows.
  std::vector<std::unique_ptr<pugi::xml_document>> documents;
  // One handle can have several elements, in different files or in the same one.
  std::map<std::string, std::vector<std::pair<std::string, pugi::xml_node>>> byHandle;

  void collect(const std::string& file, const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
      if (isObjectElement(child))
        byHandle[child.attribute("handle").value()].emplace_back(file, child);
      // Goes on below object elements too, so a nested object gets an entry under its own handle.
      if (child.type() == pugi::node_element)
        collect(file, child);
    }
  }
};

// The elements `parts` holds of `file`.
std::vector<pugi::xml_node> partsOf(const std::vector<std::pair<std::string, pugi::xml_node>>& parts,
                                    const std::string& file) {
  // The order of collection is kept, since compareObjects pairs the elements of a file by
  // position.
  std::vector<pugi::xml_node> nodes;
  for (const auto& part : parts)
    if (part.first == file)
      nodes.push_back(part.second);
  return nodes;
}

std::string nameInParent(const pugi::xml_node& node) {
  return std::string(node.parent().name()) + ">" + node.name();
}

}  // namespace

ObjectComparison compareObjects(const std::string& first, const std::string& second, DumpRules& rules,
                                std::size_t limit) {
  ObjectComparison result;
  // The lines go straight into the result through this reference.
  std::vector<std::string>& out = result.unexplained;
  const std::vector<std::string> a = dumpFiles(first);
  const std::vector<std::string> b = dumpFiles(second);
  for (const std::string& file : b)
    if (!std::binary_search(a.begin(), a.end(), file))
      out.push_back(file + ": only in the second dump");
  ObjectParts left;
  ObjectParts right;
  for (const std::string& file : a) {
    if (!std::binary_search(b.begin(), b.end(), file)) {
      // A full list does not end this loop, because the object counts need all files collected.
      // The rule is asked before the limit is tested, so its use is counted even when no line can
      // be added.
      if (rules.find(file, "only-in-first", "") == nullptr && out.size() < limit)
        out.push_back(file + ": only in the first dump");
      continue;
    }
    const std::string leftText = readAll(first + "/" + file);
    const std::string rightText = readAll(second + "/" + file);
    if (!isXml(file)) {
      if (leftText != rightText && rules.find(file, "binary-differs", "") == nullptr && out.size() < limit)
        out.push_back(file + ": differs");
      continue;
    }
    // Allocated on their own because the collected nodes are still read after this loop.
    auto da = std::make_unique<pugi::xml_document>();
    auto db = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result ra = da->load_buffer(leftText.data(), leftText.size());
    const pugi::xml_parse_result rb = db->load_buffer(rightText.data(), rightText.size());
    if (!ra || !rb) {
      if ((ra || rules.find(file, "not-well-formed", "") == nullptr) && out.size() < limit)
        out.push_back(file + ": not XML (" + (ra ? rb.description() : ra.description()) + ")");
      continue;
    }
    // What the file holds besides its objects.
    XmlComparison rest(file, rules, out, limit, true);
    // Nested objects are left out of both steps here, so a change inside an object does not show
    // up as a difference of the file around it.
    if (!sameElements(da->document_element(), db->document_element()))
      rest.document(da->document_element(), db->document_element());
    // Collecting starts at the document node, so a root element that is itself an object is found
    // too.
    left.collect(file, *da);
    right.collect(file, *db);
    left.documents.push_back(std::move(da));
    right.documents.push_back(std::move(db));
  }

  for (const auto& entry : left.byHandle) {
    ++result.objects;
    const auto found = right.byHandle.find(entry.first);
    if (found == right.byHandle.end()) {
      // A missing object is counted and reported without asking a rule.
      ++result.missing;
      if (out.size() < limit)
        out.push_back(entry.second.front().first + ": <" + entry.second.front().second.name() + "[" + entry.first +
                      "]> is missing");
      continue;
    }
    // The files of both sides are joined, so an element that only one dump has in some file is
    // still visited.
    std::vector<std::string> files;
    for (const auto& part : entry.second)
      files.push_back(part.first);
    for (const auto& part : found->second)
      files.push_back(part.first);
    // unique() removes only neighbours that are equal, hence the sort before it.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    bool same = true;
    const std::size_t before = out.size();
    // The lines are gathered for each object apart, so a full result list does not keep a later
    // object from being recognised as unexplained.
    std::vector<std::string> lines;
    for (const std::string& file : files) {
      const std::vector<pugi::xml_node> x = partsOf(entry.second, file);
      const std::vector<pugi::xml_node> y = partsOf(found->second, file);
      XmlComparison comparison(file, rules, lines, limit, true);
      // Runs to the longer side: with two elements against one, the first two are compared and the
      // second is then handled as dropped.
      for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (i < x.size() && i < y.size()) {
          if (sameElements(x[i], y[i]))
            continue;
          // Set before any rule is asked: an object whose differences are all allowed still counts
          // as differing, only without lines.
          same = false;
          if (std::strcmp(x[i].name(), y[i].name()) != 0)
            lines.push_back(file + ": <" + x[i].name() + "[" + entry.first + "]> became <" + y[i].name() + ">");
          else
            comparison.element(x[i], y[i], "");
        } else if (i < x.size()) {
          same = false;
          // Tried as "Parent>Name" first and then by the bare name, as in allowed().
          if (rules.find(file, "dropped", nameInParent(x[i])) == nullptr &&
              rules.find(file, "dropped", x[i].name()) == nullptr)
            lines.push_back(file + ": <" + nameInParent(x[i]) + "[" + entry.first + "]> is missing");
        } else {
          same = false;
          if (rules.find(file, "added", nameInParent(y[i])) == nullptr &&
              rules.find(file, "added", y[i].name()) == nullptr)
            lines.push_back(file + ": <" + nameInParent(y[i]) + "[" + entry.first + "]> was added");
        }
      }
    }
    (void)before;
    if (same) {
      ++result.identical;
      continue;
    }
    ++result.differing;
    // The object's first collected element in the first dump gives the name it is counted under.
    ++result.differingKinds[entry.second.front().second.name()];
    // No lines means the rules covered whatever differed, so `differing` can be larger than
    // `unexplainedObjects`.
    if (!lines.empty())
      ++result.unexplainedObjects;
    for (const std::string& line : lines)
      if (out.size() < limit)
        out.push_back(line);
  }
  for (const auto& entry : right.byHandle)
    if (left.byHandle.find(entry.first) == left.byHandle.end()) {
      // The first element stands for the whole object. There is always one, since an entry is
      // created only together with an element.
      const pugi::xml_node node = entry.second.front().second;
      // Counted whether or not a rule allows it; the rule only decides about the line.
      ++result.added;
      if (rules.find(entry.second.front().first, "added", nameInParent(node)) == nullptr &&
          rules.find(entry.second.front().first, "added", node.name()) == nullptr && out.size() < limit)
        out.push_back(entry.second.front().first + ": <" + node.name() + "[" + entry.first + "]> was added");
    }
  return result;
}

std::vector<std::string> differingFiles(const std::string& first, const std::string& second, std::size_t limit) {
  std::vector<std::string> out;
  const std::vector<std::string> a = dumpFiles(first);
  const std::vector<std::string> b = dumpFiles(second);
  // One line stands for all files that only one folder has; the loop then compares the files both
  // have.
  if (a != b)
    out.push_back("the two dumps do not hold the same files");
  for (const std::string& file : a) {
    if (out.size() >= limit)
      break;
    // The search comes first, so a file the second folder lacks is not read or reported again.
    if (std::binary_search(b.begin(), b.end(), file) && readAll(first + "/" + file) != readAll(second + "/" + file))
      out.push_back(file + ": differs");
  }
  return out;
}

}  // namespace qvtest
