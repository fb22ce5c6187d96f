// Tarven's 2D core over the documents: references and the transfer service,
// the document list, the core's state, editors of documents and views,
// descriptors and the view objects behind drawn objects, the services by
// reference and the drawing options.
#include "support/HostFixture.h"

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkMatrix.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

using tvtest::HostTest;

// Shared helpers for the tests below. Drawing goes to the active view of the given document, which
// need not be the active document.
class Core2D : public HostTest {
 protected:
  int referenceOf(const tvapi::IAPIObjectPtr& object) { return GetTransferService()->GetReference(object); }

  tvapi::IDrawingContainerPtr container(const tvapi::ITarvenDocumentPtr& document) {
    return tvapi::IDrawingContainerPtr(viewsOf(document)->GetActiveView());
  }

  // Draws on the view's current layer, so a test that needs another layer must make it current
  // first. Update comes after all four coordinates are set.
  tvapi::ILineSegmentPtr segment(const tvapi::ITarvenDocumentPtr& document, double x1, double y1, double x2,
                                 double y2) {
    tvapi::ILineSegmentPtr s = container(document)->GetLineSegments()->Add();
    s->SetX1(x1);
    s->SetY1(y1);
    s->SetX2(x2);
    s->SetY2(y2);
    s->Update();
    return s;
  }
};

// Goes both ways between objects and references: a reference is positive, differs between a
// document and its object, and is resolved together with the reference of its document.
TEST_F(Core2D, TheTransferServiceTranslatesObjectsAndReferences) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::ITarvenDocumentPtr other = newDocument(tvapi::tvDocumentFragment);
  tvapi::ILineSegmentPtr line = segment(drawing, 0, 0, 1, 1);
  const int documentRef = referenceOf(drawing);
  const int lineRef = referenceOf(line);
  EXPECT_GT(documentRef, 0);
  EXPECT_GT(lineRef, 0);
  EXPECT_NE(documentRef, lineRef);
  // Zero stands for no object: a null pointer gives it here, and a deleted object gives it at the
  // end.
  EXPECT_EQ(referenceOf(nullptr), 0);
  tvapi::ITransferService& service = *GetTransferService();
  EXPECT_EQ(service.GetObject(lineRef, documentRef).get(), tvapi::IAPIObjectPtr(line).get());
  // A document resolves through its own reference given twice, as both the object and its holder.
  EXPECT_EQ(service.GetObject(documentRef, documentRef).get(), tvapi::IAPIObjectPtr(drawing).get());
  // Only inside the document that holds it.
  EXPECT_EQ(service.GetObject(lineRef, referenceOf(other)), nullptr);
  EXPECT_EQ(service.GetObject(lineRef, 999999), nullptr);
  // Once deleted, the object has no reference and the reference no object.
  tvapi::ITarvenDocument2DPtr(drawing)->DeleteObjects({tvapi::ITarvenAPIObjectPtr(line)});
  // The pointer to the line is still held, but the object behind it has lost its reference.
  EXPECT_EQ(referenceOf(line), 0);
  EXPECT_EQ(service.GetObject(lineRef, documentRef), nullptr);
  // The service seen as a plain API object converts back to the same service, not to a copy.
  EXPECT_EQ(tvapi::ITransferServicePtr(tvapi::IAPIObjectPtr(&service)).get(), &service);
}

// Looks up one document by path, by reference and through its editor, closes it by reference and
// opens it again from its file.
TEST_F(Core2D, TheDocumentListFindsOpensAndClosesByReference) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  // The lookup by path needs a name, which the new document gets only by this save.
  ASSERT_TRUE(drawing->SaveAs(wpath("sheet.tvd")));
  GrDocumentEditor* editor = LtDocuments::FindDocEditor(wpath("sheet.tvd"));
  ASSERT_TRUE(editor);
  EXPECT_EQ(ToReference(*editor), referenceOf(drawing));
  EXPECT_EQ(LtDocuments::CheckDoc(referenceOf(drawing), unsigned(-1)), editor);
  EXPECT_EQ(LtDocuments::FindDocEditor(wpath("none.tvd")), nullptr);
  EXPECT_EQ(editor->GetApiDocument().get(), drawing.get());
  EXPECT_TRUE(editor->IsSheet());
  events();
  // The result is 1 for a document that was closed and 0 for a reference that belongs to none.
  EXPECT_EQ(LtDocuments::CloseDocument(referenceOf(drawing)), 1);
  EXPECT_EQ(LtDocuments::CheckDoc(ToReference(*editor), 0), nullptr);
  EXPECT_EQ(LtDocuments::CloseDocument(12345678), 0);
  // Opened for a caller, it does not become active.
  const int opened = LtDocuments::OpenDocumentEx(wpath("sheet.tvd"), 6);
  EXPECT_GT(opened, 0);
  // The drawing was closed above, so the document just opened is the only candidate; there is
  // still no active one, though CheckDoc finds it by its reference.
  EXPECT_EQ(app().GetActiveDocument(), nullptr);
  ASSERT_TRUE(LtDocuments::CheckDoc(opened, 0));
  // A file that cannot be found gives reference 0, not a document.
  EXPECT_EQ(LtDocuments::OpenDocumentEx(wpath("none.tvd"), 6), 0);
}

