#include "Blocks/DbBlockReferenceImpl.h"

#include <QV/Db/DbBlockRepresentationContext.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

namespace {

constexpr wchar_t kScaleInfo[] = L"ASDK_XREC_ANNO_SCALE_INFO";

}  // namespace

QVDbBlockReferenceImpl::QVDbBlockReferenceImpl() = default;

QVDbBlockReferenceImpl::~QVDbBlockReferenceImpl() { delete m_representationContext; }

QVDbBlockReferenceImpl* QVDbBlockReferenceImpl::getImpl(const QVDbBlockReference* reference) {
  return dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(reference));
}

void QVDbBlockReferenceImpl::setRepresentationContext(QVDbBlockRepresentationContext* context) {
  if (context == m_representationContext)
    return;
  delete m_representationContext;
  m_representationContext = context;
}

QVDbObjectId qvdbGetScaleFromLayer(QVDbObjectId objectId, QVDbObjectId* second) {
  auto* object = dynamic_cast<QVDbObject*>(objectId.openObject(QVDB::kForWrite, true));
  if (object == nullptr)
    return QVDbObjectId();
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForRead));
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kScaleInfo, entry, QVDB::kForRead) != QVDB::eOk)
    return QVDbObjectId();
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  if (xrecord == nullptr)
    return QVDbObjectId();
  resbuf* chain = nullptr;
  xrecord->rbChain(&chain);
  const QVDbObjectId scale = chain ? ResBufHelper::getObjectId(chain, object->database()) : QVDbObjectId();
  if (scale.isNull()) {
    relRb(chain);
    object->erase(false);
    return QVDbObjectId();
  }
  if (second != nullptr && chain->next != nullptr)
    *second = ResBufHelper::getObjectId(chain->next, object->database());
  relRb(chain);
  return scale;
}

QVDbObjectId qvDbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second) {
  return qvdbGetScaleFromLayer(object, second);
}
