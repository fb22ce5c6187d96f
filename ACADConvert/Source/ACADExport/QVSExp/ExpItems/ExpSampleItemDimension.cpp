/*
 * Turns one Tarven dimension into a single engine dimension entity and appends it to the outer
 * block. Write runs the sequence: the text composer made earlier by MakeDimensionText fills the
 * text, the virtual hooks of the concrete kind supply the entity, its points and its overrides,
 * and the style, colour, layer and drawing block follow. Core points travel through the
 * dimension's own placement and then, unless the item is inner, through the holding view's matrix
 * to the sheet. Styles are found by name and reused, while the drawing block is built anew for
 * each dimension from Tarven's decomposed picture. The background-fill setting is shared state
 * that is switched during that step and put back afterwards.
 */
#include "ExpSampleItemDimension.h"

#include "ExpTarvenConverter.h"
#include "ExpDocument.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "ExpSampleItemFactory.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbDimStyleTable.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbWipeoutVariables.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <cmath>
#include <cstdio>
#include <exception>

namespace dimension {

// Expects degrees counted from 0 to 360: 180 gives right, but -180, the same direction, would give
// left. Exactly 90 and 270, the vertical shelves, give left.
attachment_point_t AttachmentOfShelf(double angleDegrees) {
  return angleDegrees > 90 && angleDegrees < 270 ? right : left;
}

// A scale of 0.5 gives "TDIMSTYLE (0.50)". The reciprocal is tested too, because a tiny positive
// scale such as 1e-310 is finite while 1 / scale overflows to infinity.
std::optional<OdString> DimensionStyleName(double viewScale) {
  if (!std::isfinite(viewScale) || viewScale <= 0 || !std::isfinite(1.0 / viewScale))
    return std::nullopt;
  return OdString(classicnumbers::Format(L"TDIMSTYLE (%.2f)", viewScale).c_str());
}

}  // namespace dimension

namespace {

// Null when either the container or its settings are missing, so callers test the result. It
// points into the shared settings, not to a copy: what CreateDimBlock and WriteText change through
// it is seen by the items they write.
ExpDXFDWGSettingsBase* paramsOf(ISettingsContainer* container) {
  ExpSettingsBase* settings = container ? container->GetSettings() : nullptr;
  return settings ? &settings->GetSettingsDXFDWG() : nullptr;
}

QVGePoint3d point3d(const GkCartPoint& p) { return QVGePoint3d(p.x, p.y, 0); }

}  // namespace

ExpSampleItemDimension::ExpSampleItemDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                               ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                               ISettingsContainer* pSettingsContainer, bool bInner,
                                               ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                         objType, colorForce) {}

// The text composer is owned here through a raw pointer; DimensionText() only lends it.
ExpSampleItemDimension::~ExpSampleItemDimension() { delete m_pDimText; }

// Refuses the item until MakeDimensionText has been called; Write repeats the test because it
// dereferences the composer.
bool ExpSampleItemDimension::BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (!m_pDimText)
    return false;
  return ExpSampleItemCurve::BeginWrite(pDb, pOuterBlock);
}

bool ExpSampleItemDimension::EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) { return true; }

bool ExpSampleItemDimension::EndWrite(OdDbDimension&) const { return true; }

void ExpSampleItemDimension::WriteMeasurement(OdDbDimension& dim) const {
  // A new entity holds none: the engine measures its points.
  dim.measurement();
}

// ------------------------------------------------------------ host values

MdBaseDimension* ExpSampleItemDimension::CoreDimension() const {
  // May be null when the object has no core dimension behind it; the callers in this class test
  // for that before reading geometry.
  return TarvenObject_cast<MdBaseDimension>(tvapi::ITarvenAPIObjectPtr(m_obj));
}

MdAbstractView* ExpSampleItemDimension::HoldingView() const {
  return GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj));
}

double ExpSampleItemDimension::ViewScale() const {
  const MdAbstractView* view = HoldingView();
  return view ? view->GetGeoScale() : 1.0;
}

