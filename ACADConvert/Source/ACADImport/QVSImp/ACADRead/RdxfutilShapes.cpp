/*
 * Finds a shape from an SHX file and turns its drawing codes into lines and arcs inside a fragment
 * definition. A request tries the record of earlier results first, then the named file, then files
 * chosen before, and finally asks the user. A file is loaded as bytes and split into records, and
 * the matching record's codes are run by an interpreter that moves a current point under a scale.
 * Point, scale and line type are shared state, so they have to be set before the codes run.
 * Failures are recorded too, which keeps the same question from being repeated.
 */
#include "ACADRead/RdxfutilShapes.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>
#include <tarven/PrintView.h>
#include <tarven/Product.h>
#include <tarven/ReadErrorDialog.h>
#include <tarven/Resources.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The first and third messages serve a shape sought by name, the second and fourth one sought by
// number; SelectAnotherFileNameAndReadShape shows them in pairs, as text and details.
constexpr unsigned SHAPE_FILE_FIND_ERROR1 = 747;
constexpr unsigned SHAPE_FILE_FIND_ERROR2 = 748;
constexpr unsigned SHAPE_FILE_FIND_ERROR3 = 749;
constexpr unsigned SHAPE_FILE_FIND_ERROR4 = 750;
constexpr unsigned SHAPE_DLG_FILE_TEXT = 862;
constexpr unsigned SHAPE_DLG_SELECT_BUTTON = 863;
constexpr unsigned SHAPE_DLG_IGNOR_BUTTON = 864;
constexpr unsigned SHAPE_DLG_CHANCEL_BUTTON = 865;
constexpr unsigned SHAPE_DLG_TEXT1 = 866;
constexpr unsigned SHAPE_DLG_USEFORALL = 867;
constexpr unsigned SHAPE_DLG_FILTER = 868;
constexpr int kShapeHelpId = 12520;
// The message texts hold at most so many characters.
constexpr std::size_t kMessageLength = 127;
// Names that agree in their first 127 characters count as equal, however they go on.
constexpr std::size_t kNameCompareLength = 127;

// Only answerSelect leads to another file and only answerIgnoreAll silences later questions; the
// other two give up on the present shape.
enum Answer { answerCancel = 0, answerSelect = 1, answerIgnoreAll = 2, answerSkip = 3 };

// Vector directions of codes 16-255, and the factor that makes a length
// count along the major axis.
constexpr double kVectorAngle[16] = {0,   26.5650511771,  45,  63.4349488229,  90,  116.5650511771,
                                     135, 153.4349488229, 180, 206.5650511771, 225, 243.4349488229,
                                     270, 296.5650511771, 315, 333.4349488229};
// Direction 1 with length 2 gives 2 * 1.118 = 2.236 at 26.565 degrees, which is 2 across and 1 up:
// the length counts on the longer axis.
double vectorFactor(int direction) {
  if (direction % 4 == 0)
    return 1.0;
  return direction % 2 == 0 ? 1.414213562373 : 1.11803398875;
}

std::wstring resource(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// The resource is the format; what comes from the drawing only its argument.
std::wstring fillMessage(unsigned id, const std::wstring& argument) {
  const std::wstring format = resource(id);
  std::wstring text;
  // If the format did not take the argument, it is appended after a space, so the shape's name or
  // number still shows, as far as the length limit allows.
  if (!LU_CombineTextWithFormat(format, argument, text) || text == format)
    text = format.empty() ? argument : format + L" " + argument;
  if (text.size() > kMessageLength)
    text.resize(kMessageLength);
  return text;
}

std::wstring fileNamePart(const std::wstring& path) {
  std::wstring name;
  if (IOSFileExtract(path, name) != 0)
    return path;
  return name;
}

// Record names in the file are single bytes, so the sought name is brought to the same form; a
// character above 255 becomes '?'.
std::string eightBit(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text)
    out.push_back(c >= 0 && c < 256 ? char(c) : '?');
  return out;
}

