// GkModel: a model of the kernel, the items read from exchange data.
#pragma once

#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>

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
  // The top-level items in model order, appended to `items`.
  void GetItems(std::vector<const GkItem*>& items) const;

  // What the kernel's exchange keeps of the data it read.
  struct Content;
  Content& content() { return *m_content; }
  const Content& content() const { return *m_content; }

 private:
  Content* m_content;
};