GkMatrix ExpSampleItemDimension::ViewToSheet() const {
  GkMatrix matrix;
  if (const MdAbstractView* view = HoldingView())
    view->GeomToSheet(matrix);
  return matrix;
}

// Row 0 of the matrix holds the image of the x axis, and a uniform scale cancels out in atan2: a
// view scaled by 2 and turned by 30 degrees has about (1.73, 1) there and still yields 30 degrees,
// in radians.
double ExpSampleItemDimension::ViewAngle() const {
  if (!HoldingView())
    return 0;
  const GkMatrix matrix = ViewToSheet();
  return std::atan2(matrix.Get(0, 1), matrix.Get(0, 0));
}

tvapi::IViewPtr ExpSampleItemDimension::HoldingApiView() const {
  LtDescriptor* descriptor = m_obj ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  MdViewEditor* view = descriptor ? descriptor->GetView() : nullptr;
  return view ? view->GetApiView() : nullptr;
}

// A second call replaces the composer, so pointers taken from DimensionText() before it are no
// longer valid.
void ExpSampleItemDimension::MakeDimensionText(const tvapi::IDimensionTextPtr& text) {
  delete m_pDimText;
  m_pDimText = new ExpDimensionText<MdBaseDimension>(m_pSymbolContainer, m_pSettingsContainer, CoreDimension(), text,
                                                     st_none);
}

tvapi::IDimensionParamsPtr ExpSampleItemDimension::Params() const { return tvapi::IDimensionParamsPtr(m_obj); }

// The two flags are independent, since a kind may swap its lines without swapping its arrows. The
// params pointer is dereferenced at once and must not be null.
void ExpSampleItemDimension::WriteEnds(OdDbDimension& dim, const tvapi::IDimensionParamsPtr& params,
                                       FirstEnds ends) const {
  // The host's flags show the extension lines.
  const bool shown1 = params->GetRemoteLine1(), shown2 = params->GetRemoteLine2();
  dim.setDimse1(!(ends.lineIsSecond ? shown2 : shown1));
  dim.setDimse2(!(ends.lineIsSecond ? shown1 : shown2));
  if (!m_pStyleContainer)
    return;
  // The arrow position takes part in choosing the block, so one arrow type may convert differently
  // for different positions.
  const tvapi::tvDimensionArrowPosEnum pos = params->GetArrowPos();
  const tvapi::tvArrowEnum arrow1 = params->GetArrowType1(), arrow2 = params->GetArrowType2();
  const auto block = [&](tvapi::tvArrowEnum type) {
    return OdDbHardPointerId(m_pStyleContainer->getArrow(ConvertArrowType(pos, type)));
  };
  dim.setDimblk1(block(ends.arrowIsSecond ? arrow2 : arrow1));
  dim.setDimblk2(block(ends.arrowIsSecond ? arrow1 : arrow2));
}

// The placement comes first because the view's matrix expects points in view coordinates. An inner
// item stops there and stays in the coordinates of the view. Without a core dimension the point is
// taken as already placed.
QVGePoint3d ExpSampleItemDimension::CoreToEntity(const GkCartPoint& point) const {
  const MdBaseDimension* core = CoreDimension();
  GkCartPoint p = core ? core->PointFrom(point) : point;
  if (!m_bInner)
    ViewToSheet().Transform(p);
  return point3d(p);
}

// ------------------------------------------------------------ writing

