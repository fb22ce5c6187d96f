// QVDimensionInfo: one value for each of the 78 dimension variables, the set
// a dimension style holds, read and written by DXF group code in the result
// buffer form that the per-object overrides use.
//
// The per-object overrides of dimension variables: the list of group-code
// and value pairs that an object keeps in its "ACAD" extended data after
// 1000 "DSTYLE" between 1002 "{" and "}", and the effective values of the
// variables that tolerance frames read (the object's override, else its
// style's value, else the drawing's standard style's, else the default of
// the drawing's measurement system).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DimVarList.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/MeasurementValue.h>

struct resbuf;
class QVDbDatabase;
class QVDbObject;

class QVDimensionInfo {
 public:
  // Every variable at its imperial default.
  QVDimensionInfo();

  // 0 gives the imperial defaults, any other value the metric ones; the
  // leading flag stays.
  void setDefaultVar(QVDB::MeasurementValue measurement);

  // A new single buffer with the variable of `code` (1040 reals; 1070 for
  // 16-bit integers, bytes widened with their sign, colour indexes and line
  // weights; 1071 0 or 1 for flags; 1000 texts; 1005 handles), which the
  // caller releases; null for a code that is no variable.
  resbuf* getByDxfCode(int code) const;
  // Stores the buffer's value into the variable of `code`; 5, 6 and 7 take
  // an arrowhead block name for DIMBLK, DIMBLK1 and DIMBLK2. A code that is
  // no variable changes nothing. A null buffer is logged and throws
  // logic_error "Invalid resbuf".
  void setByDxfCode(int code, const resbuf* value, QVDbDatabase* database);

  // The R14 variables DIMFIT and DIMUNIT, kept through DIMATFIT with
  // DIMTMOVE and DIMLUNIT with DIMFRAC.
  int dimfit() const;
  void setDimfit(int dimfit);
  void setDimunit(int dimunit);
  // Not implemented.
  int dimunit() const;

  // No group code; copied with the record.
  bool m_flag = false;
#define QV_DIMINFO_MEMBER(NAME, name, Name, T, code, imperial, metric) T m_##name;
  QV_DIM_VARIABLES(QV_DIMINFO_MEMBER)
#undef QV_DIMINFO_MEMBER
};

// The constructor's values, for writers that leave defaults out.
extern const QVDimensionInfo defaultDimensionInfo;

namespace QVDimOverrides {

// The value item of the first pair for `code` in the object's own list, or
// null. On a hit `chain` receives the copy of the object's "ACAD" data that
// holds the item (the caller releases it); otherwise it is left alone. A
// code item that is not a 1070 item ends the list there.
resbuf* getDimVar(const QVDbObject* object, int code, resbuf*& chain);

// The effective value of `code`: the object's override, else the value of
// the style `styleId`, else of the database's standard style. `chain` is
// what the caller releases, `value` the item inside it; both null when
// there is nothing to take it from. logic_error "File needs recovery." when
// the standard style's id leads to no object.
void getDimVar(const QVDbObjectId& styleId, int code, const QVDbObject* object, resbuf*& chain, resbuf*& value);

// Writes the override: a pair already there gets the new value in place, a
// new pair goes to the front of the list, and an object without a list gets
// "DSTYLE", "{", the pair, "}" right behind its application item. Takes
// `value`.
void setDimVar(QVDbObject* object, int code, resbuf* value);

// Removes the first pair for `code`. logic_error "Bad resbuf sequence" when
// the walk meets a code item that is neither a 1070 item nor "}".
void removeDimVar(QVDbObject* object, int code);

// The first 1002 "{" item of an "ACAD" chain, or null.
resbuf* findListStart(resbuf* chain);

}  // namespace QVDimOverrides

// The value item paired with `key` in the extended data of one application
// (its first item, the application name, skipped), or null; a pair cut
// short or an item that is not read as a 16-bit integer ends the search.
resbuf* findDimXdataValue(resbuf* chain, int key);

// Per variable Xxx (DIMTXSTY gives Dimtxsty): qvdbGetDimXxx, the effective
// value (the object's override when its value item has the variable's kind,
// else the style's, else the drawing's standard style's, else the default of
// the drawing's measurement system); qvdbSetDimXxx, which writes the
// override unchecked (the flag has no effect); qvdbOverrideFlag_DimXxx,
// whether the object's own list holds a pair; QVGetDimXxx, the metric
// default whatever the arguments.
#define QV_DIM_FUNCTION_DECL(NAME, name, Name, T, code, imperial, metric)                                  \
  typename QVDimVarGet<T>::type qvdbGet##Name(const QVDbObjectId& styleId, const QVDbObject* object);     \
  void qvdbSet##Name(QVDbObject* object, typename QVDimVarGet<T>::type value, bool flag);                  \
  bool qvdbOverrideFlag_##Name(const QVDbObject* object);                                                  \
  typename QVDimVarGet<T>::type QVGet##Name(const QVDbObjectId& styleId, const QVDbObject* object);
QV_DIM_VARIABLES(QV_DIM_FUNCTION_DECL)
#undef QV_DIM_FUNCTION_DECL
