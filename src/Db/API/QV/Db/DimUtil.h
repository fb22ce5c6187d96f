// QVDimUtil: static functions of dimensioning: the conversions between the
// retired variables DIMFIT and DIMUNIT and the pairs that replaced them
// (DIMATFIT with DIMTMOVE, DIMLUNIT with DIMFRAC), the lookup of arrowhead
// blocks by name with the creation of the nineteen built-in ones, and the
// names of arrowhead blocks.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

class QVDbDatabase;

class QVDimUtil {
 public:
  // DIMFIT of a DIMATFIT 0..3 and a DIMTMOVE 0..2; 3 for anything else.
  static int dimfit(int dimatfit, int dimtmove);
  // From DIMFIT 0..5; any other value gives DIMATFIT 3 and DIMTMOVE 0.
  static int dimatfit(int dimfit);
  static int dimtmove(int dimfit);
  // From DIMUNIT 1..8; any other value gives 2 for both.
  static int dimlunit(int dimunit);
  static int dimfrac(int dimunit);
  // Not implemented.
  static int dimunit(int dimlunit, int dimfrac);
  // The DIMUNIT an R14 file holds for DIMLUNIT with DIMFRAC, so that
  // dimlunit and dimfrac give both back: the exact pair where there is one,
  // else the DIMUNIT of the unit alone, decimal (2) for a unit R14 lacks.
  static int r14Dimunit(int dimlunit, int dimfrac);

  // The name of an arrowhead block without its leading "_"; empty for the
  // null id and for an id that is no symbol-table record.
  static QVDB::String arrowName(QVDbObjectId arrowId);
  // Not implemented.
  static bool isBuiltInArrow(const QVDB::String& name);
  // Whether the arrowhead (the part of an xref or bound name after its last
  // "|" or "$") is one of those that have no length: None, Oblique,
  // ArchTick, DotSmall, Integral, Small.
  static bool isZeroLengthArrow(const QVDB::String& name);

  // The block of an arrowhead name in the database's block table, or of the
  // name with a leading "_" when the name has none and is not found; null
  // for an empty name, for "." and when neither exists. runtime_error
  // "eNoDatabase" without a database.
  static QVDbObjectId findArrowId(const QVDB::String& name, const QVDbDatabase* database);
  // As findArrowId; a missing built-in arrowhead has its block made.
  static QVDbObjectId getArrowId(const QVDB::String& name, QVDbDatabase* database);
  // As arrowName; a header read from an R14 file may hold the name only
  // (`nameRead`), while its block is not read.
  static QVDB::String arrowName(const QVDbObjectId& block, const QVDB::String& nameRead);
};

// The block of the built-in arrowhead `name` (with or without its "_", in
// any case) made in the database; a block of that name that is there
// already is returned as it is. Null for any other name.
QVDbObjectId exCreateArrowHead(QVDbDatabase* database, const wchar_t* name);