bool ExpSampleItemDimension::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (!pDb || !pOuterBlock || !m_pDimText)
    return false;
  // A view of scale 0 would put inf or NaN into the style's DIMLFAC and the
  // kinds' points: such a dimension is not written.
  if (!dimension::DimensionStyleName(ViewScale()))
    return false;
  // The arrow blocks are prepared before the entity, as WriteEnds asks the style container for
  // their ids.
  ExpDocument::CreateDimensionArrowsBlocks(m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
                                           m_pSettingsContainer, pDb);
  // Asked before the entity is made: an entity never appended would stay
  // behind in the engine.
  const tvapi::ICurveStylePtr thin = LibFunc::GetCurveStyle(2);
  // Only the presence of the style is tested; its number, 2, is the one passed to SetEntityColor
  // further down.
  if (!thin)
    return false;
  OdDbDimensionPtr dim = CreateObject();
  if (!dim)
    return false;
  // The points must be set before WriteMeasurement, which has the engine measure them. The kind's
  // overrides come after WriteTextPosition, so they have the last word on a variable that both
  // set.
  m_pDimText->Write(*dim);
  WriteTextPosition(*dim);
  WritePoints(*dim);
  WriteStyleOverride(*dim);
  EndWrite(*dim);
  WriteMeasurement(*dim);
  // A missing style does not stop the export: the entity is still written, only without this call.
  if (const OdDbObjectId style = GetDimensionStyle(pDb); style.isValid())
    dim->setDimensionStyle(style);

  OdDbEntityPtr entity = dim;
  if (SetEntityColor(entity, 2, true)) {
    // The packed colour has red in its low byte: 0x336699 gives red 0x99, green 0x66 and blue
    // 0x33.
    const uint32_t c = uint32_t(m_pDimText->GetTextColor());
    QVCmColor color;
    color.setRGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    QVCmColor black;
    black.setRGB(0, 0, 0);
    // Pure black is stored as the foreground colour, which the viewer draws in contrast to its
    // background, so black text stays readable on a dark screen.
    if (color == black)
      color.setColorMethod(QVCmEntityColor::kForeground);
    dim->setDimclrt(color);
  }
  if (m_pLayerContainer)
    if (const OdDbObjectId layer = m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType); layer.isValid())
      dim->setLayer(layer, true, false);
  // Failing to get a block is not fatal either; the entity is then appended without one.
  if (OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite)))
    if (const OdDbObjectId block = CreateDimBlock(pDb, table); block.isValid()) {
      dim->setDimBlockId(block, true);
      // Comes after the block is set, so that the changes made above do not leave the dimension
      // marked as needing a redraw of that block.
      dim->recordGraphicsModified(false);
    }
  return pOuterBlock->appendOdDbEntity(dim.get()).isValid();
}

