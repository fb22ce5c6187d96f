// The 2D association of an associative view: the objects the view shows of
// its model, and the contour that bounds what it shows.
#pragma once

#include <tarven/Core2D.h>

#include <gmk/GkContour.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class MdViewAssociation2D {
 public:
  using MakeObject = std::function<std::unique_ptr<MdViewObj>(int reference)>;
  MdViewAssociation2D(std::vector<int> references, MakeObject make, std::unique_ptr<GkContour> boundary)
      : m_references(std::move(references)), m_make(std::move(make)), m_boundary(std::move(boundary)) {}
  // New copies of its objects, owned by the caller.
  void GetObjects(std::vector<MdViewObj*>& copies) const {
    for (int reference : m_references)
      if (std::unique_ptr<MdViewObj> made = m_make ? m_make(reference) : nullptr)
        copies.push_back(made.release());
  }
  // Whether the model object is one of its objects.
  bool HasObject(const MdViewObj* object) const {
    return object && std::find(m_references.begin(), m_references.end(), object->GetReference()) !=
                         m_references.end();
  }
  // Null when it has none.
  const GkContour* GetBoundary() const { return m_boundary.get(); }

 private:
  std::vector<int> m_references;
  MakeObject m_make;
  std::unique_ptr<GkContour> m_boundary;
};