// Passes through three states, no document, a parts list and a fragment with two views, and asks
// the core for its current editor and view in each.
TEST_F(Core2D, TheCoreFollowsTheActiveDocumentAndItsViews) {
  // With no document open the queries answer null or false, so callers must check the result
  // before using it.
  EXPECT_EQ(CECore::GetLtDocEditor(), nullptr);
  EXPECT_FALSE(CECore::CheckDocEditor(1));
  EXPECT_EQ(CECore::CurrentViewEditor(nullptr, true), nullptr);
  tvapi::ITarvenDocumentPtr partsList = newDocument(tvapi::tvDocumentPartsList);
  EXPECT_TRUE(CECore::CheckDocEditor(1));
  // The parts list has a document editor but no graphic one: it passes the wider check and fails
  // the one for 2D alone.
  EXPECT_TRUE(CECore::CheckCommomCurDocument(true, ch_2D_Spc_3D_Txt));
  EXPECT_FALSE(CECore::CheckCommomCurDocument(true, ch_2D));
  EXPECT_FALSE(CECore::IsGraphicDocument());
  EXPECT_EQ(CECore::GetCurrentGrEditor(), nullptr);

  tvapi::ITarvenDocumentPtr fragment = newDocument(tvapi::tvDocumentFragment);
  ASSERT_TRUE(CECore::GetCurrentGrEditor());
  EXPECT_FALSE(CECore::GetCurrentGrEditor()->IsSheet());
  EXPECT_EQ(GetCurrentDocEditor2D(), CECore::GetLtDocEditor());
  tvapi::IViewsPtr views = viewsOf(fragment);
  tvapi::IViewPtr second = views->Add();
  second->SetX(100);
  second->SetY(50);
  second->SetScale(2);
  second->SetAngle(90);
  second->Update();
  MdViewEditor* active = CECore::CurrentViewEditor(nullptr, true);
  ASSERT_TRUE(active);
  // Adding and updating the second view did not make it active; view 0 still is.
  EXPECT_EQ(active->GetDocView()->GetNumber(), 0);
  EXPECT_EQ(active->GetCurrentLayerId(), 0);
  // A view chosen as current wins over the active one until none is chosen.
  MdViewEditor* chosen = CECore::GetLtDocEditor()->GetViewEditor(1);
  // Index 1 is the view added above, as the comparison with second confirms.
  ASSERT_TRUE(chosen);
  CECore::SetCurrentView(chosen);
  EXPECT_EQ(CECore::CurrentViewEditor(nullptr, true), chosen);
  EXPECT_EQ(chosen->GetApiView().get(), second.get());
  EXPECT_EQ(chosen->GetDocView()->GetGeoScale(), 2);
  // The view's geometry maps to the sheet: scaled, turned, moved.
  GkMatrix toSheet;
  chosen->GetDocView()->GeomToSheet(toSheet);
  // Traced: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees (0, 2), and moved by (100, 50)
  // gives (100, 52). Moving before scaling or turning would give another point.
  GkCartPoint p(1, 0);
  toSheet.Transform(p);
  EXPECT_NEAR(p.x, 100, 1e-12);
  EXPECT_NEAR(p.y, 52, 1e-12);
  // Null clears the choice, and the active view counts again.
  CECore::SetCurrentView(nullptr);
  EXPECT_EQ(CECore::CurrentViewEditor(nullptr, true), active);
  // Another document's editor gives its own view.
  EXPECT_EQ(CECore::CurrentViewEditor(LtDocuments::CheckDoc(referenceOf(partsList), 0), true), nullptr);
}

