// The processors of the symbol tables other than the block table and of
// their records. A table offers itself to the database as its table of that
// kind; each record joins the table of the element it stands in.
#pragma once

#include "XmlLoader/XmlObjectTemplates.h"

namespace XmlProcessor {

// The processor of the table element `name` under "QvDbObjects", its
// attributes read and its id offered to the database; null for a name that
// is no such table, or a table refused.
std::unique_ptr<IBase> symbolTableFor(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes);

// The processor of a record element of the list of objects no other element
// holds (a record its table does not list), its attributes read; null for a
// name that is no such record, or a record refused.
std::unique_ptr<IBase> unlistedRecordFor(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                         const char** attributes);

}  // namespace XmlProcessor
