/*
 * Builds wire frames from the curves a path refers to, and implements the contour object that owns
 * such a path. Both BuildPath overloads log the call and then consult one process-wide build code:
 * zero leads to buildFrom, any other value yields a null wire. The contour passes each reference
 * operation both to its PartObject base and to the path's reference container, so the two stay in
 * step. Read and Write depend on the same field order.
 */
#include <tarven3d/core/BaseContour3D.h>
#include <tarven3d/core/Sources.h>

#include <cstdio>

namespace t3d::path::outdated {

namespace {

constexpr const char* kExtraBuild = "path extra build";

// Shared by both BuildPath overloads, so a code set through SetBuildCode stays in force for each
// later build until it is set again.
int& buildCode() {
  static int code = 0;
  return code;
}

}  // namespace

void SetExtraBuild(PartAttributes& attributes) { attributes.Set(kExtraBuild); }

bool IsExtraBuild(const PartAttributes& attributes) { return attributes.Has(kExtraBuild); }

namespace {

// References that do not answer AnyCurve, or answer with no curve, are skipped. The wire is made
// at the first usable curve, so a path without one gives null and not an empty wire.
CountedPtr<GkWireFrame> buildFrom(const t3d::path::PathData& data) {
  CountedPtr<GkWireFrame> wire;
  for (const CompTrObject<IfSomething>& ref : data.GetRefObjs()) {
    const auto* any = QueryAs<IfAnyCurve>(ref.object.get(), coreid::AnyCurve);
    if (!any || !any->GetCurve())
      continue;
    if (!wire)
      wire = CountedPtr<GkWireFrame>(new GkWireFrame);
    // The transform works in place, so it is applied to a duplicate; otherwise each build would
    // move the referenced curve itself.
    std::unique_ptr<GkCurve3D> placed(any->GetCurve()->Duplicate());
    placed->Transform(ComponentTransform(ref));
    wire->AddEdge(*placed, true, nullptr);
  }
  return wire;
}

}  // namespace

// Here sense and extra only reach the log line; the geometry is the same for every combination.
CountedPtr<GkWireFrame> BuildPath(const PathData& data, bool, bool sense, bool extra, BuildPathRes& res) {
  BuildLog().push_back(std::string("outdated sense=") + (sense ? "1" : "0") + " extra=" + (extra ? "1" : "0"));
  res.code = buildCode();
  return res.code ? CountedPtr<GkWireFrame>() : buildFrom(data);
}

}  // namespace t3d::path::outdated

namespace t3d::path {

std::vector<std::string>& BuildLog() {
  // Allocated once and never destroyed, so logging still works while other statics are being torn
  // down.
  static auto* log = new std::vector<std::string>;
  return *log;
}

void SetBuildCode(int code) { outdated::buildCode() = code; }

// The result pointer may be null; the caller then learns of a failure only from the null wire. A
// version of 0x1A is logged as "build version=0x0000001A".
CountedPtr<GkWireFrame> BuildPath(const PathData& data, BuildPathRes* res) {
  char line[48];
  std::snprintf(line, sizeof line, "build version=0x%08X", unsigned(data.GetVersion().GetAppVersion(1)));
  BuildLog().push_back(line);
  const int code = outdated::buildCode();
  if (res)
    res->code = code;
  return code ? CountedPtr<GkWireFrame>() : outdated::buildFrom(data);
}

}  // namespace t3d::path

const t3d::path::PathData& IfContourPath::GetPathData(bool flag) const { return m_owner->GetPathData(flag); }

BaseContour3D::BaseContour3D(IfUniqueName* names)
    : CCurveByWireFrame(names ? std::vector<uint32_t>{names->MakeUniqueId()} : std::vector<uint32_t>{}) {}

BaseContour3D::BaseContour3D(const BaseContour3D& other)
    : TapeBase(other),
      CCurveByWireFrame(other),
      m_path(other.m_path),
      m_attributes(other.m_attributes),
      m_sense(other.m_sense) {}

// A source of another type still goes through the base assignment and returns true, but leaves
// path and sense alone.
bool BaseContour3D::Assign(const PrObject& source) {
  CCurveByWireFrame::Assign(source);
  if (const auto* other = dynamic_cast<const BaseContour3D*>(&source); other && other != this) {
    m_path.Refs().Init(other->m_path.Refs());
    m_path.SetVersion(other->m_path.GetVersion());
    m_sense = other->m_sense;
  }
  return true;
}

void* BaseContour3D::QueryInterfaceCast(unsigned int id) const {
  // The pointer leaves as void*, so it must already point at the exact interface the id stands
  // for; the caller's cast cannot adjust it.
  if (id == coreid::ContourPath)
    return const_cast<IfContourPath*>(&m_pathPart);
  return id == 0 ? static_cast<IfSomething*>(const_cast<BaseContour3D*>(this)) : nullptr;
}

bool BaseContour3D::IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const {
  return m_path.Refs().IsThisParent(type, ref) || PartObject::IsThisParent(type, ref);
}

void BaseContour3D::ClearReferencedObjects(RefClearType type) {
  PartObject::ClearReferencedObjects(type);
  m_path.Refs().ClearObjects(type);
}

bool BaseContour3D::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  // The base result is stored first so that the container is restored even when the base reports
  // failure; testing it on the left of && would skip that step.
  const bool own = PartObject::RestoreReferences(result, search, rst);
  return m_path.Refs().RestoreReferences(result, search, rst, false) && own;
}

bool BaseContour3D::ChangeReferences(ChangeReferencesData& data) {
  // Both sides must run, hence the stored result and the container call on the left of ||.
  const bool own = PartObject::ChangeReferences(data);
  return m_path.Refs().ChangeReferences(data) || own;
}

void BaseContour3D::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  containers.Add(&m_path.Refs());
}

void BaseContour3D::RenameUnique(IfUniqueName* names) {
  if (names)
    SetNameIds({names->MakeUniqueId()});
}

void BaseContour3D::Read(reader& in, BaseContour3D* object) {
  VersionContainer versions;
  versions.SetAppVersion(in.readUInt32());
  versions.SetMathVersion(in.readUInt32());
  object->SetVersionContainer(versions);
  std::vector<uint32_t> ids;
  const uint64_t count = in.readCount(4);
  // The stream state ends the loop early when the data runs out before the stated count is
  // reached.
  for (uint64_t i = 0; i < count && in.good(); ++i)
    ids.push_back(in.readUInt32());
  object->SetNameIds(ids);
  object->m_sense = in.readBool();
  in >> object->m_path.Refs();
}

// The order of fields must match Read exactly, as nothing in the stream labels them.
void BaseContour3D::Write(writer& out, const BaseContour3D* object) {
  out.writeUInt32(object->GetVersionContainer().GetAppVersion());
  out.writeUInt32(object->GetVersionContainer().MathVersion());
  out.writeCount(object->GetNameIds().size());
  for (uint32_t id : object->GetNameIds())
    out.writeUInt32(id);
  out.writeBool(object->m_sense);
  out << object->m_path.Refs();
}