// Only a regular file is read: a device or a pipe named by a drawing would
// block or never end.
bool readRegularFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
  std::error_code error;
  const std::filesystem::path fsPath = QVFileName::toPath(path);
  if (fsPath.empty() || !std::filesystem::is_regular_file(fsPath, error) || error)
    return false;
  XFile file;
  if (!file.Open(path, XFile::modeRead))
    return false;
  const std::int64_t length = file.GetLength();
  // Checked before the buffer is allocated, so the file's stated length cannot ask for more than
  // kMaxFileSize.
  if (length < 0 || length > RU_ShapeContainer::kMaxFileSize)
    return false;
  bytes.assign(std::size_t(length), 0);
  const std::size_t read = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
  // A short read leaves only the bytes that really arrived. An empty file counts as read and
  // simply yields no records.
  bytes.resize(read);
  return true;
}

bool sameName(const std::string& a, const char* b) {
  if (!b)
    return false;
  return a.substr(0, kNameCompareLength) == std::string(b).substr(0, kNameCompareLength);
}

}  // namespace

// Static, so it is shared by all containers. It is both part of the match in
// FindFragmentInExisting and the line type of the strokes drawn.
WsStyleId RU_ShapeContainer::typeLN;

// Also notes the document that is current at this moment; FindFragmentInExisting uses the fragment
// only while that document is current again.
ShapeFragment::ShapeFragment(const std::wstring& name, int index, const WsStyleId& lineType,
                             const std::wstring& fileName, const tvapi::IInsertionDefinitionPtr& fragment)
    : m_name(name),
      m_index(index),
      m_fileName(fileName),
      m_lineType(lineType),
      m_fragment(fragment),
      m_doc(LibFunc::GetCurrentDocument()) {}

// Skips the header up to the byte 0x1A, takes the record count from the six bytes after it, then
// reads an index of number and size pairs followed by the definitions. Damaged data ends the list
// early, and the records read until then are returned.
std::vector<ShxRecord> ReadShxRecords(const std::vector<unsigned char>& bytes) {
  std::vector<ShxRecord> records;
  const std::size_t size = bytes.size();
  // Low byte first. It does not check bounds, so each caller makes sure that the bytes are there.
  auto word = [&](std::size_t at) { return int(bytes[at]) | (int(bytes[at + 1]) << 8); };
  std::size_t pos = 0;
  while (pos < size && bytes[pos] != 0x1A)
    ++pos;
  if (pos >= size)
    return records;
  ++pos;
  if (size - pos < 6)
    return records;
  const int count = word(pos + 4);
  pos += 6;
  std::vector<std::pair<int, std::size_t>> index;
  // The count is the file's word: only the records the file holds are read.
  index.reserve(std::min<std::size_t>(std::size_t(count), (size - pos) / 4));
  for (int i = 0; i < count && size - pos >= 4; ++i, pos += 4)
    index.emplace_back(word(pos), std::size_t(word(pos + 2)));
  // Definitions follow one another in index order without offsets of their own, so each start
  // depends on the sizes before it.
  for (const auto& [number, defSize] : index) {
    const std::size_t end = pos + std::min(defSize, size - pos);
    const auto zero = std::find(bytes.begin() + std::ptrdiff_t(pos), bytes.begin() + std::ptrdiff_t(end), 0);
    // A definition shorter than its name, or past the end, does not fit;
    // what follows it cannot be found either.
    if (zero == bytes.begin() + std::ptrdiff_t(end))
      break;
    const std::size_t nameLength = std::size_t(zero - bytes.begin()) - pos;
    ShxRecord record;
    record.number = number;
    record.name.assign(reinterpret_cast<const char*>(bytes.data() + pos), nameLength);
    record.codeOffset = pos + nameLength + 1;
    // Cannot go below zero, as the closing zero was found within defSize. A size of 10 with the
    // name "ABC" leaves 10 - 4 = 6 code bytes.
    record.codeLength = defSize - (nameLength + 1);
    if (record.codeLength > size - record.codeOffset)
      break;
    pos = record.codeOffset + record.codeLength;
    records.push_back(std::move(record));
  }
  return records;
}

