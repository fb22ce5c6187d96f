// The pieces of the system-variable dictionary that its two halves share:
// the header variables and the quasi variables register through them.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/SysVarInfo.h>

class QVDbDatabase;
class QVRxDictionary;

namespace QVSysVars {

// Stores the entry under the name; an entry the name had before is deleted.
void put(QVRxDictionary& dictionary, const QVDB::String& name, QVSysVarInfo* entry);
// The same under an ASCII name, given upper case or, with `upper`, turned
// into upper case.
void putAscii(QVRxDictionary& dictionary, const char* prefix, const char* name, bool upper, QVSysVarInfo* entry);
// The 272 variables that live in the header of every database.
void registerHeaderVariables(QVRxDictionary& dictionary);
// Start-up: makes the dictionary now and puts its entries in on the first
// qvrxSysVar() (qvdbInitSysVarDict puts them in at once).
void deferEntries();
// The registry was emptied: a deferred fill no longer happens.
void dropDeferredEntries();

// Checks of a value handed to a setter: each throws invalid_argument for a
// null node or one whose code is of another kind, never reading its value.
void requireInteger(const resbuf* value);
void requireReal(const resbuf* value);

// An id as a node: code 1005 with the handle as upper-case hexadecimal
// text.
resbuf* idNode(const QVDbObjectId& id);
// The id of the node's handle in the database (null for a handle it does
// not know); throws invalid_argument for a node that holds no handle or for
// an object that opens as another class than `className` (proxies pass).
QVDbObjectId idOfValue(QVDbDatabase* database, const resbuf* value, const wchar_t* className);

}  // namespace QVSysVars
