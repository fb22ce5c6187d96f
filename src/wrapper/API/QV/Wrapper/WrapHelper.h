// WrapHelper: conversions of strings, ids, handles, statuses and enumerations
// between the facade and the engine. Every enumeration is a fixed table;
// a value outside it throws.
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Db/SeekType.h>
#include <QV/Db/Value.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Gi/GiRasterImage.h>
#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdCodePageId.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbHandle.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdGiRasterImage.h>
#include <QV/Wrapper/OdHatchPatternLine.h>
#include <QV/Wrapper/OdResult.h>
#include <QV/Wrapper/OdString.h>

class WrapHelper {
 public:
  static QVDB::String ToQV(const OdString& text);
  static OdString ToOd(const QVDB::String& text);
  static QVDbObjectId ToQV(const OdDbObjectId& id);
  static OdDbObjectId ToOd(const QVDbObjectId& id);
  static OdDbHandle ToOd(QVDbHandle handle);
  // One engine definition per line, in order.
  static QVArray<QVGiHatchPatternDefinition> ToQV(const OdArray<OdHatchPatternLine>& lines);

  // eOk, eNotApplicable, eFileNotFound and eDegenerateGeometry have facade
  // codes; any other status throws an OdError carrying its own number.
  static OdResult ToOd(QVDB::ErrorStatus status);

  static QVDB::code_page_id ToQV(OdCodePageId page);
  static OdCodePageId ToOd(QVDB::code_page_id page);
  static QVValue::FormatOption ToQV(OdValue::FormatOption option);
  static QVDB::OpenMode ToQV(OdDb::OpenMode mode);
  static OdDb::OpenMode ToOd(QVDB::OpenMode mode);
  static QVDB::SeekType ToQV(OdDb::FilerSeekType seek);
  static OdDb::FilerSeekType ToOd(QVDB::SeekType seek);
  // The engine's database open mode (1 deny write, 2 deny read and write,
  // 3 shared).
  static int ToQV(Oda::FileShareMode mode);
  static Oda::FileShareMode ToOdShareMode(int databaseOpenMode);
  static QVDB::MeasurementValue ToQV(OdDb::MeasurementValue value);
  static OdDb::MeasurementValue ToOd(QVDB::MeasurementValue value);
  static QVGiRasterImage::Units ToQV(OdGiRasterImage::Units units);
  static QVDB::AcDbDwgVersion ToQV(OdDb::DwgVersion version);
  static OdDb::DwgVersion ToOd(QVDB::AcDbDwgVersion version);
};
