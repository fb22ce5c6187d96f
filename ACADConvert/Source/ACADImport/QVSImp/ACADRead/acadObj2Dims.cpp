// The dimension converters' shared part: the choice between a Tarven
// dimension, one whose text comes from the block the file stores, and the
// macro of that block; the nominal text and the texts of the block.
#include "ACADRead/acadObj2.h"

#include "ACADRead/ImpMessages.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/RdxfDimText.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Tuning.h"
#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdGiTextStyle.h>
#include <QV/Logger/Log.h>

#include <tarven/Core2D.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Toward zero, within int: a damaged file's DIMEXO may be any double.
int truncatedToInt(double value) {
  // A NaN fails both range tests below and would reach the cast, which is undefined for it, so it
  // is taken out first.
  if (std::isnan(value))
    return 0;
  // The bounds are tested before the cast because converting a double outside the range of int is
  // undefined behaviour. 1e12 ends as INT_MAX, -2.7 as -2.
  if (value <= double(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  if (value >= double(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Marks a text height not found yet. GetTextParmsFromImageDimBlock accepts magnitudes up to 1e29,
// so this value fails its closing test.
constexpr double kUndefined = -1e30;

// The host dimension behind a Tarven object; null for any other.
MdBaseDimension* hostDimension(const tvapi::IAPIObjectPtr& object, LtDescriptor** descriptor = nullptr) {
  // The descriptor is handed out even when the object behind it is no dimension, so a caller must
  // test the returned pointer first. A non-null result implies a non-null descriptor.
  LtDescriptor* found = object ? LibCECoreFunc::GetObjectDescriptor(object) : nullptr;
  if (descriptor)
    *descriptor = found;
  return found ? dynamic_cast<MdBaseDimension*>(found->GetMdViewObj()) : nullptr;
}

// The first occurrence of what, compared ignoring ASCII case when asked.
std::size_t findFirst(const std::wstring& text, const std::wstring& what, bool ignoreCase) {
  // Folds A to Z alone and does not depend on the locale; Cyrillic and other letters have to match
  // exactly even when case is ignored.
  const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
  // An empty pattern counts as not found. Otherwise it would match at 0, and eraseFirst would
  // report a success without removing anything.
  if (what.empty() || text.size() < what.size())
    return std::wstring::npos;
  for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < what.size() && same; ++k)
      same = ignoreCase ? lower(text[i + k]) == lower(what[k]) : text[i + k] == what[k];
    if (same)
      return i;
  }
  return std::wstring::npos;
}

// The characters a dimension text shows, to compare two of them: Unicode
// escapes and the percent codes of the sign characters read as what they
// stand for, blanks not at all.
std::wstring shownCharacters(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // The bound asks for seven characters from i, the whole of "\U+2205", and the 0x20 bit folds U
    // into u. For that text hex is "2205" and i ends on the last digit, so the loop's own step
    // goes past it. An escape with other digits falls through and is compared character by
    // character.
    if (c == L'\\' && i + 6 < text.size() && (text[i + 1] | 0x20) == L'u' && text[i + 2] == L'+') {
      const std::wstring hex = text.substr(i + 3, 4);
      if (hex.find_first_not_of(L"0123456789abcdefABCDEF") == std::wstring::npos) {
        out += wchar_t(std::wcstol(hex.c_str(), nullptr, 16));
        i += 6;
        continue;
      }
    }
    if (c == L'%' && i + 2 < text.size() && text[i + 1] == L'%') {
      const wchar_t code = text[i + 2] | 0x20;
      // The diameter code becomes U+2205, the same character DetermineTreatMethod puts before a
      // diameter's nominal, so a block text "%%c25" equals a computed one with the sign itself.
      // Another code gives 0, and its percent characters are kept.
      const wchar_t shown = code == L'c' ? L'\u2205' : code == L'd' ? L'\u00B0' : code == L'p' ? L'\u00B1' : 0;
      if (shown) {
        out += shown;
        i += 2;
        continue;
      }
    }
    // Only the plain space is dropped, so "R 25" and "R25" compare equal; other kinds of blank
    // still count as a difference.
    if (c != L' ')
      out += c;
  }
  return out;
}

bool eraseFirst(std::wstring& text, const std::wstring& what, bool ignoreCase) {
  const std::size_t at = findFirst(text, what, ignoreCase);
  if (at == std::wstring::npos)
    return false;
  text.erase(at, what.size());
  return true;
}

// A text of a dimension's block: what it holds, where the middle of its
// (first) line stands across the block's first text, and its height.
struct BlockText {
  // The contents keep their format codes. The middle is a distance along the first text's up
  // direction, larger meaning higher, and the height is never negative; JoinBlockTexts relies on
  // both.
  std::wstring contents;
  double middle = 0, height = 0;
};

// What a text shows as a part of a stack: its format codes, braces and the
// characters that would end the part left out.
std::wstring stackPart(const std::wstring& contents) {
  std::wstring out;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const wchar_t c = contents[i];
    if (c == L'\\' && i + 1 < contents.size()) {
      const wchar_t code = contents[i + 1];
      // These codes carry an argument that ends at a semicolon, so everything through it is
      // skipped: "\H0.7x;+0.1" leaves "+0.1". With no semicolon the rest of the text belongs to
      // the code and is dropped. A stack inside the text goes the same way, since stacks cannot be
      // nested in the result.
      if (std::wstring(L"HWQCcFfTApS").find(code) != std::wstring::npos) {
        const std::size_t end = contents.find(L';', i + 2);
        i = end == std::wstring::npos ? contents.size() : end;
        continue;
      }
      // An escape (a Unicode character, a backslash) stays as it is.
      if (std::wstring(L"LlOoKkPX").find(code) == std::wstring::npos) {
        out += c;
        out += code;
      }
      ++i;
      continue;
    }
    if (c != L'{' && c != L'}' && c != L'^' && c != L'/' && c != L'#' && c != L';')
      out += c;
  }
  return out;
}

// The block's texts as one dimension text: rows from the top, the first
// the dimension's own, the next under the line ("\X"), each further one a
// line of that ("\n"). A text shares the row of a taller one when its
// middle lies within three quarters of that one's height of its middle; the
// tallest texts take their rows first, so a small text goes with the tall
// one it stands beside. In a row, in the block's order, a text raised or
// lowered by more than a quarter of the row's height against its tallest
// is a part of a stack, as a tolerance drawn as texts of its own is: a
// raised one and a lowered one next to it one stack, one alone a stack of
// an empty other part.
std::wstring JoinBlockTexts(const std::vector<BlockText>& texts) {
  // Holds indices into texts, not copies, so the block's order can be restored within a row later.
  // The stable sort keeps that order among texts of equal height.
  std::vector<std::size_t> byHeight(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    byHeight[i] = i;
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a].height > texts[b].height; });
  struct Row {
    // The text that opened the row. Since texts are handed out by falling height, no later member
    // can be taller, and this index never has to change.
    std::size_t tallest;
    std::vector<std::size_t> members;
  };
  std::vector<Row> rows;
  for (std::size_t i : byHeight) {
    Row* nearest = nullptr;
    double distance = 0;
    for (Row& row : rows) {
      const BlockText& tallest = texts[row.tallest];
      const double d = std::fabs(texts[i].middle - tallest.middle);
      // With a tallest text of height 4 at middle 0 the reach is 3: a text at 2.5 joins the row,
      // one at -6 opens its own. When several rows are in reach the nearest wins, and on a tie the
      // one opened earlier.
      if (d <= 0.75 * tallest.height && (!nearest || d < distance)) {
        nearest = &row;
        distance = d;
      }
    }
    if (nearest)
      nearest->members.push_back(i);
    else
      rows.push_back({i, {i}});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return texts[a.tallest].middle > texts[b.tallest].middle; });
  std::wstring joined;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Three rows A, B and C give "A\XB\nC". GetTextUnderFromImageDimBlock later cuts at the "\X",
    // and AddTextsUnder splits what follows into lines.
    if (r > 0)
      joined += r == 1 ? L"\\X" : L"\n";
    std::vector<std::size_t>& members = rows[r].members;
    // The members came in by height; sorting the indices puts them back in the block's order,
    // which is the order they are read in along the row.
    std::sort(members.begin(), members.end());
    const BlockText& tallest = texts[rows[r].tallest];
    std::wstring upper, lower;
    bool open = false;
    // Writes the stack gathered so far and resets it; with none open it adds nothing. It has to
    // run before plain text is appended and once more after the row's last member, or a stack
    // would land behind its follower or be lost.
    const auto close = [&] {
      if (open)
        joined += L"\\S" + upper + L"^" + lower + L";";
      upper.clear();
      lower.clear();
      open = false;
    };
    for (std::size_t k : members) {
      const double offset = texts[k].middle - tallest.middle;
      // For a value "25" of height 4 at 0, the threshold is 1. "+0.1" at 1.5 is raised and "-0.2"
      // at -1.5 lowered, so the row becomes "25\S+0.1^-0.2;".
      const int side = offset > 0.25 * tallest.height ? 1 : offset < -0.25 * tallest.height ? -1 : 0;
      if (side == 0) {
        close();
        joined += texts[k].contents;
        continue;
      }
      std::wstring& part = side > 0 ? upper : lower;
      // A second text on the same side cannot share the stack, so the open one is written first.
      // close() empties the string that part refers to, and the reference stays valid for the new
      // contents.
      if (open && !part.empty())
        close();
      part = stackPart(texts[k].contents);
      open = true;
    }
    close();
  }
  return joined;
}

}  // namespace