// filePath is also an output: it may come back as the path in the current folder or as the file
// the user chose.
tvapi::IInsertionDefinitionPtr RU_ShapeContainer::GetShapeFragmentByIndex(std::wstring& filePath,
                                                                          const WsStyleId& id, int index) {
  // Has to come first, since both the search of earlier results and the drawing read typeLN.
  typeLN = id;
  const std::wstring name = fileNamePart(filePath);
  tvapi::IInsertionDefinitionPtr result = FindFragmentInExisting(name, index);
  // A shape from the cache is recorded already.
  if (result)
    return result;
  result = ScanCurrentFile(filePath, name, index);
  if (!result && !fileList.empty()) {
    // Loops over a copy, and takes each path by value, because ScanCurrentFile may rewrite the
    // path it is given.
    const std::vector<std::wstring> listed = fileList;
    // The first listed file that holds the shape gives it; a later one
    // without it would lose the shape found.
    for (std::wstring path : listed)
      if (!result && LibFunc::CompareWStrNCS(fileNamePart(path), name))
        result = ScanCurrentFile(path, name, index);
  }
  if (!result) {
    result = SelectAnotherFileNameAndReadShape(filePath, name, index);
    if (result)
      fileList.push_back(filePath);
  }
  // Without a result this stores a null fragment, and that is the entry IsItInBlackList looks for.
  // A shape already listed as failed gets no second entry.
  if (!IsItInBlackList(name, index))
    shapeFrArr.emplace_back(name, index, typeLN, filePath, result);
  return result;
}

void RU_ShapeContainer::Reset() {
  fileList.clear();
  shapeFrArr.clear();
  ignorAll = false;
  curPoint = DPoint();
}

tvapi::IInsertionDefinitionPtr RU_ShapeContainer::FindFragmentInExisting(const std::wstring& name, int index) {
  // Goes from the newest record to the oldest, so the latest result wins.
  for (std::size_t i = shapeFrArr.size(); i-- > 0;) {
    const ShapeFragment& record = shapeFrArr[i];
    // A shape number means that shape of that file: another file's shape of
    // the same number is another shape.
    const bool match = index > 0 ? record.m_index == index && record.m_name == name : record.m_name == name;
    if (!match || !record.m_fragment || record.m_lineType.value != typeLN.value)
      continue;
    const tvapi::ITarvenDocument2DPtr current(LibFunc::GetCurrentDocument());
    // A fragment made in another document cannot serve here. The record is dropped and the search
    // ends, so the caller reads the shape again; the reference to the record is not used after the
    // erase.
    if (record.m_doc.get() != current.get()) {
      shapeFrArr.erase(shapeFrArr.begin() + std::ptrdiff_t(i));
      return nullptr;
    }
    return record.m_fragment;
  }
  return nullptr;
}

bool RU_ShapeContainer::IsItInBlackList(const std::wstring& name, int index) const {
  return std::any_of(shapeFrArr.begin(), shapeFrArr.end(), [&](const ShapeFragment& record) {
    if (record.m_fragment || record.m_name != name)
      return false;
    // An index of 0 or less asks whether anything under this name has failed, whatever its number.
    return index <= 0 || record.m_index == index;
  });
}

tvapi::IInsertionDefinitionPtr RU_ShapeContainer::ScanCurrentFile(std::wstring& filePath, const std::wstring& name,
                                                                  int index) {
  // A result other than 0 is taken as a missing file, and the same file name is then tried in the
  // current folder. The caller's path changes with it.
  if (IOSFileExists(filePath) != 0) {
    std::wstring folder;
    IOSGetCurrentDirectory(folder);
    if (folder.empty() || folder.back() != L'/')
      folder += L'/';
    filePath = folder + fileNamePart(filePath);
  }
  return ScanShpFileAndFindShapeByName(filePath, name, index);
}