// Checks what the core's setters return and what the host logs of them, then that a reset brings
// the static state back to its start.
TEST_F(Core2D, TheCoresSwitchesAreKeptAndLogged) {
  // Drops what was logged so far, since the list below is compared as a whole.
  events();
  // The setter returns the value it replaces: true at first, then the false just set. Code that
  // switches it for a while can restore it from that result.
  EXPECT_TRUE(CECore::SetRegisterTmpObj(false));
  EXPECT_FALSE(CECore::SetRegisterTmpObj(true));
  // Off calls add up: after two of them the first ApptoolON still leaves the tools off, and only
  // the second turns them on.
  CECore::ApptoolOFF();
  CECore::ApptoolOFF();
  EXPECT_FALSE(CECore::IsApptoolOn());
  CECore::ApptoolON();
  EXPECT_FALSE(CECore::IsApptoolOn());
  CECore::ApptoolON();
  EXPECT_TRUE(CECore::IsApptoolOn());
  EXPECT_TRUE(SetSendLibraryNotify(false));
  EXPECT_FALSE(SetDimensionLayoutScaling(true));
  RL::Error(10, true);
  // The reported error reaches the log, but IsRight still answers true after it.
  EXPECT_TRUE(RL::IsRight(true));
  EXPECT_EQ(events(),
            (std::vector<std::string>{"register-temporary=0", "register-temporary=1", "apptool off", "apptool off",
                                      "apptool on", "apptool on", "library-notify=0", "dimension-layout-scaling=1",
                                      "host-error code=10"}));
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  MdUndoProcessor* undo = CECore::GetCurrentGrEditor()->GetUndoProc();
  ASSERT_TRUE(undo);
  // Creating the document logs entries of its own, which must not mix with the undo entries
  // compared below.
  events();
  // Like the core's switches, it returns the former state: true here, and false at the next call.
  EXPECT_TRUE(undo->SetEnableAdd(false));
  EXPECT_FALSE(undo->IsEnableAdd());
  EXPECT_FALSE(undo->SetEnableAdd(true));
  EXPECT_EQ(events(), (std::vector<std::string>{"undo doc=1 add=0", "undo doc=1 add=1"}));
  // A host just started again.
  CECore::m_oldUndoStepCount = 40;
  // Together with the step count of 40 this puts the statics off their starting values, so the
  // checks after Reset cannot pass by themselves.
  CECore::SetRegisterTmpObj(false);
  tvhost::Reset();
  EXPECT_EQ(CECore::m_oldUndoStepCount, -1);
  EXPECT_TRUE(CECore::IsRegisterTmpObj());
  EXPECT_EQ(CECore::m_nameOtherFileName, nullptr);
}

