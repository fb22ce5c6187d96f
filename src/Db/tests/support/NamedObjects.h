// A drawing's named-objects dictionary for tests that need one: made, added
// to the database and made the database's root.
#pragma once

class QVDbDatabase;
class QVDbDictionary;

namespace qvtest {

QVDbDictionary* addNamedObjectsDictionary(QVDbDatabase& db);

}  // namespace qvtest