// Draws the shape into a new fragment definition and returns it only if the shape was found and
// its document closed properly.
tvapi::IInsertionDefinitionPtr RU_ShapeContainer::ScanShpFileAndFindShapeByName(const std::wstring& fileName,
                                                                                const std::wstring& shapeName,
                                                                                int index) {
  if (fileName.find(L"shx") == std::wstring::npos && fileName.find(L"SHX") == std::wstring::npos)
    return nullptr;
  std::vector<unsigned char> bytes;
  if (!readRegularFile(fileName, bytes))
    return nullptr;
  // Made only after the bytes are in memory, so an unreadable file creates no definition.
  tvapi::IInsertionDefinitionPtr definition =
      LibFunc::LocalFragmentDefinition(shapeName.empty() ? std::wstring(L"shape") : shapeName);
  if (!definition)
    return nullptr;
  tvapi::ITarvenDocument2DPtr document = definition->GetDocument();
  if (!document)
    return nullptr;
  LibFunc::Doc2DDispatcher& dispatcher = LibFunc::Doc2DDispatcher::GetDocDisp();
  // The early returns all lie before this call, so ResetCurDoc below is reached on each normal way
  // out.
  dispatcher.AddCurDoc(tvapi::ITarvenDocumentPtr(document));
  // Must precede the search, which looks through the records built from these bytes.
  SetFileBytes(std::move(bytes));
  // Each shape starts at the origin with scale 1; otherwise the end point and scale of the shape
  // before would carry over.
  curPoint = DPoint();
  coef = 1.0;
  const bool found = FindAndReadShapeByNameOrNumber(eightBit(shapeName).c_str(), index);
  const bool closed = LibFunc::CloseDocument(tvapi::IAPIObjectPtr(document), true);
  dispatcher.DeletTmpObjs();
  dispatcher.ResetCurDoc();
  SetFileBytes({});
  if (!found || !closed)
    return nullptr;
  return definition;
}

// The observer's mode can answer without a dialog: 1 skips this shape, another value except 0
// ignores them all. At 0 an answer kept for all comes next, and the dialog is the last resort.
int RU_ShapeContainer::ask(const std::wstring& filePath) {
  const int mode = GetSyFileObserver().GetAnswerMode();
  if (mode == 1)
    return answerSkip;
  if (mode != 0)
    return answerIgnoreAll;
  if (m_useForAll.IsAnswerForAll())
    return m_useForAll.GetAnswer();
  dialogs::ReadErrorDialogParam param;
  param.title_ = GetFullProductName();
  param.errorText_ = resource(SHAPE_DLG_FILE_TEXT);
  param.positiveButton_ = resource(SHAPE_DLG_SELECT_BUTTON);
  param.negativeButton_ = resource(SHAPE_DLG_IGNOR_BUTTON);
  param.cancelButton_ = resource(SHAPE_DLG_CHANCEL_BUTTON);
  param.checkBoxTitle_ = resource(SHAPE_DLG_USEFORALL);
  param.isChecked_ = m_useForAll.IsForAll();
  param.detailsLabel_ = resource(SHAPE_DLG_TEXT1);
  param.detailsText_ = filePath;
  param.helpId_ = kShapeHelpId;
  int answer = answerCancel;
  switch (dialogs::ShowReadErrorDialog(param)) {
    case dialogs::rdPositive: answer = answerSelect; break;
    case dialogs::rdNegative: answer = answerIgnoreAll; break;
    case dialogs::rdCancel: answer = answerSkip; break;
    default: break;
  }
  // Stored with the check box's state, so that the next call can return it without asking.
  m_useForAll.SetAnswer(answer, param.isChecked_);
  return answer;
}