// One converter object serves many dimensions, so SetToModel calls this before each to drop what
// the previous one left. -1.0 stands for "no measured value" in both measurement fields. m_dim and
// m_dimText are not reset here; SetToModel clears them just before the kind's converter runs.
void OdDbDimension_Dumper::Init() {
  m_textPos = aligned_with_line;
  m_blockDimId = OdDbObjectId();
  m_pntTextPosition = GkCartPoint3D();
  dimLine1Point = GkCartPoint3D();
  dimLine2Point = GkCartPoint3D();
  m_strDimText.clear();
  m_dTextHeight = kUndefined;
  m_bDimTextInBlock = false;
  m_bSwapArrows = false;
  m_bSwapArrowEnds = false;
  m_notMadeReason = nullptr;
  m_measurement = -1.0;
  m_recomputeMeasurement = -1.0;
  m_treatMethod = tuning ? tuning->GetImportTypeObject(ot_dimensionObj) : imp_asObject;
}

// This version makes nothing. SetToModel takes the null answer as a sign to fall back to the macro
// of the dimension's block.
tvapi::IDrawingObjectPtr OdDbDimension_Dumper::CreateTarvenDimension(const OdDbDimension&) {
  return tvapi::IDrawingObjectPtr();
}

// Converts one dimension: prepare, read the style, decide the method, let CreateTarvenDimension
// build it, then set text position and extension line offset. If nothing is built, the block's
// macro takes its place. A dimension that fails to prepare or is a dynamic constraint gives a null
// result, which still passes through EndSetToModel.
tvapi::IAPIObjectPtr OdDbDimension_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* dim = dynamic_cast<OdDbDimension*>(&ent);
  if (!dim || !tuning)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr result;
  Init();
  // The wrapper is known once prepared.
  const bool prepared = PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && libtool;
  // A facade answer ends this dimension's conversion, never the walk.
  try {
    if (prepared && !dim->isConstraintDynamic()) {
      record(ent, transform, false);
      // Comes before the choice of method, because GetNominal, reached from DetermineTreatMethod,
      // reads its decimal separator and precision from m_dimStyle.
      dim->getDimstyleData(&m_dimStyle);
      m_treatMethod = tuning->GetImportTypeObject(ot_dimensionObj);
      if (m_treatMethod == imp_asMacro) {
        result = CreateDimensionMacro(*dim);
      } else {
        // DetermineTreatMethod reads the typed text, the measurement and the block id from these
        // fields, so they must be filled before it is called.
        m_pntTextPosition = libtool->ConvertPoint3D(dim->textPosition(), true);
        m_strDimText = dim->dimensionText().c_str();
        m_measurement = dim->getMeasurement();
        m_blockDimId = dim->dimBlockId();
        m_treatMethod = DetermineTreatMethod(*dim);
        // A kind that builds nothing must not reach the previous dimension.
        m_dim = nullptr;
        m_dimText = nullptr;
        const tvapi::IDrawingObjectPtr made = CreateTarvenDimension(*dim);
        result = made ? tvapi::IAPIObjectPtr(made) : tvapi::IAPIObjectPtr();
        if (result) {
          // A converter that wraps its dimension in a macro sets m_dim to the inner dimension
          // itself. When it leaves m_dim null, the object it returned is the dimension.
          if (!m_dim)
            m_dim = made;
          // The kind's converter answers the macro of its user arrows, the
          // dimension inside it.
          if (tvapi::IAPIObjectPtr(m_dim) != result)
            Log::Get(impmsg::kChannel)
                ->warn(impmsg::kDimensionWithUserArrows, rdxfutil::EntityClassName(&ent).c_str(),
                       rdxfutil::EntityHandle(&ent));
          // Position and offset go to m_dim and not to result, which may be the macro around it
          // and has no dimension parameters.
          SetTextPosition(tvapi::IAPIObjectPtr(m_dim), m_textPos);
          if (MdBaseDimension* host = hostDimension(tvapi::IAPIObjectPtr(m_dim))) {
            MdDimensionPars pars = host->GetDimensionPars();
            // The sign is turned and the fraction dropped toward zero: a DIMEXO of 2.7 becomes -2.
            pars.m_extLineOffset = truncatedToInt(-m_dimStyle.dimexo());
            host->SetDimensionPars(pars);
          }
          if (m_dim)
            m_dim->Update();
        } else {
          // Reached when the converter answers null. An OdError thrown by it goes to the catch
          // below instead, and then no macro is made. The warning gives m_notMadeReason if the
          // converter set one.
          result = CreateDimensionMacro(*dim);
          if (result)
            Log::Get(impmsg::kChannel)
                ->warn(impmsg::kDimensionAsBlock, rdxfutil::EntityClassName(&ent).c_str(),
                       rdxfutil::EntityHandle(&ent), m_notMadeReason ? m_notMadeReason : impmsg::kNoDimensionMade);
        }
      }
    }
  } catch (const OdError&) {
    result = tvapi::IAPIObjectPtr();
  }
  // DetermineTreatMethod may have switched this one dimension to imp_asCombined; the field goes
  // back to the configured value so the choice does not outlive it.
  m_treatMethod = tuning->GetImportTypeObject(ot_dimensionObj);
  EndSetToModel(result, ent, true);
  return result;
}

