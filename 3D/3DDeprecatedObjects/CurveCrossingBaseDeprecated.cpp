#include "CurveCrossingBaseDeprecated.h"

#include "Curve2ProjectionDeprecated.h"
#include "CurveCrossingDeprecated.h"
#include "LegacyCurveParts.h"

#include <tarven3d/core/Registrar.h>

#include <functional>

CurveCrossingBaseDeprecated::CurveCrossingBaseDeprecated(IfUniqueName* names) : TapeBase(1), CCurve3D(names) {}

CurveCrossingBaseDeprecated::CurveCrossingBaseDeprecated(TapeInit) : TapeBase(TapeInit{}), CCurve3D(TapeInit{}) {}

CurveCrossingBaseDeprecated::CurveCrossingBaseDeprecated(const CurveCrossingBaseDeprecated& other)
    : TapeBase(other),
      CCurve3D(other),
      RefContainersOwner(other),
      IfCurveCrossingBaseDeprecated(other),
      IfMakePairsDeprecated(other),
      IfMultiCurves(other),
      m_one(other.m_one),
      m_two(other.m_two) {
  copyNamesFrom(other.m_curveArrayNames);
  m_deleted = other.m_deleted;
}

CurveCrossingBaseDeprecated::~CurveCrossingBaseDeprecated() {
  m_deleted.Flush();
  m_curveArrayNames.Clear();
}

void CurveCrossingBaseDeprecated::copyNamesFrom(const CurveArrayDeprecated& names) {
  if (&names == &m_curveArrayNames)
    return;
  m_curveArrayNames.Clear();
  for (const Curve3DNamedDeprecated* entry : names)
    if (entry)
      m_curveArrayNames.Add(new Curve3DNamedDeprecated(*entry));
}

std::unique_ptr<IfCurveCrossingBaseDeprecated> CurveCrossingBaseDeprecated::Create(IfUniqueName* names,
                                                                                   ObjectType type) {
  if (type == kTypeCrossing)
    return std::unique_ptr<IfCurveCrossingBaseDeprecated>(new CurveCrossingDeprecated(names));
  if (type == kTypeTwoProjections)
    return std::unique_ptr<IfCurveCrossingBaseDeprecated>(new Curve2ProjectionDeprecated(names));
  return nullptr;
}

bool CurveCrossingBaseDeprecated::Assign(const PrObject& source) {
  const bool done = CCurve3D::Assign(source);
  const auto* other = dynamic_cast<const CurveCrossingBaseDeprecated*>(&source);
  if (other && other != this) {
    m_one.Init(other->m_one);
    m_two.Init(other->m_two);
    copyNamesFrom(other->m_curveArrayNames);
    InitDeleted(other->m_deleted);
  }
  return done;
}

void* CurveCrossingBaseDeprecated::QueryInterfaceCast(unsigned int id) const {
  auto* self = const_cast<CurveCrossingBaseDeprecated*>(this);
  switch (id) {
    case IfCurveCrossingBaseDeprecated::kId:
      return static_cast<IfCurveCrossingBaseDeprecated*>(self);
    case IfMakePairsDeprecated::kId:
      return static_cast<IfMakePairsDeprecated*>(self);
    case IfMultiCurves::kId:
      return static_cast<IfMultiCurves*>(self);
    default:
      break;
  }
  return legacy::CurvePartsCast(*this, id);
}

uint32_t CurveCrossingBaseDeprecated::Release() const { return legacy::ReleaseCounted(this, m_count); }

bool CurveCrossingBaseDeprecated::IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const {
  return m_one.IsThisParent(type, ref) || m_two.IsThisParent(type, ref) || CCurve3D::IsThisParent(type, ref);
}

void CurveCrossingBaseDeprecated::Rebuild(PartRebuildResult& result) {
  PreRebuild(result);
  RestoreReferences(result, GeomSearchType(0), CERst(1));
  UtilVarParameterRecalcMethod guard(this, result.GetFlagGeneralTolerance(), result.GetRecalcMethod(), true);
  InternalRebuildObject(result, GetD3DrawTool());
  PostRebuild(result);
}

void CurveCrossingBaseDeprecated::ClearReferencedObjects(RefClearType type) {
  CCurve3D::ClearReferencedObjects(type);
  m_one.ClearObjects(type);
  m_two.ClearObjects(type);
}

bool CurveCrossingBaseDeprecated::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  const GeomSearchType s = int(search) == 1 ? GeomSearchType(0) : search;
  const bool base = CCurve3D::RestoreReferences(result, s, rst);
  const bool one = m_one.RestoreReferences(result, s, rst, false);
  const bool two = m_two.RestoreReferences(result, s, rst, false);
  return base && one && two;
}

bool CurveCrossingBaseDeprecated::ChangeReferences(ChangeReferencesData& data) {
  const bool base = CCurve3D::ChangeReferences(data);
  const bool one = m_one.ChangeReferences(data);
  const bool two = m_two.ChangeReferences(data);
  return base || one || two;
}

void CurveCrossingBaseDeprecated::Init(const ReferenceContainer& one, const ReferenceContainer& two) {
  m_one.Reset();
  m_one.Init(one);
  m_two.Reset();
  m_two.Init(two);
  m_curveArrayNames.Clear();
}

void CurveCrossingBaseDeprecated::InitDeleted(const SSArray<BaseNamedDeprecated>& keys) {
  if (&keys == &m_deleted)
    return;
  m_deleted.Clear();
  if (!m_deleted.Reserve(keys.Count()))
    return;
  for (const BaseNamedDeprecated& key : keys)
    m_deleted.vector().push_back(key);
}

void CurveCrossingBaseDeprecated::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  containers.Add(&m_one);
  containers.Add(&m_two);
}

bool CurveCrossingBaseDeprecated::Transform(const GkMatrix3D&) { return false; }

void RegisterCurveCrossingFactory() {
  using Creator = std::unique_ptr<IfCurveCrossingBaseDeprecated>(IfUniqueName*, ObjectType);
  using namespace model::builder::impl;
  std::function<Creator> create = &CurveCrossingBaseDeprecated::Create;
  PartObjectRegistrar::Get().Add(IfCurveCrossingBaseDeprecated::kId,
                                 std::make_pair(wrapper::FuncWrapperImpl<Creator>(create),
                                                wrapper::FuncWrapperImpl<Creator>()));
}
