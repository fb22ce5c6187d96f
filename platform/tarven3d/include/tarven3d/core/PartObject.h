// The model-object framework of the 3D core as the legacy curves use it:
// part objects with their versions, names and error recorder, the curve
// base, owners of reference containers, and the curve-result collector.
// Every call the legacy objects make back into the core that a test needs
// to see is logged in CoreCallLog().
#pragma once

#include <tarven3d/core/References.h>

#include <gmk/GkCurve3D.h>
#include <gmk/GkNames.h>
#include <gmk/GkRefArrays.h>
#include <gmk/Tape.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Calls into the core, in order: "<call> <object address>".
std::vector<std::string>& CoreCallLog();
std::string CoreObjectTag(const void* object);

struct ComponentPath {
  std::vector<uint32_t> ids;
};

struct ObjectDescription {
  GkName name;
  ComponentPath path;
};

// A warning or error of a model object.
struct ErrorCode {
  unsigned int code = 0;
  int warningType = 0;
  std::wstring text;
  ObjectDescription description;
};

using WarningsArray = std::vector<ErrorCode>;

// The model builder's kinds of objects it can create.
using ObjectType = int;

struct ChooseIndex3D {
  int value = 0;
};

class IfPartObjectCopy;
class VarParArray;
class VarParameter;

// The kinds of parameter collections the host asks an object for.
struct IfVariableParametersOwner {
  enum ParCollType : int { pct_All = 0, pct_Visible = 1 };
};

enum class GeneralToleranceType : int { Default = 0 };

// Where the host's general tolerances come from; the stand-in's is one value.
struct ItToleranceReader {
  double tolerance = 0.01;
};

// 2125: the topology of a curve result: its edge and vertex primitives
// (containers the stand-in is given; null when there are none).
struct IfCurveResultOwner {
  static constexpr unsigned int kId = 2125;
  const std::vector<IfSomething*>* edges = nullptr;
  const std::vector<IfSomething*>* vertexes = nullptr;
  const std::vector<IfSomething*>* GetEdges() const { return edges; }
  const std::vector<IfSomething*>* GetVertexes() const { return vertexes; }
};

// Keeps the recalculation method of an owner of variable parameters in
// force while it lives; the stand-in logs "recalc on"/"recalc off" with its
// arguments in CoreCallLog().
class UtilVarParameterRecalcMethod {
 public:
  UtilVarParameterRecalcMethod(const void* owner, bool generalTolerance, int method, bool flag);
  UtilVarParameterRecalcMethod(const UtilVarParameterRecalcMethod&) = delete;
  UtilVarParameterRecalcMethod& operator=(const UtilVarParameterRecalcMethod&) = delete;
  ~UtilVarParameterRecalcMethod();

 private:
  const void* m_owner;
};

// The core's drawing tool of a rebuild (none in the stand-in).
void* GetD3DrawTool();

// The source of unique names of a model.
class IfUniqueName {
 public:
  explicit IfUniqueName(uint32_t first = 1) : m_next(first) {}
  virtual ~IfUniqueName() = default;
  virtual uint32_t MakeUniqueId() { return m_next++; }

 private:
  uint32_t m_next;
};

// The root of the core's objects that can be duplicated and assigned.
class PrObject {
 public:
  virtual ~PrObject() = default;
  virtual PrObject* Duplicate() const = 0;
  virtual bool Assign(const PrObject& source);
};

class PartObject : public PrObject, public IfSomething, public virtual TapeBase {
 public:
  struct RecordedError {
    const IfComponent* component;
    uint32_t index;
    ErrorCode error;
  };

  explicit PartObject(const std::vector<uint32_t>& nameIds = {});
  explicit PartObject(TapeInit) : TapeBase(TapeInit{}) {}
  PartObject(const PartObject& other) = default;

  const VersionContainer& GetVersionContainer() const { return m_versions; }
  void SetVersionContainer(const VersionContainer& versions) { m_versions = versions; }
  const std::vector<uint32_t>& GetNameIds() const { return m_nameIds; }
  void SetNameIds(const std::vector<uint32_t>& ids) { m_nameIds = ids; }