// Follows a drawn object from its reference to its descriptor and on to its kernel curve, for a
// segment and an arc, then looks at the descriptors of a view and a layer.
TEST_F(Core2D, DescriptorsGiveTheViewObjectsBehindDrawnObjects) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IDrawingContainerPtr view = container(drawing);
  tvapi::ILineSegmentPtr line = segment(drawing, 0, 0, 3, 4);
  line->SetStyle(5);
  tvapi::IArcPtr arc = view->GetArcs()->Add();
  arc->SetXc(10);
  arc->SetYc(0);
  arc->SetRadius(2);
  arc->SetAngle1(0);
  arc->SetAngle2(90);
  arc->SetDirection(true);  // clockwise from 0° to 90°: three quarters
  arc->Update();
  tvapi::ICirclePtr circle = view->GetCircles()->Add();
  circle->SetXc(-5);
  circle->SetRadius(1);
  circle->Update();

  // A null editor means the current document, here the drawing just made.
  LtDescriptor* d = LtDescrUtils::GetObjectDescriptor(referenceOf(line), nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->GetDescrType(), dtObject2D);
  EXPECT_EQ(d->GetMdViewObjType(), ot_lineSeg);
  ASSERT_TRUE(d->GetView());
  EXPECT_EQ(d->GetView()->GetDocView()->GetNumber(), 0);
  // With false the curve is used without being deleted here; the call for the arc passes true and
  // its result goes to a unique_ptr, which deletes it.
  TaCurve* curve = LtDescrUtils::ToCurve(d, false);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->GetStyle().Number(), 5);
  double length = 0;
  ASSERT_TRUE(curve->GetCurve()->GetLength(length));
  // The ends (0, 0) and (3, 4) lie 5 apart.
  EXPECT_NEAR(length, 5, 1e-12);

  LtDescriptor* arcDescriptor = LtDescrUtils::GetObjectDescriptor(referenceOf(arc), nullptr);
  std::unique_ptr<TaCurve> arcCurve(LtDescrUtils::ToCurve(arcDescriptor, true));
  ASSERT_TRUE(arcCurve);
  // The cast to a reference throws if the arc came back as another kind of curve, so a wrong type
  // cannot pass unnoticed.
  const auto& kernelArc = dynamic_cast<const GkArc&>(*arcCurve->GetCurve());
  EXPECT_EQ(kernelArc.GetSense(), -1);
  // Clockwise from 0 to 90 degrees covers 270, that is 3π/2; the quarter on the other side would
  // give π/2.
  EXPECT_NEAR(std::fabs(kernelArc.GetSweep()), 3 * Math::PI / 2, 1e-12);
  // Half of the way is 135 degrees clockwise, so x is 10 + 2·cos(-135°) = 10 - √2. An arc running
  // the short way would have 10 + √2 there.
  EXPECT_NEAR(kernelArc.PointOn((kernelArc.GetTMin() + kernelArc.GetTMax()) / 2).x, 10 - std::sqrt(2.0), 1e-12);

  // Views and layers have descriptors of their own.
  tvapi::IViewPtr activeView = viewsOf(drawing)->GetActiveView();
  LtDescriptor* viewDescriptor = LtDescrUtils::GetObjectDescriptor(referenceOf(activeView), nullptr);
  ASSERT_TRUE(viewDescriptor);
  EXPECT_EQ(viewDescriptor->GetDescrType(), dtView);
  // A view has a descriptor but no view object behind it, so code that takes any descriptor must
  // check for null.
  EXPECT_EQ(viewDescriptor->GetMdViewObj(), nullptr);
  LtDescriptor* layerDescriptor =
      LtDescrUtils::GetObjectDescriptor(referenceOf(activeView->GetLayers()->GetLayer(0)), nullptr);
  ASSERT_TRUE(layerDescriptor);
  EXPECT_EQ(layerDescriptor->GetDescrType(), dtLayer);
  // Not for another document's editor; nothing for a document.
  tvapi::ITarvenDocumentPtr other = newDocument(tvapi::tvDocumentDrawing);
  EXPECT_EQ(LtDescrUtils::GetObjectDescriptor(referenceOf(line), LtDocuments::CheckDoc(referenceOf(other), 0)),
            nullptr);
  EXPECT_EQ(LtDescrUtils::GetObjectDescriptor(referenceOf(drawing), nullptr), nullptr);
}

// Stores an arc as a general curve, saves and reopens the document and compares the curve read
// back with the same arc built afresh.
TEST_F(Core2D, StoredCurvesKeepTheirKernelCurveThroughTheDump) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentFragment);
  MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
  ASSERT_TRUE(view);
  const int reference =
      LtDescrUtils::StoreSimpleObject(view, new TaCurve(new GkArc(GkPlacement({1, 2}, 0.5), 3, 1, 0, 2), WsStyleId(7)));
  ASSERT_GT(reference, 0);
  // Zero is the answer to both refusals: a TaCurve without a kernel curve, and a missing view.
  EXPECT_EQ(LtDescrUtils::StoreSimpleObject(view, new TaCurve(nullptr, WsStyleId(1))), 0);
  EXPECT_EQ(LtDescrUtils::StoreSimpleObject(nullptr, new TaCurve(new GkLineSegment(), WsStyleId(1))), 0);
  ASSERT_TRUE(drawing->SaveAs(wpath("curve.tvd")));
  // The record holds the layer, the style and the kernel curve as a quoted dump, and the search
  // stops at the opening quote to leave the dump's content free.
  EXPECT_NE(read(path("curve.tvd")).find(" Curve U layer=#2 style=7 curve=\""), std::string::npos);
  ASSERT_TRUE(drawing->Close(tvapi::tdDoNotSaveChanges));

  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("curve.tvd"), true, false);
  ASSERT_TRUE(again);
  GrDocumentEditor* editor = CECore::GetLtDocEditor();
  GkRect extent;
  editor->GetGabarit(extent);
  // A stored curve counts in the document's extent, unlike the endless line in the next test.
  EXPECT_FALSE(extent.IsEmpty());
  // The curve's record again: the document's records take the references after its own.
  const int document = referenceOf(again);
  TaCurve* curve = nullptr;
  // The reference from before the save is not used again. The search tries up to 50 references
  // from the document's own upwards and stops at the first curve.
  for (int r = document; r < document + 50 && !curve; ++r)
    if (LtDescriptor* d = LtDescrUtils::GetObjectDescriptor(r, editor); d && d->GetMdViewObjType() == ot_curve)
      curve = LtDescrUtils::ToCurve(d, false);
  ASSERT_TRUE(curve);
  // Built from the same arguments as the stored arc, since that one was handed over with its
  // TaCurve.
  const GkArc original(GkPlacement({1, 2}, 0.5), 3, 1, 0, 2);
  EXPECT_TRUE(IsSameCurves(*curve->GetCurve(), original, 1e-12));
  EXPECT_EQ(curve->GetStyle().value, 7);
}

