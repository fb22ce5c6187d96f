// Header values that a drawing saved in an older format carries in its
// named-objects dictionary: moved into the database after a DXF load, their
// carriers removed.
#pragma once

#include <QV/Db/SaveFileType.h>

class QVDbDatabase;

// The entries of "ACDBHEADERROUNDTRIPXREC" that R14 files carry become
// header variables. A malformed "DIMSTYLEDATA" list ends in the fatal error.
void LoadHeaderStateFromR14RoundTripData(QVDbDatabase* database);
// Repairs the variable dictionary, restores the colour and material
// dictionaries, removes "ACDBHEADERROUNDTRIPXREC" and resolves "DWGPROPS".
void LoadHeaderStateFromR15RoundTripData(QVDbDatabase* database, QVDB::SaveFileType type);
// "DWGPROPS" becomes the database's summary information. logic_error
// "eNullObjectPointer" for a null database.
void resolveSummaryInfoForR15(QVDbDatabase* database, QVDB::SaveFileType type);
