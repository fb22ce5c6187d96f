/*
 * Holds the options of a drawing import together with the table that pairs ACAD line types with
 * Tarven line styles. Objects are handed out by reference count, while the values sit in static
 * fields, so what is set through one object is seen through the next. The table is filled from a
 * map file or, when that cannot be read, from a few built-in rows. Each map line is split at its
 * bars into one row, and a library style it names is added to the current document on the way, so
 * the result depends on which document is current. Settings are saved and loaded as an unlabelled
 * sequence of lines, which ties both directions to the same order.
 */
#include "ACADRead/Tuning.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/TextConversions.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Files.h>
#include <tarven/Resources.h>
#include <tarven/StyleLibrary.h>

#include <cmath>
#include <cwchar>
#include <string>

std::wstring nameFileSpecSymbols;
SymbolsReplacementList arraySpecSymbols;

bool AcadTuning::inch = false;
bool AcadTuning::newFile = true;
bool AcadTuning::convertToWindows = false;
bool AcadTuning::castToT5Text = false;
bool AcadTuning::castToT5LStyles = false;
std::wstring AcadTuning::nameFileLStyles;
double AcadTuning::acadScale = 1.0;
double AcadTuning::koefDxfTextHeightForRead = 1.0;
double AcadTuning::narrowDxfForRead = 1.0;
bool AcadTuning::blindMode = false;
bool AcadTuning::docNotFound = false;
bool AcadTuning::curLayer = false;
bool AcadTuning::storeToModelSpace = true;
std::vector<std::unique_ptr<LStylesAcadAndT5>> AcadTuning::lineTypesAndStyles;
bool AcadTuning::createMacroFlag = true;
bool AcadTuning::m_UpdateExtents = true;
bool AcadTuning::m_ExactVPortLimits = false;
PLTypeModify AcadTuning::modifyPolyLineFlag = pl_toLine;
double AcadTuning::stepHatchFotPolyLine = 0.25;
bool AcadTuning::m_readingDynBlParam = false;

namespace {

constexpr unsigned kMapErrorId = 714;  // ST_LSTYLES_ERROR
constexpr int kTuningInterface = 7;
constexpr int kBaseInterface = 1;
constexpr wchar_t kBar = L'|';
constexpr wchar_t kByteOrderMark = 0xFEFF;
// Tarven's system line styles are numbered below this (sti_sysTotalCurveStyles).
constexpr int kSystemCurveStyles = 25;
// A style id packs its kind into the top two bits and its number into the low fourteen: 0x8005 is
// number 5 of the library kind.
constexpr uint16_t kNumberBits = 0x3FFF;
constexpr uint16_t kKindBits = 0xC000;
constexpr uint16_t kLibraryKind = 0x8000;
constexpr double kThickTolerance = 1e-6;
constexpr const wchar_t* kLibraryKindName = L"curve user style library";

// Both kind bits are compared, since the top bit alone is not enough: 0xC005 has it too, but masks
// to 0xC000 and is refused.
bool isLibraryKind(const WsStyleId& id) { return (id.value & kKindBits) == kLibraryKind; }

// Writes both line-end characters itself, because readLine stops at the carriage return and then
// drops one more character. The flush brings a write error into the stream's state at once.
void writeLine(std::wostream& stream, const std::wstring& text) {
  stream << text << L"\r\n";
  stream.flush();
}

template <typename T>
void writeValue(std::wostream& stream, T value) {
  stream << value << L"\r\n";
  stream.flush();
}

// Into value only when the stream gives one: a failed extraction must not
// overwrite what is held.
template <typename T>
void readValue(std::wistream& stream, T& value) {
  // A failed extraction leaves the stream failed as well, so the values read after it through here
  // also keep what they hold.
  T read{};
  if (stream >> read)
    value = read;
}

bool readLine(std::wistream& stream, std::wstring& line) {
  if (!std::getline(stream, line, L'\r'))
    return false;
  // Takes the line feed after the carriage return; left in place, it would become the first
  // character of the next line.
  stream.get();
  return true;
}

// The id the library style gets in the current document; none when the
// library, the style or the document's definitions are missing.
bool takeLibraryStyle(const std::wstring& path, int number, WsStyleId& id) {
  // From here on the library is open and has to reach the close below, whether or not the style is
  // found. id is written only on success.
  StyleLibrary* library = OpenStyleLibrary(path, kLibraryKindName, nullptr, false, false, nullptr);
  if (!library)
    return false;
  bool taken = false;
  if (const GrUserCurveStyle* style = library->FindStyle(StylePath{0, number})) {
    if (WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer()) {
      // The definition is built from a copy because the found style belongs to the library, which
      // is closed before this returns.
      const GrUserCurveStyle copy(*style);
      id = container->AddDefinition(std::make_unique<GrUserCurveStyleLibDefinition>(copy, path));
      taken = true;
    }
  }
  CloseStyleLibrary(library);
  return taken;
}

}  // namespace

