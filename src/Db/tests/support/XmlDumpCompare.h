// Compares two XML dump folders of one drawing: the dump of a drawing and
// the dump of that dump read back. Where they may differ is a list of named
// rules read from a text file, one rule a line:
//
//   FILES | KIND | WHAT | REASON
//
// FILES is a pattern of the dump-relative paths the rule applies to ("*"
// any run of characters); KIND one of
//   only-in-first    a file of the first dump the second lacks
//   binary-differs   a file that is not XML differs
//   not-well-formed  the first dump's file is not XML (a writer's fault); it
//                    is not compared
//   dropped          elements WHAT ("Name" or "Parent>Name"; "!AppId" after it
//                    for those without that child, extended data none of
//                    whose items has one; "!handle" for elements without a
//                    handle) of the first dump the second lacks; a
//                    dictionary's "Item" goes with the object it holds
//   added            elements WHAT the second dump has and the first lacks
//   attribute        the attribute WHAT ("Element@attribute", or
//                    "Parent>Element@attribute") may differ
//   content          everything inside the elements WHAT may differ
//   unordered        the children WHAT ("Parent>Name") may come in another
//                    order
//   group            a group of a DXF save (see DxfSaveCompare.h)
// Children pair by name and handle; a dictionary's items (and the entry
// names of the flat form) by their key, anonymous keys ("*...") by the
// handle of the object they hold.
// Empty lines and lines starting with "#" are comments. Every rule counts
// how often it was needed, so that a rule no difference needs any more can
// be reported.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace qvtest {

struct DumpRule {
  std::string files;
  std::string kind;
  std::string what;
  std::string reason;
  std::size_t used = 0;
};

class DumpRules {
 public:
  // The rules of `path`; an unreadable file or a line that is no rule adds
  // an error.
  explicit DumpRules(const std::string& path);
  const std::vector<std::string>& errors() const { return m_errors; }
  std::vector<DumpRule>& rules() { return m_rules; }

  // The first rule of `kind` for the file that matches `what`, counted; null
  // when none does.
  DumpRule* find(const std::string& file, const std::string& kind, const std::string& what);

 private:
  std::vector<DumpRule> m_rules;
  std::vector<std::string> m_errors;
};

// The rules of the read-back tests (FixedPointRules.txt), one instance for
// every test of the program, so that the rules no difference needed can be
// told at its end.
DumpRules& readBackRules();

// The dump-relative paths of the files below `folder`, sorted.
std::vector<std::string> dumpFiles(const std::string& folder);

// The differences of `second` from `first` that no rule allows, each a line
// of text naming the file and where in it; at most `limit` of them.
std::vector<std::string> compareDumps(const std::string& first, const std::string& second, DumpRules& rules,
                                      std::size_t limit = 10);

// Two dumps compared object by object: an object is its elements in the
// XML files of a dump (the root form, the flat form, what the drawing pass
// drew for it), found by handle; the objects nested in an element are
// compared on their own, and what a file holds besides its objects once.
struct ObjectComparison {
  std::size_t objects = 0;    // objects of the first dump
  std::size_t identical = 0;  // the same in the second
  std::size_t differing = 0;  // in both, not the same
  std::size_t unexplainedObjects = 0;  // of those, where no rule allows it
  std::size_t missing = 0;    // not in the second at all
  std::size_t added = 0;      // only in the second
  // The differing objects by element name, for a report of where the rules
  // were needed.
  std::map<std::string, std::size_t> differingKinds;
  // The differences no rule allows and the objects missing, at most
  // `limit` lines.
  std::vector<std::string> unexplained;
};

ObjectComparison compareObjects(const std::string& first, const std::string& second, DumpRules& rules,
                                std::size_t limit = 10);

// The files of the two folders that are not the same bytes, as for
// compareDumps without any rule.
std::vector<std::string> differingFiles(const std::string& first, const std::string& second, std::size_t limit = 10);

}  // namespace qvtest
