/*
 * Finds out whether a block reference shows a dynamic block and gives access to that block's
 * parameters. The constructor does the detection once and stores the ids of the reference, the
 * dynamic definition and, where there is one, the anonymous block that represents it; the later
 * queries rely on these ids. Listing the properties goes through the representation context, which
 * is created on first need, to the evaluation graph and its parameter nodes. A property stores ids
 * instead of pointers and looks its parameter up again when asked.
 */
#include <QV/Db/DbDynBlockReference.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockElement.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockRepresentationContext.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbBlockRepresentationContextImpl.h"
#include "Blocks/DbDynBlockReferenceImpl.h"
#include "Blocks/DbEvalGraphImpl.h"

#include <memory>

namespace {

constexpr wchar_t kGraphKey[] = L"ACAD_ENHANCEDBLOCK";
constexpr wchar_t kTrueName[] = L"AcDbDynamicBlockTrueName";
constexpr wchar_t kTrueName2[] = L"AcDbDynamicBlockTrueName2";
constexpr wchar_t kRepresentationTag[] = L"AcDbBlockRepBTag";
constexpr int kHandleCode = 1005;

// The temporary ResBufChain holds the list just long enough for the test.
bool hasXData(const QVDbObject* object, const wchar_t* app) {
  return ResBufChain(object->xData(app)) != nullptr;
}

}  // namespace

// ============================================================ definition test

bool QVDbDynBlockReferenceImpl::isDynamicBlock(const QVDbObjectId& blockTableRecord) {
  // Three things must hold: the id opens as a block table record, its extension dictionary has the
  // graph's key, and the record carries xdata under at least one of the two true names.
  auto* record = blockTableRecord.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (record == nullptr)
    return false;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(record->extensionDictionary().openObject(QVDB::kForRead));
  QVDbObjectId graph;
  // Only the presence of the entry is tested; the graph itself is not opened here, so
  // getRepresentationContext still has to check for null.
  if (dictionary == nullptr || dictionary->getAt(kGraphKey, graph) != QVDB::eOk)
    return false;
  return hasXData(record, kTrueName) || hasXData(record, kTrueName2);
}

// ============================================================ reference view

QVDbDynBlockReference::QVDbDynBlockReference(QVDbObjectId reference) : m_pImpl(new QVDbDynBlockReferenceImpl) {
  // If something below throws, the destructor does not run for the half-built object, and m_pImpl
  // would leak. The unique_ptr guards it until release() at the end hands it back.
  std::unique_ptr<QVDbDynBlockReferenceImpl> impl(m_pImpl);
  impl->m_referenceId = reference;
  if (!reference.isNull()) {
    auto* opened = reference.safeOpenObject<QVDbBlockReference>(QVDB::kForRead);
    // The assignment inside the condition is needed: a block that is itself dynamic fails the last
    // test and keeps its id in m_dynamicId, with m_anonymousId left null.
    if (opened != nullptr && !(impl->m_dynamicId = opened->blockTableRecord()).isNull() &&
        !QVDbDynBlockReferenceImpl::isDynamicBlock(impl->m_dynamicId)) {
      // A representation block names its definition by the handle its tag
      // ends with.
      auto* record = impl->m_dynamicId.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
      const ResBufChain tag(record != nullptr ? record->xData(kRepresentationTag) : nullptr);
      const resbuf* last = ResBufHelper::findLast(tag.get());
      if (last == nullptr || last->restype != kHandleCode) {
        impl->m_dynamicId = QVDbObjectId();
      } else {
        // The block in use becomes the anonymous one, and m_dynamicId is emptied so that a failed
        // lookup leaves it null. If block 2A has a tag ending in handle 1F, the result is 2A as
        // anonymous and 1F as dynamic block, provided 1F passes the test below.
        impl->m_anonymousId = impl->m_dynamicId;
        impl->m_dynamicId = QVDbObjectId();
        QVDbDatabase* db = record->database();
        if (db != nullptr)
          db->getAcDbObjectId(impl->m_dynamicId, false, ResBufHelper::getHandle(last), 0);
        // Both ids are dropped together, so an anonymous id is never kept without a dynamic one.
        if (impl->m_dynamicId.isNull() || !QVDbDynBlockReferenceImpl::isDynamicBlock(impl->m_dynamicId)) {
          impl->m_dynamicId = QVDbObjectId();
          impl->m_anonymousId = QVDbObjectId();
        }
      }
    }
  }
  impl.release();
}

QVDbDynBlockReference::~QVDbDynBlockReference() { delete m_pImpl; }

QVDbObjectId QVDbDynBlockReference::blockId() const { return m_pImpl->m_referenceId; }

// Answers from what the constructor found; a later change of the reference is not noticed.
bool QVDbDynBlockReference::isDynamicBlock() const { return !m_pImpl->m_dynamicId.isNull(); }

QVDbObjectId QVDbDynBlockReference::dynamicBlockTableRecord() const { return m_pImpl->m_dynamicId; }

QVDbObjectId QVDbDynBlockReference::anonymousBlockTableRecord() const { return m_pImpl->m_anonymousId; }

