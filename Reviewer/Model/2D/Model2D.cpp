/*
 * Ties a review model to the window of a 2D document and gives new marks their view. The window is
 * reached from the document's editor through its current visual view editor and paint manager, and
 * the constructor keeps it for drawing and repainting. InitAdmission stores a view number and
 * placement matrix in the mark's 2D parameters.
 */
#include "Model/2D/Model2D.h"

#include "CommonFunctions.h"
#include "Model/2D/DrawTool2D.h"
#include "Objects/2D/Object2D.h"
#include "Objects/CircleObject.h"
#include "Objects/EllipseObject.h"
#include "Objects/RectCircleObject.h"
#include "Objects/RectObject.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/MdFindObjData.h>
#include <tarven/MdFoundObject.h>
#include <tarven/MdViewVisualEditor.h>
#include <tarven/SnapCursor.h>

#include <gmk/Math.h>

#include <typeinfo>

namespace reviewer {

namespace {

// Every document editor of the reference.
constexpr unsigned kAnyEditor = unsigned(-1);
// The search takes objects of every view of the sheet.
constexpr unsigned kSearchAllViews = 0x20;

// The null test comes first because typeid on a dereferenced null pointer throws. Editors derived
// from LtDocEditor2D are refused too.
LtDocEditor2D* exactEditor2D(GrDocumentEditor* editor) {
  return editor && typeid(*editor) == typeid(LtDocEditor2D) ? static_cast<LtDocEditor2D*>(editor) : nullptr;
}

}  // namespace

IObject* CreateObject2D(unsigned kind, SimpleName id) {
  switch (kind) {
    case CircleObject::kType:
      return new CircleObject(id, *new IndividualClass2D);
    case EllipseObject::kType:
      return new EllipseObject(id, *new IndividualClass2D);
    case RectObject::kType:
      return new RectObject(id, *new IndividualClass2D);
    case RectCircleObject::kType:
      return new RectCircleObject(id, *new IndividualClass2D);
    default:
      return nullptr;
  }
}

Model* CreateModel2D(const tvapi::ITarvenDocument2DPtr& doc) {
  const tvapi::ITarvenDocumentPtr document(doc);
  if (!document || !exactEditor2D(LtDocuments::CheckDoc(GetRef(document), kAnyEditor)))
    return nullptr;
  return new Model2D(doc);
}

Model2D::Model2D(const tvapi::ITarvenDocument2DPtr& doc) : Model(tvapi::ITarvenDocumentPtr(doc)) {
  m_window = GetWindow();
}

ApGraphWindow* Model2D::GetWindow() const {
  // A model without a document takes the editor that CECore supplies.
  GrDocumentEditor* editor = m_doc ? LtDocuments::CheckDoc(GetRef(m_doc), kAnyEditor) : CECore::GetLtDocEditor();
  LtDocEditor2D* editor2D = exactEditor2D(editor);
  if (!editor2D)
    return nullptr;
  auto* view = dynamic_cast<MdViewVisualEditor*>(CECore::CurrentViewEditor(editor2D, true));
  if (!view || !view->GetPaintManager())
    return nullptr;
  return view->GetPaintManager()->GetActiveView();
}

GrDraw* Model2D::GetTool() const {
  ApGraphWindow* window = GetWindow();
  return window ? window->GetTool() : nullptr;
}

// The tool is made on the first call with a window and then reused. Each call binds it again,
// since GetTool looks up the window's GrDraw afresh. The base destructor deletes it.
I_DrawTool* Model2D::GetDrawTool() {
  if (!m_window)
    return m_drawTool;
  if (!m_drawTool)
    m_drawTool = CreateDrawTool2D();
  static_cast<DrawTool2D*>(m_drawTool)->Set(GetTool(), m_window);
  return m_drawTool;
}

void Model2D::Invalidate() {
  if (m_window)
    m_window->RedrawWindow(nullptr, NativeWindow::Invalidate | NativeWindow::Erase | NativeWindow::UpdateNow);
}

// The coordinates passed in are not used: the mark's own placement origin decides the view, so the
// mark must be placed before this call.
void Model2D::InitAdmission(IObject* mark, double, double, double) {
  if (!mark || !m_window)
    return;
  auto* place = QueryI<If_PlaceObject>(*mark);
  IndividualClass* params = mark->GetParams();
  auto* params2D = params ? static_cast<If_Params2D*>(params->GetI(i_Params2D)) : nullptr;
  if (!place || !params2D)
    return;
  const GkCartPoint p = place->GetPlacement().GetOrigin();
  GrEditor* editor = m_window->GetEditor(false);
  if (!editor || typeid(*editor) != typeid(GrSheetVisualEditor))
    return;
  auto* sheet = static_cast<GrSheetVisualEditor*>(editor);

  // The first attempt takes the view of the object nearest to the point, searching within half the
  // snap cursor's size.
  MdFoundObject found(GetSnapCursorSize() * 0.5);
  MdFindObjData options(false, false, 0, true);
  options.options |= kSearchAllViews;
  if (sheet->FindDocNearestObj(p, found, options) && found.view) {
    params2D->Set(found.view->GetNumber(), found.view->GetPlacementMatrix());
    return;
  }
  // With no object near, the first view by index whose box holds the point is taken. If none does,
  // the mark's parameters stay as they were.
  for (int i = 0;; ++i) {
    MdViewVisualEditor* view = sheet->GetVisEditorByIndex(i);
    if (!view)
      return;
    GkRect extents;
    view->CalculateViewGabarit(extents);
    GkCartPoint local = p;
    // The box is in the view's own coordinates, so a copy of the sheet point is converted for each
    // view and p stays intact for the next one.
    view->GetSheetToViewMatrix().Transform(local);
    // Edges count as inside: with a box from 0 to 100 across, a local x of 100 is accepted and 101
    // is not.
    if (local.x >= extents.left - Math::LengthEps && local.x <= extents.right + Math::LengthEps &&
        local.y >= extents.bottom - Math::LengthEps && local.y <= extents.top + Math::LengthEps) {
      params2D->Set(view->GetNumber(), view->GetPlacementMatrix());
      return;
    }
  }
}

}  // namespace reviewer
