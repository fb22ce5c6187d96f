// The data of annotation-scale contexts (also embedded by the scale objects
// of the scale list), of their collections and of the collections'
// iterators.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

#include <map>

class QVDbAnnotationScale;
class QVDbDatabase;
class QVDbObjectContext;
class QVRxClass;

class QVDbAnnotationScaleImpl {
 public:
  bool m_isTemporary = true;
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
  // Empty: the scale object's name stands in.
  QVDB::String m_name;
  bool m_isUnitScale = false;
  QVDbObjectId m_scaleId;
};

class QVDbAnnotationScaleViewImpl : public QVDbAnnotationScaleImpl {};

class QVDbAnnotationScaleCollectionImpl {
 public:
  using Contexts = std::map<QVDB::String, QVDbObjectContext*>;

  QVDbAnnotationScaleCollectionImpl() = default;
  QVDbAnnotationScaleCollectionImpl(const QVDbAnnotationScaleCollectionImpl&) = delete;
  QVDbAnnotationScaleCollectionImpl& operator=(const QVDbAnnotationScaleCollectionImpl&) = delete;
  // Deletes every context held.
  virtual ~QVDbAnnotationScaleCollectionImpl();
  // The class of the contexts held.
  virtual QVRxClass* annotationContextClass() const;

  // A new context of that class for the scale object; the caller owns it.
  QVDbAnnotationScale* createAnnotation(const QVDbObjectId& scaleId) const;
  // See QVDbAnnotationScaleCollection::addContext; with `unitScale` the new
  // scale object is the unit scale.
  QVDB::ErrorStatus addContext(const QVDbObjectContext* context, bool unitScale);
  // Puts the context under `name`, deleting one held there before.
  void insert(const QVDB::String& name, QVDbObjectContext* context);
  QVDB::ErrorStatus setCurrentContext(const QVDbObjectContext* context);
  QVDB::ErrorStatus removeContext(const QVDB::String& name);
  QVDbObjectContext* getContext(const QVDB::String& name) const;
  bool hasContext(const QVDB::String& name) const { return m_contexts.count(name) != 0; }

  QVDbDatabase* m_pDatabase = nullptr;
  QVDbObjectContext* m_pCurrent = nullptr;
  Contexts m_contexts;
};

class QVDbAnnotationScaleViewCollectionImpl : public QVDbAnnotationScaleCollectionImpl {
 public:
  QVRxClass* annotationContextClass() const override;
};

class QVDbAnnotationScaleIteratorImpl {
 public:
  QVDbAnnotationScaleCollectionImpl::Contexts::const_iterator m_position;
  const QVDbAnnotationScaleCollectionImpl::Contexts* m_pContexts = nullptr;
};
