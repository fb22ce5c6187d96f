// A reference by name: the object seen through its components, the
// object's identifier name and the path of the component that holds it.
#pragma once

#include <tarven3d/core/References.h>

#include <gmk/GkNames.h>

class RefByName {
 public:
  RefByName() = default;
  RefByName(CompTrObject<IfSomething> wrapper, GkName id, GkPath path)
      : m_wrapper(std::move(wrapper)), m_id(std::move(id)), m_path(std::move(path)) {}

  // The object with its holding and context component (no object when unresolved).
  const CompTrObject<IfSomething>& GetWrapper() const { return m_wrapper; }
  // The identifier name of the object.
  const GkName& GetId() const { return m_id; }
  const GkPath& Path() const { return m_path; }

 private:
  CompTrObject<IfSomething> m_wrapper;
  GkName m_id;
  GkPath m_path;
};