// The kernel's endless line, as an import makes of a construction line, is
// stored as Tarven's construction line: a point and the angle of its
// direction, moved and turned as one, outside the drawing's extent.
TEST_F(Core2D, AStoredEndlessLineIsAConstructionLine) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentFragment);
  MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
  ASSERT_TRUE(view);
  // The direction (1, 1) becomes the angle of 45 degrees checked below, and the point (5, 5) is
  // kept as given.
  const int reference =
      LtDescrUtils::StoreSimpleObject(view, new TaCurve(new GkLine(GkCartPoint(5, 5), GkVector(1, 1)), WsStyleId(7)));
  ASSERT_GT(reference, 0);
  tvapi::IDrawingObjectPtr stored{GetTransferService()->GetObject(reference, referenceOf(drawing))};
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetDrawingObjectType(), tvapi::tvDrLine);
  tvapi::ILinePtr line{stored};
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->GetX(), 5);
  EXPECT_DOUBLE_EQ(line->GetY(), 5);
  EXPECT_NEAR(line->GetAngle(), 45, 1e-12);
  EXPECT_EQ(line->GetStyle(), 7);
  GkRect extent;
  CECore::GetLtDocEditor()->GetGabarit(extent);
  // The line is the only object, so the extent stays empty although something is drawn.
  EXPECT_TRUE(extent.IsEmpty());
  GkMatrix turn;
  turn.Init(GkCartPoint(0, 0), Math::PI / 2);
  // The order matters: the quarter turn takes (5, 5) to (-5, 5) and the move by (1, 2) then gives
  // (-4, 7). Moving first would end at (-7, 6). The angle grows from 45 to 135 by the turn alone.
  ASSERT_TRUE(api_core::TransformObjByReference(reference, turn));
  ASSERT_TRUE(api_core::MoveObjByReference(reference, 1, 2));
  EXPECT_NEAR(line->GetX(), -4, 1e-12);
  EXPECT_NEAR(line->GetY(), 7, 1e-12);
  EXPECT_NEAR(line->GetAngle(), 135, 1e-12);
  ASSERT_TRUE(drawing->SaveAs(wpath("line.tvd")));
  EXPECT_NE(read(path("line.tvd")).find(" Line U layer=#2 x=-4 y=7 angle=135 style=7"), std::string::npos)
      << read(path("line.tvd"));
}