// Runs the special-symbol loader on the shared name and table, so creating a further object loads
// over them again.
AcadTuning::AcadTuning() {
  LoadSpecSymbols(false, nameFileSpecSymbols, arraySpecSymbols).GetFileNameAndArraySymbols(false);
}

bool CreateInterfaceAcadTuning(ACADIFC_Unknow** ifc) {
  if (!ifc)
    return false;
  // The count starts at 0 and QueryInterface raises it to 1, so the caller holds the only
  // reference and one ExtRelease deletes the object.
  auto* tuning = new AcadTuning;
  tuning->QueryInterface(kBaseInterface, reinterpret_cast<void**>(ifc));
  return true;
}

bool AcadTuning::QueryInterface(int numInterface, void** ifc) {
  if (!ifc)
    return false;
  // The pointer is cast to the requested interface before it is stored, as a void pointer can no
  // longer be adjusted to the right base. An unknown number gives null and takes no reference.
  if (numInterface == kBaseInterface) {
    *ifc = static_cast<ACADIFC_Unknow*>(this);
  } else if (numInterface == kTuningInterface) {
    *ifc = static_cast<ACADIFC_Tuning*>(this);
  } else {
    *ifc = nullptr;
    return false;
  }
  ExtAddRef();
  return true;
}

unsigned AcadTuning::ExtAddRef() { return ++countReference; }

unsigned AcadTuning::ExtRelease() {
  if (countReference == 0)
    return 0;
  if (--countReference == 0) {
    // No member may be touched after this, which is why the return below is a literal 0.
    delete this;
    return 0;
  }
  return countReference;
}

const std::wstring& AcadTuning::GetNameFileLStyles(bool fill) {
  if (fill)
    fillMapOrDefault();
  return nameFileLStyles;
}

void AcadTuning::SetNameFileLStyles(const std::wstring& name, bool fill) {
  nameFileLStyles = name;
  if (fill)
    fillMapOrDefault();
}

// Reads the named map, or falls back to the default rows. An empty name, or a nonzero answer from
// IOSFileExists, leads to the defaults silently; only a map that was tried and failed shows the
// error.
void AcadTuning::fillMapOrDefault() {
  if (!nameFileLStyles.empty() && IOSFileExists(nameFileLStyles) == 0) {
    if (FillArrayLStylesFromFile())
      return;
    LibCECoreFunc::Error(ItResId(kMapErrorId, ModuleInstance()).str());
  }
  SetDefaultLStyles();
}

void AcadTuning::SetDefaultLStyles() {
  // The name goes too, since the rows no longer come from that file. A caller who still needs it
  // must take it before this runs.
  nameFileLStyles.clear();
  lineTypesAndStyles.clear();
  const std::pair<const wchar_t*, int> rows[] = {{L"Continuous", 1}, {L"Center", 3}, {L"Dashed", 4}, {L"Divide", 8}};
  for (const auto& [type, style] : rows) {
    auto row = std::make_unique<LStylesAcadAndT5>();
    row->lineTypeACAD = type;
    row->lineStyleT5 = WsStyleId(style, WsStyleId::cs_system);
    lineTypesAndStyles.push_back(std::move(row));
  }
}

