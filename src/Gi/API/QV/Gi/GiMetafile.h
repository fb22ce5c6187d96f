// The records of drawn drawables: QVGiEntity holds what one drawable drew
// (primitives and child entities in drawing order), QVGiMetafile the
// top-level entities of a vectorizer.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Gi/GiPrimitiveBase.h>

#include <string>

class QVGiEntity : public QVGiPrimitiveBase {
 public:
  explicit QVGiEntity(std::uint64_t handle) : QVGiPrimitiveBase(handle) {}
  ~QVGiEntity() override;

  std::uint64_t Handle() const { return m_ownerHandle; }
  // Both take ownership and return what they were given.
  QVGiPrimitiveBase* AddGiPrimitive(QVGiPrimitiveBase* primitive);
  QVGiEntity* AddChildEntity(QVGiEntity* entity);

  void setClassName(const std::wstring& name) { m_className = name; }
  void setName(const std::wstring& name) { m_name = name; }
  const std::wstring& className() const { return m_className; }
  const std::wstring& name() const { return m_name; }
  const QVArray<QVGiPrimitiveBase*>& items() const { return m_items; }

  // A "GiEntity" element with its handle, class and name, then every item.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  QVArray<QVGiPrimitiveBase*> m_items;
  std::wstring m_className;
  std::wstring m_name;
};

class QVGiMetafile {
 public:
  explicit QVGiMetafile(unsigned long = 0) {}
  virtual ~QVGiMetafile();
  QVGiMetafile(const QVGiMetafile&) = delete;
  QVGiMetafile& operator=(const QVGiMetafile&) = delete;

  // Takes ownership; a null entity is not added.
  QVGiEntity* AddGiEntity(QVGiEntity* entity);
  const QVArray<QVGiEntity*>& entities() const { return m_entities; }

  // A "GiMetafile" element holding one "GiEntity" per top-level entity.
  virtual void WriteXmlDump(IQVXmlDBFiler& filer);

 private:
  QVArray<QVGiEntity*> m_entities;
};
