// QVDimUtil: static functions of dimensioning: the conversions between the
// retired variables DIMFIT and DIMUNIT and the pairs that replaced them
// (DIMATFIT with DIMTMOVE, DIMLUNIT with DIMFRAC), and the lookup of
// arrowhead blocks by name.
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

  // The block of an arrowhead name in the database's block table, or of the
  // name with a leading "_" when the name has none and is not found; null
  // for an empty name, for "." and when neither exists. runtime_error
  // "eNoDatabase" without a database.
  static QVDbObjectId findArrowId(const QVDB::String& name, const QVDbDatabase* database);
  // The arrowhead name of a block: its name without a leading "_". A header
  // read from an R14 file may hold the name only (`nameRead`), while its
  // block is not read.
  static QVDB::String arrowName(const QVDbObjectId& block, const QVDB::String& nameRead);
};