// Uses one segment on an added layer to check extents, moves, layer numbers and the clearing
// record, for the segment itself and for its layer and view.
TEST_F(Core2D, ServicesByReferenceMeasureMoveAndTellLayers) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewPtr view = viewsOf(drawing)->GetActiveView();
  tvapi::ILayerPtr upper = view->GetLayers()->Add();
  // Must come before the segment is drawn, which then lands on the new layer and leaves layer 0
  // empty for the check below.
  view->SetCurrentLayerNumber(upper->GetNumber());
  tvapi::ILineSegmentPtr line = segment(drawing, 0, 0, 4, 2);
  const int lineRef = referenceOf(line);
  LtDescriptor* d = LtDescrUtils::GetObjectDescriptor(lineRef, nullptr);
  GkRect box;
  ASSERT_TRUE(api_core::GetObjectsGabarit(d, box));
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.top, 2);
  ASSERT_TRUE(api_core::MoveObjByReference(lineRef, 1, -1));
  // The move by (1, -1) takes the start to x = 0 + 1 and the end to y = 2 - 1.
  EXPECT_EQ(line->GetX1(), 1);
  EXPECT_EQ(line->GetY2(), 1);
  // A view's and a layer's extent is that of what lies in them.
  ASSERT_TRUE(api_core::GetObjectsGabarit(LtDescrUtils::GetObjectDescriptor(referenceOf(view), nullptr), box));
  EXPECT_EQ(box.left, 1);
  // Layer 0 holds nothing, so there is no extent and the call returns false.
  EXPECT_FALSE(
      api_core::GetObjectsGabarit(LtDescrUtils::GetObjectDescriptor(referenceOf(view->GetLayers()->GetLayer(0)), nullptr), box));
  // Moving a view moves its place on the sheet.
  ASSERT_TRUE(api_core::MoveObjByReference(referenceOf(view), 10, 20));
  EXPECT_EQ(view->GetX(), 10);
  // A layer has no place of its own to move, and reference 0 names nothing; both are refused.
  EXPECT_FALSE(api_core::MoveObjByReference(referenceOf(upper), 1, 1));
  EXPECT_FALSE(api_core::MoveObjByReference(0, 1, 1));
  EXPECT_EQ(api_core::GetLayerNumber(lineRef, nullptr), upper->GetNumber());
  EXPECT_EQ(api_core::GetLayerNumber(referenceOf(upper), nullptr), upper->GetNumber());
  // For a view the number is that of its current layer, for a layer its own, for an object that of
  // the layer it lies on. An unknown reference gives -1, as 0 is a real layer's number.
  EXPECT_EQ(api_core::GetLayerNumber(referenceOf(view), nullptr), upper->GetNumber());
  EXPECT_EQ(api_core::GetLayerNumber(999999, nullptr), -1);
  // The region to clear is recorded, not cut.
  events();
  api_core::ClearRegion(CECore::GetCurrentGrEditor(), d, d, true);
  EXPECT_EQ(events(), (std::vector<std::string>{"clear-region doc=1 region=" + std::to_string(lineRef) +
                                                " clear=" + std::to_string(lineRef) + " inside=1"}));
  GkMatrix matrix;
  // The segment lies in no macro: the call returns false and the matrix keeps its identity.
  EXPECT_FALSE(api_core::macro::GetAllMacroObjMatrix(d->GetMdViewObj(), matrix, nullptr));
  EXPECT_TRUE(matrix.IsIdentity());
}

// Drawn objects through a kernel matrix: points move, arc ends follow the
// turn, a mirror turns an arc's direction, a view does not take one.
TEST_F(Core2D, ObjectsTakeAMatrixByReference) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::ILineSegmentPtr line = segment(drawing, 1, 0, 3, 2);
  tvapi::IArcPtr arc = container(drawing)->GetArcs()->Add();
  arc->SetXc(2);
  arc->SetYc(0);
  arc->SetRadius(1);
  arc->SetAngle1(0);
  arc->SetAngle2(90);
  arc->Update();
  GkMatrix half;
  half.Init(GkCartPoint(0, 0), Math::PI);
  // A half turn about the origin negates both coordinates, so (1, 0) and (3, 2) become (-1, 0) and
  // (-3, -2).
  ASSERT_TRUE(api_core::TransformObjByReference(referenceOf(line), half));
  EXPECT_NEAR(line->GetX1(), -1, 1e-12);
  EXPECT_NEAR(line->GetY1(), 0, 1e-12);
  EXPECT_NEAR(line->GetX2(), -3, 1e-12);
  EXPECT_NEAR(line->GetY2(), -2, 1e-12);
  ASSERT_TRUE(api_core::TransformObjByReference(referenceOf(arc), half));
  EXPECT_NEAR(arc->GetXc(), -2, 1e-12);
  EXPECT_NEAR(arc->GetRadius(), 1, 1e-12);
  // The start turns from 0 to 180 degrees, which may as well be given as -180; hence the absolute
  // value. The end goes from 90 to 270, given as -90.
  EXPECT_NEAR(std::fabs(arc->GetAngle1()), 180, 1e-9);
  EXPECT_NEAR(arc->GetAngle2(), -90, 1e-9);
  // Read before the mirror, because the transformation changes this same arc in place.
  const bool direction = arc->GetDirection();
  GkMatrix mirror;
  // Negates x alone, which takes the centre from -2 back to 2 and reverses the arc's direction.
  mirror.Set(0, 0, -1);
  ASSERT_TRUE(api_core::TransformObjByReference(referenceOf(arc), mirror));
  EXPECT_NEAR(arc->GetXc(), 2, 1e-12);
  EXPECT_NE(arc->GetDirection(), direction);
  EXPECT_FALSE(api_core::TransformObjByReference(referenceOf(viewsOf(drawing)->GetActiveView()), half));
  EXPECT_FALSE(api_core::TransformObjByReference(0, half));
}

