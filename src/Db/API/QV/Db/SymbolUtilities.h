// QVSymbolUtilities: static functions on the names of symbol-table records:
// standard names, name tests, ids by name, names by id and the check of a
// proposed name against tables of allowed characters.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/MeasurementValue.h>

class QVDbDatabase;

class QVSymbolUtilities {
 public:
  // Allowed characters: pairs of inclusive bounds allowed anywhere, and
  // triples of position mask and bounds; each table ends with a 0.
  static const unsigned s_ValidRanges_Base[];
  static const unsigned s_ValidRanges_Adv[];
  static constexpr unsigned kNameIsValid = 0xFFFFFFFFu;

  // --- standard names. Version codes up to 16 use the R12 block names.
  static QVDB::String blockModelSpaceName(QVDB::AcDbDwgVersion version = QVDB::kDHL_1032);
  static QVDB::String blockPaperSpaceName(QVDB::AcDbDwgVersion version = QVDB::kDHL_1032);
  static QVDB::String layerZeroName();
  static QVDB::String layerDefpointsName();
  static QVDB::String linetypeByBlockName();
  static QVDB::String linetypeByLayerName();
  static QVDB::String linetypeContinuousName();
  static QVDB::String regAppAcadName();
  static QVDB::String textStyleStandardName();
  static QVDB::String MLineStyleStandardName();
  static QVDB::String textAcadMLinestyle();
  static QVDB::String viewportActiveName();
  // "Standard" for imperial drawings, "ISO-25" for metric ones.
  static QVDB::String dimStyleStandardName(QVDB::MeasurementValue measurement);

  // --- name tests, without regard to case
  static bool isBlockModelSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version = QVDB::kDHL_1032);
  static bool isBlockPaperSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version = QVDB::kDHL_1032);
  static bool isLayerZeroName(const QVDB::String& name);
  static bool isLayerDefpointsName(const QVDB::String& name);
  static bool isLinetypeByBlockName(const QVDB::String& name);
  static bool isLinetypeByLayerName(const QVDB::String& name);
  static bool isLinetypeContinuousName(const QVDB::String& name);
  static bool isTextStyleStandardName(const QVDB::String& name);
  static bool isViewportActiveName(const QVDB::String& name);

  // --- ids of standard records
  static QVDbObjectId blockModelSpaceId(const QVDbDatabase* db);
  static QVDbObjectId blockPaperSpaceId(const QVDbDatabase* db);
  // The multiline style "Standard" (null when the dictionary has none);
  // logic_error "eInvalidDrawing" for an empty dictionary.
  static QVDbObjectId MLineStyleStandardId(const QVDbDatabase* db);

  // --- ids by name. The null id without a database; otherwise the id of the
  // record `name` of the database's table: "File needs recovery." when the
  // table does not open, logic_error "Cannot get RecordId" when it holds no
  // such name.
  static QVDbObjectId getBlockId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getDimStyleId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getLayerId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getLinetypeId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getRegAppId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getTextStyleId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getUCSId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getViewId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getViewportId(const QVDB::String& name, const QVDbDatabase* db);
  // The layer of that name, added to the layer table when missing; "."
  // gives the null id and makes nothing, as does a database without a
  // layer table.
  static QVDbObjectId layerId(const QVDbDatabase* db, const QVDB::String& name);

  // --- names from ids
  // The name of the symbol-table record `id`, erased records included; empty
  // when the id opens no record.
  static QVDB::String getSymbolName(const QVDbObjectId& id);
  // eNullObjectId when nothing opens (erased records not opened),
  // eInvalidInput for an object that is no record.
  static QVDB::ErrorStatus getSymbolName(QVDB::String& name, QVDbObjectId id);
  // The name of a registered-application record; an id that does not open
  // as one is an internal inconsistency.
  static QVDB::String getRegAppName(const QVDbObjectId& id);

  // kNameIsValid when every character of the name is allowed at its place,
  // else the position of the first that is not; 0 for an empty name.
  // `xrefName` allows the vertical bar between other characters.
  static unsigned verifySymbolName(const QVDB::String& name, bool xrefName, const unsigned* base,
                                   const unsigned* advanced);

  // Not implemented.
  static bool isBlockLayoutName(const QVDB::String& name);
  static bool isRegAppAcadName(const QVDB::String& name);
  static QVDbObjectId layerZeroId(const QVDbDatabase* db);
  static QVDbObjectId layerDefpointsId(const QVDbDatabase* db);
  static QVDbObjectId linetypeByBlockId(const QVDbDatabase* db);
  static QVDbObjectId linetypeByLayerId(const QVDbDatabase* db);
  static QVDbObjectId linetypeContinuousId(const QVDbDatabase* db);
  static QVDbObjectId regAppAcadId(const QVDbDatabase* db);
  static QVDbObjectId textStyleStandardId(const QVDbDatabase* db);
};