QVDbBlockRepresentationContext* QVDbDynBlockReference::getRepresentationContext() const {
  if (m_pImpl->m_dynamicId.isNull())
    return nullptr;
  auto* record = m_pImpl->m_dynamicId.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
  QVDbEvalGraph* graph = QVDbEvalGraphImpl::getGraph(record, kGraphKey, QVDB::kForRead);
  if (graph == nullptr)
    return nullptr;
  auto* reference = m_pImpl->m_referenceId.safeOpenObject<QVDbBlockReference>(QVDB::kForRead);
  if (reference == nullptr)
    return nullptr;
  // A context the reference already has is reused, and its cached data is renewed only when it
  // holds no block data.
  if (QVDbBlockRepresentationContext* context =
          QVDbBlockRepresentationContextImpl::getRepresentationContext(reference, true)) {
    if (context->getBlockData().isNull())
      context->updateCachedData(reference);
    return context;
  }
  // The reference takes the new context over in init.
  auto* context = new QVDbBlockRepresentationContext;
  try {
    context->init(*this, reference, graph, false, true);
  } catch (...) {
    // init may have handed the context to the reference before it threw. Deleting it then would
    // leave the reference with a dangling pointer, so it is freed only if the reference does not
    // hold it.
    if (QVDbBlockRepresentationContextImpl::getRepresentationContext(reference, false) != context)
      delete context;
    throw;
  }
  return context;
}

// Appends to the array without clearing it first, and adds nothing when there is no context or
// graph.
void QVDbDynBlockReference::getBlockProperties(QVDbDynBlockReferencePropertyArray& properties) const {
  QVDbBlockRepresentationContext* context = getRepresentationContext();
  QVDbEvalGraph* graph = context != nullptr ? context->getGraph() : nullptr;
  if (graph == nullptr)
    return;
  QVArray<unsigned long> nodes;
  graph->getAllNodes(nodes);
  for (unsigned long nodeId : nodes) {
    auto* parameter = dynamic_cast<QVDbBlockParameter*>(graph->getNode(nodeId, QVDB::kForRead));
    if (parameter == nullptr || QVDbBlockParameter::desc() == nullptr ||
        parameter->queryX(QVDbBlockParameter::desc()) == nullptr)
      continue;
    QVArray<QVDbBlkParamPropertyDescriptor> descriptors;
    parameter->getPropertyDescription(descriptors);
    for (const QVDbBlkParamPropertyDescriptor& descriptor : descriptors) {
      // Each descriptor gets a property of its own, so a parameter with two descriptors yields two
      // properties with the same node id. The pointers are not kept here; the array is their only
      // holder.
      auto* property = new QVDbDynBlockReferenceProperty;
      property->impl()->m_referenceId = m_pImpl->m_referenceId;
      property->impl()->m_nodeId = parameter->nodeId();
      property->impl()->m_descriptor = descriptor;
      properties.push_back(property);
    }
  }
}

QVDB::ErrorStatus QVDbDynBlockReference::convertToStaticBlock() { QV_NOT_IMPLEMENTED("convertToStaticBlock"); }

QVDB::ErrorStatus QVDbDynBlockReference::convertToStaticBlock(const QVDB::String&) {
  QV_NOT_IMPLEMENTED("convertToStaticBlock");
}

bool QVDbDynBlockReference::isDynamicBlock(QVDbObjectId) { QV_NOT_IMPLEMENTED("isDynamicBlock"); }

QVDB::ErrorStatus QVDbDynBlockReference::resetBlock() { QV_NOT_IMPLEMENTED("resetBlock"); }

// ================================================================ property

QVDbDynBlockReferenceProperty::QVDbDynBlockReferenceProperty() : m_pImpl(new QVDbDynBlockReferencePropertyImpl) {}

QVDbDynBlockReferenceProperty::~QVDbDynBlockReferenceProperty() { delete m_pImpl; }

// Unlike getRepresentationContext, this does not create a context: the result is null when the
// reference has none, or when the stored node is not a block parameter.
QVDbBlockParameter* QVDbDynBlockReferenceProperty::getParameter() {
  auto* reference = m_pImpl->m_referenceId.safeOpenObject<QVDbBlockReference>(QVDB::kForRead);
  QVDbBlockRepresentationContext* context =
      QVDbBlockRepresentationContextImpl::getRepresentationContext(reference, true);
  if (context == nullptr)
    return nullptr;
  return dynamic_cast<QVDbBlockParameter*>(context->getRepresentationNode(static_cast<unsigned long>(m_pImpl->m_nodeId)));
}

QVDbObjectId QVDbDynBlockReferenceProperty::blockId() const { QV_NOT_IMPLEMENTED("blockId"); }
QVDB::String QVDbDynBlockReferenceProperty::description() const { QV_NOT_IMPLEMENTED("description"); }
void QVDbDynBlockReferenceProperty::getAllowedValues(QVArray<QVDbEvalVariant>&) {
  QV_NOT_IMPLEMENTED("getAllowedValues");
}
QVDB::String QVDbDynBlockReferenceProperty::propertyName() const { QV_NOT_IMPLEMENTED("propertyName"); }
short QVDbDynBlockReferenceProperty::propertyType() const { QV_NOT_IMPLEMENTED("propertyType"); }
bool QVDbDynBlockReferenceProperty::readOnly() const { QV_NOT_IMPLEMENTED("readOnly"); }
QVDB::ErrorStatus QVDbDynBlockReferenceProperty::setValue(const QVDbEvalVariant&) { QV_NOT_IMPLEMENTED("setValue"); }
bool QVDbDynBlockReferenceProperty::show() const { QV_NOT_IMPLEMENTED("show"); }
short QVDbDynBlockReferenceProperty::unitsType() const { QV_NOT_IMPLEMENTED("unitsType"); }
QVDbEvalVariant QVDbDynBlockReferenceProperty::value() const { QV_NOT_IMPLEMENTED("value"); }
bool QVDbDynBlockReferenceProperty::visibleInCurrentVisibilityState() const {
  QV_NOT_IMPLEMENTED("visibleInCurrentVisibilityState");
}
