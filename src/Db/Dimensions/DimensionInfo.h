// The per-object overrides of dimension variables: the list of group-code
// and value pairs that an object keeps in its "ACAD" extended data after
// 1000 "DSTYLE" between 1002 "{" and "}", and the effective values of the
// variables that tolerance frames read (the object's override, else its
// style's value, else the drawing's standard style's, else the default of
// the drawing's measurement system).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>

struct resbuf;
class QVDbObject;

namespace QVDimOverrides {

// The value item of the first pair for `code` in the object's own list, or
// null. On a hit `chain` receives the copy of the object's "ACAD" data that
// holds the item (the caller releases it); otherwise it is left alone. A
// code item that is not a 1070 item ends the list there.
resbuf* getDimVar(const QVDbObject* object, int code, resbuf*& chain);

// The first 1002 "{" item of an "ACAD" chain, or null.
resbuf* findListStart(resbuf* chain);

}  // namespace QVDimOverrides

QVCmColor qvdbGetDimclrd(const QVDbObjectId& styleId, const QVDbObject* object);
QVCmColor qvdbGetDimclrt(const QVDbObjectId& styleId, const QVDbObject* object);
QVDB::LineWeight qvdbGetDimlwd(const QVDbObjectId& styleId, const QVDbObject* object);
double qvdbGetDimscale(const QVDbObjectId& styleId, const QVDbObject* object);
QVDbObjectId qvdbGetDimtxsty(const QVDbObjectId& styleId, const QVDbObject* object);
double qvdbGetDimtxt(const QVDbObjectId& styleId, const QVDbObject* object);
