// The system-variable dictionary: one process-wide dictionary, kept in the
// system registry under "QVDB_SYSVARDICT", through which every database's
// header variables and the quasi variables are read and set by name
// (QVDbDatabase::getSysVar and setSysVar). An entry holds no database state:
// each call is given the database to work on.
//
// Values cross as single result-buffer nodes with extended-data codes: 1040
// real, 1070 16-bit integer (also colour indexes and enumerations), 1071
// 32-bit integer (also flags and transparencies), 1000 text, 1005 handle as
// upper-case hexadecimal text, 1010 point, 160 64-bit integer and dates.
#pragma once

#include <QV/Base/RxObject.h>

struct resbuf;
class QVDbDatabase;
class QVRxDictionary;

class QVSysVarInfo : public QVRxObject {
 public:
  // A new node holding the variable's value; the caller releases it with
  // relRb.
  using Getter = resbuf* (*)(const QVDbDatabase* database);
  // Stores the value of the node; the caller keeps the node.
  using Setter = void (*)(QVDbDatabase* database, const resbuf*& value);
  // Called by the field evaluator after the getter with the slot that holds
  // the getter's node; it may replace the node.
  using EvaluationHook = void (*)(QVDbDatabase* database, resbuf** slot, int);

  // A null setter makes the variable read-only.
  QVSysVarInfo(Getter getter, Setter setter, EvaluationHook hook = nullptr)
      : getter(getter), setter(setter), evaluationHook(hook) {}

  Getter getter;
  Setter setter;
  EvaluationHook evaluationHook;
};

// The dictionary, made on the first call; null when the registry holds
// something else under its key. Start-up makes it and puts in its entries
// on the first call.
QVRxDictionary* qvrxSysVar();
// Puts the header variables into the dictionary, then the quasi variables
// (initQuasiVars), which take the place of entries of the same name.
void qvdbInitSysVarDict();
// The quasi variables; a second call replaces each of their entries.
void initQuasiVars();
