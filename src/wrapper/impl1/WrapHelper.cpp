/*
 * Translates strings, ids, enumerations and hatch pattern lines between the facade's types and the
 * engine's. Most enumerations go through a table of pairs, read forwards by lookUp and backwards
 * by lookBack; wide runs of values use inRange and a cast. In both schemes a value that is not
 * accepted fails with eInvalidEnumValue, so it does not slip through as some other setting.
 */
#include <QV/Wrapper/WrapHelper.h>

#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdGeTypes.h>

#include "FacadeBoundary.h"

#include <utility>

QVGeTol OdGeContext::gTol(1e-10, 1e-10);

namespace {

// Scans the rows in order and takes the first match. The array reference lets the compiler deduce
// the row count, so adding a row needs no other change.
template <class A, class B, std::size_t N>
B lookUp(const std::pair<A, B> (&table)[N], A value) {
  for (const auto& row : table)
    if (row.first == value)
      return row.second;
  facade::fail(eInvalidEnumValue, QVWrapperMessages::kCannotFindEnum);
}

// Reads the same table from right to left. Where two rows share a right-hand value the earlier one
// wins, so row order matters.
template <class A, class B, std::size_t N>
A lookBack(const std::pair<A, B> (&table)[N], B value) {
  for (const auto& row : table)
    if (row.second == value)
      return row.first;
  facade::fail(eInvalidEnumValue, QVWrapperMessages::kCannotFindEnum);
}

// The numbers differ between the two sides only where a row says so; the engine's side is kept as
// int and cast by the callers.
const std::pair<OdDb::OpenMode, int> kOpenModes[] = {
    {OdDb::kNotOpen, 1024}, {OdDb::kForRead, 0}, {OdDb::kForWrite, 1}, {OdDb::kForNotify, 2}};

// Two modes share the value 3, so the way back is not unique: lookBack(3) gives kShareDenyRead,
// whose row comes first.
const std::pair<int, int> kShareModes[] = {{Oda::kShareDenyReadWrite, 2},
                                           {Oda::kShareDenyWrite, 1},
                                           {Oda::kShareDenyRead, 3},
                                           {Oda::kShareDenyNo, 3}};

// These rows map each number to itself, so the tables serve as lists of accepted values: seek type
// 3 has no row and fails.
const std::pair<int, int> kSeekTypes[] = {{0, 0}, {1, 1}, {2, 2}};
const std::pair<int, int> kMeasurements[] = {{0, 0}, {1, 1}};
// Only the single options are listed; a combination such as 1 | 2 = 3 has no row and is refused.
const std::pair<int, int> kFormatOptions[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {8, 8}};

// The version numbers agree on both sides, but there are gaps: 12 has no row, so converting it to
// the engine's type fails.
const std::pair<int, int> kDwgVersions[] = {{0, 0},   {11, 11}, {13, 13}, {16, 16}, {19, 19}, {20, 20},
                                            {21, 21}, {22, 22}, {23, 23}, {24, 24}, {25, 25}, {26, 26},
                                            {27, 27}, {28, 28}, {29, 29}, {30, 30}, {31, 31}, {32, 32},
                                            {33, 33}, {32766, 32766}, {32767, 32767}};

// Both ends belong to the range.
bool inRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

QVDB::String WrapHelper::ToQV(const OdString& text) {
  return text.engineString() == nullptr ? QVDB::String() : *text.engineString();
}

OdString WrapHelper::ToOd(const QVDB::String& text) { return OdString(text); }

QVDbObjectId WrapHelper::ToQV(const OdDbObjectId& id) { return static_cast<QVDbObjectId>(id); }

// Builds an empty facade id and writes the engine id into its storage.
OdDbObjectId WrapHelper::ToOd(const QVDbObjectId& id) {
  OdDbObjectId made;
  *made.engineId() = id;
  return made;
}

OdDbHandle WrapHelper::ToOd(QVDbHandle handle) {
  return OdDbHandle(static_cast<unsigned long>(static_cast<std::uint64_t>(handle)));
}

// Makes one engine definition per line and keeps the order; no lines give an empty array.
QVArray<QVGiHatchPatternDefinition> WrapHelper::ToQV(const OdArray<OdHatchPatternLine>& lines) {
  QVArray<QVGiHatchPatternDefinition> definitions;
  for (const OdHatchPatternLine& line : lines)
    definitions.push_back(QVGiHatchPatternDefinition(line.m_dLineAngle, line.m_basePoint.x, line.m_basePoint.y,
                                                     line.m_patternOffset.x, line.m_patternOffset.y, line.m_dashes));
  return definitions;
}

// Matches the four listed codes by name. Any other status is thrown as an OdError carrying its
// number, so a caller gets a return value for these four only.
OdResult WrapHelper::ToOd(QVDB::ErrorStatus status) {
  switch (status) {
    case QVDB::eOk:
      return eOk;
    case QVDB::eNotApplicable:
      return eNotApplicable;
    case QVDB::eFileNotFound:
      return eFileNotFound;
    case QVDB::eDegenerateGeometry:
      return eDegenerateGeometry;
    default:
      throw OdError(static_cast<OdResult>(status), QVWrapperMessages::kNotImplYet);
  }
}

QVDB::code_page_id WrapHelper::ToQV(OdCodePageId page) {
  // Accepts 0 to 46; 47 fails instead of being cast to a page that has no counterpart.
  if (!inRange(page, 0, 46))
    facade::fail(eInvalidEnumValue, QVWrapperMessages::kCannotFindEnum);
  return static_cast<QVDB::code_page_id>(page);
}

OdCodePageId WrapHelper::ToOd(QVDB::code_page_id page) {
  if (!inRange(page, 0, 46))
    facade::fail(eInvalidEnumValue, QVWrapperMessages::kCannotFindEnum);
  return static_cast<OdCodePageId>(page);
}

QVValue::FormatOption WrapHelper::ToQV(OdValue::FormatOption option) {
  return static_cast<QVValue::FormatOption>(lookUp(kFormatOptions, static_cast<int>(option)));
}

QVDB::OpenMode WrapHelper::ToQV(OdDb::OpenMode mode) { return static_cast<QVDB::OpenMode>(lookUp(kOpenModes, mode)); }

OdDb::OpenMode WrapHelper::ToOd(QVDB::OpenMode mode) { return lookBack(kOpenModes, static_cast<int>(mode)); }

QVDB::SeekType WrapHelper::ToQV(OdDb::FilerSeekType seek) {
  return static_cast<QVDB::SeekType>(lookUp(kSeekTypes, static_cast<int>(seek)));
}

OdDb::FilerSeekType WrapHelper::ToOd(QVDB::SeekType seek) {
  return static_cast<OdDb::FilerSeekType>(lookBack(kSeekTypes, static_cast<int>(seek)));
}

int WrapHelper::ToQV(Oda::FileShareMode mode) { return lookUp(kShareModes, static_cast<int>(mode)); }

// Takes the engine's open mode as a plain int; 1 gives kShareDenyWrite and 2 gives
// kShareDenyReadWrite.
Oda::FileShareMode WrapHelper::ToOdShareMode(int databaseOpenMode) {
  return static_cast<Oda::FileShareMode>(lookBack(kShareModes, databaseOpenMode));
}

QVDB::MeasurementValue WrapHelper::ToQV(OdDb::MeasurementValue value) {
  return static_cast<QVDB::MeasurementValue>(lookUp(kMeasurements, static_cast<int>(value)));
}

OdDb::MeasurementValue WrapHelper::ToOd(QVDB::MeasurementValue value) {
  return static_cast<OdDb::MeasurementValue>(lookBack(kMeasurements, static_cast<int>(value)));
}

QVGiRasterImage::Units WrapHelper::ToQV(OdGiRasterImage::Units units) {
  if (!inRange(units, 0, 20))
    facade::fail(eInvalidEnumValue, QVWrapperMessages::kCannotFindEnum);
  return static_cast<QVGiRasterImage::Units>(units);
}

QVDB::AcDbDwgVersion WrapHelper::ToQV(OdDb::DwgVersion version) {
  return static_cast<QVDB::AcDbDwgVersion>(lookUp(kDwgVersions, static_cast<int>(version)));
}

// Casts without consulting kDwgVersions, so this direction does not fail on a number without a
// row.
OdDb::DwgVersion WrapHelper::ToOd(QVDB::AcDbDwgVersion version) { return static_cast<OdDb::DwgVersion>(version); }
