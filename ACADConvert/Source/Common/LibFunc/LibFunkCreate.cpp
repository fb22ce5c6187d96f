// Object creation of LibFunc.
#include "LibFunc/LibFunk.h"

namespace LibFunc {
namespace {

tvapi::ITarvenDocument2DPtr currentDoc() { return Doc2DDispatcher::GetDocDisp().GetCurDoc(); }

// The collection `get` gives of the container, then its Add.
template <class Container, class Get, class... Args>
auto addTo(const Container& container, Get get, Args&&... args)
    -> decltype(((*container).*get)()->Add(std::forward<Args>(args)...)) {
  if (!container)
    return nullptr;
  auto collection = ((*container).*get)();
  return collection ? collection->Add(std::forward<Args>(args)...) : nullptr;
}

}  // namespace

tvapi::IPointPtr Point(double x, double y, tvapi::tvAnnotationSymbolEnum style) {
  tvapi::IPointPtr point = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetPoints);
  if (point) {
    point->SetX(x);
    point->SetY(y);
    point->SetStyle(style);
    point->Update();
  }
  return point;
}

tvapi::ILineSegmentPtr LineSeg(double x1, double y1, double x2, double y2, int32_t style, bool toSh) {
  tvapi::ILineSegmentPtr line = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetLineSegments);
  if (line) {
    if (toSh)
      line->SetParamType(tvapi::tvSheetAllParam);
    line->SetX1(x1);
    line->SetY1(y1);
    line->SetX2(x2);
    line->SetY2(y2);
    line->SetStyle(style);
    line->Update();
  }
  return line;
}

tvapi::IArcPtr ArcCR(double xc, double yc, double ang1, double ang2, double rad, bool dir) {
  tvapi::IArcPtr arc = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetArcs);
  if (arc) {
    arc->SetXc(xc);
    arc->SetYc(yc);
    arc->SetAngle1(ang1);
    arc->SetAngle2(ang2);
    arc->SetRadius(rad);
    arc->SetDirection(dir);
    arc->Update();
  }
  return arc;
}

tvapi::IArcPtr Arc3Point(double x1, double y1, double x2, double y2, double x3, double y3) {
  tvapi::IArcPtr arc = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetArcs);
  if (arc) {
    arc->SetPoint1(x1, y1);
    arc->SetPoint2(x2, y2);
    arc->SetPoint3(x3, y3);
    arc->Update();
  }
  return arc;
}

tvapi::IColouringPtr Colouring(uint32_t color) {
  tvapi::IColouringPtr colouring = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetColourings);
  if (colouring)
    colouring->SetColor(color);
  return colouring;
}

tvapi::IMacroObjectPtr Macro(bool multyLayer) {
  return addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetMacroObjects, multyLayer);
}

tvapi::IDrawingGroupPtr Group(bool temp) {
  tvapi::ITarvenDocument2DPtr document = currentDoc();
  tvapi::IDrawingGroupsPtr groups = document ? document->GetDrawingGroups() : nullptr;
  tvapi::IDrawingGroupPtr group = groups ? groups->Add(temp, std::wstring()) : nullptr;
  if (group)
    group->Open();
  return group;
}

tvapi::IDrawingGroupPtr CreateGroup(bool temp) { return Group(temp); }

tvapi::IDrawingGroupPtr FindGroup(tvapi::IDrawingGroupPtr& ptrGroup) {
  if (!ptrGroup)
    return nullptr;
  tvapi::ITarvenDocument2DPtr document = currentDoc();
  tvapi::IDrawingGroupsPtr groups = document ? document->GetDrawingGroups() : nullptr;
  return groups ? groups->FindByName(ptrGroup->GetName()) : nullptr;
}

tvapi::IDrawingTextPtr Text() { return addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetDrawingTexts); }