tvapi::IInsertionDefinitionPtr RU_ShapeContainer::SelectAnotherFileNameAndReadShape(std::wstring& filePath,
                                                                                    const std::wstring& name,
                                                                                    int index) {
  // The index 0 makes one earlier failure under this name enough to stop further questions about
  // it.
  if (ignorAll || IsItInBlackList(name, 0))
    return nullptr;
  const std::wstring text = index != 0 ? fillMessage(SHAPE_FILE_FIND_ERROR2, std::to_wstring(index))
                                       : fillMessage(SHAPE_FILE_FIND_ERROR1, name);
  const std::wstring details = index != 0 ? fillMessage(SHAPE_FILE_FIND_ERROR4, std::to_wstring(index))
                                          : fillMessage(SHAPE_FILE_FIND_ERROR3, name);
  LibCECoreFunc::Error(text + L"\n" + details + L" " + filePath);
  const int answer = ask(filePath);
  if (answer == answerSelect) {
    std::wstring path;
    const bool remembered = m_useForAll.GetFilePathInCurDir(filePath, path);
    if (!remembered) {
      path = filePath;
      if (!LibCECoreFunc::ChoiceFile(L"*.shx", resource(SHAPE_DLG_FILTER), path, false, -1) || path.empty())
        return nullptr;
    }
    m_useForAll.InitDirectoyNameForAll(path);
    // On success filePath is replaced by the path that worked, which GetShapeFragmentByIndex then
    // adds to fileList.
    tvapi::IInsertionDefinitionPtr result = ScanCurrentFile(path, name, index);
    if (result) {
      filePath = path;
      return result;
    }
    // The remembered folder would give the same file again: the question
    // ends here rather than repeat for ever.
    if (remembered)
      return nullptr;
    // The chosen file lacks the shape, so the question is put again for that file. This repeats
    // until a file fits or the user gives another answer or leaves the file choice.
    result = SelectAnotherFileNameAndReadShape(path, name, index);
    if (result)
      filePath = path;
    return result;
  }
  if (m_useForAll.IsForAll())
    m_useForAll.Cancel();
  if (answer == answerIgnoreAll)
    ignorAll = true;
  return nullptr;
}

// Replaces bytes and records together, because the records hold offsets into m_bytes; an empty
// vector clears both.
void RU_ShapeContainer::SetFileBytes(std::vector<unsigned char> bytes) {
  m_bytes = std::move(bytes);
  m_records = ReadShxRecords(m_bytes);
}

// A number other than 0 decides alone; with 0 the name is compared. The first match is drawn, and
// true means found, even if its codes draw nothing.
bool RU_ShapeContainer::FindAndReadShapeByNameOrNumber(const char* shape, int indexShape) {
  for (const ShxRecord& record : m_records) {
    const bool match = indexShape != 0 ? record.number == indexShape : sameName(record.name, shape);
    if (!match)
      continue;
    // Reset only at the outermost shape, so that the limit on subshapes covers the drawing as a
    // whole.
    if (m_depth == 0)
      m_subshapes = 0;
    return drawShape(record, true);
  }
  return false;
}

bool RU_ShapeContainer::FindAndReadShapeByNumber(int index) { return FindAndReadShapeByNameOrNumber(nullptr, index); }

bool RU_ShapeContainer::drawShape(const ShxRecord& record, bool penDown) {
  const auto first = m_bytes.begin() + std::ptrdiff_t(record.codeOffset);
  readShape(std::vector<unsigned char>(first, first + std::ptrdiff_t(record.codeLength)), penDown);
  return true;
}

void RU_ShapeContainer::ReadShape(const std::vector<unsigned char>& codes) { readShape(codes, true); }

