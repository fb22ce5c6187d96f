// What a drawing holds, object by object, as the tests that save whole
// drawings compare it: each object's class, owner and extended data, and
// the rules of what a version's file leaves out on purpose.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class QVDbDatabase;

namespace qvtest {

// What the rules tell apart besides the class.
enum class Role {
  kPlain,
  // The "ACAD_FIELD" dictionary of an extension dictionary, and the fields
  // in it.
  kFieldDictionary,
  // The xrecord "ACDB_RECOMPOSE_DATA" of the named-objects dictionary.
  kRecomposeSet,
  // An extension dictionary without entries.
  kEmptyExtensionDictionary,
  // The variables "PSOLHEIGHT", "PSOLWIDTH" and "CANNOSCALE" of the variable
  // dictionary.
  kR2004Variable,
  // The xrecord "DWGPROPS" of the named-objects dictionary.
  kDrawingProperties,
  // The dictionary "ACDBHEADERROUNDTRIPXREC" of the named-objects dictionary
  // and its entries.
  kHeaderRoundTrip,
  // A visual style of the visual style dictionary whose name begins with
  // "*".
  kAnonymousVisualStyle,
  // A node of an evaluation graph (a dynamic block's parameters and
  // actions), other than a proxy.
  kGraphNode,
  // A proxy of DWG data of a version other than AC1014, and what it holds.
  kProxyOfOtherVersion,
  // A proxy of DXF groups, and what it holds.
  kProxyOfGroups,
};

struct Held {
  std::string kind;
  std::uint64_t owner = 0;
  Role role = Role::kPlain;
  // Each application's items, one line each.
  std::map<std::string, std::string> xdata;
};

// What a version's file leaves out on purpose: objects of the class (any
// class for a null kind) and role in saves of the kind up to the version.
struct LeftOut {
  const char* kind;
  Role role;
  bool dwg;
  bool dxf;
  int upTo;
  const char* reason;
};

// The rule that leaves the object out of a save of the kind and version,
// or none.
const LeftOut* leftOutBy(const Held& held, bool dxf, int version);

// The objects of the drawing by handle: those whose owner is in it in turn,
// up to the objects without an owner (the named-objects dictionary and the
// tables). The handles of objects whose owner is not in the drawing go to
// `strays`.
std::map<std::uint64_t, Held> heldObjects(QVDbDatabase& db, std::set<std::uint64_t>* strays = nullptr);
// Those and the objects whose owner is not in the drawing: every object the
// drawing holds. What an erased owner owned is none of them.
std::map<std::uint64_t, Held> allObjects(QVDbDatabase& db, std::set<std::uint64_t>* strays = nullptr);

}  // namespace qvtest
