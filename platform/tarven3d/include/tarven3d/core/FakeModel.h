// Model objects for tests: each answers the interface ids it was given.
#pragma once

#include <tarven3d/core/Something.h>

#include <cstdint>
#include <map>

class FakeModelObject : public IfSomething {
 public:
  // A new object holding one reference for the caller.
  static CountedPtr<FakeModelObject> Make(uint32_t id);
  // The live object of that id, or null.
  static FakeModelObject* Find(uint32_t id);
  static long LiveCount();

  uint32_t Id() const { return m_id; }
  // QueryInterfaceCast(interfaceId) answers `part` from now on.
  void Answer(unsigned int interfaceId, void* part) { m_answers[interfaceId] = part; }

  uint32_t AddRef() const override { return m_count.Add(); }
  uint32_t Release() const override;
  void* QueryInterfaceCast(unsigned int id) const override;
  WeakSomething GetWeak() const override { return m_count.Weak(this); }

 private:
  explicit FakeModelObject(uint32_t id);
  ~FakeModelObject() override;

  uint32_t m_id;
  std::map<unsigned int, void*> m_answers;
  SomethingCount m_count;
};
