// Descriptors, undo, groups and object placement of LibCECoreFunc.
#include "LibFunc/LibCECoreFunc.h"

#include "TAPI/TAPILoader.h"

#include <tarven/ApiCore.h>
#include <tarven/Options.h>
#include <tvapi/TransferService.h>

#include <gmk/GkCurve.h>

#include <memory>
#include <vector>

namespace LibCECoreFunc {
namespace {

// Gives the host's integer reference of an API object, the key by which the functions below reach
// its descriptor.
int referenceOf(const tvapi::IAPIObjectPtr& object) { return GetTransferService()->GetReference(object); }

Document2DEnvironment& env2D() { return CECore::GetCurDocEnv().GetEnv2D(); }

}  // namespace

// The document's own options come first and the project's stand in for them; 0 is returned when
// neither exists, so a caller cannot tell that from a real setting of 0.
unsigned GetDocDimdecimalsCount() {
  GrDocOpt* options = GrDocOpt::DocOpt();
  if (!options)
    options = GrDocOpt::PrjOpt();
  return options ? static_cast<unsigned>(options->GetInt(GrDocOpt::kDimensionDecimals)) : 0;
}

bool SetRegisterTemporaryObject(bool newVal) { return CECore::SetRegisterTmpObj(newVal); }

// CECore::m_oldUndoStepCount is both the saved count and the flag, -1 meaning that nothing is put
// aside. With 20 steps, off saves 20 and sets 0; a second off finds 20 saved and returns, so the 0
// never overwrites it; on writes 20 back and sets the flag to -1 again.
void EnableUndo(bool enable) {
  if (!RL::IsRight(true))
    return;
  ItIntCfg& steps = GetEnvDrawOpt().undoStepCount;
  const int saved = CECore::m_oldUndoStepCount;
  if (enable) {
    // Switching on without an earlier switching off has nothing to restore and leaves the count as
    // it is.
    if (saved < 0)
      return;
    if (int(steps) != saved)
      steps = saved;
    CECore::m_oldUndoStepCount = -1;
    return;
  }
  if (saved != -1)
    return;
  CECore::m_oldUndoStepCount = int(steps);
  if (int(steps) != 0)
    steps = 0;
}

// Asks the general lookup first and falls back on the 2D environment, which also knows objects the
// lookup does not return, such as those made while a macro is edited.
LtDescriptor* GetObjectDescriptor(const tvapi::IAPIObjectPtr& ptrObj) {
  const int ref = referenceOf(ptrObj);
  if (LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(ref, nullptr))
    return descriptor;
  return env2D().FindObject(ref);
}

LtDescriptor* GetObjecFromMacrotDescriptor(const tvapi::IAPIObjectPtr& ptrObj) {
  const int ref = referenceOf(ptrObj);
  LtDescriptor* current = env2D().GetCurrentDescr();
  // Answers only while the environment's current descriptor is a macro being opened or created;
  // the macro itself is matched by reference before its environment is searched.
  if (!current ||
      (current->GetLibObjType() != objOpenMacro && current->GetLibObjType() != objCreateMacro))
    return nullptr;
  if (current->GetReference() == ref)
    return current;
  return env2D().FindObject(ref);
}

tvapi::IAPIObjectPtr GetObjectByDescriptor(LtDescriptor& descrObj) {
  tvapi::ITarvenDocumentPtr current = TAPILoader::instance()->GetDocument();
  if (!current)
    return nullptr;
  // A reference is resolved together with that of its document, so the descriptor must belong to
  // the document that is current now.
  return GetTransferService()->GetObject(ToReference(descrObj),
                                         referenceOf(tvapi::IAPIObjectPtr(current)));
}

bool OpenMacro(tvapi::IMacroObjectPtr& ptrMacro) {
  if (!ptrMacro)
    return false;
  LtDescriptor* descriptor = GetObjectDescriptor(tvapi::IAPIObjectPtr(ptrMacro));
  if (!descriptor || descriptor->GetMdViewObjType() != ot_macro)
    return false;
  // The kind is set before the descriptor enters the environment; objOpenMacro is one of the two
  // kinds that GetObjecFromMacrotDescriptor accepts in a current descriptor.
  descriptor->SetLibObjType(objOpenMacro);
  env2D().AddObject(descriptor);
  return true;
}

void EndGroup(tvapi::IDrawingGroupPtr& ptrTmpGr, bool forMacro) {
  if (!ptrTmpGr)
    return;
  // The group is closed in every case, and closing must come before storing.
  ptrTmpGr->Close();
  if (!forMacro && !env2D().IsMacroEdit())
    ptrTmpGr->Store();
}

// Tries the reference as a document, then as an object, and last takes the extent of the whole
// current editor. A failed check returns the rectangle as constructed.
GkRect GetObjGabaritRect(const tvapi::IAPIObjectPtr& ptrObj) {
  GkRect rect;
  if (!ptrObj || !RL::IsRight(true) || !CECore::CheckCommomCurDocument(true, ch_2D_Spc_3D_Txt))
    return rect;
  const int ref = referenceOf(ptrObj);
  // Documents are handled before the graphic document test below, so that test does not apply to
  // them.
  if (GrDocumentEditor* document = LtDocuments::CheckDoc(ref, static_cast<unsigned>(-1))) {
    document->GetGabarit(rect);
    return rect;
  }
  if (!CECore::IsGraphicDocument())
    return rect;
  if (LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(ref, nullptr)) {
    api_core::GetObjectsGabarit(descriptor, rect);
  } else if (GrDocumentEditor* editor = GetCurrentDocEditor2D()) {
    // The host keeps no edit group apart: its extent is what the editor draws.
    editor->GetGabarit(rect);
  }
  return rect;
}

void MoveObj(const tvapi::IAPIObjectPtr& ptrObj, double dx, double dy) {
  if (ptrObj)
    api_core::MoveObjByReference(referenceOf(ptrObj), dx, dy);
}

// The number of the object's view, or of the current view when the pointer is null; -1 for each
// failure.
int GetViewNumber(const tvapi::ITarvenAPIObjectPtr& ptrObj) {
  if (!RL::IsRight(true))
    return -1;
  MdViewEditor* view = nullptr;
  if (ptrObj) {
    LtDescriptor* descriptor =
        LtDescrUtils::GetObjectDescriptor(referenceOf(tvapi::IAPIObjectPtr(ptrObj)), nullptr);
    if (!descriptor)
      return -1;
    // Only 2D objects, views and layers are asked for a view; other descriptor kinds end here.
    const DescriptorType type = descriptor->GetDescrType();
    if (type != dtObject2D && type != dtView && type != dtLayer)
      return -1;
    view = descriptor->GetView();
  } else {
    view = CECore::CurrentViewEditor(nullptr, true);
  }
  if (!view || !view->GetDocView())
    return -1;
  return view->GetDocView()->GetNumber();
}

int GetLayerNumber(const tvapi::IAPIObjectPtr& ptrObj) {
  if (!RL::IsRight(true))
    return -1;
  // An object is asked for its own layer, while a null pointer means the current layer of the
  // current view.
  if (ptrObj)
    return api_core::GetLayerNumber(referenceOf(ptrObj), nullptr);
  MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
  return view ? view->GetCurrentLayerId() : -1;
}

void ClearRegion(tvapi::IDrawingGroupPtr& ptrGrClear, tvapi::IDrawingGroupPtr& ptrGrRegion,
                 bool inside) {
  GrDocumentEditor* editor = GetCurrentDocEditor2D();
  if (!editor)
    return;
  LtDescriptor* clear =
      LtDescrUtils::GetObjectDescriptor(referenceOf(tvapi::IAPIObjectPtr(ptrGrClear)), editor);
  LtDescriptor* region =
      LtDescrUtils::GetObjectDescriptor(referenceOf(tvapi::IAPIObjectPtr(ptrGrRegion)), editor);
  // The core takes the region before the group to be cleared, the reverse of this function's
  // parameters.
  api_core::ClearRegion(editor, region, clear, inside);
}

// Builds m from the local system or the view's sheet transformation, then combines it with the
// matrices of the macros around the object. For tvAllParam the local system alone is the result.
// Without a view m keeps what the caller put in.
void GetRecalculationMatrix(LtDescriptor& descr, tvapi::tvDrawingObjectParamTypeEnum tPar,
                            GkMatrix& m) {
  const GkMatrix local = CECore::GetCurDocEnv().GetLocalSystem().GetParamMatrix();
  if (tPar == tvapi::tvAllParam) {
    m = local;
    return;
  }
  MdViewEditor* view = descr.GetView();
  if (!view || !view->GetDocView())
    return;
  if (tPar == tvapi::tvSheetAllParam)
    view->GetDocView()->GeomToSheet(m);
  else
    m = local;
  if (MdViewObj* object = descr.GetMdViewObj()) {
    GkMatrix macros;
    if (api_core::macro::GetAllMacroObjMatrix(object, macros, nullptr)) {
      // The product needs a matrix of its own because m is one of its operands; the macros' matrix
      // is the first operand and the order matters.
      GkMatrix product;
      product.Init(macros, m);
      m = product;
    }
  }
}

bool IsVisibleOrHiddenArraysInObject(const tvapi::IAPIObjectPtr& ptrObj) {
  if (!ptrObj || !RL::IsRight(true) || !CECore::CheckDocEditor(1))
    return false;
  LtDescriptor* descriptor = GetObjectDescriptor(ptrObj);
  if (!descriptor)
    return false;
  TaCurve* curve = LtDescrUtils::ToCurve(descriptor, false);
  if (!curve)
    return false;
  if (const ObjectsBreaker* breaker = GetObjectsBreakerIfBrokenView(descriptor->GetView())) {
    if (!curve->GetCurve())
      return false;
    std::vector<std::unique_ptr<GkCurve>> pieces;
    breaker->BreakCurve(*curve->GetCurve(), pieces);
    // One piece equal to the whole curve within 1e-10 means that the break missed it; one that
    // differs means that a part was cut off. Two or more pieces are a cut in any case, and no
    // piece at all gives false.
    if (pieces.size() == 1)
      return !IsSameCurves(*pieces.front(), *curve->GetCurve(), 1e-10);
    return pieces.size() >= 2;
  }
  // Outside a broken view only the call's result counts; the two lists of rectangles are filled
  // and dropped.
  std::vector<GkRect> visible, hidden;
  return curve->GetVisibleHiddenArrays(visible, hidden);
}

}  // namespace LibCECoreFunc