// The pointer leads into the row itself. Rows are held by unique_ptr, so inserting others does not
// move it, but deleting the row or refilling the table leaves it dangling.
const std::wstring* AcadTuning::GetAcadLineType(unsigned i) {
  return i < lineTypesAndStyles.size() ? &lineTypesAndStyles[i]->lineTypeACAD : nullptr;
}

bool AcadTuning::SetAcadLineTypeAndColor(unsigned i, int acadColor, const std::wstring& type, double lineThick) {
  if (i >= lineTypesAndStyles.size())
    return false;
  LStylesAcadAndT5& row = *lineTypesAndStyles[i];
  row.lineTypeACAD = type;
  row.acadColor = acadColor;
  row.lineThick = lineThick;
  return true;
}

void AcadTuning::SetLineTypeParam(unsigned i, const std::wstring& type, const WsStyleId& style, int acadColor,
                                  double lineThick) {
  if (i >= lineTypesAndStyles.size())
    return;
  LStylesAcadAndT5& row = *lineTypesAndStyles[i];
  row.lineTypeACAD = type;
  row.lineStyleT5 = style;
  row.acadColor = acadColor;
  row.lineThick = lineThick;
}

// An index past the end gives 0, which a row may hold as well; compare with GetSizeLStyles to tell
// the two apart.
int AcadTuning::GetAcadLineColor(unsigned i) {
  return i < lineTypesAndStyles.size() ? lineTypesAndStyles[i]->acadColor : 0;
}

double AcadTuning::GetAcadLineThick(unsigned i) {
  return i < lineTypesAndStyles.size() ? lineTypesAndStyles[i]->lineThick : 0.0;
}

WsStyleId AcadTuning::GetT5LineStyle(unsigned i) {
  return i < lineTypesAndStyles.size() ? lineTypesAndStyles[i]->lineStyleT5 : WsStyleId();
}

bool AcadTuning::SetT5LineStyle(unsigned i, const WsStyleId& style) {
  if (i >= lineTypesAndStyles.size())
    return false;
  lineTypesAndStyles[i]->lineStyleT5 = style;
  return true;
}

bool AcadTuning::InsertLineTypeAndStyle(unsigned i, int acadColor, const std::wstring& type, const WsStyleId& style,
                                        double lineThick) {
  auto row = std::make_unique<LStylesAcadAndT5>();
  row->acadColor = acadColor;
  row->lineTypeACAD = type;
  row->lineStyleT5 = style;
  row->lineThick = lineThick;
  // An index at or past the end appends: with 4 rows, 2 inserts before the third row and 9 adds a
  // fifth.
  const auto at = i < lineTypesAndStyles.size() ? lineTypesAndStyles.begin() + i : lineTypesAndStyles.end();
  lineTypesAndStyles.insert(at, std::move(row));
  return true;
}

bool AcadTuning::DeleteLineTypeAndStyle(unsigned i) {
  if (i >= lineTypesAndStyles.size())
    return false;
  lineTypesAndStyles.erase(lineTypesAndStyles.begin() + i);
  return true;
}

// Matches on the whole id, kind bits included, and also asks for the from-library flag and the
// library definition type. The scan does not stop at a match, so the last of several is returned.
const WsStyleLibDefinition* AcadTuning::GetLibraryStyleDefinition(const WsStyleId& style) {
  if (!isLibraryKind(style))
    return nullptr;
  const WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer();
  if (!container || container->IsEmpty())
    return nullptr;
  const WsStyleLibDefinition* found = nullptr;
  for (std::size_t i = 0; i < container->GetCount(); ++i) {
    const WsStyleDefinition* definition = container->GetDefinition(i);
    if (definition && definition->GetStyleId().value == style.value &&
        (definition->GetFlags() & WsStyleDefinition::flagFromLibrary) != 0)
      if (const auto* library = dynamic_cast<const WsStyleLibDefinition*>(definition))
        found = library;
  }
  return found;
}

