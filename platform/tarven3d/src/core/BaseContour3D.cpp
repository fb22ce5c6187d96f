#include <tarven3d/core/BaseContour3D.h>

namespace t3d::path::outdated {

namespace {
constexpr const char* kExtraBuild = "path extra build";
}

void SetExtraBuild(PartAttributes& attributes) { attributes.Set(kExtraBuild); }

bool IsExtraBuild(const PartAttributes& attributes) { return attributes.Has(kExtraBuild); }

}  // namespace t3d::path::outdated

BaseContour3D::BaseContour3D(IfUniqueName* names)
    : PartObject(names ? std::vector<uint32_t>{names->MakeUniqueId()} : std::vector<uint32_t>{}) {}

bool BaseContour3D::Assign(const PrObject& source) {
  PartObject::Assign(source);
  if (const auto* other = dynamic_cast<const BaseContour3D*>(&source); other && other != this) {
    m_path.Refs().Init(other->m_path.Refs());
    m_path.SetVersion(other->m_path.GetVersion());
    m_sense = other->m_sense;
  }
  return true;
}

void* BaseContour3D::QueryInterfaceCast(unsigned int id) const {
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
  const bool own = PartObject::RestoreReferences(result, search, rst);
  return m_path.Refs().RestoreReferences(result, search, rst, false) && own;
}

bool BaseContour3D::ChangeReferences(ChangeReferencesData& data) {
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
  for (uint64_t i = 0; i < count && in.good(); ++i)
    ids.push_back(in.readUInt32());
  object->SetNameIds(ids);
  object->m_sense = in.readBool();
  in >> object->m_path.Refs();
}

void BaseContour3D::Write(writer& out, const BaseContour3D* object) {
  out.writeUInt32(object->GetVersionContainer().GetAppVersion());
  out.writeUInt32(object->GetVersionContainer().MathVersion());
  out.writeCount(object->GetNameIds().size());
  for (uint32_t id : object->GetNameIds())
    out.writeUInt32(id);
  out.writeBool(object->m_sense);
  out << object->m_path.Refs();
}