// Answers the configured method unless it is imp_asObject and the block shows something Tarven
// would not; then imp_asCombined keeps the block's text. It expects SetToModel to have filled the
// text, the measurement and the block id.
ImportObjType OdDbDimension_Dumper::DetermineTreatMethod(const OdDbDimension& dim) {
  ImportObjType method = tuning ? tuning->GetImportTypeObject(ot_dimensionObj) : imp_asObject;
  // The value is recomputed from the points only when the file stores none, as this costs a copy
  // of the entity.
  if (m_measurement == -1.0)
    m_recomputeMeasurement = RecomputeMeasurement(dim);
  const OdString post = dim.dimpost();
  const bool tol = dim.dimtol();
  // The nominal leaves DIMLFAC out; the block draws the value scaled by it,
  // so such a dimension takes the block's text.
  std::wstring drawn;
  // With DIMLFAC 2 a measured 25 is drawn as 50, so the nominal would be wrong. The block is
  // opened last, after the cheap tests. A block without texts has nothing to offer, and the checks
  // below go on.
  if (method == imp_asObject && std::fabs(dim.dimlfac() - 1.0) > 1e-12 && GetTextFromDimBlock(drawn))
    return imp_asCombined;
  // The block's text is compared with what Tarven would show whenever the
  // value is measured, stored or not: a drawing that shows it otherwise
  // (rounded to an increment, in feet and inches, with alternate units)
  // keeps the text it shows.
  const double measured = m_measurement != -1.0 ? m_measurement : m_recomputeMeasurement;
  // A typed text, a tolerance or an unknown value rules out the comparison below, which builds its
  // text from the bare value and DIMPOST.
  if (method != imp_asObject || !m_strDimText.empty() || tol || measured == -1.0)
    return method;
  double value = measured;
  // DIMRND serves only as a switch here; the number of places comes from DIMDEC, a negative one
  // read as 0. With DIMRND 0.25 a measured 12.37 stays 12.37, differs from the 12.25 in the block,
  // and the block's text is kept.
  if (dim.dimrnd() != 0.0) {
    const int places = static_cast<int>(dim.dimdec());
    value = nsMath::Round(value, places > 0 ? static_cast<unsigned>(places) : 0u);
  }
  std::wstring nominal;
  GetNominal(value, nominal, false, false);
  // Tarven signs a diameter and a radius; DIMPOST puts the value in its
  // place, or after it all.
  const MdeObjectType kind = GetMdObjectType();
  nominal = (kind == ot_dimd ? L"\u2205" : kind == ot_dimr ? L"R" : L"") + nominal;
  const std::wstring frame = post.isEmpty() ? std::wstring() : std::wstring(post.c_str());
  const std::size_t at = frame.find(L"<>");
  // A DIMPOST of "M<> H7" and a nominal of "10" give "M10 H7"; " mm" without the mark gives "10
  // mm".
  const std::wstring shown =
      at == std::wstring::npos ? nominal + frame : frame.substr(0, at) + nominal + frame.substr(at + 2);
  std::wstring blockText;
  // Without a text in the block there is nothing to contradict the computed one, and the method
  // stays imp_asObject.
  if (GetTextFromDimBlock(blockText))
    method = shownCharacters(blockText) == shownCharacters(shown) ? imp_asObject : imp_asCombined;
  return method;
}

