// Sections of an object's extended data of the application "ACAD": each
// starts with a 1000 item naming it, followed by a fixed row of values. Older
// DWG versions keep there what their records have no field for.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>

#include <initializer_list>

class QVDbObjectImpl;

namespace QVDB {
namespace AcadSections {

// The object's "ACAD" chain, or a new chain of its 1001 item alone.
ResBufChain chainOf(const QVDbObjectImpl& object);
// Whether the object keeps "ACAD" data at all: without, it holds no section.
bool held(const QVDbObjectImpl& object);
// Unlinks every section `name` from `chain` (which starts with its 1001
// item) whose name item is followed by items of `codes` in that order:
// the name and those items. True when anything went.
bool drop(resbuf* chain, const wchar_t* name, std::initializer_list<int> codes);
// Links `section` (a name item and its values) right after the chain's
// first item, ahead of what the chain held.
void insertFront(resbuf* chain, resbuf* section);

// Items of a section.
resbuf* text(const QVDB::String& value);
resbuf* int16(short value);
resbuf* int32(int value);
resbuf* handle(const QVDbObjectId& id);
// `first` with the items after it linked in order; returns `first`.
resbuf* link(std::initializer_list<resbuf*> items);

}  // namespace AcadSections
}  // namespace QVDB
