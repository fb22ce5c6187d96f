// QVDbBaseFullSubentPath: a piece of geometry inside a drawing, named by the
// chain of object ids that leads to an entity, the kind of subentity and its
// index. A value, filed by the object that holds it.
#pragma once

#include <QV/Base/DbObjectIdArray.h>

#include <cstdint>

class QVDbBaseFullSubentPath {
 public:
  // For change in place.
  QVDbObjectIdArray& getObjectsIds() { return m_objectIds; }
  const QVDbObjectIdArray& getObjectsIds() const { return m_objectIds; }

  std::int16_t subentType() const { return m_subentType; }
  // Keeps the low 16 bits.
  void setSubentType(int type) { m_subentType = static_cast<std::int16_t>(type); }
  std::int32_t index() const { return m_index; }
  void setIndex(int index) { m_index = index; }

 protected:
  QVDbObjectIdArray m_objectIds;
  std::int16_t m_subentType = 0;
  std::int32_t m_index = 0;
};
