// Conversion of a whole database between the state held in memory and the
// file versions: after a DXF load, before a DWG or DXF save, and the
// dictionary variables that record a few current settings for the files.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Base/String.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/SaveFileType.h>

class QVDbAnnotationScale;
class QVDbDictionary;
class QVDbDictionaryVar;

// After a load (`onLoad`): qvdbConvertOnLoad of the version the database
// holds; before a save: qvdbDecomposeForSave for `version`. From version 17
// on, the classes `version` needs join the class list and `version` with
// its maintenance release becomes the last-saved-as version.
void convertDatabaseTo(QVDbDatabase* database, QVDB::AcDbDwgVersion version, QVDB::SaveFileType type, bool onLoad);

// Brings a database loaded from a file of `fileVersion` up to date:
// round-trip header data, default tables and layouts, then the tables and
// the named-objects dictionary over their objects (unless the loader
// converts object by object). Versions up to 18 are not implemented.
// Always eOk.
QVDB::ErrorStatus qvdbConvertOnLoad(QVDbDatabase* database, QVDB::AcDbDwgVersion fileVersion,
                                    QVDB::SaveFileType type);

// Lets the tables and the named-objects dictionary decompose their objects
// for `targetVersion`; from 25 on, records CANNOSCALE, CTABLESTYLE and
// CMLEADERSTYLE as dictionary variables. Throws QVDB::ErrorStatus
// eNotApplicable when the current annotation scale cannot give its name.
void qvdbDecomposeForSave(QVDbDatabase* database, QVDB::AcDbDwgVersion targetVersion, QVDB::SaveFileType type);

// Sets the last-saved-as version and maintenance release, nothing else.
void qvDbSetCurrentVersion(QVDbDatabase* database, QVDB::AcDbDwgVersion version,
                           QVDB::MaintenanceReleaseVersion release);

// The maintenance release a conversion to `version` records.
QVDB::MaintenanceReleaseVersion maintenanceReleaseOf(QVDB::AcDbDwgVersion version);

// The scale's name; empty for a null scale. Throws QVDB::ErrorStatus
// eNotApplicable when the scale cannot give it.
QVDB::String convert_from_QVANNOSCALE(QVDbAnnotationScale* scale, QVDbDatabase* database);

// The variable `name` of "AcDbVariableDictionary", opened in `mode`; for
// write, the dictionary (stored in `variables`) and the variable are made
// when missing, and an entry of that name that is no variable is replaced.
// Otherwise null when missing.
QVDbDictionaryVar* getDictionaryVar(const QVDbDatabase* database, QVDbDictionary*& variables,
                                    const QVDB::String& name, QVDB::OpenMode mode);

// Sets the variable `name` to `value` unless it holds that already (a
// missing variable counts as holding `defaultValue`).
template <typename T>
void createDictVar(QVDbDatabase* database, QVDbDictionary*& variables, const QVDB::String& name, const T& value,
                   const T& defaultValue);

template <>
void createDictVar<QVDB::String>(QVDbDatabase* database, QVDbDictionary*& variables, const QVDB::String& name,
                                 const QVDB::String& value, const QVDB::String& defaultValue);