OdDbObjectId ExpSampleItemDimension::GetDimensionStyle(OdDbDatabasePtr& pDb) const {
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(pDb->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
  if (!table)
    return OdDbObjectId();
  const double scale = ViewScale();
  // A view scale of 0 (or not a number) has no DIMLFAC: the entity keeps
  // the drawing's current style.
  const std::optional<OdString> name = dimension::DimensionStyleName(scale);
  if (!name)
    return OdDbObjectId();
  // A style already in the table is returned as it is. The settings below therefore count only
  // when the name is first met in a drawing, and later changes of the export settings do not reach
  // it.
  if (const OdDbObjectId found = table->getAt(*name, false); found.isValid())
    return found;
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  if (!record)
    return OdDbObjectId();
  record->setName(*name);
  const ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  record->setDimtxsty(OdDbHardPointerId(GetDimensionTextStyle(pDb)));
  record->setDimtfill(params && params->BackgroundFillOn() ? 1 : 0);
  // DIMTAD 1 puts the text above the dimension line; WriteTextPosition overrides it with 0 for
  // text that sits in a break of the line.
  record->setDimtad(1);
  record->setDimtvp(1.0);
  // With DIMSAH on, the separate arrows DIMBLK1 and DIMBLK2 set by WriteEnds are used instead of
  // one common DIMBLK.
  record->setDimsah(true);
  record->setDimaltf(0.0394);
  record->setDimtfac(0.667);
  // The points are in sheet units, so the factor undoes the view's scale: at scale 0.5 DIMLFAC is
  // 2, and a length of 50 on the sheet reads 100. The name test above guarantees a finite value.
  record->setDimlfac(1.0 / scale);
  // An overall scale of 1 leaves the sizes in this record as plain drawing units, for instance a
  // text height of 5.
  record->setDimscale(1.0);
  record->setDimasz(1.0);
  record->setDimexo(0.0);
  record->setDimdli(2.0);
  record->setDimexe(2.0);
  record->setDimrnd(0.0);
  record->setDimdle(1.0);
  record->setDimtp(0.0);
  record->setDimtm(0.0);
  record->setDimtxt(5.0);
  record->setDimcen(0.0);
  record->setDimtsz(0.0);
  record->setDimgap(1.0);
  record->setDimtol(false);
  record->setDimlim(false);
  record->setDimtih(false);
  record->setDimtoh(false);
  record->setDimse1(false);
  record->setDimse2(false);
  // DIMZIN 8 drops trailing zeros of decimals, so with two decimals 12.50 is shown as 12.5.
  record->setDimzin(8);
  record->setDimalt(false);
  record->setDimaltd(2);
  record->setDimtofl(true);
  record->setDimtix(false);
  record->setDimsoxd(false);
  record->setDimdec(2);
  record->setDimtdec(2);
  record->setDimaltu(8);
  record->setDimalttd(4);
  record->setDimaunit(0);
  record->setDimjust(0);
  record->setDimsd1(false);
  record->setDimsd2(false);
  record->setDimtolj(1);
  record->setDimtzin(0);
  record->setDimaltz(0);
  record->setDimalttz(0);
  record->setDimupt(false);
  record->setDimdsep(44);
  record->setDimtmove(0);
  // Set on the database rather than the record, and only when a style is created.
  pDb->setDimunit(8);
  return table->add(record.get());
}

// One text style serves the dimension styles of all view scales. Its font, width and slant are
// taken from the settings once, when it is first created; without settings it gets only its name
// and height.
OdDbObjectId ExpSampleItemDimension::GetDimensionTextStyle(OdDbDatabasePtr& pDb) const {
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
  if (!table)
    return OdDbObjectId();
  const OdString name(L"TDIMTEXTSTYLE");
  if (const OdDbObjectId found = table->getAt(name, false); found.isValid())
    return found;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  if (!record)
    return OdDbObjectId();
  record->setName(name);
  if (const ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer)) {
    if (!params->GetNotTrueTypeToTxt())
      record->setFileName(OdString(L"GOST_AU.SHX"));
    else
      record->setFont(OdString(L"Gost Type AU"), false, false, 1, 0);
    record->setXScale(params->GetNarrowDimScript());
    // The engine takes radians: 15 degrees become about 0.262.
    record->setObliquingAngle(15.0 / Math::RADDEG);
  }
  // Equal to the style's DIMTXT. A fixed height in the text style takes precedence over DIMTXT, so
  // the two values should be changed together.
  record->setTextSize(5.0);
  return table->add(record.get());
}

