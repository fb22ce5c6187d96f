// View objects and curves of LibCECoreFunc: storing them in the current
// view, and decompositions drawn plainly or as colour fills.
#include "LibFunc/LibCECoreFunc.h"

#include "LibFunc/LibFunk.h"
#include "TAPI/TAPILoader.h"

#include <tarven/ApiCore.h>
#include <tarven/DrawEnvironment.h>
#include <tarven/LtDocEditor2D.h>
#include <tvapi/TransferService.h>

#include <memory>
#include <vector>

namespace LibCECoreFunc {
namespace {

// Tarven's error of a view object that holds nothing.
constexpr int kEmptyObjectError = 10;
// The growth step of a decomposition's array.
constexpr std::size_t kDecompositionStep = 50;
// Tarven's kind of a linear dimension.
constexpr int kLinearDimension = 18;

// An object only Tarven's 2D environment holds (one made while a macro is
// edited), reached through its descriptor and its core object.
tvapi::ITarvenAPIObjectPtr GetAPIPtrForTempObj(int ref, const tvapi::ITarvenDocumentPtr& ptrDoc,
                                               tvapi::ITransferService& trServ) {
  LtDescriptor* tmpObj = CECore::GetCurDocEnv().GetEnv2D().FindObject(ref);
  if (!tmpObj)
    return nullptr;
  GrDocumentEditor* editor =
      LtDocuments::CheckDoc(trServ.GetReference(tvapi::IAPIObjectPtr(ptrDoc)), static_cast<unsigned>(-1));
  // A core object the descriptor already has is used again; one is created only when there is
  // none.
  api_core::IBaseObject* base = tmpObj->GetIBaseObject();
  if (!base)
    base = api_core::CreateCoreObject(tmpObj, editor);
  if (!base)
    return nullptr;
  tvapi::ISystemObjectPtr system{ptrDoc};
  if (!system)
    return nullptr;
  tvapi::IAPIObjectPtr api = tvapi::GetTvAPIFromBaseObjectByUnknownParent(system->GetTarvenAPIObject(), base);
  return api ? tvapi::ITarvenAPIObjectPtr(api) : nullptr;
}

// Stores the object and turns the reference it gets into an API object. Reference 0 means that
// nothing was stored. The transfer service is asked first, and the 2D environment serves for an
// object the service does not find.
tvapi::ITarvenAPIObjectPtr storeInCurrentView(MdViewObj* object, const tvapi::ITarvenDocumentPtr& document) {
  const int ref = LtDescrUtils::StoreSimpleObject(CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true), object, nullptr, false,
                                                  nullptr, nullptr);
  if (ref == 0)
    return nullptr;
  tvapi::ITransferService* transfer = GetTransferService();
  const int documentRef = transfer->GetReference(tvapi::IAPIObjectPtr(document));
  if (tvapi::ITarvenAPIObjectPtr stored{transfer->GetObject(ref, documentRef)})
    return stored;
  return GetAPIPtrForTempObj(ref, document, *transfer);
}

// Null when there is no current editor or it is of another class, so callers have to test the
// result.
LtDocEditor2D* docEditor2D() { return dynamic_cast<LtDocEditor2D*>(GetCurrentDocEditor2D()); }

// The objects bound one colour fill on the layer; the boundary objects serve
// only that and go with the temporary objects.
void colourFill(PArray<MdViewObj>& arr, int layer) {
  // The group is obtained before the boundaries are stored and closed before the fill is made, so
  // the fill is created after the group has ended.
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  std::vector<tvapi::IDrawingObjectPtr> boundaries;
  for (std::size_t i = 0; i < arr.Count(); ++i) {
    MdViewObj* object = arr[i];
    // Null and empty entries are passed over and stay in the array, whose Clear in CreateNewObjs
    // disposes of them.
    if (!object || object->IsEmpty())
      continue;
    object->SetState(0);
    // Stored, the object is Tarven's: the array lets go of it.
    arr[i] = nullptr;
    tvapi::IDrawingObjectPtr stored{AddViewObj(*object)};
    if (!stored)
      continue;
    boundaries.push_back(stored);
    // The dispatcher notes the object only while it has a list open, that is after Init or
    // AddCurDoc; the deletion itself waits for DeletTmpObjs.
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(stored));
  }
  if (group)
    group->Close();
  tvapi::IDrawingObjectPtr fill = Colouring(0);
  tvapi::IBoundariesObjectPtr bounded{fill};
  // The fill starts without boundaries and gets them all at once; it is updated and put on the
  // layer only if they were accepted.
  if (bounded && bounded->SetBoundaries(boundaries, false)) {
    fill->Update();
    fill->SetLayerNumber(layer);
  }
}

}  // namespace