// Answers -1.0 on failure, the same value that marks a dimension without a stored measurement, so
// callers need one test for both.
double OdDbDimension_Dumper::RecomputeMeasurement(const OdDbDimension& dim) const {
  // The engine measures a copy from its points; the drawing stays as read.
  try {
    OdSmartPtr<OdDbObject> copy = dim.clone();
    // The copy belongs to no drawing: its engine object goes with it.
    const std::unique_ptr<QVRxObject> loose(copy.isNull() ? nullptr : copy->engineObject());
    auto* copyDim = dynamic_cast<OdDbDimension*>(copy.get());
    if (!copyDim)
      return -1.0;
    return copyDim->measurement();
  } catch (const OdError&) {
    return -1.0;
  }
}

// Builds the dimension as a macro of its stored block. An invalid id, or an id that opens
// something other than a block, gives null. It reads the id from the dimension and not from
// m_blockDimId, which is still unset when SetToModel takes the macro path directly.
tvapi::IAPIObjectPtr OdDbDimension_Dumper::CreateDimensionMacro(const OdDbDimension& dim) {
  const OdDbObjectId blockId = dim.dimBlockId();
  if (!blockId.isValid())
    return tvapi::IAPIObjectPtr();
  OdDbObjectPtr object = blockId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return tvapi::IAPIObjectPtr();
  // The definition points of the block are not drawn.
  const bool bypass = OdDbPoint_Dumper::Bypass(true);
  tvapi::IAPIObjectPtr result;
  try {
    const QVGeMatrix3d placement =
        QVGeMatrix3d::translation(block->origin().asVector()) * dim.dimBlockTransform();
    result = CreateMacroFromBlock(*block, placement);
  } catch (...) {
    OdDbPoint_Dumper::Bypass(bypass);
    throw;
  }
  OdDbPoint_Dumper::Bypass(bypass);
  return result;
}

void OdDbDimension_Dumper::GetNominal(double dDimValue, std::wstring& strDimValue, bool, bool) const {
  wchar_t buffer[255] = {};
  const std::wstring format = ifcGetData ? ifcGetData->GetValDimensionFormat() : std::wstring(L"%-15.5f");
  const bool comma = m_dimStyle.dimdsep() == L',';
  // When the dimension is drawn as limits, the precision is that of the tolerance (DIMTDEC),
  // otherwise that of the value (DIMDEC).
  const int digits = m_dimStyle.dimlim() ? m_dimStyle.dimtdec() : static_cast<int>(m_dimStyle.dimdec());
  strDimValue.clear();
  // If the conversion fails the output stays empty, as it was cleared just before, and never keeps
  // the caller's earlier contents.
  if (LU_ConvertDoubleToStr(dDimValue, buffer, 255, format.c_str(), comma, digits))
    strDimValue = buffer;
}

// Without a readable block it returns false and leaves text as it was. Otherwise text is replaced,
// and the result tells whether the block holds a text at all, even one with empty contents.
bool OdDbDimension_Dumper::GetTextFromDimBlock(std::wstring& text) const {
  if (!m_blockDimId.isValid())
    return false;
  OdDbObjectPtr object = m_blockDimId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return false;
  text.clear();
  // The texts in the first one's frame: where the middle of each one's
  // (first) line stands above the first one's point, from its attachment,
  // and the height of its characters.
  std::vector<BlockText> texts;
  QVGePoint3d firstAt;
  double upX = 0, upY = 1;
  const auto add = [&](const std::wstring& contents, const QVGePoint3d& at, double angle, double height,
                       double middleAbove) {
    if (texts.empty()) {
      firstAt = at;
      // The first text's direction turned by a quarter gives its up vector. For a text running at
      // 90 degrees that is (-1, 0): a text 5 further left stands 5 higher. Measuring along it
      // keeps the rows right on a sloping dimension, where the y coordinate alone would mix them.
      upX = -std::sin(angle);
      upY = std::cos(angle);
    }
    // A damaged file's point or height of no number stands on the first row.
    const double h = std::isfinite(height) ? std::fabs(height) : 0.0;
    const double middle = (at.x - firstAt.x) * upX + (at.y - firstAt.y) * upY + middleAbove * h;
    texts.push_back({contents, std::isfinite(middle) ? middle : 0.0, h});
  };
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get())) {
      const QVGeVector3d d = mtext->direction();
      // Attached at its top, its middle or its bottom row.
      const int row = (int(mtext->attachment()) - 1) / 3;
      // Attachments 1 to 3 are the top row, 4 to 6 the middle and 7 to 9 the bottom, so taking one
      // off and dividing by three gives 0, 1 or 2.
      const double middleAbove = row <= 0 ? -0.5 : row == 1 ? 0.0 : 0.5;
      add(mtext->contents().c_str(), mtext->location(), std::atan2(d.y, d.x), mtext->textHeight(), middleAbove);
    } else if (auto* plain = dynamic_cast<OdDbText*>(entity.get())) {
      // Its position is the start of its base line.
      add(plain->textString().c_str(), plain->position(), plain->rotation(), plain->height(), 0.5);
    }
  }
  text = JoinBlockTexts(texts);
  return !texts.empty();
}