// Writes one line per row as type, colour, number, thickness and path, each closed by a bar. It
// writes no byte-order mark, though the reader that opens the map by name demands one, so that has
// to be in the stream beforehand.
bool AcadTuning::FillFileLStylesFromArrayFile(std::wostream& stream) {
  if (!stream || lineTypesAndStyles.empty())
    return false;
  for (const auto& row : lineTypesAndStyles) {
    // For a library style the library's own number is written, not the document's, because
    // takeLibraryStyle looks the style up by it when the map is read.
    const WsStyleLibDefinition* library = GetLibraryStyleDefinition(row->lineStyleT5);
    stream << row->lineTypeACAD << kBar << row->acadColor << kBar;
    if (library)
      stream << static_cast<long long>(library->GetNumber());
    else
      stream << (row->lineStyleT5.value & kNumberBits);
    stream << kBar;
    // A thickness within 1e-6 of noThick counts as unset and is left out: type Center, colour 3,
    // style 3 becomes Center|3|3| and nothing more.
    if (std::fabs(row->lineThick - LStylesAcadAndT5::noThick) > kThickTolerance) {
      stream << classicnumbers::Format(L"%g", row->lineThick) << kBar;
    } else if (library) {
      // Keeps the empty thickness field, so that the path stays the fifth one. Without this bar
      // the path would be read as a thickness.
      stream << kBar;
    }
    if (library) {
      const std::wstring* path = library->GetPath();
      stream << (path ? *path : std::wstring()) << kBar;
    }
    stream << L"\r\n";
    stream.flush();
  }
  // A stream that took nothing (a closed file) wrote no map.
  return bool(stream);
}

bool AcadTuning::FillArrayLStylesFromFile() {
  if (nameFileLStyles.empty())
    return false;
  // The old rows go before the file is opened, so a failure below leaves the table empty;
  // fillMapOrDefault then puts the defaults in.
  lineTypesAndStyles.clear();
  std::wifstream stream;
  if (!depr_Facets::OpenUcs2(stream, nameFileLStyles))
    return false;
  if (stream.get() != kByteOrderMark)
    return false;
  return FillArrayLStylesFromFile(stream);
}

bool AcadTuning::FillArrayLStylesFromFile(std::wifstream& stream) {
  std::wstring line;
  // The first line is read up to the line feed and keeps its carriage return. That does no harm
  // after a closing bar, since ProcessLineLCS drops text no bar follows.
  std::getline(stream, line, L'\n');
  // A line counts only when a line end follows it.
  while (stream.good()) {
    ProcessLineLCS(line);
    std::getline(stream, line, L'\r');
    stream.get();
  }
  return true;
}

// Adds exactly one row per call, even for an empty line. A field is stored when its closing bar is
// met, so Center|3|3| sets type, colour and style and leaves the thickness at its default.
void AcadTuning::ProcessLineLCS(const std::wstring& line) {
  auto row = std::make_unique<LStylesAcadAndT5>();
  bool libraryRow = false;
  bool numberHandled = false;
  int number = 1;
  std::size_t field = 0;
  std::wstring text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A bar in the first position is taken as text, so a line type name may begin with one.
    if (line[i] != kBar || i == 0) {
      text += line[i];
      continue;
    }
    switch (field++) {
      case 0:
        row->lineTypeACAD = text;
        break;
      case 1:
        if (!text.empty())
          if (const std::optional<int> color = LibFunc::StrToInt(text))
            row->acadColor = *color;
        break;
      case 2: {
        numberHandled = true;
        const std::optional<unsigned> value = text.empty() ? std::nullopt : LibFunc::StrToUint(text);
        // Masked to fourteen bits, so 16385 becomes 1; an empty or unreadable number becomes 1
        // too. It is kept aside because a path in a later field needs it for the library lookup.
        number = value ? int(*value & kNumberBits) : 1;
        row->lineStyleT5 = WsStyleId(number, WsStyleId::cs_system);
        break;
      }
      case 3:
        if (!text.empty())
          row->lineThick = classicnumbers::ToDouble(text.c_str());
        break;
      case 4: {
        WsStyleId id;
        if (takeLibraryStyle(text, number, id))
          row->lineStyleT5 = id;
        else
          row->lineStyleT5 = WsStyleId(uint16_t((row->lineStyleT5.value & kKindBits) | 1));
        libraryRow = true;
        break;
      }
      default:
        break;
    }
    text.clear();
  }
  // The kind is settled only after the whole line is seen, as the path comes after the number. A
  // library row gets the library kind, so a failed lookup ends as 0x8001. Without a path only
  // numbers below 25 stand: 24 is kept, 30 becomes system style 1.
  if (!line.empty()) {
    if (libraryRow)
      row->lineStyleT5 = WsStyleId(uint16_t(kLibraryKind | (row->lineStyleT5.value & kNumberBits)));
    else if (numberHandled && number >= kSystemCurveStyles)
      row->lineStyleT5 = WsStyleId(1, WsStyleId::cs_system);
  }
  lineTypesAndStyles.push_back(std::move(row));
}

