// Setting a system variable of the working drawing by name from a result
// buffer, as ADS clients do. Only WIPEOUTFRAME is taken.
#pragma once

#include <QV/Base/String.h>

struct resbuf;
class QVDbDatabase;

namespace QVDB {
// The ADS answers of qvedSetVar.
inline constexpr int kSetVarDone = 5100;
inline constexpr int kSetVarRejected = -5003;
}  // namespace QVDB

// WIPEOUTFRAME with a 16-bit value (5003) goes to the drawing's wipeout
// variables and to its variable dictionary: kSetVarDone. A null name or
// value, or no working drawing, is kSetVarRejected with nothing changed.
// Any other name or type is not implemented.
int qvedSetVar(const wchar_t* name, const resbuf* value);

// Stores the variable in the drawing's "AcDbVariableDictionary", which is
// made when missing; a value equal to `defaultValue` removes its entry.
// Nothing happens without a database. Built for int.
template <class T>
void setDictVar(QVDbDatabase* database, QVDB::String name, const T& value, const T& defaultValue);
template <>
void setDictVar<int>(QVDbDatabase* database, QVDB::String name, const int& value, const int& defaultValue);