// Splits the block's text at its first stack: "25\S+0.1^-0.2;" leaves "25" in nom and moves the
// stack with its code to suffix. Without a stack suffix is not touched.
bool OdDbDimension_Dumper::GetTextFromImageDimBlock(std::wstring& nom, std::wstring& suffix) const {
  const bool found = GetTextFromDimBlock(nom);
  const std::size_t p = Search_Substring_In_String(nom, L"\\S", 0, true);
  if (p != std::wstring::npos && p < nom.size()) {
    suffix = nom.substr(p);
    nom.resize(p);
  }
  return found;
}

void OdDbDimension_Dumper::GetTextUnderFromImageDimBlock(std::wstring& txt, std::wstring& txtUnder) {
  const std::size_t x = txt.find(L"\\X");
  // npos is the largest size, so the minimum picks whichever mark comes first and is npos only
  // when neither is there. "25\Xmax" leaves "25" and gives "max". Without a mark txtUnder keeps
  // its contents, so callers pass in an empty string.
  const std::size_t p = std::min(x, txt.find(L"\\P"));
  if (p == std::wstring::npos)
    return;
  txtUnder = txt.substr(p + 2);
  txt.resize(p);
}

// The result tells only whether a height was found. italic and typeface keep the caller's values
// when no style could be read, so they need to be initialised before the call.
bool OdDbDimension_Dumper::GetTextParmsFromImageDimBlock(double& textHeight, bool& italic, OdString& typeface) const {
  textHeight = kUndefined;
  if (!m_blockDimId.isValid())
    return false;
  OdDbObjectPtr object = m_blockDimId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return false;
  const bool cast = tuning && tuning->IsCastToT5Text();
  // The value is the block's tallest text: a smaller one beside it (a
  // tolerance drawn as texts of their own) does not give the value its
  // height. Of texts as tall, a later one overwrites what an earlier gave.
  double tallest = -std::numeric_limits<double>::infinity();
  const auto taller = [&](double height) {
    // Written as a negation so that a NaN height fails and its text is passed over; a plain
    // less-than would let it in and make it the tallest.
    if (!(std::fabs(height) >= tallest))
      return false;
    tallest = std::fabs(height);
    return true;
  };
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get())) {
      if (!taller(mtext->textHeight()))
        continue;
      textHeight = cast && libtool ? libtool->GetTextStyleHeight(3) : mtext->textHeight();
      const OdDbObjectId styleId = mtext->textStyle();
      OdDbObjectPtr styleObject = styleId.isValid() ? styleId.openObject(OdDb::kForRead) : OdDbObjectPtr();
      if (auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get())) {
        bool bold = false, styleItalic = false;
        int charset = 0, pitch = 0;
        style->font(typeface, bold, styleItalic, charset, pitch);
        italic = style->obliquingAngle() > Math::AngleEps || styleItalic;
      }
    } else if (auto* text = dynamic_cast<OdDbText*>(entity.get())) {
      if (!taller(text->height()))
        continue;
      // When texts are cast to the fixed style a plain text gives the height alone; its font and
      // slant are not read.
      if (cast) {
        if (libtool)
          textHeight = libtool->GetTextStyleHeight(3);
        continue;
      }
      textHeight = text->height();
      italic = text->oblique() > 1e-6;
      const OdDbObjectId styleId = text->textStyle();
      OdDbObjectPtr styleObject = styleId.isValid() ? styleId.openObject(OdDb::kForRead) : OdDbObjectPtr();
      if (auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get()))
        typeface = style->fileName();
    }
  }
  return std::fabs(textHeight) <= 1e29;
}

GkCartPoint OdDbDimension_Dumper::GetShelfPoint(const OdDbDimension& dim, const GkCartPoint3D& pntCenter,
                                                double width, double height) {
  GkCartPoint shelf(m_pntTextPosition.x, m_pntTextPosition.y);
  // When DIMTMOVE is 1 or DIMJUST is not 0, the shelf point is the text position itself.
  if (!libtool || m_dimStyle.dimtmove() == 1 || m_dimStyle.dimjust() != 0)
    return shelf;
  double gx = dim.dimgap(), gy = dim.dimgap();
  libtool->ScaleWLT(gx, true);
  libtool->ScaleWLT(gy, false);
  // The shelf starts at the text's edge that faces the centre. With the centre at 0, a width of 20
  // and a gap of 2, a text at 50 gives 38 and one at -50 gives -38.
  shelf.x = pntCenter.x < m_pntTextPosition.x ? m_pntTextPosition.x - (width / 2 + gx)
                                              : m_pntTextPosition.x + (width / 2 + gx);
  shelf.y = m_dimStyle.dimtoh() ? m_pntTextPosition.y - gy : m_pntTextPosition.y - (height / 2 + gy);
  return shelf;
}

// DIMTM holds the lower deviation with its sign turned, so 0.2 is written as a negative value.
// With neither tolerance nor limits on, or when a conversion fails, the strings keep what they
// had.
void OdDbDimension_Dumper::CreateDeviation(std::wstring& devMax, std::wstring& devMin) const {
  if (!m_dimStyle.dimtol() && !m_dimStyle.dimlim())
    return;
  const std::wstring format = ifcGetData ? ifcGetData->GetDeviationFormat() : std::wstring(L"%-15.5f");
  wchar_t buffer[255] = {};
  if (LU_ConvertDoubleToStr(m_dimStyle.dimtp(), buffer, 255, format.c_str(), false, -1))
    devMax = buffer;
  if (LU_ConvertDoubleToStr(-m_dimStyle.dimtm(), buffer, 255, format.c_str(), false, -1))
    devMin = buffer;
}

