// GkModel: a model of the kernel, the items read from exchange data.
#pragma once

#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkRect.h>

#include <vector>

class GkRegTransform;

class GkModel {
 public:
  explicit GkModel(int flags);
  ~GkModel();
  GkModel(const GkModel&) = delete;
  GkModel& operator=(const GkModel&) = delete;

  // Every item of the model in place; `registration` may be null.
  void Transform(const GkMatrix3D& matrix, GkRegTransform* registration);
  // Every item moved by `v`; `registration` may be null.
  void Move(const GkVector3D& v, GkRegTransform* registration);
  // The box of every item, added to `cube`.
  void CalculateGabarit(GkCube& cube) const;
  // Takes one reference of the item, appended at the end.
  void AddItem(GkItem* item);
  std::size_t ItemCount() const;
  // The top-level items in model order, appended to `items`.
  void GetItems(std::vector<const GkItem*>& items) const;

  // What the kernel's exchange keeps of the data it read.
  struct Content;
  Content& content() { return *m_content; }
  const Content& content() const { return *m_content; }

 private:
  Content* m_content;
};