// Interprets the codes one by one. The pen state and the point stack belong to this call, so a
// subshape cannot change its caller's, while curPoint and coef are members and keep what the
// subshape left.
void RU_ShapeContainer::readShape(const std::vector<unsigned char>& codes, bool penDown) {
  std::size_t at = 0;
  // A byte past the end reads as 0, which ends the shape.
  auto next = [&]() -> unsigned char { return at < codes.size() ? codes[at++] : 0; };
  auto nextSigned = [&]() { return double(static_cast<signed char>(next())); };
  std::vector<DPoint> stack;
  for (;;) {
    const unsigned char code = next();
    switch (code) {
      case 0: return;
      case 1: penDown = true; break;
      case 2: penDown = false; break;
      case 3: {
        // A divisor of 0 would make the scale infinite.
        const unsigned char divisor = next();
        if (divisor != 0)
          coef /= divisor;
        break;
      }
      // Factors accumulate: a division by 2 followed by a multiplication by 3 leaves a starting
      // scale of 1 at 1.5.
      case 4: coef *= next(); break;
      case 5: stack.push_back(curPoint); break;
      case 6:
        if (!stack.empty()) {
          curPoint = stack.back();
          stack.pop_back();
        }
        break;
      case 7: {
        // Read before the limits are tested, so a refused subshape does not leave its number to be
        // taken for the next code. The limits also end a shape that calls itself.
        const int number = next();
        if (m_depth >= kMaxSubshapeDepth || m_subshapes >= kMaxSubshapes)
          break;
        ++m_subshapes;
        const auto record = std::find_if(m_records.begin(), m_records.end(),
                                         [&](const ShxRecord& r) { return r.number == number; });
        if (record != m_records.end()) {
          ++m_depth;
          drawShape(*record, penDown);
          --m_depth;
        }
        break;
      }
      case 8: {
        // The two declarations are evaluated from left to right, so dx gets the first byte and dy
        // the second.
        const double dx = nextSigned(), dy = nextSigned();
        GetNextPoint(dx * coef, dy * coef, penDown);
        break;
      }
      case 9:
        // Pairs go on until (0, 0). Reading past the end yields zeros, so a list without its end
        // mark stops too.
        for (;;) {
          const double dx = nextSigned(), dy = nextSigned();
          if (dx == 0 && dy == 0)
            break;
          GetNextPoint(dx * coef, dy * coef, penDown);
        }
        break;
      case 10: {
        const double radius = next() * coef;
        CreateArc(radius, next(), penDown);
        break;
      }
      case 11: {
        const unsigned char startOffset = next(), endOffset = next();
        // The radius takes two bytes, high one first: 1 and 44 make 256 + 44 = 300 before scaling.
        const unsigned char high = next(), low = next();
        CreateExtArc(startOffset, endOffset, (256.0 * high + low) * coef, next(), penDown);
        break;
      }
      case 12: {
        const auto dx = static_cast<signed char>(next()), dy = static_cast<signed char>(next());
        if (dx != 0 || dy != 0)
          CreateArcBy3Points(dx, dy, static_cast<signed char>(next()), penDown);
        break;
      }
      case 13:
        for (;;) {
          const auto dx = static_cast<signed char>(next()), dy = static_cast<signed char>(next());
          if (dx == 0 && dy == 0)
            break;
          CreateArcBy3Points(dx, dy, static_cast<signed char>(next()), penDown);
        }
        break;
      case 14:
      case 15: break;
      default: {
        // The low four bits are the direction and the high four the length: 0x24 moves 2 units in
        // direction 4, straight up at 90 degrees.
        const int direction = code & 0x0F;
        const double length = (code >> 4) * coef * vectorFactor(direction);
        double x = curPoint.x, y = curPoint.y;
        SLWrapperLT::MovePointWLT(x, y, kVectorAngle[direction], length);
        if (penDown)
          line(curPoint.x, curPoint.y, x, y);
        curPoint = {x, y};
        break;
      }
    }
  }
}

void RU_ShapeContainer::GetNextPoint(double dx, double dy, bool penDown) {
  if (dx == 0 && dy == 0)
    return;
  const DPoint to{curPoint.x + dx, curPoint.y + dy};
  if (penDown)
    line(curPoint.x, curPoint.y, to.x, to.y);
  curPoint = to;
}

