// Tolerance frames: a Tarven tolerance whose table rows are the frame's
// lines and whose cells are its compartments, or the macro of the frame's
// geometry.
#include "ACADRead/acadObj2.h"

#include "ACADRead/BaseEnums.h"
#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/RdxfTextSymbols.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdGiTextStyle.h>

#include <tarven/ApiCore.h>
#include <tvapi/Tables.h>
#include <tvapi/Tolerance.h>

#include <algorithm>
#include <cmath>

namespace {

// A host tolerance line holds at most this many compartments.
constexpr std::size_t kMaxCompartments = 10;
// The grid of a new Tarven tolerance: one row of four cells.
constexpr std::size_t kFirstAddedColumn = 3;
constexpr std::size_t kOwnColumns = 4;
// The import's undefined value: the style gives it.
constexpr double kUndefinedValue = -1e30;

// True only for a direction with an X part above 1e-6 in size and nothing above that in Y or Z, so
// (-1, 0, 0) counts as well as (1, 0, 0). SetToModelWithBranch makes the frame vertical for every
// other direction, slanted ones included.
bool alongX(const QVGeVector3d& d) {
  return std::fabs(d.x) > 1e-6 && std::fabs(d.y) < 1e-6 && std::fabs(d.z) < 1e-6;
}

}  // namespace

// Newlines part the rows and then %%v parts the cells of each row: "a%%vb%%v%%vD" becomes four
// cells, the third empty, so D stays at column 3. Rows may differ in length; the caller sizes the
// grid by the longest.
std::vector<std::vector<std::wstring>> SplitToleranceText(const std::wstring& text) {
  std::vector<std::wstring> lines;
  RU_Decomposition_String_To_Strings_Array(text, L"\n", false, lines);
  std::vector<std::vector<std::wstring>> table;
  for (const std::wstring& line : lines) {
    std::vector<std::wstring> cells;
    // Empty compartments hold their place: the datums after them keep
    // their cells.
    RU_Decomposition_String_To_Strings_Array(line, L"%%v", true, cells);
    // A line that gives no cells adds no row, so the rows after it move up and a row's index is
    // not its line number in the text.
    if (!cells.empty())
      table.push_back(std::move(cells));
  }
  return table;
}

// Appends to the line instead of replacing it, so calls for consecutive pieces of one compartment
// build up its text in order. The stack comes back at the depth it had, ready for the next cell.
void AddStrInCell(const tvapi::ITextLinePtr& line, SLWrapperLT* wrapper, ACADIFC_Tuning* tuning,
                  FormattingPropsStack& stack, uint32_t colorByLayer, int numStyle, const std::wstring& text,
                  const std::wstring& font, bool changeFont) {
  (void)wrapper;
  if (!line || !tuning)
    return;
  // An empty stack has no top to copy; the text is then converted without a pushed entry.
  const bool pushed = changeFont && !stack.empty();
  if (pushed) {
    // Only the font name changes in the copy; height and colour carry over from the entry below.
    FormattingProperties top = stack.top();
    top.m_fontName = font;
    stack.push(top);
  }
  {
    // The converter is given the stack's address, so the inner block ends its life before the
    // pushed entry is popped.
    RU_TextAndSpecSymbol converter(line, text, tuning->IsCastToT5Text(), tuning->IsConvertToWindows(),
                                   tuning->GetSpecSymArr(), font, font, kUndefinedValue, kUndefinedValue,
                                   0xFF000000, colorByLayer, 0, false, false, unsigned(numStyle));
    converter.SetFormattingStack(&stack);
    converter.DecomposeAndConvertStringToTextLineParam(tuning->GetScale());
  }
  if (pushed)
    stack.pop();
}

// With no tuning the tolerance route is taken, and it ends with a null result at its own check.
// The empty point list means that a frame converted from here gets no branch.
tvapi::IAPIObjectPtr OdDbFcf_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (tuning && tuning->GetImportTypeObject(ot_toleranceObj) == imp_asMacro)
    return CreateFcfMacro(ent, transform);
  return SetToModelWithBranch(ent, false, std::vector<MathPointProp>(), 0);
}

