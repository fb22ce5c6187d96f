// QVDbBlockReferenceImpl: the block of a block reference, its attributes
// closed by a SEQEND (the second base) and the dynamic-block representation
// context it owns. Also the annotation-scale lookups of block references
// and layers: an object that carries annotation scaling names its scale in
// the xrecord "ASDK_XREC_ANNO_SCALE_INFO" of its extension dictionary.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbBlockReference.h>

#include "Entity/EntityImpl.h"
#include "Entity/EntitySeqEndContainer.h"

class QVDbBlockRepresentationContext;

class QVDbBlockReferenceImpl : public QVDbEntityImpl, public QVDbEntitySeqEndContainer {
 public:
  QVDbBlockReferenceImpl();
  // Deletes the representation context: the reference is its one owner.
  ~QVDbBlockReferenceImpl() override;

  static QVDbBlockReferenceImpl* getImpl(const QVDbBlockReference* reference);

  QVDbObjectImpl* dbObjectImpl() const override { return const_cast<QVDbBlockReferenceImpl*>(this); }
  const QVDbEntityContainer* entityContainer() const override { return this; }
  QVDbEntityContainer* entityContainer() override { return this; }

  QVDbObjectId m_blockId;

  // --- the dynamic-block representation context, which alone keeps it
  QVDbBlockRepresentationContext* representationContext() const { return m_representationContext; }
  // The reference takes the context over; a former one is deleted.
  void setRepresentationContext(QVDbBlockRepresentationContext* context);

 private:
  QVDbBlockRepresentationContext* m_representationContext = nullptr;
};

// The scale id the object's scale xrecord names first, or null; `second`,
// when given, receives the id that follows it. An object whose xrecord names
// no scale is taken out of the erased state.
QVDbObjectId qvdbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
QVDbObjectId qvDbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