tvapi::IDrawingObjectPtr Dimension(EnDimType t) {
  const tvapi::ISymbols2DContainerPtr symbols = GetAnnSymbObjs();
  switch (t) {
    case et_dLin:
      return tvapi::IDrawingObjectPtr(addTo(symbols, &tvapi::ISymbols2DContainer::GetLineDimensions));
    case et_dAng:
      return tvapi::IDrawingObjectPtr(
          addTo(symbols, &tvapi::ISymbols2DContainer::GetAngleDimensions, tvapi::tvDrADimension));
    case et_dDiam:
      return tvapi::IDrawingObjectPtr(addTo(symbols, &tvapi::ISymbols2DContainer::GetDiametralDimensions));
    case et_dRad:
      return tvapi::IDrawingObjectPtr(addTo(symbols, &tvapi::ISymbols2DContainer::GetRadialDimensions));
  }
  return nullptr;
}

tvapi::ITolerancePtr Toleranc() { return addTo(GetAnnSymbObjs(), &tvapi::ISymbols2DContainer::GetTolerances); }

tvapi::ILeaderPtr Leader() {
  return tvapi::ILeaderPtr(addTo(GetAnnSymbObjs(), &tvapi::ISymbols2DContainer::GetLeaders, tvapi::tvDrLeader));
}

tvapi::IRasterPtr Raster(const std::wstring& imageFileName, double x, double y, double angle,
                         double scale, bool flippedVertical, bool embeded, double width, double height) {
  tvapi::IRasterPtr raster = addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetRasters);
  if (raster) {
    raster->SetPlacement(x, y, angle, flippedVertical);
    raster->SetScale(scale);
    raster->SetSize(width, height);
    raster->SetFileName(imageFileName);
    raster->SetEmbedded(embeded);
    tvapi::IDrawingObjectPtr(raster)->Update();
  }
  return raster;
}

tvapi::IHatchPtr Hatch() { return addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetHatches); }

tvapi::ICopyObjectParamPtr GetCopyObjParam() {
  tvapi::ITarvenDocumentPtr document{currentDoc()};
  if (!document)
    return nullptr;
  return tvapi::ICopyObjectParamPtr(document->GetParamObject(tvapi::tvObjectCopyObjectParam));
}

std::vector<tvapi::IDrawingObjectPtr> CopyObj(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects,
                                              const tvapi::ICopyObjectParamPtr& params) {
  tvapi::ITarvenDocument2DPtr document = currentDoc();
  return document ? document->CopyObjects(objects, params) : std::vector<tvapi::IDrawingObjectPtr>();
}

bool AddObjectToMacro(tvapi::IMacroObjectPtr& ptrMacro, tvapi::IDrawingGroupPtr& refGroup) {
  if (!ptrMacro || !refGroup)
    return false;
  std::vector<tvapi::ITarvenAPIObjectPtr> objects;
  for (const tvapi::IDrawingObjectPtr& object : refGroup->GetObjects({tvapi::tvAllObj}))
    objects.push_back(tvapi::ITarvenAPIObjectPtr(object));
  return ptrMacro->AddObjects(objects);
}

void CreateMatrix(double x, double y, double angle, double scaleX, double scaleY) {
  if (tvapi::ITarvenDocument2DPtr document = currentDoc())
    document->CreateMatrix(x, y, angle, scaleX, scaleY);
}

void DeleteMatrix() {
  if (tvapi::ITarvenDocument2DPtr document = currentDoc())
    document->DeleteMatrix();
}

tvapi::IInsertionDefinitionPtr LocalFragmentDefinition(const std::wstring& comment) {
  if (comment.empty())
    return nullptr;
  tvapi::IInsertionsManagerPtr manager{currentDoc()};
  return manager ? manager->AddDefinition(tvapi::tvTLocalFragment, comment, std::wstring()) : nullptr;
}

tvapi::IInsertionObjectPtr LocalFragmentInsertion(const tvapi::IInsertionDefinitionPtr& ptrInsDef,
                                                  const PlacementProp& plProp) {
  tvapi::IInsertionObjectPtr made =
      addTo(GetDrawningObjs(), &tvapi::IDrawingContainer::GetInsertionObjects, ptrInsDef);
  tvapi::IInsertionFragmentPtr fragment(made);
  if (!fragment)
    return nullptr;
  fragment->SetPlacement(plProp.m_xBase, plProp.m_yBase, plProp.m_ang, false);
  fragment->SetScale(plProp.m_scale);
  fragment->Update();
  return tvapi::IInsertionObjectPtr(fragment);
}

}  // namespace LibFunc