// Builds the picture by decomposing the object into plain drawing parts and writing each through
// the item factory. If the decomposition yields nothing, the block stays empty but its id is still
// returned.
OdDbObjectId ExpSampleItemDimension::CreateDimBlock(OdDbDatabasePtr& pDb, OdDbBlockTablePtr pBlockTable) const {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  if (!block || !pBlockTable)
    return OdDbObjectId();
  // Options of the document go before those of the project; with neither, the fill is off.
  GrDocOpt* options = GrDocOpt::DocOpt() ? GrDocOpt::DocOpt() : GrDocOpt::PrjOpt();
  const bool backgroundFill = options && options->GetInt(GrDocOpt::kBackgroundFill) != 0;
  ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  double widthScale = 0.96;
  bool oldFill = false;
  if (params) {
    // Automatic correction replaces the configured narrowing by 0.96, the value also used without
    // settings.
    widthScale = params->GetNarrowAutoCorrection() ? 0.96 : params->GetNarrowDimScript();
    oldFill = params->BackgroundFillOn();
    // The parts written below read the shared setting, so it is switched for the time of this
    // block only. Any return added between here and the restore at the end would leak the changed
    // value into later items.
    params->BackgroundFillOn(backgroundFill);
  }
  // With the counter at 7 the block is called "D7". The counter moves on even if adding the block
  // fails.
  const std::wstring name = L"D" + std::to_wstring(counters::dimension_block::value);
  ++counters::dimension_block::value;
  block->setName(OdString(name.c_str()));
  // The block joins the table before it is filled, so its entities are appended to a block that
  // already belongs to the database.
  const OdDbObjectId id = pBlockTable->add(block.get());

  tvapi::IDrawingGroupPtr group =
      id.isValid() ? ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                 ExpObjectTool::view_coord)
                   : nullptr;
  if (group) {
    // Entities are drawn in the order they are appended. With fill on, the wipeout goes in first,
    // then the lines, and the texts held back in the vector last, so the mask cannot hide the
    // text.
    if (backgroundFill)
      WriteWipeout(pDb, block, widthScale);
    std::vector<tvapi::IDrawingTextPtr> texts;
    for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj})) {
      if (!part)
        continue;
      const int type = part->GetDrawingObjectType();
      if (backgroundFill && type == tvapi::tvDrDrawText) {
        if (tvapi::IDrawingTextPtr text{part})
          texts.push_back(text);
        continue;
      }
      const tvapi::IAPIObjectPtr object{part};
      std::unique_ptr<ExpEntityItemBase> item =
          CreateInstance(object, m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer, m_pSettingsContainer,
                         false, ExpLACParam::olc_Dimension, ExpColor(false), widthScale);
      if (!item)
        continue;
      std::optional<TVAPIPtrCSWarper> sheet;
      // The wrapper lives until the end of this pass and so spans WriteItem; texts are written
      // without it.
      if (type != tvapi::tvDrDrawText)
        sheet.emplace(object);
      item->SetUseViewBreaker(false);
      item->WriteItem(pDb, block);
    }
    if (!texts.empty())
      WriteText(pDb, block, texts, widthScale);
    // The collected texts are parts of this group, so they have to be written before it is cleared
    // and deleted.
    group->Clear(true);
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  }
  if (params)
    params->BackgroundFillOn(oldFill);
  return id;
}

void ExpSampleItemDimension::WriteText(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock,
                                       std::vector<tvapi::SmartPtr<tvapi::IDrawingText>>& texts,
                                       double dXScale) const {
  ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  const bool oldFill = params && params->BackgroundFillOn();
  // The wipeout already masks the area behind the texts, so they are written with their own fill
  // off. The value restored below is the one CreateDimBlock set, not the user's.
  if (params)
    params->BackgroundFillOn(false);
  for (const tvapi::IDrawingTextPtr& text : texts) {
    std::unique_ptr<ExpEntityItemBase> item =
        CreateInstance(tvapi::IAPIObjectPtr(text), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
                       m_pSettingsContainer, false, ExpLACParam::olc_Dimension, ExpColor(false), dXScale);
    if (!item)
      continue;
    item->SetUseViewBreaker(false);
    item->WriteItem(pDb, pDimBlock);
  }
  if (params)
    params->BackgroundFillOn(oldFill);
}

void ExpSampleItemDimension::WriteTextPosition(OdDbDimension& dim) const {
  const MdBaseDimension* core = CoreDimension();
  if (!core)
    return;
  const MdDimensionPars pars = core->GetDimensionPars();
  dimension::attachment_point_t attachment = dimension::center;
  // A shelf's direction is taken from core points 1 and 2; a dimension without a shelf has its
  // text centred on the position.
  if (pars.m_shelfKind == MdDimensionPars::shelf_exist) {
    const GkCartPoint start = core->GetPoint(1), end = core->GetPoint(2);
    attachment = dimension::AttachmentOfShelf(LibCECoreFunc::Angle(start.x, start.y, end.x, end.y));
  }
  if (pars.m_textInBreak) {
    dim.setDimtad(0);
    dim.setDimtvp(0.0);
  }
  if (pars.m_textHorizontal) {
    // Both variables are needed: DIMTOH governs text outside the extension lines, DIMTIH text
    // between them.
    dim.setDimtoh(true);
    dim.setDimtih(true);
  }
  const MdDimensionText text = core->GetDimensionText();
  const double width = text.GetRect().Width();
  const double angle = text.GetDirectionAngle();
  GkCartPoint position = text.GetOrigin();
  // Moves the position from the text's origin along its direction to the attachment point. For an
  // origin (10, 5), width 40 and angle 0, left gives (10, 5), center (30, 5) and right (50, 5).
  const double along = attachment == dimension::center ? 0.5 * width : attachment == dimension::right ? width : 0;
  position.x += along * std::cos(angle);
  position.y += along * std::sin(angle);
  dim.setTextPosition(CoreToEntity(position));
}