// Puts a descriptor on the environment's stack and takes it off again; the current descriptor
// follows, and is null while the stack is empty.
TEST_F(Core2D, TheEnvironmentStacksWhatIsBeingEdited) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::ILineSegmentPtr line = segment(drawing, 0, 0, 1, 0);
  Document2DEnvironment& env = CECore::GetCurDocEnv().GetEnv2D();
  EXPECT_EQ(env.GetCurrentDescr(), nullptr);
  EXPECT_FALSE(env.IsMacroEdit());
  LtDescriptor* d = env.FindObject(referenceOf(line));
  ASSERT_TRUE(d);
  // The segment is only marked as an open macro. Marked before it is added, it makes IsMacroEdit
  // true once it is the current descriptor.
  d->SetLibObjType(objOpenMacro);
  env.AddObject(d);
  EXPECT_EQ(env.GetCurrentDescr(), d);
  EXPECT_TRUE(env.IsMacroEdit());
  env.RemoveObject(d);
  EXPECT_EQ(env.GetCurrentDescr(), nullptr);
  EXPECT_TRUE(CECore::GetCurDocEnv().GetLocalSystem().GetParamMatrix().IsIdentity());
}

TEST_F(Core2D, DrawingOptionsComeFromTheDocumentOrTheProject) {
  // Without an active document there are no document options, so DocOrPrjOpt falls back to the
  // project's, while DocOpt must be checked for null.
  EXPECT_EQ(GrDocOpt::DocOpt(), nullptr);
  EXPECT_EQ(GrDocOpt::DocOrPrjOpt(), GrDocOpt::PrjOpt());
  EXPECT_EQ(GrDocOpt::PrjOpt()->GetInt(GrDocOpt::kDimensionDecimals), 2);
  events();
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionDecimals, 3);
  EXPECT_EQ(events(), (std::vector<std::string>{"project-option dimensionDecimals=3"}));
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  ASSERT_TRUE(drawing->SaveAs(wpath("plain.tvd")));
  // Until set, a document's options are the project's, and nothing of them is saved.
  EXPECT_EQ(GrDocOpt::DocOpt()->GetInt(GrDocOpt::kDimensionDecimals), 3);
  EXPECT_EQ(read(path("plain.tvd")).find("DrawingOptions"), std::string::npos);
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kBackgroundFill, 1);
  // From here the document's own value of 1 hides the project's, which stays 0.
  EXPECT_EQ(GrDocOpt::DocOrPrjOpt()->GetInt(GrDocOpt::kBackgroundFill), 1);
  EXPECT_EQ(GrDocOpt::PrjOpt()->GetInt(GrDocOpt::kBackgroundFill), 0);
  ASSERT_TRUE(drawing->SaveAs(wpath("options.tvd")));
  ASSERT_TRUE(drawing->Close(tvapi::tdDoNotSaveChanges));
  ASSERT_TRUE(app().GetDocuments()->Open(wpath("options.tvd"), true, false));
  // Read from the document opened again, so the value must have come from the file.
  EXPECT_EQ(GrDocOpt::DocOpt()->GetInt(GrDocOpt::kBackgroundFill), 1);
  tvhost::Reset();
  // The reset puts the project's 3 back to the 2 it had at the start.
  EXPECT_EQ(GrDocOpt::PrjOpt()->GetInt(GrDocOpt::kDimensionDecimals), 2);
}

}  // namespace