tvapi::ITarvenAPIObjectPtr AddViewObj(MdViewObj& pObj) {
  tvapi::ITarvenDocumentPtr document = TAPILoader::instance()->GetDocument();
  if (!document)
    return nullptr;
  return storeInCurrentView(&pObj, document);
}

tvapi::ITarvenAPIObjectPtr AddCurveByGkCurve(GkCurve& crv, const WsStyleId& curveStyleId) {
  // The kernel curve is taken over before the document is checked, so the caller must not use crv
  // afterwards, even when the result is empty. The smart pointer deletes the new curve on the
  // early return and gives it up only for storing.
  std::unique_ptr<TaCurve> curve(CreateCurveAndDeleteMathCurve(&crv, curveStyleId, 0, true, 0, false, nullptr));
  tvapi::ITarvenDocumentPtr document = TAPILoader::instance()->GetDocument();
  if (!curve || curve->IsEmpty() || !document)
    return nullptr;
  return storeInCurrentView(curve.release(), document);
}

tvapi::IDrawingObjectPtr AddRotatedLDim(const LDimProp& lDimProp) {
  MdViewEditor* view = CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true);
  // The document is checked before the dimension is allocated, because AddViewObj without a
  // document would leave the object with its caller, and here nothing would hold it.
  if (!view || !TAPILoader::instance()->GetDocument())
    return nullptr;
  const LtCoordinateSystem local = CECore::GetCurDocEnv().GetLocalSystem();
  const GkMatrix& toLocal = local.GetPointMatrix();
  GkCartPoint p1(lDimProp.m_x1, lDimProp.m_y1), p2(lDimProp.m_x2, lDimProp.m_y2);
  // Only the two measured points go through the local system's matrix; the offsets m_dx and m_dy
  // are handed on as given.
  toLocal.Transform(p1);
  toLocal.Transform(p2);
  const DimDrProp& drawing = lDimProp.m_dimDrProp;
  const MdDimensionPars pars(kLinearDimension, drawing.m_shelfDir != tvapi::tvLSNone, drawing.m_textPos != 0,
                             nullptr, false);
  int base = drawing.m_textBase;
  // A common base with m_pl1 set counts as the first common base. It then passes through the
  // switch as PROJ_12 with common true, where the plain common base gives PROJ_2 with common true.
  if (base == tvapi::tvDimCommonBase && drawing.m_pl1)
    base = tvapi::tvDimFirstCommonBase;
  // A base that the switch does not name leaves the text centred and the dimension without a
  // common base.
  int placement = CENTRE;
  bool common = false;
  switch (base) {
    case tvapi::tvDimBaseP1:
      placement = PROJ_1;
      break;
    case tvapi::tvDimBaseP2:
      placement = PROJ_2;
      break;
    case tvapi::tvDimCommonBase:
      placement = PROJ_2;
      common = true;
      break;
    case tvapi::tvDimFirstCommonBase:
      placement = PROJ_12;
      common = true;
      break;
    default:
      break;
  }
  auto* dimension = new MdLinDim(view->GetDocView(), p1, p2, lDimProp.m_dx, lDimProp.m_dy, lDimProp.m_basePoint != 0,
                                 uint8_t(lDimProp.m_ps), drawing.m_textPos, placement, common, pars, nullptr, nullptr);
  return tvapi::IDrawingObjectPtr(AddViewObj(*dimension));
}

tvapi::IDrawingObjectPtr Colouring(unsigned long) {
  if (!RL::IsRight(true) || !CECore::CheckDocEditor(1))
    return nullptr;
  LtDocEditor2D* editor = docEditor2D();
  // A refusal adds to the count it tests, so after a first error every further call is refused
  // until the editor's count is back at 0.
  if (editor && editor->GetErrorCount() != 0) {
    editor->AddError();
    return nullptr;
  }
  if (LtDescriptor* current = CECore::GetCurDocEnv().GetEnv2D().GetCurrentDescr()) {
    const MdeObjectType type = current->GetMdViewObjType();
    // An open macro may take a fill. Any other current object blocks it, and the message is chosen
    // by its library kind when it has no view object type, otherwise by that type.
    if (type != ot_macro) {
      if (type == ot_none)
        LtDescrUtils::LtEmumUtil::ErrLibObj(current->GetLibObjType());
      else
        LtDescrUtils::LtEmumUtil::ErrAddObj(type);
      if (editor)
        editor->AddError();
      return nullptr;
    }
  }
  return tvapi::IDrawingObjectPtr(LibFunc::Colouring(0));
}

