#include "Document.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <tvapi/IBoundariesObject.h>

#include "Application.h"
#include "DimensionLayout.h"
#include "Extras.h"
#include "HostState.h"
#include "PagePicture.h"
#include "Text.h"

#include <QV/Logger/FileName.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <memory>

namespace tvhost::model {
namespace {

// Writes the bytes as the engine saves a drawing: into a new file beside
// the file the name leads to, which one rename then replaces whole, with
// its permissions. A failed save leaves the file that was there; what no
// save replaces, and a file the user may not write, are refused.
bool writeFile(const std::wstring& fileName, const std::string& bytes, std::string& reason) {
  const QVFileName::Saved saved = QVFileName::saveBytes(text::pathBytes(fileName), bytes);
  reason = QVFileName::whyNotSaved(saved);
  return saved.written();
}

}  // namespace

DocumentObject* documentOf(const Record& record) { return dynamic_cast<DocumentObject*>(record.store()); }

DocumentObject::DocumentObject(tvapi::DocumentTypeEnum type, int serial, bool fresh)
    : type_(type), serial_(serial) {
  if (!fresh)
    return;
  if (is2D())
    addView(*this);
  addSystemTextStyles(*this);
}

DocumentObject::~DocumentObject() { forgetEventSources(reference_); }

tvapi::IAPIObject* DocumentObject::QueryInterface(tvapi::IAPIObjectIID iid) {
  if (iid == tvapi::IID_IInsertionsManager && !is2D())
    return nullptr;
  if (iid == tvapi::IID_ITarvenDocument2D || iid == tvapi::IID_IDrawingDocument ||
      iid == tvapi::IID_IFragmentDocument || iid == tvapi::IID_IPartsListDocument) {
    const bool offered = (iid == tvapi::IID_ITarvenDocument2D && is2D()) ||
                         (iid == tvapi::IID_IDrawingDocument && type_ == tvapi::tvDocumentDrawing) ||
                         (iid == tvapi::IID_IFragmentDocument && type_ == tvapi::tvDocumentFragment) ||
                         (iid == tvapi::IID_IPartsListDocument &&
                          type_ == tvapi::tvDocumentPartsList);
    if (!offered)
      return nullptr;
  }
  if (tvapi::IAPIObject* extra = extraDocumentFace(*this, iid))
    return extra;
  return answer<DocumentObject, tvapi::ITarvenDocument2D, tvapi::ITarvenDocument,
                tvapi::ITarvenAPIObject, tvapi::IDrawingDocument, tvapi::IFragmentDocument,
                tvapi::IPartsListDocument, tvapi::IStylesManager, tvapi::IDocumentFrame,
                tvapi::IInsertionsManager, tvapi::ISystemObject>(this, iid);
}

bool DocumentObject::IsActive() { return open_ && application().active() == this; }

bool DocumentObject::Activate() {
  if (!open_)
    return false;
  application().activate(this);
  return true;
}

bool DocumentObject::Save() {
  if (fileName_.empty() || readOnly_)
    return false;
  return saveTo(fileName_, false);
}

bool DocumentObject::SaveAs(const std::wstring& fileName) { return saveTo(fileName, true); }

bool DocumentObject::saveTo(const std::wstring& fileName, bool saveAs) {
  if (!open_ || fileName.empty())
    return false;
  // Libraries put what they keep in the document before it is written.
  fireBeginSave(*this, fileName, saveAs);
  std::string reason;
  if (!writeFile(fileName, dump(), reason)) {
    const std::wstring why = text::fromUtf8(reason).value_or(L"?");
    LogEvent("document-save-failed doc=" + documentTag(this) + " path=" + text::quote(fileName) +
             " reason=" + text::quote(why));
    // What the error object shows the user.
    state::setLastError(L"The document cannot be saved as " + fileName + L": " + why);
    return false;
  }
  fileName_ = fileName;
  readOnly_ = false;
  saveStoragesBeside(*this, fileName);
  LogEvent("document-save doc=" + documentTag(this) + " path=" + text::quote(fileName));
  fireSaved(*this);
  return true;
}

bool DocumentObject::Close(tvapi::DocumentCloseOptions options) {
  if (!open_)
    return false;
  if (options == tvapi::tdPromptToSaveChanges) {
    // Nobody is there to be asked.
    Unimplemented("ITarvenDocument::Close(tdPromptToSaveChanges)");
    return false;
  }
  if (options == tvapi::tdSaveChanges && localFragment_) {
    // The definition keeps the contents, readable and open to the next
    // editing; the application no longer lists the document.
    fireClosing(*this);
    LogEvent("document-close doc=" + documentTag(this) + " saved=1 local=1");
    Ref<DocumentObject> keep(this);
    application().forget(this);
    return true;
  }
  if (options == tvapi::tdSaveChanges && !Save())
    return false;
  fireClosing(*this);
  LogEvent("document-close doc=" + documentTag(this) + " saved=" +
           (options == tvapi::tdSaveChanges ? "1" : "0"));
  closeUnsaved();
  return true;
}

tvapi::IDocumentFramePtr DocumentObject::GetFrame() {
  if (!open_ || !visible_)
    return nullptr;
  return static_cast<tvapi::IDocumentFrame*>(this);
}

void DocumentObject::RedrawFrame() {
  if (open_)
    LogEvent("frame-redraw doc=" + documentTag(this));
}

void DocumentObject::UpdateFrame() {
  if (open_)
    LogEvent("frame-update doc=" + documentTag(this));
}

bool DocumentObject::ZoomPrevNextOrAll(tvapi::ZoomTypeEnum type) {
  if (!open_)
    return false;
  LogEvent("zoom doc=" + documentTag(this) + " type=" + std::to_string(int(type)));
  return true;
}

namespace {

bool giveRect(const GkRect& rect, double& x1, double& y1, double& x2, double& y2) {
  if (rect.IsEmpty())
    return false;
  x1 = rect.left;
  y1 = rect.bottom;
  x2 = rect.right;
  y2 = rect.top;
  return true;
}

}  // namespace

bool DocumentObject::GetGabarit(double& x1, double& y1, double& x2, double& y2) {
  // A parts list is as large as one of its sheets.
  if (open_ && type_ == tvapi::tvDocumentPartsList)
    return giveRect(partsListSheetRect(), x1, y1, x2, y2);
  if (!open_ || !is2D())
    return false;
  GkRect rect;
  editor().GetGabarit(rect);
  return giveRect(rect, x1, y1, x2, y2);
}

bool DocumentObject::GetObjectsGabarit(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects,
                                       double& x1, double& y1, double& x2, double& y2) {
  GkRect rect;
  for (const auto& object : objects) {
    auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
    if (!record || record->store() != this)
      continue;
    if (LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(record->reference(), nullptr)) {
      GkRect own;
      if (api_core::GetObjectsGabarit(descriptor, own))
        rect.Include(own);
    }
  }
  return giveRect(rect, x1, y1, x2, y2);
}

void DocumentObject::EnableRedraw(bool enable) {
  LogEvent("redraw doc=" + documentTag(this) + " on=" + (enable ? "1" : "0"));
}

void DocumentObject::SetTreeSynchronize(bool enable) {
  LogEvent("tree-sync doc=" + documentTag(this) + " on=" + (enable ? "1" : "0"));
}

void DocumentObject::closeUnsaved() {
  Ref<DocumentObject> keep(this);
  open_ = false;
  application().forget(this);
  clear();
}

tvapi::IViewsAndLayersManagerPtr DocumentObject::GetViewsAndLayersManager() {
  if (!open_ || !is2D())
    return nullptr;
  return viewsManager(*this);
}

bool DocumentObject::DeleteObjects(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects) {
  bool all = true;
  std::vector<Record*> records;
  for (const auto& object : objects) {
    if (!object)
      continue;
    auto* record = dynamic_cast<Record*>(object.get());
    if (!record || record->store() != this)
      all = false;
    else
      records.push_back(record);
  }
  LogEvent("delete-objects doc=" + documentTag(this) + " listed=" + std::to_string(objects.size()) +
           " deleted=" + std::to_string(records.size()));
  // A group deleted takes the objects still only its own (a temporary
  // group's, never stored); those put into the drawing or into a macro stay.
  std::unordered_set<const Record*> groups;
  for (Record* record : records)
    if (std::string_view(record->type().name()) == "Group")
      groups.insert(record);
  for (const Record* group : groups)
    for (Record* member : groupMembers(*group))
      if (group->integer("state") == 3 || isMacroMember(*member))
        member->setRef("group", nullptr);
  // A macro's objects go with it.
  erase(withMacroObjects(records));
  return all;
}

namespace {

// Half the size of a point symbol, in millimetres.
constexpr double kSymbolHalf = 1.0;

// A style of 0 leaves the new object's own.
void addSegment(Record& view, double x1, double y1, double x2, double y2, int style = 0) {
  tvapi::ILineSegmentPtr segment = lineSegmentsOf(view)->Add();
  if (!segment)
    return;
  segment->SetX1(x1);
  segment->SetY1(y1);
  segment->SetX2(x2);
  segment->SetY2(y2);
  if (style != 0)
    segment->SetStyle(style);
  segment->Update();
}

// A whole circle as two half arcs: an arc with equal angles is no turn at all.
void addCircle(Record& view, double x, double y, double r, int style = 0) {
  for (double from : {0.0, 180.0}) {
    tvapi::IArcPtr arc = arcsOf(view)->Add();
    if (!arc)
      return;
    arc->SetXc(x);
    arc->SetYc(y);
    arc->SetRadius(r);
    arc->SetAngle1(from);
    arc->SetAngle2(from + 180);
    if (style != 0)
      arc->SetStyle(style);
    arc->Update();
  }
}

// The segments and arcs a point symbol is drawn with, around (x, y).
void drawSymbol(Record& view, int style, double x, double y) {
  const double h = kSymbolHalf;
  const bool plus = style == tvapi::tvPlusPoint || style == tvapi::tvAsteriskPoint || style == tvapi::tvPlusPointTwo;
  const bool cross = style == tvapi::tvXPoint || style == tvapi::tvAsteriskPoint ||
                     style == tvapi::tvStrikeSquarePoint;
  const bool square = style == tvapi::tvSquarePoint || style == tvapi::tvStrikeSquarePoint;
  if (plus) {
    addSegment(view, x - h, y, x + h, y);
    addSegment(view, x, y - h, x, y + h);
  }
  if (cross) {
    addSegment(view, x - h, y - h, x + h, y + h);
    addSegment(view, x - h, y + h, x + h, y - h);
  }
  if (square) {
    addSegment(view, x - h, y - h, x + h, y - h);
    addSegment(view, x + h, y - h, x + h, y + h);
    addSegment(view, x + h, y + h, x - h, y + h);
    addSegment(view, x - h, y + h, x - h, y - h);
  }
  if (style == tvapi::tvTrianglePoint) {
    addSegment(view, x - h, y - h, x + h, y - h);
    addSegment(view, x + h, y - h, x, y + h);
    addSegment(view, x, y + h, x - h, y - h);
  }
  if (style == tvapi::tvCirclePoint || style == tvapi::tvPlusPointTwo)
    addCircle(view, x, y, h);
  if (style == tvapi::tvDotPoint)
    addCircle(view, x, y, h / 4);
}

// How far a text's lines lie apart, in heights of their tallest item (as
// the host lays texts out).
constexpr double kLineSpacing = 1.5;
constexpr double kDegrees = 3.14159265358979323846 / 180;

double tallestItem(const tvapi::ITextLinePtr& line) {
  double tallest = 0;
  for (std::size_t n = 0; n < line->GetItemCount(); ++n)
    if (tvapi::ITextFontPtr font{line->GetItem(n)})
      tallest = std::max(tallest, font->GetHeight());
  return tallest;
}

// A line of no characters (an empty paragraph) keeps its step but draws
// nothing.
bool showsNothing(const tvapi::ITextLinePtr& line) {
  if (!line->GetString().empty())
    return false;
  for (std::size_t n = 0; n < line->GetItemCount(); ++n) {
    tvapi::ITextItemPtr item = line->GetItem(n);
    if (item && (item->GetType() != tvapi::tvTItString || !item->GetChars().empty()))
      return false;
  }
  return true;
}

// One drawing text per line of the text, each on the text's layer, the
// lines one below the other across the text's direction, the text's line
// step apart when it has one, each standing by its own alignment within
// the text's frame (as the print lays them out).
void drawLines(Record& view, const tvapi::IDrawingTextPtr& source) {
  tvapi::ITextPtr text{source};
  const double angle = source->GetAngle() * kDegrees;
  const auto* record = dynamic_cast<const Record*>(source.get());
  const double step = record ? record->real("lineStep") : 0;
  const double frame = record && record->store() ? frameWidthOf(*record, PageIndex(*record->store(), *record)) : 0;
  const bool mirrored = record && record->boolean("mirrored");
  double below = 0;
  for (std::size_t n = 0; n < text->GetLinesCount(); ++n) {
    tvapi::ITextLinePtr line = text->GetLine(n);
    if (n > 0)
      below += step > 0 ? step : kLineSpacing * tallestItem(line);
    if (showsNothing(line))
      continue;
    tvapi::IDrawingTextPtr piece = textsOf(view)->Add();
    if (!piece)
      return;
    const LinePlace place = linePlace(source->GetAllocation(), line->GetAlign(), frame, mirrored);
    piece->SetLayerNumber(source->GetLayerNumber());
    piece->SetX(source->GetX() + below * std::sin(angle) + place.anchor * std::cos(angle));
    piece->SetY(source->GetY() - below * std::cos(angle) + place.anchor * std::sin(angle));
    piece->SetAngle(source->GetAngle());
    piece->SetAllocation(place.allocation);
    piece->SetHeight(source->GetHeight());
    tvapi::ITextPtr pieceText{piece};
    pieceText->SetTextStyle(text->GetTextStyle());
    tvapi::ITextLinePtr copy = pieceText->AddLine(line->GetType());
    copy->SetString(line->GetString());
    copy->SetAlign(line->GetAlign());
    copy->SetTextStyle(line->GetTextStyle());
    copyTextItems(line, copy);
    piece->Update();
  }
}

}  // namespace

// A kernel curve as segments and arcs: a contour or polyline by its pieces,
// a circular arc as itself (a whole circle as two half arcs), any other
// curve as the chords of its steps by the sag; a style of 0 leaves the
// parts' own.
void drawCurve(Record& view, const GkCurve& curve, double sag, int style) {
  if (const auto* contour = dynamic_cast<const GkContour*>(&curve)) {
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      drawCurve(view, *contour->GetSegment(i), sag, style);
    return;
  }
  if (const auto* polyline = dynamic_cast<const GkPolyline*>(&curve)) {
    for (std::size_t i = 0; i < polyline->SegmentsCount(); ++i) {
      const GkCartPoint a = polyline->PointOn(double(i)), b = polyline->PointOn(double(i + 1));
      addSegment(view, a.x, a.y, b.x, b.y, style);
    }
    return;
  }
  if (const auto* segment = dynamic_cast<const GkLineSegment*>(&curve)) {
    addSegment(view, segment->GetP1().x, segment->GetP1().y, segment->GetP2().x, segment->GetP2().y, style);
    return;
  }
  const auto* arc = dynamic_cast<const GkArc*>(&curve);
  if (arc && arc->IsCircle()) {
    const GkCartPoint c = arc->GetCenter();
    if (arc->IsFull()) {
      addCircle(view, c.x, c.y, arc->GetRadius(), style);
      return;
    }
    if (tvapi::IArcPtr made = arcsOf(view)->Add()) {
      made->SetXc(c.x);
      made->SetYc(c.y);
      made->SetRadius(arc->GetRadius());
      // Tarven's angles are those of the end points, whichever way it runs.
      const GkVector from = arc->StartPoint() - c, to = arc->EndPoint() - c;
      made->SetAngle1(std::atan2(from.y, from.x) * Math::RADDEG);
      made->SetAngle2(std::atan2(to.y, to.x) * Math::RADDEG);
      made->SetDirection(arc->GetSense() < 0);
      if (style != 0)
        made->SetStyle(style);
      made->Update();
    }
    return;
  }
  SArray<GkCartPoint> points;
  curve.GetPoints(points, sag);
  for (std::size_t i = 0; i + 1 < points.Count(); ++i)
    addSegment(view, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, style);
}

namespace {

// A run of the print's characters as one drawing text on its base line.
void drawText(Record& view, const PictureText& run) {
  tvapi::IDrawingTextPtr piece = textsOf(view)->Add();
  if (!piece)
    return;
  piece->SetX(run.origin.x);
  piece->SetY(run.origin.y);
  piece->SetAngle(run.angle / kDegrees);
  piece->SetAllocation(tvapi::tvAlLeft);
  piece->SetHeight(run.height);
  tvapi::ITextLinePtr line = tvapi::ITextPtr(piece)->AddLine(0);
  line->SetString(run.chars);
  if (tvapi::ITextItemPtr item = line->AddItem()) {
    item->SetChars(run.chars);
    tvapi::ITextFontPtr font{item};
    font->SetName(run.font);
    font->SetHeight(run.height);
    font->SetWidthFactor(run.widthFactor);
    font->SetBold(run.bold);
    font->SetItalic(run.italic);
    item->Update();
  }
  piece->Update();
}

// What Tarven draws of the object, as segments, arcs and texts.
void drawSketch(Record& view, const Sketch& sketch, double sag) {
  for (const SketchCurve& curve : sketch.curves)
    drawCurve(view, *curve.curve, sag, curve.style);
  for (const PictureText& run : sketch.texts)
    drawText(view, run);
}

}  // namespace

// Points are broken down into the geometry of their symbol, texts into one
// text per line, curves into segments and arcs, leaders, tolerance frames,
// tables and multilines into what the print draws of them; the parts lie in
// the object's view, gathered in a closed temporary group.
tvapi::IDrawingGroupPtr DocumentObject::DecomposeObject(const tvapi::IAPIObjectPtr& object, int, double sag,
                                                        int page) {
  // A parts list's sheet `page` (from 1) drawn into this document's active view.
  if (auto* list = object ? dynamic_cast<DocumentObject*>(object.get()) : nullptr;
      list && list->GetDocumentType() == tvapi::tvDocumentPartsList) {
    Record* view = is2D() && open_ ? activeView(*this) : nullptr;
    if (!view || !list->IsValid() || page < 1 || page > partsListSheets(*list))
      return nullptr;
    tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
    if (!group || !group->Open())
      return nullptr;
    drawPartsListSheet(*list, page, *view);
    group->Close();
    return group;
  }
  tvapi::IPointPtr point{object};
  tvapi::IDrawingTextPtr text{object};
  tvapi::IDrawingObjectPtr drawn{object};
  auto* record = drawn ? dynamic_cast<Record*>(drawn.get()) : nullptr;
  Record* view = record && record->store() == this ? viewOf(*record) : nullptr;
  // Any other drawn object by the kernel curve of its view object.
  std::unique_ptr<GkCurve> curve;
  if (view && !point && !text)
    if (LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(record->reference(), nullptr))
      if (const auto* held = dynamic_cast<const TaCurve*>(descriptor->GetMdViewObj()); held && held->GetCurve())
        curve.reset(held->GetCurve()->Duplicate());
  if (view && record->type().name() == std::string_view("Hatch")) {
    // A hatch becomes the curves of its boundaries; its lines are Tarven's.
    const std::vector<std::unique_ptr<GkCurve>> curves = boundaryCurvesOf(*record);
    tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
    if (!group || !group->Open())
      return nullptr;
    for (const auto& part : curves)
      drawCurve(*view, *part, sag);
    group->Close();
    return group;
  }
  if (view && dimension::isDimension(*record)) {
    // A dimension becomes what the core draws of it.
    tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
    if (!group || !group->Open())
      return nullptr;
    drawDimension(*view, *record, sag);
    group->Close();
    return group;
  }
  if (view && hasSketch(*record)) {
    Sketch sketch;
    addSketch(*record, PageIndex(*this, *record), sketch);
    tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
    if (!group || !group->Open())
      return nullptr;
    drawSketch(*view, sketch, sag);
    group->Close();
    // The parts lie on the object's layer, not the view's current one.
    for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj}))
      if (auto* made = dynamic_cast<Record*>(part.get()))
        made->setRef("layer", record->ref("layer"));
    return group;
  }
  const bool macro = view && record->type().name() == std::string_view("Macro");
  if (macro) {
    // A macro becomes copies of its objects.
    tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
    if (!group || !group->Open())
      return nullptr;
    for (Record* member : macroMembersOf(*record))
      copyDrawnObject(*member, PartIndex(*this));
    group->Close();
    return group;
  }
  if (!view || (!point && !text && !curve)) {
    Unimplemented("ITarvenDocument2D::DecomposeObject");
    return nullptr;
  }
  tvapi::IDrawingGroupPtr group = GetDrawingGroups()->Add(true, std::wstring());
  if (!group || !group->Open())
    return nullptr;
  if (point)
    drawSymbol(*view, int(point->GetStyle()), point->GetX(), point->GetY());
  else if (text)
    drawLines(*view, text);
  else
    drawCurve(*view, *curve, sag);
  group->Close();
  // An axis line's parts keep its style.
  if (tvapi::IAxisLinePtr axis{object})
    for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj}))
      if (tvapi::ILineSegmentPtr segment{part}) {
        segment->SetStyle(axis->GetStyle());
        segment->Update();
      }
  return group;
}

tvapi::IStylesPtr DocumentObject::GetCurveStyles() { return stylesOf(*this, StyleKind::Curve, open_); }
tvapi::IStylesPtr DocumentObject::GetHatchStyles() { return stylesOf(*this, StyleKind::Hatch, open_); }
tvapi::IStylesPtr DocumentObject::GetTextStyles() { return stylesOf(*this, StyleKind::Text, open_); }

}  // namespace tvhost::model