  bool Assign(const PrObject& source) override;
  virtual int GetObjType() const { return 0; }
  virtual void GetBmpKeys(short& first, short& second) const;
  // Adds the errors recorded for the object.
  virtual void WhatsWrong(WarningsArray& warnings) const;
  virtual void ClearReferencedObjects(RefClearType type);
  virtual bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst);
  virtual bool ChangeReferences(ChangeReferencesData& data);
  virtual bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const;
  // The core's own copy; the stand-in makes none.
  virtual CountedPtr<IfPartObjectCopy> CreateAnyCopy(IfComponent& component) const;
  virtual bool IsSuitableSrc() const { return false; }
  virtual bool IsReadyForCreate() const { return true; }
  // 14000 + code for the core's own codes.
  virtual unsigned int GetErrorTextId(unsigned int code) const { return 14000 + code; }
  virtual bool IsNeedSaveAsUnhistored(int kind) const {
    (void)kind;
    return true;
  }
  // A new name maker for the caller to delete: the object's first name id
  // (0 without one) as its main name, the set of name pairs given to
  // SetNamePairs.
  virtual GkSNameMaker* PrepareNameMaker(int kind) const;
  void SetNamePairs(GkNamePairSet* pairs) { m_pairs = pairs; }
  // The object's rebuild step; the core's own does nothing.
  virtual void Rebuild(PartRebuildResult& result) { (void)result; }

  void SetObjectErrorCode(const IfComponent& component, uint32_t index, const ErrorCode& error);
  const std::vector<RecordedError>& RecordedErrors() const { return m_errors; }
  void ClearObjectError();
  // Logged "ForgetVariables" in CoreCallLog().
  virtual void ForgetVariables();
  // Logged "GetVariableParameters"; the core's own parameters are none.
  virtual void GetVariableParameters(VarParArray& list, IfVariableParametersOwner::ParCollType kind);
  // The reader's tolerance.
  virtual double GetGeneralTolerance(const VarParameter& parameter, GeneralToleranceType type,
                                     ItToleranceReader& reader) const;
  bool IsChoosen(ChooseIndex3D& index, const IfComponent* component) const;
  // Object3D::Choose: chosen in `component` or not.
  void Choose(IfComponent& component, ChooseIndex3D index, bool chosen);
  bool IsChosenIn(const IfComponent* component) const { return m_chosen.count(component) != 0; }
  // GenerativeDimensionsOwner::FlushPermanentDimensions.
  void FlushPermanentDimensions();

 private:
  VersionContainer m_versions;
  std::vector<uint32_t> m_nameIds;
  std::vector<RecordedError> m_errors;
  std::set<const IfComponent*> m_chosen;
  GkNamePairSet* m_pairs = nullptr;
};

// The collector of a curve's named pieces.
class CurveResult3D {
 public:
  struct Entry {
    bool isCurve;
    unsigned int key;
    std::optional<unsigned int> subId;
    GkCartPoint3D point;  // the point, or the start of the curve
    bool flag;
  };
  void AddIdCurve(const GkCurve3D& curve, unsigned int key, const unsigned int* subId);
  void AddIdPoint(const GkCartPoint3D& point, unsigned int key, bool flag, const unsigned int* subId);
  const std::vector<Entry>& Entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

// Interface 2013: any curve.
class IfAnyCurve {
 public:
  virtual const GkCurve3D* GetCurve() const = 0;
  // Its own validity test, as direction objects ask it: it has a curve.
  virtual bool IsValid() const { return GetCurve() != nullptr; }
  // The curve's own parts (8002, its state), or null.
  virtual void* QueryCurveInterface(unsigned int id) const {
    (void)id;
    return nullptr;
  }

 protected:
  virtual ~IfAnyCurve() = default;
};

// The curve base: a part object with a math curve (owned, null until built).
// Its record: the name ids, the sense flag.
class CCurve3D : public PartObject, public IfAnyCurve {
 public:
  static constexpr unsigned int kIfAnyCurve = 2013;
  static constexpr unsigned int kIfFollowCurve = 2172;

  explicit CCurve3D(IfUniqueName* name = nullptr);
  explicit CCurve3D(TapeInit) : TapeBase(TapeInit{}), PartObject(TapeInit{}) {}
  CCurve3D(const CCurve3D& other);
  ~CCurve3D() override;

  bool Assign(const PrObject& source) override;
  void* QueryInterfaceCast(unsigned int id) const override;
  const GkCurve3D* GetCurve() const override { return m_curve; }
  const GkCurve3D* GetMathCurve() const { return m_curve; }
  // Holds one reference of the curve (null drops the held one).
  void SetMathCurve(GkCurve3D* curve);
  bool IsSameSense() const { return m_sameSense; }
  void SetSameSense(bool same) { m_sameSense = same; }

  virtual GkCurve3D* MakeCurve(const IfComponent& component);
  virtual bool AddCurveResultTo(CurveResult3D& result) const;
  virtual bool Transform(const GkMatrix3D& matrix);
  virtual bool CanChangeFollow() const { return true; }
  virtual bool Remake(const IfComponent& component, bool force);
  // AuxiliaryGeometry::AdditionalReadingEnd: after the model is read.
  virtual void AdditionalReadingEnd(PartRebuildResult& result);
  // The rebuild steps; each logs itself in result.calls. The internal one
  // makes the curve in result.component (when set) and holds it.
  virtual void PreRebuild(PartRebuildResult& result);
  virtual void InternalRebuildObject(PartRebuildResult& result, void* drawTool);
  virtual void PostRebuild(PartRebuildResult& result);
  void Rebuild(PartRebuildResult& result) override;
  // The edges and vertices of the curve's result (its 2125 part).
  IfCurveResultOwner& Topology() { return m_topology; }

  static void Read(reader& in, CCurve3D* object);
  static void Write(writer& out, const CCurve3D* object);

 private:
  GkCurve3D* m_curve = nullptr;
  bool m_sameSense = true;
  IfCurveResultOwner m_topology;
};

// Owner of reference containers.
class RefContainersOwner {
 public:
  static constexpr unsigned int kIfRefContainersOwner = 2099;
  virtual ~RefContainersOwner() = default;
  virtual void GetRefContainers(FDPArray<AbsReferenceContainer>& containers) = 0;
  virtual void* QueryInterfaceCast(unsigned int id) const;
};
