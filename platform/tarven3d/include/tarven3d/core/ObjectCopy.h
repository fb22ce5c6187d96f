// The core's copy machinery: the object copy (the source object in its
// component), and the copy template that joins it to a model object class.
#pragma once

#include <tarven3d/core/PartObject.h>

#include <string>

// Interface 2238: a copy of a model object.
class IfPartObjectCopy : public IfSomething {
 public:
  static constexpr unsigned int kId = 2238;
  virtual const CompTrObject<IfSomething>& GetObjectCopySource() const = 0;
};

// Interface 2239: a copy that carries geometry.
class IfAnyGeometryCopy {
 public:
  static constexpr unsigned int kId = 2239;

 protected:
  virtual ~IfAnyGeometryCopy() = default;
};

// Its record: whether a source is held, then the source's key.
class ObjectCopy : public IfPartObjectCopy {
 public:
  ObjectCopy() = default;
  ObjectCopy(const ObjectCopy& other) = default;

  const CompTrObject<IfSomething>& GetObjectCopySource() const override { return m_source; }
  void SetObjectCopySource(const CompTrObject<IfSomething>& source);
  bool RestoreObjectCopyReferences(PartRebuildResult& result);
  void GetBmpKeys(short& first, short& second) const;
  void ReadObjectCopy(reader& in);
  void WriteObjectCopy(writer& out) const;
  virtual bool IsDeprecatedObjectCopy() const { return false; }
  virtual uint32_t GetColorFromObjectCopySource() const { return 0; }

 private:
  CompTrObject<IfSomething> m_source;
  uint32_t m_sourceKey = 0;
};

template <class T, class U>
class AnyCopyBasePartObject : public T {
 public:
  explicit AnyCopyBasePartObject(TapeInit init) : TapeBase(TapeInit{}), T(init) {}
  explicit AnyCopyBasePartObject(const T& source) : TapeBase(source), T(source) {}
  AnyCopyBasePartObject(const AnyCopyBasePartObject& other) : TapeBase(other), T(other) {}
};

// A model object of class T that is a copy of another.
template <class T>
class AnyCopyBase : public AnyCopyBasePartObject<T, void>, public ObjectCopy, public IfAnyGeometryCopy {
  using Base = AnyCopyBasePartObject<T, void>;

 public:
  static constexpr int kObjType = 221;

  explicit AnyCopyBase(TapeInit init) : TapeBase(TapeInit{}), Base(init) {}
  explicit AnyCopyBase(const T& source) : TapeBase(source), Base(source) {}
  AnyCopyBase(const AnyCopyBase& other) : TapeBase(other), Base(other), ObjectCopy(other) {}

  int GetObjType() const override { return kObjType; }
  void GetBmpKeys(short& first, short& second) const override { ObjectCopy::GetBmpKeys(first, second); }
  std::string GetPureName(const VersionContainer& versions) const override {
    std::string name = T::GetPureName(versions);
    if (versions.GetAppVersion() <= 0x11000001 && name.find("AnyCopyBase_") == std::string::npos)
      name = "AnyCopyBase_" + name;
    return name;
  }
  uint32_t AddRef() const override { return T::AddRef(); }
  uint32_t Release() const override { return T::Release(); }
  WeakSomething GetWeak() const override { return T::GetWeak(); }
  void* QueryInterfaceCast(unsigned int id) const override {
    if (id == IfPartObjectCopy::kId)
      return static_cast<IfPartObjectCopy*>(const_cast<AnyCopyBase*>(this));
    if (id == IfAnyGeometryCopy::kId)
      return static_cast<IfAnyGeometryCopy*>(const_cast<AnyCopyBase*>(this));
    return T::QueryInterfaceCast(id);
  }
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override {
    const bool own = T::RestoreReferences(result, search, rst);
    return RestoreObjectCopyReferences(result) && own;
  }
};