// Decides whether Tarven adds the radius (3) or diameter (1) sign. A combined dimension gets 0
// because its text comes from the block, and a typed text without "<>" gets 0 because it replaces
// the value altogether.
void OdDbDimension_Dumper::SetSign(const OdDbDimension& dim, LU_DimensionType dimType, uint32_t& sign) const {
  sign = 0;
  if (m_treatMethod == imp_asCombined)
    return;
  if (dimType != lu_dt_radialDimension && dimType != lu_dt_diametralDimension)
    return;
  const std::wstring text = dim.dimensionText().c_str();
  if (!text.empty() && text != L"." && text.find(L"<>") == std::wstring::npos)
    return;
  OdDbObjectPtr object = dim.dimensionStyle().isValid() ? dim.dimensionStyle().openObject(OdDb::kForRead)
                                                        : OdDbObjectPtr();
  if (auto* own = dynamic_cast<OdDbDimStyleTableRecord*>(object.get())) {
    const std::wstring post = own->dimpost().c_str();
    const std::size_t lt = post.find(L'<');
    // Something before the mark in the style's DIMPOST takes the place of the sign: "M<>" gives
    // none, while "<> H7" or an empty DIMPOST still does.
    if (lt != std::wstring::npos && lt != 0)
      return;
  }
  sign = dimType == lu_dt_radialDimension ? 3u : 1u;
}

OdDbDimension_Dumper::text_position_t OdDbDimension_Dumper::GetTextPosition(bool, bool textOutside,
                                                                            bool bTextOnShelf) const {
  // DIMTOH rules a text outside the extension lines, DIMTIH one between them.
  const bool horizontal = textOutside ? m_dimStyle.dimtoh() : m_dimStyle.dimtih();
  switch (m_dimStyle.dimtad()) {
    case 1:
      if (std::fabs(dimLine1Point.y - dimLine2Point.y) > Math::LengthEps && !bTextOnShelf && horizontal)
        return horizontal_breaking_line;
      return aligned_with_line;
    case 0: {
      const double tvp = m_dimStyle.dimtvp();
      // A vertical shift within half a text height leaves the text across the line, which must
      // break for it; a larger one clears the line.
      if (tvp >= -0.5 && tvp <= 0.5)
        return horizontal ? horizontal_breaking_line : breaking_line;
      return aligned_with_line;
    }
    default:
      return aligned_with_line;
  }
}

OdDbDimension_Dumper::dim_style_t OdDbDimension_Dumper::GetDimensionStyle() const {
  if (m_dimStyle.dimtih() && m_dimStyle.dimtoh())
    return dsHorizontal;
  return m_dimStyle.dimtoh() ? dsISO : dsAligned;
}

