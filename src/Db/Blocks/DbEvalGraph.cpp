#include <QV/Db/DbEvalGraph.h>

#include <QV/Db/DbEvalExpr.h>

#include "Blocks/DbEvalGraphImpl.h"
#include "Blocks/DynBlockClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbEvalGraph";
constexpr wchar_t kDxfName[] = L"ACAD_EVALUATION_GRAPH";

}  // namespace

QVDbEvalGraph::QVDbEvalGraph() : QVDbObject(new QVDbEvalGraphImpl) {}

QVDbEvalGraph::QVDbEvalGraph(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbEvalGraph::~QVDbEvalGraph() = default;

QVRxObject* QVDbEvalGraph::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbObject>(this, desc(), protocol);
}

QVRxClass* QVDbEvalGraph::isA() const { return desc(); }

void QVDbEvalGraph::getAllNodes(QVArray<unsigned long>& nodes) const {
  if (const QVDbEvalGraphImpl* impl = QVDbEvalGraphImpl::getImpl(this))
    impl->getAllNodes(nodes);
}

QVDbEvalExpr* QVDbEvalGraph::getNode(const unsigned long& id, QVDB::OpenMode mode) const {
  const QVDbEvalGraphImpl* impl = QVDbEvalGraphImpl::getImpl(this);
  return impl == nullptr ? nullptr : impl->getNode(id, mode);
}

QVRxClass* QVDbEvalGraph::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbEvalGraph::pseudoConstructor() { return new QVDbEvalGraph; }

void QVDbEvalGraph::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbEvalGraph::pseudoConstructor, qvdynblock::kDwgVersion,
               qvdynblock::kMaintenance, qvdynblock::kFiledProxyFlags, kDxfName, qvdynblock::kAppName, 0);
}

void QVDbEvalGraph::rxInit(void (*)()) { rxInit(); }

void QVDbEvalGraph::rxUninit() { deleteQVRxClass(desc()); }