void CreateNewObjs(PArray<MdViewObj>& arr, bool fColouring) {
  GrDocumentEditor* groupEditor = DE::GetGroupEditor();
  GrDocumentEditor* previous = nullptr;
  // The group's editor is made active only if it is not the current one already; previous stays
  // null otherwise, and the end of the function then has nothing to restore. A return added in
  // between would leave the wrong editor active.
  if (groupEditor && groupEditor != CECore::GetLtDocEditor()) {
    previous = CECore::GetLtDocEditor();
    groupEditor->Activate();
  }
  // The array owns what it holds: an object stored is Tarven's and leaves
  // it, what is left (empty objects, unused ones) goes with it.
  if (!fColouring) {
    for (std::size_t i = 0; i < arr.Count(); ++i) {
      MdViewObj* object = arr[i];
      if (!object)
        continue;
      // An empty object is reported and skipped; it stays in the array and goes with Clear below.
      if (object->IsEmpty()) {
        RL::Error(kEmptyObjectError, true);
        continue;
      }
      object->SetState(0);
      // The entry is set to null before storing, so that Clear cannot delete an object which the
      // drawing now holds.
      arr[i] = nullptr;
      LtDescrUtils::StoreSimpleObject(DE::GetOutViewEditor(), object, nullptr, false, nullptr, nullptr);
    }
    arr.Clear();
  } else {
    // colourFill stores through AddViewObj, which always uses the current view, so the output view
    // has to be current until the fill is done. The plain branch names its view in the call and
    // does not need this.
    CECore::SetCurrentView(DE::GetOutViewEditor());
    const std::size_t n = arr.Count();
    if (n >= 3) {
      // The layer comes from the first entry and is read before colourFill sets the entries to
      // null; -1 stands for a missing first entry.
      colourFill(arr, arr[0] ? arr[0]->GetLayer() : -1);
    } else if (n == 2) {
      for (std::size_t i = 0; i < 2; ++i)
        if (arr[i])
          arr[i]->SetState(0);
    } else if (n == 1 && arr[0]) {
      MdViewObj* object = arr[0];
      const MdeObjectType type = object->GetType();
      // A single object bounds a fill only if it is a circle or an arc; another one that is not
      // empty is stored plainly, as in the first branch.
      if ((type == ot_circle || type == ot_arc) && !object->IsEmpty()) {
        colourFill(arr, object->GetLayer());
      } else if (!object->IsEmpty()) {
        object->SetState(0);
        arr[0] = nullptr;
        LtDescrUtils::StoreSimpleObject(DE::GetOutViewEditor(), object, nullptr, false, nullptr, nullptr);
      }
    }
    arr.Clear();
    CECore::SetCurrentView(nullptr);
  }
  if (previous)
    previous->Activate();
}

tvapi::IDrawingGroupPtr DecomposeTerminator(int term) {
  if (!RL::IsRight(true) || !CECore::CheckDocEditor(1))
    return nullptr;
  // Only the low byte of term picks the symbol: 0x133 gives 0x33, which is 51.
  const WsStyleId id(api_core::ConvertSpecSymbol(term & 0xFF).Number(), WsStyleId::cs_system);
  const GkCartPoint origin(0, 0);
  const GkVector along(1, 0);
  PArray<MdViewObj> array(kDecompositionStep, kDecompositionStep);
  DecomposeAnnSymbol(nullptr, id, origin, along, array, 0.0, false);
  LtReferenceObject* group = LtNewGroup(true, nullptr, ~0u, nullptr, false, false);
  GrDocumentEditor* editor = CECore::GetCurrentGrEditor();
  if (!group || !editor)
    return nullptr;
  // The reference is read while the group is open, because it is all that is used to find the
  // group again after LtEndGroup.
  const int groupRef = ToReference(*group);
  // The drawing environment must be set up before CreateNewObjs, which asks DE for its output view
  // and its group editor.
  DE::mtr.Init(editor->GetViewEditor(0));
  DE::mtr.SetGroupEditor(CECore::GetLtDocEditor());
  // The outline, then the same outline as the boundary of a colour fill.
  CreateNewObjs(array, false);
  // The first CreateNewObjs has emptied the array and given its objects to the drawing, so the
  // symbol is decomposed again to get boundaries for the fill.
  DecomposeAnnSymbol(nullptr, id, origin, along, array, 0.0, false);
  CreateNewObjs(array, true);
  LtEndGroup(nullptr);
  // The group editor is taken out again so that a later CreateNewObjs does not find this one.
  DE::mtr.SetGroupEditor(nullptr);
  tvapi::ITarvenDocumentPtr document = TAPILoader::instance()->GetDocument();
  if (!document)
    return nullptr;
  tvapi::ITransferService* transfer = GetTransferService();
  return tvapi::IDrawingGroupPtr(transfer->GetObject(groupRef, transfer->GetReference(tvapi::IAPIObjectPtr(document))));
}

}  // namespace LibCECoreFunc
