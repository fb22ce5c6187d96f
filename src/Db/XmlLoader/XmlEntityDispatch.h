// The entity elements a block table record holds, by name: each file of
// entity processors registers its rows here when the library loads, so that
// a new kind is one more file.
#pragma once

#include "XmlLoader/XmlObjectTemplates.h"

#include <initializer_list>
#include <utility>

namespace XmlProcessor {

// Makes the processor of an entity element, its attributes read; null when
// the element was refused.
using EntityFactory = std::unique_ptr<IBase> (*)(XmlfileSAXHandler* handler, int attributeCount,
                                                 const char** attributes);

struct EntityRow {
  const char* element;
  EntityFactory make;
};

// Adds rows (an element name already there keeps its first row); true, for
// a registration at namespace scope.
bool registerEntities(std::initializer_list<EntityRow> rows);
// The factory of an element name; null for a name no file registered.
EntityFactory entityFactory(const char* element);

template <class P>
std::unique_ptr<IBase> entity(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  return made(std::make_unique<P>(handler), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