void ExpSampleItemDimension::WriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock,
                                          double dXScale) const {
  const MdBaseDimension* core = CoreDimension();
  if (!core)
    return;
  const MdDimensionText text = core->GetDimensionText();
  // The placement may turn the text, so its direction is measured again between two placed points,
  // the origin and a point one unit ahead. Text at 0 degrees in a placement turned by 90 gives 90
  // degrees.
  const GkCartPoint origin = core->PointFrom(text.GetOrigin());
  const GkCartPoint ahead = core->PointFrom(GkCartPoint(text.GetOrigin().x + std::cos(text.GetDirectionAngle()),
                                                        text.GetOrigin().y + std::sin(text.GetDirectionAngle())));
  const double angle = std::atan2(ahead.y - origin.y, ahead.x - origin.x);
  GkMatrix matrix;
  // The narrowing must come first, while x still runs along the text; after the rotation it would
  // distort the rectangle. A width of 20 at 0.96 becomes 19.2, matching the narrowed text.
  matrix.ScaleX(dXScale);
  matrix.Rotate(angle);
  matrix.Move(origin.x, origin.y);
  if (!m_bInner)
    matrix *= ViewToSheet();
  const GkRect& rect = text.GetRect();
  // Empty or practically flat text leaves nothing to mask and would give a boundary without area.
  if (rect.IsEmpty() || rect.Width() < Math::LengthEps || rect.Height() < Math::LengthEps)
    return;
  QVGePoint3dArray boundary;
  // Five points for four corners: the first is repeated to close the boundary.
  for (const GkCartPoint& corner : {GkCartPoint(rect.left, rect.bottom), GkCartPoint(rect.left, rect.top),
                                    GkCartPoint(rect.right, rect.top), GkCartPoint(rect.right, rect.bottom),
                                    GkCartPoint(rect.left, rect.bottom)}) {
    GkCartPoint p = corner;
    matrix.Transform(p);
    boundary.push_back(point3d(p));
  }
  CreateWipeout(pDb, pDimBlock, boundary);
}

bool ExpSampleItemDimension::CreateWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock,
                                           const QVGePoint3dArray& points) const {
  if (!pDimBlock)
    return false;
  // Frame visibility is one setting for the whole drawing, so switching it off affects the
  // drawing's other wipeouts too. It is done before the tests below and stays even if no wipeout
  // is made.
  if (OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::openWipeoutVariables(pDb.get(), OdDb::kForWrite))
    if (variables->showFrame())
      variables->setShowFrame(false, true);
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  if (!layer.isValid())
    return false;
  // Points without a plane are refused before the wipeout is made; the
  // engine's throw is caught all the same.
  QVGeVector3d normal;
  if (geCalculateNormal(points, &normal) != QVGe::kOk)
    return false;
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  if (!wipeout)
    return false;
  // The defaults include the current layer, so the dimension's layer is set after them.
  wipeout->setDatabaseDefaults(pDb.get(), false);
  wipeout->setLayer(layer, true, false);
  try {
    wipeout->setBoundary(points);
  } catch (const std::exception&) {
    return false;
  }
  // The mask is shown, clipped to its boundary, also when not aligned with the screen, and opaque;
  // a transparent one would let the lines behind the text through.
  wipeout->setDisplayOpt(OdDbWipeout::kShow, true);
  wipeout->setDisplayOpt(OdDbWipeout::kClip, true);
  wipeout->setDisplayOpt(OdDbWipeout::kShowUnAligned, true);
  wipeout->setDisplayOpt(OdDbWipeout::kTransparent, false);
  return pDimBlock->appendOdDbEntity(wipeout.get()).isValid();
}