// The current point lies on the arc at the start angle, and the centre follows from that. For
// octants 0x12 and radius 10 from (0, 0), start is 45 and end 135, the centre is about (-7.07,
// -7.07) and the new point (-14.14, 0). Bit 0x80 reverses the direction.
void RU_ShapeContainer::CreateArc(double radius, unsigned char octants, bool penDown) {
  const bool clockwise = (octants & 0x80) != 0;
  const double start = 45.0 * ((octants >> 4) & 7);
  const double sweep = 45.0 * (octants & 0x0F);
  const double end = clockwise ? start - sweep : start + sweep;
  const double xc = curPoint.x - radius * LibFunc::CosD(start);
  const double yc = curPoint.y - radius * LibFunc::SinD(start);
  if (penDown)
    arc(xc, yc, start, end, radius, !clockwise);
  // Done with the pen up as well, since later codes count from here.
  curPoint = {xc + radius * LibFunc::CosD(end), yc + radius * LibFunc::SinD(end)};
}

void RU_ShapeContainer::CreateExtArc(unsigned char startOffset, unsigned char endOffset, double radius,
                                     unsigned char octants, bool penDown) {
  const bool clockwise = (octants & 0x80) != 0;
  const double octant = 45.0 * ((octants >> 4) & 7);
  // Offsets are 256ths of an octant: a startOffset of 128 adds 22.5 degrees.
  const double start = octant + startOffset * 45.0 / 256.0;
  // The end counts from the starting octant in the arc's direction.
  const double span = 45.0 * (octants & 0x0F) + endOffset * 45.0 / 256.0;
  const double end = clockwise ? octant - span : octant + span;
  const double xc = curPoint.x - radius * LibFunc::CosD(start);
  const double yc = curPoint.y - radius * LibFunc::SinD(start);
  if (penDown)
    arc(xc, yc, start, end, radius, !clockwise);
  curPoint = {xc + radius * LibFunc::CosD(end), yc + radius * LibFunc::SinD(end)};
}

// Builds the arc from its chord and bulge. A zero displacement returns false and leaves the
// current point alone.
bool RU_ShapeContainer::CreateArcBy3Points(signed char dx, signed char dy, signed char bulge, bool penDown) {
  if (dx == 0 && dy == 0)
    return false;
  const DPoint end{curPoint.x + dx * coef, curPoint.y + dy * coef};
  const double chord = LibCECoreFunc::DistancePntPnt(curPoint.x, curPoint.y, end.x, end.y);
  // The height of the arc over its chord; a bulge of 127 gives half the chord, a semicircle. For
  // dx = 10, dy = 0 and scale 1 the chord is 10 and the height 5.
  const double sagitta = bulge * chord / 254.0;
  const double alpha = LibCECoreFunc::Angle(curPoint.x, curPoint.y, end.x, end.y);
  double mx = curPoint.x, my = curPoint.y;
  SLWrapperLT::MovePointWLT(mx, my, alpha, chord / 2);
  // Moves from the chord's middle to its right side, so the example's third point is (5, -5) and
  // the arc runs counterclockwise. A negative bulge goes to the left.
  SLWrapperLT::MovePointWLT(mx, my, alpha - 90, sagitta);
  if (penDown) {
    // Three points on a line make no arc.
    if (bulge == 0)
      line(curPoint.x, curPoint.y, end.x, end.y);
    else
      LibFunc::Arc3Point(curPoint.x, curPoint.y, mx, my, end.x, end.y);
  }
  curPoint = end;
  return true;
}

void RU_ShapeContainer::line(double x1, double y1, double x2, double y2) const {
  LibFunc::LineSeg(x1, y1, x2, y2, typeLN.Number(), false);
}

void RU_ShapeContainer::arc(double xc, double yc, double start, double end, double radius, bool ccw) const {
  LibFunc::ArcCR(xc, yc, start, end, radius, ccw);
}