// Settles the text style first, then lets CreateDimensionImage sort the text into its parts, and
// finally converts each part into Tarven's text lines. m_dim must already be set: without it only
// the style number and m_dTextHeight are worked out.
void OdDbDimension_Dumper::FillDimScript(DimTextProp& tProp, LU_DimensionType dimType, double sizeDimLine) {
  std::wstring dimTextFont = ifcGetData ? ifcGetData->GetDimTextFont() : std::wstring(L"GOST Type AU");
  const bool cast = tuning && tuning->IsCastToT5Text();
  double textHeight = 0;
  if (cast) {
    tProp.m_style = 3;
  } else {
    bool italic = false;
    OdString fontId;
    if (!GetTextParmsFromImageDimBlock(textHeight, italic, fontId))
      textHeight = m_dimStyle.dimtxt();
    if (libtool)
      textHeight *= libtool->CurrentViewScale();
    double ksu = 1.0;
    const OdDbObjectId styleId = m_dimStyle.dimtxsty();
    OdDbObjectPtr styleObject = styleId.isValid() ? styleId.openObject(OdDb::kForRead) : OdDbObjectPtr();
    if (auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get())) {
      ksu = style->xScale();
      OdString typeface;
      bool bold = false, styleItalic = false;
      int charset = 0, pitch = 0;
      style->font(typeface, bold, styleItalic, charset, pitch);
      if (!typeface.isEmpty()) {
        const std::wstring face = typeface.c_str(), id = fontId.c_str();
        // The font found on the block's text wins over the one of the dimension's text style,
        // since the block holds what the drawing shows.
        dimTextFont = !id.empty() && id != face ? id : face;
      } else {
        // An SHX font takes its TrueType twin.
        std::wstring substitute;
        if (RU_StorePrimitive::SHXtoTTFCast(style->fileName().c_str(), substitute))
          dimTextFont = substitute;
      }
    }
    TextStyle record(dimTextFont, m_rgbColor, textHeight, 3, italic);
    record.ksu = ksu;
    tProp.m_style = ifcGetData ? ifcGetData->GetNumTextStyle(record) : 0;
  }
  TextStyleProp styleProp;
  // A style number whose parameters cannot be read is dropped to 0, and font, colour and height
  // are then passed to the text parts directly.
  if (tProp.m_style != 0 && (!libtool || !libtool->GetTextStyleParam(tProp.m_style, styleProp)))
    tProp.m_style = 0;
  double h = textHeight * (tuning ? tuning->GetHeightKoef() : 1.0);
  if (libtool)
    libtool->ScaleWLT(h, false);
  m_dTextHeight = tProp.m_style != 0 ? h : m_dimStyle.dimtxt();

  m_dimText = nullptr;
  if (!m_dim)
    return;
  m_dimText = tvapi::IDimensionTextPtr(m_dim);
  if (!m_dimText)
    return;
  // The text is put together here, so Tarven must not write its own nominal over it.
  m_dimText->SetAutoNominal(false);
  m_dimText->SetTextStyle(tProp.m_style);

  const bool dos = tuning && tuning->IsConvertToWindows();
  const std::wstring defFont = ifcGetData ? ifcGetData->GetDimTextFont() : dimTextFont;
  const bool styled = tProp.m_style != 0;
  RU_TextDimDxf textDim(m_dimText, cast, dos, arraySpecSymbols, dimTextFont, defFont, m_dTextHeight,
                        styled ? styleProp.m_color : m_rgbColor, styled ? styleProp.m_color : m_colorByLayer,
                        styled ? (styleProp.m_italic ? 1.0 : 0.0) : 1.0, styled ? styleProp.m_ksu : 1.0,
                        styled ? static_cast<unsigned>(tProp.m_style) : RU_TextAndSpecSymbol::kNoStyle,
                        styled && styleProp.m_underline, styled && styleProp.m_bold);
  // Fills the source strings of the parts; everything below converts or tests those strings and so
  // depends on this call.
  CreateDimensionImage(textDim, dimType, sizeDimLine, m_dimStyle.dimpost().c_str());
  // A negative gap boxes the value.
  if (m_dimStyle.dimgap() < 0)
    m_dimText->SetFrame(true);
  const double scale = tuning ? tuning->GetScale() : 1.0;

  if (textDim.m_prefix && !textDim.m_prefix->m_source.empty()) {
    std::wstring& prefix = textDim.m_prefix->m_source;
    const std::size_t at = findFirst(prefix, L"%%c", true);
    if (prefix.size() >= 5 && at != std::wstring::npos && at + 4 == prefix.size()) {
      prefix.erase(at, 3);
      tProp.m_sign = 1;
    }
    textDim.DecomposeAndConvertStringToTextLineParam(scale, RU_TextDimDxf::pdtPrefix);
  }
  if (textDim.m_textInto && !textDim.m_textInto->m_source.empty()) {
    RU_ClearSpaces(textDim.m_textInto->m_source);
    textDim.DecomposeAndConvertStringToTextLineParam(scale, RU_TextDimDxf::pdtTextInto);
  }
  if (textDim.m_suffix && !textDim.m_suffix->m_source.empty()) {
    std::vector<std::wstring> lines;
    RU_StringDecomposition(textDim.m_suffix->m_source, lines);
    if (lines.size() <= 1) {
      textDim.DecomposeAndConvertStringToTextLineParam(scale, RU_TextDimDxf::pdtSuffix);
    } else {
      const tvapi::ITextLinePtr suffixLine = m_dimText->GetTextLine(tvapi::tvDTLSuffix);
      for (const std::wstring& line : lines) {
        RU_TextAndSpecSymbol part(suffixLine, line, cast, dos, arraySpecSymbols, defFont, defFont, LU_GetUndef(),
                                  LU_GetUndef(), 0xFF000000, m_colorByLayer, LU_GetUndef(), false, false,
                                  static_cast<unsigned>(tProp.m_style));
        // The lines of one suffix share the formatting stack, so a format opened in one line still
        // holds in the next.
        part.SetFormattingStack(&textDim.GetFormattingStack());
        part.DecomposeAndConvertStringToTextLineParam(scale);
      }
    }
  }
  if (textDim.m_devMax && textDim.m_devMin) {
    std::wstring& devMax = textDim.m_devMax->m_source;
    std::wstring& devMin = textDim.m_devMin->m_source;
    if (m_bDimTextInBlock && devMax.empty() && devMin.empty() && (m_dimStyle.dimtol() || m_dimStyle.dimlim()))
      CreateDeviation(devMax, devMin);
    const bool plusMinus = textDim.m_prefix && textDim.m_prefix->foundPlusMinus;
    // Deviations are switched off when there are none, and also when the prefix already carries a
    // plus-minus sign, so the tolerance is not shown twice.
    if (plusMinus || (devMax.empty() && devMin.empty())) {
      m_dimText->SetDeviations(false);
    } else {
      RU_ClearSpaces(devMax);
      RU_ClearSpaces(devMin);
      textDim.m_devMax->SetFormattingStack(&textDim.GetFormattingStack());
      textDim.m_devMax->DecomposeAndConvertStringToTextLineParam(scale);
      textDim.m_devMin->SetFormattingStack(&textDim.GetFormattingStack());
      textDim.m_devMin->DecomposeAndConvertStringToTextLineParam(scale);
    }
  }
  if (!textDim.m_textsUnder.empty())
    textDim.DecomposeAndConvertStringToTextLineParam(scale, RU_TextDimDxf::pdtTextUnder);
}

int OdDbDimension_Dumper::CreateDimensionImage(RU_TextDimDxf& textDim, LU_DimensionType dimType, double dimValue,
                                               const std::wstring& prefSuf) {
  std::wstring scratchNom, scratchPref, scratchSuf, scratchMax, scratchMin;
  std::wstring& nomSource = textDim.m_textInto ? textDim.m_textInto->m_source : scratchNom;
  std::wstring& prefSource = textDim.m_prefix ? textDim.m_prefix->m_source : scratchPref;
  std::wstring& sufSource = textDim.m_suffix ? textDim.m_suffix->m_source : scratchSuf;
  // An angular dimension takes the block's text whatever the method. This path returns early and
  // leaves m_strDimText and m_bDimTextInBlock as they were.
  if (dimType == lu_dt_angularDimension || m_treatMethod == imp_asCombined) {
    GetTextFromImageDimBlock(nomSource, sufSource);
    // What the block draws under the line stays under it.
    std::wstring textUnder;
    GetTextUnderFromImageDimBlock(nomSource, textUnder);
    // The stack was cut off before the text under the line. For "25\Xmin\S+0.1^0;" the under part
    // is "min", and the stack that followed it is joined on again. For "25\S+0.1^0;\Xmin" the mark
    // sits in the suffix, so that is where it is looked for.
    if (!textUnder.empty()) {
      textUnder += sufSource;
      sufSource.clear();
    } else {
      GetTextUnderFromImageDimBlock(sufSource, textUnder);
    }
    AddTextsUnder(textDim, textUnder);
    return 1;
  }
  std::wstring strDimText;
  GetNominal(dimValue, strDimText, false, false);
  std::wstring dimPref, dimSuf;
  const std::size_t mark = prefSuf.find(L"<>");
  if (mark == std::wstring::npos) {
    dimSuf = prefSuf;
  } else {
    dimPref = prefSuf.substr(0, mark);
    dimSuf = prefSuf.substr(mark + 2);
  }
  std::wstring textUnder;
  bool autoNom = true;
  if (!m_strDimText.empty()) {
    std::wstring firstRowText = m_strDimText;
    GetTextUnderFromImageDimBlock(firstRowText, textUnder);
    // A first row without "<>" replaces the measured value, so no deviations are added to it
    // further down.
    autoNom = firstRowText.find(L"<>") != std::wstring::npos;
    std::wstring textNom, textPref, textSuf;
    GetDimNominal(firstRowText, strDimText, dimPref, dimSuf, textNom, textPref, textSuf);
    // For a typed "see\X<>" and a value of 25 the mark stands only under the line, and it is
    // replaced there: "see" above, "25" below.
    if (!textUnder.empty() && !autoNom) {
      const std::size_t at = textUnder.find(L"<>");
      if (at != std::wstring::npos)
        textUnder.replace(at, 2, strDimText);
    }
    nomSource = textNom;
    prefSource = textPref;
    sufSource = textSuf;
  } else {
    GetTextUnderFromImageDimBlock(dimSuf, textUnder);
    nomSource = strDimText;
    prefSource = dimPref;
    sufSource = dimSuf;
  }
  AddTextsUnder(textDim, textUnder);
  if (autoNom) {
    CreateDeviation(textDim.m_devMax ? textDim.m_devMax->m_source : scratchMax,
                    textDim.m_devMin ? textDim.m_devMin->m_source : scratchMin);
    m_bDimTextInBlock = true;
    // From here on the field holds the nominal in place of the text from the file. A second call
    // for the same dimension would take it for a typed text without "<>".
    m_strDimText = nomSource;
  } else {
    m_bDimTextInBlock = false;
  }
  return 1;
}