// Both early refusals come before PrepareSetToModel. Once that has been called EndSetToModel must
// follow, even when preparing failed; it then receives a null object.
tvapi::IAPIObjectPtr OdDbFcf_Dumper::CreateFcfMacro(OdDbEntity& ent, bool transform) {
  auto* fcf = dynamic_cast<OdDbFcf*>(&ent);
  if (!fcf || !ent.blockId().isValid())
    return tvapi::IAPIObjectPtr();
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, fcf->normal())) {
    record(ent, transform, false);
    made = ExplodeGeomAndCreateMacro(ent, true, transform);
  }
  EndSetToModel(made, ent, true);
  return made;
}

// Sends each piece of the exploded frame back through the reader as an entity of its own and
// gathers the results into one macro. Pieces that are not entities, or that the reader turns into
// nothing, are left out.
tvapi::IAPIObjectPtr OdDbFcf_Dumper::ExplodeGeomAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform) {
  if (!acadReading)
    return tvapi::IAPIObjectPtr();
  OdArray<OdSmartPtr<OdRxObject>> pieces;
  // A failed, empty or throwing explosion ends here, before the group is made, so no group is left
  // to end.
  try {
    if (ent.explodeGeometry(pieces) != eOk || pieces.isEmpty())
      return tvapi::IAPIObjectPtr();
  } catch (const std::exception&) {
    return tvapi::IAPIObjectPtr();
  }
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  std::vector<tvapi::ITarvenAPIObjectPtr> members;
  for (unsigned i = 0; i < pieces.size(); ++i) {
    auto* piece = dynamic_cast<OdDbEntity*>(pieces[i].get());
    if (!piece)
      continue;
    if (tvapi::ITarvenAPIObjectPtr member{acadReading->ReadEntity(*piece, necessarily, transform, false)})
      members.push_back(member);
  }
  LibCECoreFunc::EndGroup(group, true);
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  macro->AddObjects(members);
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Follows the frame's text style id to its record and lets storeEnt fill textItemProp from it. A
// false answer at any step makes the caller write the cells in the tolerance font, without
// splitting them by font.
bool OdDbEntity_Dumper::GetSubstTextStyle(OdDbEntity& ent, double hight, TextItemProp& textItemProp) {
  auto* fcf = dynamic_cast<OdDbFcf*>(&ent);
  if (!fcf || !storeEnt)
    return false;
  const OdDbObjectId styleId = fcf->dimtxsty();
  if (!styleId.isValid() || styleId.isNull())
    return false;
  // This pointer keeps the record open; the raw pointer taken from it below is valid only while it
  // lives.
  OdDbObjectPtr object = styleId.openObject(OdDb::kForRead);
  auto* record = dynamic_cast<OdDbTextStyleTableRecord*>(object.get());
  if (!record)
    return false;
  OdGiTextStyle style;
  giFromDbTextStyle(record, style);
  return storeEnt->InitTTextStyle(8, textItemProp, hight, style, m_rgbColor);
}

// Builds the frame in a fixed order: position and branch, text settings, grid size, cells, then
// completion. Every exit after PrepareSetToModel goes through EndSetToModel, and the result stays
// null unless the final update succeeds.
tvapi::IAPIObjectPtr OdDbEntity_Dumper::SetToModelWithBranch(OdDbEntity& ent, bool transform,
                                                            const std::vector<MathPointProp>& arrBranch,
                                                            int32_t arrowType) {
  (void)transform;
  tvapi::IAPIObjectPtr result;
  // An exact class match: an object of a class derived from OdDbFcf is refused here, although the
  // cast below would accept it.
  if (ent.isA() != OdDbFcf::desc())
    return result;
  auto* fcf = dynamic_cast<OdDbFcf*>(&ent);
  if (!fcf)
    return result;
  // Preparing comes first in the test, so it may already have succeeded when a missing data
  // interface or tuning stops the conversion. That is why this exit also calls EndSetToModel.
  if (!PrepareSetToModel(ent, fcf->normal()) || !ifcGetData || !tuning) {
    EndSetToModel(result, ent, true);
    return result;
  }
  record(ent, true, false);
  const std::wstring text = fcf->text(-1).c_str();

  tvapi::ITolerancePtr tolerance = LibFunc::Toleranc();
  // Both are further interfaces of the one tolerance, so what is set through them lands on the
  // same object. If either is missing, the tolerance already made is queued for deletion.
  tvapi::IToleranceParamPtr param{tolerance};
  tvapi::IBranchsPtr branchs{tolerance};
  if (!tolerance || !param || !branchs) {
    if (tolerance)
      LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(tolerance));
    EndSetToModel(result, ent, true);
    return result;
  }

  // Text height times dimension scale times view scale: 2.5 with a scale of 2 in a view of 1 gives
  // 5.
  const double hight = fcf->dimtxt() * fcf->dimscale() * libtool->CurrentViewScale();
  // The first frame that finds the document options sets their height, and later ones leave it.
  // Without options the flag stays clear, so the next frame tries again.
  if (!m_toleranceInit)
    if (GrDocOpt* options = GrDocOpt::DocOpt()) {
      options->SetReal(GrDocOpt::kToleranceTextHeight, float(hight));
      m_toleranceInit = true;
    }

  const GkCartPoint3D position = libtool->ConvertPoint3D(fcf->location(), true);
  branchs->SetX0(position.x);
  branchs->SetY0(position.y);
  param->SetVertical(!alongX(fcf->direction()));
  // Branch 0 exists only once the points have been accepted, so its kind and arrow are set inside
  // this test.
  if (!arrBranch.empty() && branchs->AddBranchByPoints(0, SLWrapperLT::GetTVAPIPointsArr(arrBranch))) {
    tolerance->SetBranchKind(0, 2);
    tolerance->SetBranchArrowType(0, arrowType);
  }
  param->SetFrameKind(2);

  TextItemProp textItemProp;
  int numStyle = 8;
  bool tryReplFont = false;
  if (!tuning->IsCastToT5Text()) {
    tryReplFont = GetSubstTextStyle(ent, hight, textItemProp);
    numStyle = ifcGetData->GetNumTextStyle(TextStyle(std::wstring(), m_rgbColor, hight, 8, false));
  }

  const std::vector<std::vector<std::wstring>> table = SplitToleranceText(text);
  const std::wstring font = ifcGetData->GetToleranceTextFont();
  FormattingPropsStack formattingStack;
  formattingStack.push(FormattingProperties(font, hight, 0, 0xFF000000, false, false, false));

  if (tvapi::ITablePtr grid{tolerance}) {
    std::size_t maxCountCol = 0;
    for (const auto& row : table)
      maxCountCol = std::max(maxCountCol, row.size());
    // One row is already there, so three lines need two insertions, after rows 0 and 1. Writing i
    // + 1 on the left keeps an empty table from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
      grid->InsertRow(int(i), true);
    // Four columns are already there: a longest row of six cells inserts at 3 and 4, which makes
    // six. Shorter tables keep the four.
    if (maxCountCol > kOwnColumns)
      for (std::size_t j = kFirstAddedColumn; j + 1 < maxCountCol; ++j)
        grid->InsertColumn(int(j), true);
    for (std::size_t i = 0; i < table.size(); ++i) {
      const std::size_t cells = std::min(table[i].size(), kMaxCompartments);
      for (std::size_t j = 0; j < cells; ++j) {
        tvapi::ITableCellPtr cell = grid->GetCell(int(i), int(j));
        tvapi::ITextPtr cellText = cell ? cell->GetText() : nullptr;
        if (!cellText)
          continue;
        // A cell's text is one line.
        tvapi::ITextLinePtr line = cellText->GetLinesCount() ? cellText->GetLine(0) : cellText->AddLine(0);
        if (!line)
          continue;
        const std::wstring& compartment = table[i][j];
        // The font manager cuts the compartment into pieces with a font each; all are appended to
        // the same line, in order.
        if (tryReplFont && !tuning->IsCastToT5Text()) {
          std::vector<nsTFN::TextItem> items;
          nsTFN::TFNManager::GetTFNManager()->Proc(textItemProp, compartment, items, false);
          for (const nsTFN::TextItem& item : items)
            AddStrInCell(line, libtool, tuning, formattingStack, m_colorByLayer, numStyle, item.text,
                         item.m_fontName, true);
        } else {
          AddStrInCell(line, libtool, tuning, formattingStack, m_colorByLayer, numStyle, compartment, font, false);
        }
      }
    }
  }

  // The cells must be filled before the table is completed. A tolerance that fails its update is
  // queued for deletion, and the caller gets null.
  tolerance->CompleteTable();
  if (tolerance->Update())
    result = tvapi::IAPIObjectPtr(tolerance);
  else
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(tolerance));
  EndSetToModel(result, ent, true);
  return result;
}
