/*
 * Turns an angle in radians into dimension text and files the three-point geometry to DWG, DXF and
 * XML. formatMeasurement fills a style record, hands the angle to formatDimStrWithLimsAndTols with
 * formatAngularDimStr as the number formatter, and puts the result into the text template. The leg
 * points and the vertex are plain fields, while the arc point may live in the context data of the
 * current scale, so callers reach it through arcPoint and setArcPoint. The filing methods run the
 * base part first and then add the points of this kind.
 */
#include "Dimensions/Db3PointAngularDimensionImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DimStrFormat.h>
#include <QV/Db/UnitsFormatter.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"

#include <cwchar>

namespace {

constexpr wchar_t k3PointSubclass[] = L"AcDb3PointAngularDimension";
constexpr wchar_t k3PointXmlName[] = L"QvDb3PointAngularDimension";
constexpr double kPi = 3.14159265358979323846;

void writeMarker(IQVXmlDBFiler& filer, const QVDbObject* object, const wchar_t* fallback) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : fallback, L"SubclassMarker", 100, false);
}

// The search runs over the source text and not over inserted values, so a value that itself holds
// the marker is not expanded again. The marker must not be empty, or `from` would stand still.
// With marker "<>" and value "90", "<> typ <>" becomes "90 typ 90".
QVDB::String replaceAll(const QVDB::String& text, const wchar_t* marker, const QVDB::String& value) {
  const QVDB::String pattern(marker);
  QVDB::String result;
  unsigned long from = 0;
  for (unsigned long at = text.find(marker); at != QVDB::String::npos; at = text.find(marker, from)) {
    result += text.substr(from, at - from);
    result += value;
    from = at + pattern.length();
  }
  result += text.substr(from);
  return result;
}

}  // namespace

// ============================================================ formatting

