/*
 * Registers three vector parameter classes with the tape and implements the base they share: a
 * direction that may be undefined, a reference container, and one stored answer that several
 * queries return. For each class the tape gets a builder, a cast and the common read and write
 * functions, which meet in a void pointer to the base. Write and Read must keep the same order:
 * references, a presence flag, then x, y and z if the flag is set.
 */
#include <tarven3d/core/VectorParam.h>

#include <atomic>

namespace {

std::atomic<long>& liveParams() {
  static std::atomic<long> count{0};
  return count;
}

template <class T>
TapeBase* buildParam() {
  return new T(TapeInit{});
}

template <class T>
void* castParam(const TapeBase* object) {
  // An object of another class gives null, and the null passes unchanged through the casts in
  // castToBase.
  return const_cast<T*>(dynamic_cast<const T*>(object));
}

void readParam(reader& in, void* object) { CVector3DParamBase::Read(in, static_cast<CVector3DParamBase*>(object)); }
void writeParam(writer& out, const void* object) {
  CVector3DParamBase::Write(out, static_cast<const CVector3DParamBase*>(object));
}

// The cast functions give the object as CVector3DParamBase, as read and write take it.
template <class T>
void* castToBase(const TapeBase* object) {
  // castParam returns a T* as void*, so it must first go back to T*; only then can the compiler
  // find the base part, which may lie at another address.
  return static_cast<CVector3DParamBase*>(static_cast<T*>(castParam<T>(object)));
}

const TapeClass edgeClass("18CVector3DParamEdge", GkUuid(), buildParam<CVector3DParamEdge>,
                          castToBase<CVector3DParamEdge>, readParam, writeParam);
const TapeClass fixedClass("19CVector3DParamFixed", GkUuid(), buildParam<CVector3DParamFixed>,
                           castToBase<CVector3DParamFixed>, readParam, writeParam);

const TapeClass screenClass("20CVector3DParamScreen", GkUuid(), buildParam<CVector3DParamScreen>,
                            castToBase<CVector3DParamScreen>, readParam, writeParam);

}  // namespace

CVector3DParamBase::CVector3DParamBase() { ++liveParams(); }
CVector3DParamBase::CVector3DParamBase(TapeInit) : TapeBase(TapeInit{}) { ++liveParams(); }
// Copies are counted here too, since the destructor takes one off for them as well.
CVector3DParamBase::CVector3DParamBase(const CVector3DParamBase& other)
    : TapeBase(other), m_refs(other.m_refs), m_direction(other.m_direction), m_answer(other.m_answer) {
  ++liveParams();
}
CVector3DParamBase::~CVector3DParamBase() { --liveParams(); }

long CVector3DParamBase::LiveCount() { return liveParams().load(); }

bool CVector3DParamBase::GetAxis(GkCartPoint3D& origin, GkVector3D& direction) const {
  Log("GetAxis");
  // Without a direction both outputs stay as the caller had them.
  if (!m_direction)
    return false;
  origin = GkCartPoint3D();
  direction = *m_direction;
  return true;
}

bool CVector3DParamBase::IsThisParent(ERelationType, const CompTrObject<IfSomething>&) const {
  Log("IsThisParent");
  return m_answer;
}

void CVector3DParamBase::WhatsWrong(WarningsArray& warnings) const {
  Log("WhatsWrong");
  if (!m_direction)
    warnings.push_back(ErrorCode{1, 1, L"direction undefined", {}});
}

void CVector3DParamBase::ClearReferencedObjects(RefClearType type) {
  Log("ClearReferencedObjects");
  m_refs.ClearObjects(type);
}

bool CVector3DParamBase::RestoreReferences(PartRebuildResult& result, GeomSearchType, CERst) {
  Log("RestoreReferences");
  result.calls.push_back("restore vector");
  return m_answer;
}

bool CVector3DParamBase::ChangeReferences(ChangeReferencesData& data) {
  Log("ChangeReferences");
  // The container goes first: with m_answer in front, a true answer would skip the change of the
  // references.
  return m_refs.ChangeReferences(data) || m_answer;
}

void CVector3DParamBase::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  Log("GetRefContainers");
  // A pointer to the member itself, good only while this object lives.
  containers.Add(&m_refs);
}

void CVector3DParamBase::Read(reader& in, CVector3DParamBase* object) {
  in >> object->m_refs;
  if (in.readBool()) {
    // Read into locals one by one, because the order in which constructor arguments are evaluated
    // is not fixed and the coordinates could be swapped.
    const double x = in.readDouble();
    const double y = in.readDouble();
    const double z = in.readDouble();
    object->m_direction = GkVector3D(x, y, z);
  } else {
    object->m_direction.reset();
  }
}

void CVector3DParamBase::Write(writer& out, const CVector3DParamBase* object) {
  out << object->m_refs;
  out.writeBool(object->m_direction.has_value());
  if (object->m_direction) {
    out.writeDouble(object->m_direction->x);
    out.writeDouble(object->m_direction->y);
    out.writeDouble(object->m_direction->z);
  }
}