void AcadTuning::LoadSpecSymbFrom(const std::wstring& acsFile) {
  // The loader gets a local name, so whatever it does to that argument stays out of acsFile.
  std::wstring name = acsFile;
  LoadSpecSymbols(false, name, arraySpecSymbols).GetFileNameAndArraySymbols(false);
}

void AcadTuning::ResetMapSpecSymbols() {
  std::wstring name;
  LoadSpecSymbols(false, name, arraySpecSymbols).FillArraySymbols();
}

void AcadTuning::Load(std::wifstream& stream) {
  std::wstring version;
  if (!readLine(stream, version) || version != kVersion) {
    stream.setstate(std::ios::failbit);
    return;
  }
  // The values carry no labels, so this order must match Save line for line; a new option has to
  // be added to both at the same place.
  readValue(stream, newFile);
  readValue(stream, blindMode);
  readValue(stream, curLayer);
  readValue(stream, inch);
  readValue(stream, acadScale);
  readValue(stream, storeToModelSpace);
  readValue(stream, convertToWindows);
  readValue(stream, castToT5Text);
  readValue(stream, koefDxfTextHeightForRead);
  readValue(stream, narrowDxfForRead);
  readValue(stream, castToT5LStyles);
  readValue(stream, stepHatchFotPolyLine);
  // Read through an int that starts at the current value, so a failed read casts the same choice
  // back. The file holds the enumerator's number, so renumbering PLTypeModify changes what saved
  // settings mean.
  int polyline = modifyPolyLineFlag;
  readValue(stream, polyline);
  modifyPolyLineFlag = PLTypeModify(polyline);
  m_convertOptions.Load(stream);
  // Extracting a value stops in front of its line end. These two reads take the carriage return
  // and line feed, or the name below would come out empty.
  stream.get();
  stream.get();
  std::wstring name;
  if (readLine(stream, name)) {
    nameFileSpecSymbols = name;
    LoadSpecSymbFrom(nameFileSpecSymbols);
  }
  // Takes the name alone; the rows stay as they are until a call such as GetNameFileLStyles(true)
  // fills them.
  if (readLine(stream, name))
    nameFileLStyles = name;
}

void AcadTuning::Save(std::wostream& stream) {
  writeLine(stream, kVersion);
  writeValue(stream, newFile);
  writeValue(stream, blindMode);
  writeValue(stream, curLayer);
  writeValue(stream, inch);
  writeValue(stream, acadScale);
  writeValue(stream, storeToModelSpace);
  writeValue(stream, convertToWindows);
  writeValue(stream, castToT5Text);
  writeValue(stream, koefDxfTextHeightForRead);
  writeValue(stream, narrowDxfForRead);
  writeValue(stream, castToT5LStyles);
  writeValue(stream, stepHatchFotPolyLine);
  writeValue(stream, int(modifyPolyLineFlag));
  m_convertOptions.Save(stream);
  writeLine(stream, nameFileSpecSymbols);
  writeLine(stream, nameFileLStyles);
}