void formatAngularDimStr(QVDB::String& out, double value, short unit, short precision, double, short zeroSuppress,
                         wchar_t decimalSeparator, short, bool, bool, double) {
  // The argument is a bit set: 1 asks for leading zeros to be dropped, 2 for trailing ones, 3 for
  // both. The degrees-minutes-seconds branch uses neither flag.
  const bool leading = (zeroSuppress & 1) != 0;
  const bool trailing = (zeroSuppress & 2) != 0;
  switch (unit) {
    case 0:
    case 4:
      // Radians to degrees: pi / 2 gives 90, followed by the degree sign.
      formatDimDecStr(out, leading, trailing, precision, value / kPi * 180.0, 0.0, decimalSeparator);
      out += L"\u00B0";
      break;
    case 1:
      // The letter d in the formatA result is swapped for the degree sign, so this branch shows
      // the same symbol as decimal degrees.
      out = replaceAll(QVUnitsFormatter::formatA(value, QVUnitsFormatter::kDegMinSec, precision, 0, 0, nullptr), L"d",
                       QVDB::String(L"\u00B0"));
      break;
    case 2:
      // A full turn is 400 gradians, so pi / 2 gives 100 and then "g".
      formatDimDecStr(out, leading, trailing, precision, value * 200.0 / kPi, 0.0, decimalSeparator);
      out += L"g";
      break;
    case 3:
      formatDimDecStr(out, leading, trailing, precision, value, 0.0, decimalSeparator);
      out += L"r";
      break;
    default:
      QV_FATAL();
  }
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::formatMeasurement(QVDB::String& result, double value,
                                                                    const wchar_t* text) const {
  // Null selects the entity's own text. An empty string is a different request: it shows the bare
  // measurement even when m_text is set.
  const QVDB::String templ = text != nullptr ? QVDB::String(text) : m_text;
  QVDbDimStyleTableRecord record;
  QVDbDimStyleTableRecordImpl::getDimstyleData(m_dimStyle, publicObject(), &record);
  const QVDimensionInfo& v = QVDbDimStyleTableRecordImpl::getImpl(&record)->m_info;
  const bool hasMeasured = templ.find(L"<>") != QVDB::String::npos;
  // Fixed text without "<>" stands in for the measurement, so no number is formatted; the prefix
  // for m_dimtolj further down still applies to it.
  if (!templ.isEmpty() && !hasMeasured) {
    result = templ;
  } else {
    // An angular precision of -1 falls back to the linear one: m_dimadec -1 with m_dimdec 2 gives
    // precision 2.
    const short precision = v.m_dimadec == -1 ? v.m_dimdec : v.m_dimadec;
    double minus = v.m_dimtm;
    double plus = v.m_dimtp;
    // For units 0 to 2 the tolerances are held in the display unit, while the formatter works in
    // radians like `value`. A tolerance of 0.5 degrees becomes about 0.00873 here, and
    // formatAngularDimStr turns that back into 0.5.
    switch (v.m_dimaunit) {
      case 0:
      case 1:
        minus = minus * kPi / 180.0;
        plus = plus * kPi / 180.0;
        break;
      case 2:
        minus = minus * kPi / 200.0;
        plus = plus * kPi / 200.0;
        break;
      default:
        break;
    }
    const QVDB::MeasurementValue system = database() != nullptr ? database()->getMEASUREMENT() : QVDB::kEnglish;
    QVDB::String shown;
    // Limits are requested only when tolerances are off, so with both flags set the tolerance form
    // wins. The angle stays in radians up to the callback, which does the unit conversion.
    formatDimStrWithLimsAndTols(shown, v.m_dimlim && !v.m_dimtol, v.m_dimtol, value, v.m_dimaunit, minus, plus,
                                v.m_dimazin, v.m_dimtfac, precision, 0.0, static_cast<wchar_t>(v.m_dimdsep), 0,
                                v.m_dimtxt, v.m_dimazin, precision, v.m_dimpost, true, v.m_dimalt, dimtaln(), system,
                                &formatAngularDimStr);
    result = hasMeasured ? replaceAll(templ, L"<>", shown) : shown;
  }
  if (v.m_dimtolj != 0) {
    wchar_t code[16];
    // A value of 1 puts "\A1;" in front of the text. Sixteen characters hold every 32-bit int: two
    // for the code, at most eleven for the number, then the semicolon and the terminator make 15.
    std::swprintf(code, 16, L"\\A%i;", static_cast<int>(v.m_dimtolj));
    result = QVDB::String(code) + result;
  }
  return QVDB::eOk;
}

// ============================================================ three points

QVDb3PointAngularDimensionImpl::QVDb3PointAngularDimensionImpl() = default;

QVDb3PointAngularDimensionImpl::~QVDb3PointAngularDimensionImpl() = default;

QVDb3PointAngularDimensionImpl* QVDb3PointAngularDimensionImpl::getImpl(const QVDbDimension* dimension) {
  // The cast is unchecked, so the dimension must hold an impl of this kind or one derived from it.
  return static_cast<QVDb3PointAngularDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

void QVDb3PointAngularDimensionImpl::updateMeasurement() {}

QVDbAngularDimensionObjectContextData* QVDb3PointAngularDimensionImpl::currentAngularContextData() const {
  // Null both when there is no current data and when the data belongs to another dimension kind;
  // callers then use the entity's own field.
  return dynamic_cast<QVDbAngularDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

QVGePoint3d QVDb3PointAngularDimensionImpl::arcPoint() const {
  const QVDbAngularDimensionObjectContextData* data = currentAngularContextData();
  return data != nullptr && !data->isDefaultContextData() ? data->arcPoint() : ownArcPoint();
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::setArcPoint(const QVGePoint3d& point) {
  QVDbAngularDimensionObjectContextData* data = currentAngularContextData();
  // The entity's own field stands for the default scale. Default data therefore gets the point in
  // both places, data of another scale gets it alone and the field keeps its value, and without
  // data only the field is written.
  if (data == nullptr || data->isDefaultContextData())
    ownArcPoint() = point;
  if (data != nullptr)
    data->setArcPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::setXLine1Point(const QVGePoint3d& point) {
  m_xLine1Point = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::setXLine2Point(const QVGePoint3d& point) {
  m_xLine2Point = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::setCenterPoint(const QVGePoint3d& point) {
  m_centerPoint = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // DWG fields carry no tags, so the order must match dwgOutFields. The arc point goes straight
  // into m_defPoint, past the current scale's data.
  m_defPoint = filer->ReadPoint3d();
  m_xLine1Point = filer->ReadPoint3d();
  m_xLine2Point = filer->ReadPoint3d();
  m_centerPoint = filer->ReadPoint3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_defPoint);
  filer->WritePoint3d(m_xLine1Point);
  filer->WritePoint3d(m_xLine2Point);
  filer->WritePoint3d(m_centerPoint);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing section is not an error: the load succeeds and the three points keep the values they
  // had.
  if (!filer->AtSubclassData(k3PointSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 13:
        filer->ReadPoint3d(m_xLine1Point);
        break;
      case 14:
        filer->ReadPoint3d(m_xLine2Point);
        break;
      case 15:
        filer->ReadPoint3d(m_centerPoint);
        break;
      // Groups of other kinds are skipped, never the end of the load.
      case 16:
      case 40:
      case 50:
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3PointAngularDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(k3PointSubclass);
  // Codes 13, 14 and 15 must stay the ones dxfInFields reads back into the same fields.
  filer->WritePoint3d(13, m_xLine1Point);
  filer->WritePoint3d(14, m_xLine2Point);
  filer->WritePoint3d(15, m_centerPoint);
  return QVDB::eOk;
}

void QVDb3PointAngularDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  writeMarker(filer, publicObject(), k3PointXmlName);
  QVDB::WriteXmlDump(filer, m_xLine1Point, L"DefPoint1", -1);
  QVDB::WriteXmlDump(filer, m_xLine2Point, L"DefPoint2", -1);
  QVDB::WriteXmlDump(filer, m_centerPoint, L"DefPoint3", -1);
}