void OdDbDimension_Dumper::AddTextsUnder(RU_TextDimDxf& textDim, std::wstring textUnder) {
  if (textUnder.empty() || !textDim.m_dimText || !textDim.m_textInto)
    return;
  // A paragraph under the line is a line of its own there too.
  for (std::size_t at = textUnder.find(L"\\P"); at != std::wstring::npos; at = textUnder.find(L"\\P", at + 1))
    textUnder.replace(at, 2, L"\n");
  std::vector<std::wstring> lines;
  RU_StringDecomposition(textUnder, lines);
  for (const std::wstring& line : lines) {
    const tvapi::ITextLinePtr under = textDim.m_dimText->AddTextUnderLine();
    // The new part is built from the main text part and owned by m_textsUnder; FillDimScript
    // converts these parts last.
    if (under)
      textDim.m_textsUnder.push_back(std::make_unique<RU_TextAndSpecSymbol>(under, line, *textDim.m_textInto));
  }
}

// Aligned text needs no change, so the parameters are left alone. A horizontal text sets both
// flags: it breaks the line and is also turned level.
void OdDbDimension_Dumper::SetTextPosition(const tvapi::IAPIObjectPtr& dimension, text_position_t position) const {
  if (position == aligned_with_line || !dimension)
    return;
  MdBaseDimension* host = hostDimension(dimension);
  if (!host)
    return;
  MdDimensionPars pars = host->GetDimensionPars();
  pars.m_textInBreak = true;
  if (position == horizontal_breaking_line)
    pars.m_textHorizontal = true;
  host->SetDimensionPars(pars);
}

void OdDbDimension_Dumper::ApplyLayoutScaleCoeff(tvapi::IDrawingObjectPtr& dimension) const {
  LtDescriptor* descriptor = nullptr;
  MdBaseDimension* host = dimension ? hostDimension(tvapi::IAPIObjectPtr(dimension), &descriptor) : nullptr;
  if (!host)
    return;
  double k = 1.0;
  // The scale factor is reset to 1 only where the view has a layout scale of its own; with a
  // coefficient of 1 the dimension is not touched.
  if (GetLayoutScaleCoeff(descriptor->GetView(), 1.0, k, nullptr) && k != 1.0)
    host->SetScaleFactor(1.0);
}

// Moves a sign written in the nominal into the sign code, so it is not shown twice: for a radius
// "R25" becomes "25" with sign 3. It works only on a text that CreateDimensionImage marked through
// m_bDimTextInBlock, so that has to run first.
bool OdDbDimension_Dumper::CorrectDimText(RU_TextDimDxf& textDim, LU_DimensionType dimType, uint32_t& sign) const {
  if (!m_bDimTextInBlock || !textDim.m_textInto)
    return m_bDimTextInBlock;
  std::wstring& nominal = textDim.m_textInto->m_source;
  bool found = false;
  switch (dimType) {
    case lu_dt_radialDimension:
      if (eraseFirst(nominal, L"R", false)) {
        sign = 3;
        found = true;
      }
      break;
    case lu_dt_diametralDimension:
      if (eraseFirst(nominal, std::wstring(1, wchar_t(0x0417)), false)) {
        sign = 1;
        found = true;
      }
      if (eraseFirst(nominal, L"%%c", true)) {
        sign = 1;
        found = true;
      }
      break;
    case lu_dt_angularDimension:
      if (eraseFirst(nominal, std::wstring(1, wchar_t(0x00B0)), false)) {
        sign = 1;
        found = true;
      }
      while (eraseFirst(nominal, L"%%d", false)) {
      }
      break;
    default:
      break;
  }
  return found;
}

// On false the style is left as the caller passed it.
bool OdDbDimension_Dumper::GetGiTextStyle(const OdDbDimension& dim, OdGiTextStyle& style) {
  const OdDbObjectId id = dim.dimtxsty();
  if (!id.isValid())
    return false;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  auto* record = dynamic_cast<OdDbTextStyleTableRecord*>(object.get());
  if (!record)
    return false;
  giFromDbTextStyle(record, style);
  return true;
}
