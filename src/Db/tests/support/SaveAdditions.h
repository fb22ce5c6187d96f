// What a save adds to a drawing and what it leaves out, by name, for the
// tests that compare a drawing with the file saved from it. Before writing
// AC1018 or later, a save makes sure of the detail and section view style
// dictionaries and records the current annotation scale, table style and
// multileader style as dictionary variables (the scale list comes with the
// current scale); it makes the standard materials ByLayer, ByBlock and
// Global that a drawing lacks; it writes the photometric records of lights;
// it leaves out anonymous visual styles nothing refers to.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class QVDbDatabase;

namespace qvtest {

// Keys of the named-objects dictionary that a save may add.
bool isSaveAddedRootKey(const std::wstring& key);
// Variables that a save may add to "AcDbVariableDictionary".
bool isSaveAddedVariable(const std::wstring& key);

// Handles of the objects of `saved` that the save added: those under the
// keys above, with every entry of a dictionary added, and the standard
// materials, and the lights' photometric records with their extension
// dictionaries, that `held` (the handles of the drawing before the save)
// does not name.
std::set<std::uint64_t> objectsASaveAdded(QVDbDatabase& saved, const std::set<std::uint64_t>& held);

// Handles of the photometric records, and of their extension dictionaries,
// that the load of `db` took back into its lights.
std::set<std::uint64_t> takenPhotometricRecords(QVDbDatabase& db);
// Whether a save of `db` makes objects anew that its load took back (the
// photometric records), so that each save moves the handle seed on.
bool savesRemakeObjects(QVDbDatabase& db);

// Handles of the anonymous custom visual styles of `db` that nothing
// refers to: a save leaves them out.
std::set<std::uint64_t> stylesASaveDrops(QVDbDatabase& db);

// Handles of the live objects of `db` that an erased owner (on their chain
// of owners) holds: a save leaves them out with it. What an owner the
// drawing lacks holds is kept.
std::set<std::uint64_t> objectsOfErasedOwners(QVDbDatabase& db);

}  // namespace qvtest
