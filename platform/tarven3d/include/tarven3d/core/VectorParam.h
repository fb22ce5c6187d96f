// Vector parameters: a direction given by model references. They are stream
// classes of the core; every operation a legacy object asks of one is logged
// in Calls(), so tests see which were consulted.
#pragma once

#include <tarven3d/core/PartObject.h>

#include <gmk/GkPoint3D.h>

#include <optional>
#include <string>
#include <vector>

class CVector3DParamBase : public virtual TapeBase {
 public:
  CVector3DParamBase();
  explicit CVector3DParamBase(TapeInit);
  CVector3DParamBase(const CVector3DParamBase& other);
  ~CVector3DParamBase() override;

  static long LiveCount();

  virtual CVector3DParamBase* Duplicate() const = 0;
  // The axis: a point and the direction; false when not defined.
  virtual bool GetAxis(GkCartPoint3D& origin, GkVector3D& direction) const;
  virtual bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const;
  virtual void WhatsWrong(WarningsArray& warnings) const;
  virtual void ClearReferencedObjects(RefClearType type);
  virtual bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst);
  virtual bool ChangeReferences(ChangeReferencesData& data);
  virtual void GetRefContainers(FDPArray<AbsReferenceContainer>& containers);

  // The direction GetAxis answers from now on; none makes it undefined.
  void SetDirection(const std::optional<GkVector3D>& direction) { m_direction = direction; }
  const std::optional<GkVector3D>& Direction() const { return m_direction; }
  AbsReferenceContainer& References() { return m_refs; }
  const std::vector<std::string>& Calls() const { return m_calls; }
  // The answers of the reference operations (IsThisParent, Restore, Change).
  void SetAnswer(bool answer) { m_answer = answer; }

  static void Read(reader& in, CVector3DParamBase* object);
  static void Write(writer& out, const CVector3DParamBase* object);

 protected:
  void Log(const char* call) const { m_calls.emplace_back(call); }

 private:
  ReferenceContainer m_refs;
  std::optional<GkVector3D> m_direction;
  bool m_answer = true;
  mutable std::vector<std::string> m_calls;
};

// A direction along an edge of the model.
class CVector3DParamEdge : public CVector3DParamBase {
 public:
  CVector3DParamEdge() : TapeBase(1) {}
  explicit CVector3DParamEdge(TapeInit) : TapeBase(TapeInit{}), CVector3DParamBase(TapeInit{}) {}
  CVector3DParamEdge(const CVector3DParamEdge& other) = default;
  CVector3DParamBase* Duplicate() const override { return new CVector3DParamEdge(*this); }
};

// A direction fixed by its value.
class CVector3DParamFixed : public CVector3DParamBase {
 public:
  CVector3DParamFixed() : TapeBase(1) {}
  explicit CVector3DParamFixed(const GkVector3D& direction) : TapeBase(1) { SetDirection(direction); }
  explicit CVector3DParamFixed(TapeInit) : TapeBase(TapeInit{}), CVector3DParamBase(TapeInit{}) {}
  CVector3DParamFixed(const CVector3DParamFixed& other) = default;
  CVector3DParamBase* Duplicate() const override { return new CVector3DParamFixed(*this); }
};

// The direction of the screen; by default along the negative z axis.
class CVector3DParamScreen : public CVector3DParamBase {
 public:
  CVector3DParamScreen() : TapeBase(1) { SetDirection(GkVector3D(0, 0, -1)); }
  explicit CVector3DParamScreen(TapeInit) : TapeBase(TapeInit{}), CVector3DParamBase(TapeInit{}) {}
  CVector3DParamScreen(const CVector3DParamScreen& other) = default;
  CVector3DParamBase* Duplicate() const override { return new CVector3DParamScreen(*this); }
};

// Interface 2222: owner of a vector parameter.
class IfCVector3DOwner : public IfSomething {
 public:
  static constexpr unsigned int kId = 2222;
  struct VectorInd {
    int index = 0;
  };
  virtual const CVector3DParamBase* GetVectorParam(VectorInd* index) const = 0;
  virtual void SetVectorParam(const CVector3DParamBase* param, VectorInd* index) = 0;
};
