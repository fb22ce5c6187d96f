/*
 * Keeps annotation scale contexts by name, for plain scales and for views, and walks them with
 * iterators. The data object owns the contexts in its map; the current context is a plain pointer,
 * cleared before the context it names is deleted. Adding a context also creates a scale object in
 * the database's scale list, and removing one erases that object again. A collection needs its
 * database before new contexts can be added, and the current context falls back on the database's
 * scale when none is set. The view classes reuse the same map logic and differ in context class,
 * names and that fallback.
 */
#include <QV/Db/DbAnnotationScaleCollection.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbTypedOpen.h>

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Leaders/ClassQuery.h"

#include <stdexcept>

namespace {

constexpr wchar_t kCollectionClass[] = L"QVDbAnnotationScaleCollection";
constexpr wchar_t kViewCollectionClass[] = L"QVDbAnnotationScaleViewCollection";
constexpr wchar_t kIteratorClass[] = L"QVDbAnnotationScaleCollectionIterator";
constexpr wchar_t kViewIteratorClass[] = L"QVDbAnnotationScaleViewCollectionIterator";
constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
constexpr wchar_t kAnonymousKey[] = L"*A";

void registerByName(const wchar_t* name, QVRxClass* parent, QVPseudoConstructor constructor) {
  newQVRxClass(name, parent, constructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

// An object of the class through the registry, or null.
template <class T>
T* createThrough(QVRxClass* cls) {
  // Null here means that the class is not registered, so creation through the registry needs
  // rxInit to have run.
  if (cls == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  T* typed = dynamic_cast<T*>(made);
  // Two checks are made: the cast proves the C++ type, and isKindOf proves the runtime class asked
  // for. An object that fails either is deleted, and deleting null is harmless when create() gave
  // nothing.
  if (typed == nullptr || !typed->isKindOf(cls)) {
    delete made;
    return nullptr;
  }
  return typed;
}

// Reverses the casts in QVDbAnnotationScale::uniqueIdentifier; the two must change together.
QVDbObjectId idOfIdentifier(std::int64_t identifier) {
  return QVDbObjectId(reinterpret_cast<QVDbStub*>(static_cast<std::intptr_t>(identifier)));
}

}  // namespace

// --- implementation

QVDbAnnotationScaleCollectionImpl::~QVDbAnnotationScaleCollectionImpl() {
  for (auto& entry : m_contexts)
    delete entry.second;
}

// Decides both which class createAnnotation makes and which contexts addContext accepts; the view
// data overrides it below.
QVRxClass* QVDbAnnotationScaleCollectionImpl::annotationContextClass() const { return QVDbAnnotationScale::desc(); }

QVRxClass* QVDbAnnotationScaleViewCollectionImpl::annotationContextClass() const {
  return QVDbAnnotationScaleView::desc();
}

// Ties the new context to a scale by id only. It is not put into the map, so the caller owns it
// until it is inserted.
QVDbAnnotationScale* QVDbAnnotationScaleCollectionImpl::createAnnotation(const QVDbObjectId& scaleId) const {
  auto* context = createThrough<QVDbAnnotationScale>(annotationContextClass());
  if (context != nullptr)
    context->impl()->m_scaleId = scaleId;
  return context;
}

void QVDbAnnotationScaleCollectionImpl::insert(const QVDB::String& name, QVDbObjectContext* context) {
  // Indexing creates a null slot for a new name, so adding and replacing share one path.
  QVDbObjectContext*& slot = m_contexts[name];
  // Inserting the same pointer again must not delete it. When a different context is replaced, the
  // current pointer is cleared first if it refers to the old one, or it would dangle.
  if (slot != nullptr && slot != context) {
    if (m_pCurrent == slot)
      m_pCurrent = nullptr;
    delete slot;
  }
  slot = context;
}

QVDB::ErrorStatus QVDbAnnotationScaleCollectionImpl::addContext(const QVDbObjectContext* context, bool unitScale) {
  // The class check also makes the later static_cast valid. The view collection accepts view
  // contexts only, while the plain one takes both, as the view class is registered below the scale
  // class.
  if (context == nullptr || !context->isKindOf(annotationContextClass()))
    return QVDB::eInvalidInput;
  QVDB::String name;
  if (context->getName(name) != QVDB::eOk || name.isEmpty())
    return QVDB::eInvalidInput;
  // A known name counts as success, but the context passed in is not stored. Unless it is the one
  // already held, it still belongs to the caller.
  if (hasContext(name))
    return QVDB::eOk;
  if (m_pDatabase == nullptr)
    return QVDB::eNoDatabase;
  // The argument asks for the list to be made if needed, so this call can change the database and
  // the collection.
  auto* list = m_pDatabase->getScaleListDictionaryId(true).safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
  if (list == nullptr)
    return QVDB::eInvalidInput;
  // Making the list may have brought a scale of that name.
  if (hasContext(name))
    return QVDB::eOk;
  auto* held = const_cast<QVDbAnnotationScale*>(static_cast<const QVDbAnnotationScale*>(context));
  QVDbScale* scale = QVDbScale::createObject();
  if (scale == nullptr)
    return QVDB::eInvalidInput;
  // Both units start at 1, a ratio of 1:1, and are then overwritten from the context.
  double drawing = 1.0;
  double paper = 1.0;
  held->getDrawingUnits(drawing);
  held->getPaperUnits(paper);
  scale->setDrawingUnits(drawing);
  scale->setPaperUnits(paper);
  scale->setIsTemporaryScale(false);
  scale->setIsUnitScale(unitScale);
  QVDB::String scaleName;
  if (held->getName(scaleName) != QVDB::eOk) {
    // The scale is not in the dictionary yet, so nothing else would free it.
    delete scale;
    return QVDB::eInvalidInput;
  }
  scale->setScaleName(scaleName);
  // Every scale goes in under the same key, so its name is carried by setScaleName and not by the
  // key. Once the id is set, the context reads its units through the scale, and removeContext can
  // find the scale to erase.
  held->impl()->m_scaleId = list->setAt(kAnonymousKey, scale);
  // From here the map owns the context: it must come from new, and the caller must not delete it,
  // although the parameter is const.
  m_contexts[name] = held;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScaleCollectionImpl::setCurrentContext(const QVDbObjectContext* context) {
  QVDB::String name;
  if (context == nullptr || context->getName(name) != QVDB::eOk || name.isEmpty())
    return QVDB::eInvalidInput;
  // The lookup goes by name, so the argument may be a separate object. What becomes current is the
  // context held in the map, never the argument as such.
  const auto found = m_contexts.find(name);
  if (found == m_contexts.end())
    return QVDB::eKeyNotFound;
  m_pCurrent = found->second;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScaleCollectionImpl::removeContext(const QVDB::String& name) {
  // This runs before the lookup, so a current context of that name is dropped even when the map
  // has no such entry and eKeyNotFound is returned.
  if (m_pCurrent != nullptr) {
    QVDB::String current;
    if (m_pCurrent->getName(current) != QVDB::eOk)
      return QVDB::eInvalidInput;
    if (current == name)
      m_pCurrent = nullptr;
  }
  const auto found = m_contexts.find(name);
  if (found == m_contexts.end())
    return QVDB::eKeyNotFound;
  // The pointer is copied out because the map entry is erased before the context is deleted.
  QVDbObjectContext* context = found->second;
  if (context != nullptr) {
    // The map stores the abstract context type, which offers the scale only as an identifier. It
    // has to be read before the context is deleted.
    const QVDbObjectId scaleId = idOfIdentifier(context->uniqueIdentifier());
    if (scaleId.isValid())
      scaleId.safeOpenObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  }
  // The entry goes in every case, and with it the context it held: nothing
  // else owns it.
  if (m_pCurrent == context)
    m_pCurrent = nullptr;
  m_contexts.erase(found);
  delete context;
  return QVDB::eOk;
}

// Null stands for an unknown name and also for an entry that holds no context. The collection
// keeps ownership of what is returned.
QVDbObjectContext* QVDbAnnotationScaleCollectionImpl::getContext(const QVDB::String& name) const {
  const auto found = m_contexts.find(name);
  return found != m_contexts.end() ? found->second : nullptr;
}

// --- annotation-scale collection

QVDbAnnotationScaleCollection::QVDbAnnotationScaleCollection() : m_pImpl(new QVDbAnnotationScaleCollectionImpl) {}

QVDbAnnotationScaleCollection::QVDbAnnotationScaleCollection(QVDbAnnotationScaleCollectionImpl* impl)
    : m_pImpl(impl != nullptr ? impl : new QVDbAnnotationScaleCollectionImpl) {}

QVDbAnnotationScaleCollection::~QVDbAnnotationScaleCollection() { delete m_pImpl; }

QVRxObject* QVDbAnnotationScaleCollection::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextCollection>(this, protocol);
}

QVRxClass* QVDbAnnotationScaleCollection::isA() const { return desc(); }

QVDB::String QVDbAnnotationScaleCollection::name() const { return QVDB::String(kScalesCollection); }

// The database's scale is returned without being stored in m_pCurrent, so the next call asks the
// database again. Having neither a current context nor a database is an error and throws.
QVDbObjectContext* QVDbAnnotationScaleCollection::currentContext(const QVDbObject*) const {
  if (m_pImpl->m_pCurrent != nullptr)
    return m_pImpl->m_pCurrent;
  if (m_pImpl->m_pDatabase == nullptr)
    throw std::logic_error(QVDB::DbMessages::kScaleCollectionNoDatabase);
  // The database caches its current scale as this collection's current
  // context.
  return m_pImpl->m_pDatabase->cannoscale();
}

QVDB::ErrorStatus QVDbAnnotationScaleCollection::setCurrentContext(const QVDbObjectContext* context) {
  return m_pImpl->setCurrentContext(context);
}

QVDB::ErrorStatus QVDbAnnotationScaleCollection::addContext(const QVDbObjectContext* context) {
  return m_pImpl->addContext(context, false);
}

QVDB::ErrorStatus QVDbAnnotationScaleCollection::removeContext(const QVDB::String& name) {
  return m_pImpl->removeContext(name);
}

QVDbObjectContext* QVDbAnnotationScaleCollection::getContext(const QVDB::String& name) const {
  return m_pImpl->getContext(name);
}

bool QVDbAnnotationScaleCollection::hasContext(const QVDB::String& name) const { return m_pImpl->hasContext(name); }

QVDbObjectContextCollectionIterator* QVDbAnnotationScaleCollection::newIterator() const {
  // Made directly: start-up does not register the iterator classes.
  auto* iterator = new QVDbAnnotationScaleCollectionIterator;
  // The iterator points at the collection's own map, not a copy, so the collection must outlive
  // it. The map has to be set before start(), which otherwise has no first position to take. The
  // caller owns the iterator.
  iterator->impl()->m_pContexts = &m_pImpl->m_contexts;
  iterator->start();
  return iterator;
}

QVDbAnnotationScaleCollection* QVDbAnnotationScaleCollection::createObject() {
  return createThrough<QVDbAnnotationScaleCollection>(desc());
}

// Without a database, adding a new name gives eNoDatabase, and currentContext throws unless a
// context has been set.
QVDbAnnotationScaleCollection* QVDbAnnotationScaleCollection::createObject(QVDbDatabase* database) {
  QVDbAnnotationScaleCollection* collection = createObject();
  if (collection != nullptr)
    collection->m_pImpl->m_pDatabase = database;
  return collection;
}

QVRxClass* QVDbAnnotationScaleCollection::desc() { return dwgClassMapDesc(kCollectionClass); }

QVRxObject* QVDbAnnotationScaleCollection::pseudoConstructor() { return new QVDbAnnotationScaleCollection; }

void QVDbAnnotationScaleCollection::rxInit() {
  registerByName(kCollectionClass, QVDbObjectContextCollection::desc(), &pseudoConstructor);
}

void QVDbAnnotationScaleCollection::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScaleCollection::rxUninit() { deleteQVRxClass(desc()); }

// --- view collection

QVDbAnnotationScaleViewCollection::QVDbAnnotationScaleViewCollection()
    : QVDbAnnotationScaleCollection(new QVDbAnnotationScaleViewCollectionImpl) {}

QVDbAnnotationScaleViewCollection::~QVDbAnnotationScaleViewCollection() = default;

// The parent named here skips the plain collection, although that is the C++ base, and agrees with
// the parent registered in rxInit.
QVRxObject* QVDbAnnotationScaleViewCollection::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextCollection>(this, protocol);
}

QVRxClass* QVDbAnnotationScaleViewCollection::isA() const { return desc(); }

QVDB::String QVDbAnnotationScaleViewCollection::name() const { return QVDB::String(kViewCollection); }

QVDbObjectContext* QVDbAnnotationScaleViewCollection::currentContext(const QVDbObject*) const {
  QVDbAnnotationScaleCollectionImpl* data = impl();
  if (data->m_pCurrent != nullptr)
    return data->m_pCurrent;
  if (data->m_pDatabase == nullptr)
    throw std::logic_error(QVDB::DbMessages::kViewCollectionNoDatabase);
  const QVDbAnnotationScale* scale = data->m_pDatabase->cannoscale();
  // Without a current scale there is no name to look for.
  if (scale == nullptr)
    return nullptr;
  QVDB::String name;
  if (scale->getName(name) != QVDB::eOk)
    throw std::logic_error(QVDB::DbMessages::kViewCollectionNoName);
  // Finds the view context with the name of the database's current scale. The result is kept, so
  // later calls no longer ask the database until m_pCurrent is cleared or set anew. Indexing adds
  // a null entry for an unknown name, which is why readers of the map allow for null contexts.
  data->m_pCurrent = data->m_contexts[name];
  return data->m_pCurrent;
}

QVDbObjectContextCollectionIterator* QVDbAnnotationScaleViewCollection::newIterator() const {
  auto* iterator = new QVDbAnnotationScaleViewCollectionIterator;
  iterator->impl()->m_pContexts = &impl()->m_contexts;
  iterator->start();
  return iterator;
}

QVDbAnnotationScaleViewCollection* QVDbAnnotationScaleViewCollection::createObject() {
  return createThrough<QVDbAnnotationScaleViewCollection>(desc());
}

QVDbAnnotationScaleViewCollection* QVDbAnnotationScaleViewCollection::createObject(QVDbDatabase* database) {
  QVDbAnnotationScaleViewCollection* collection = createObject();
  if (collection != nullptr)
    collection->impl()->m_pDatabase = database;
  return collection;
}

QVRxClass* QVDbAnnotationScaleViewCollection::desc() { return dwgClassMapDesc(kViewCollectionClass); }

QVRxObject* QVDbAnnotationScaleViewCollection::pseudoConstructor() { return new QVDbAnnotationScaleViewCollection; }

void QVDbAnnotationScaleViewCollection::rxInit() {
  registerByName(kViewCollectionClass, QVDbObjectContextCollection::desc(), &pseudoConstructor);
}

void QVDbAnnotationScaleViewCollection::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScaleViewCollection::rxUninit() { deleteQVRxClass(desc()); }

// --- iterators

QVDbAnnotationScaleCollectionIterator::QVDbAnnotationScaleCollectionIterator()
    : m_pImpl(new QVDbAnnotationScaleIteratorImpl) {}

QVDbAnnotationScaleCollectionIterator::~QVDbAnnotationScaleCollectionIterator() { delete m_pImpl; }

QVRxObject* QVDbAnnotationScaleCollectionIterator::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextCollectionIterator>(this, protocol);
}

QVRxClass* QVDbAnnotationScaleCollectionIterator::isA() const { return desc(); }

QVDB::ErrorStatus QVDbAnnotationScaleCollectionIterator::start() {
  // Without a map the position stays unset, and done() must test the map pointer before it looks
  // at the position.
  if (m_pImpl->m_pContexts != nullptr)
    m_pImpl->m_position = m_pImpl->m_pContexts->begin();
  return QVDB::eOk;
}

// The result says whether a step was made, not whether an entry follows: with one entry the first
// call returns true and done() is then true as well.
bool QVDbAnnotationScaleCollectionIterator::next() {
  if (done())
    return false;
  ++m_pImpl->m_position;
  return true;
}

bool QVDbAnnotationScaleCollectionIterator::done() const {
  return m_pImpl->m_pContexts == nullptr || m_pImpl->m_position == m_pImpl->m_pContexts->end();
}

QVDB::ErrorStatus QVDbAnnotationScaleCollectionIterator::getContext(QVDbObjectContext*& context) const {
  // A null entry in mid-map gives the same status as the end, so a loop should stop on done() and
  // not on this result.
  context = done() ? nullptr : m_pImpl->m_position->second;
  return context != nullptr ? QVDB::eOk : QVDB::eNullObjectPointer;
}

QVDbAnnotationScaleCollectionIterator* QVDbAnnotationScaleCollectionIterator::createObject() {
  return createThrough<QVDbAnnotationScaleCollectionIterator>(desc());
}

QVRxClass* QVDbAnnotationScaleCollectionIterator::desc() { return dwgClassMapDesc(kIteratorClass); }

QVRxObject* QVDbAnnotationScaleCollectionIterator::pseudoConstructor() {
  return new QVDbAnnotationScaleCollectionIterator;
}

void QVDbAnnotationScaleCollectionIterator::rxInit() {
  registerByName(kIteratorClass, QVDbObjectContextCollectionIterator::desc(), &pseudoConstructor);
}

void QVDbAnnotationScaleCollectionIterator::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScaleCollectionIterator::rxUninit() { deleteQVRxClass(desc()); }

// The base constructor makes the data object and the base destructor frees it, so the view
// iterator adds only its class identity.
QVDbAnnotationScaleViewCollectionIterator::QVDbAnnotationScaleViewCollectionIterator() = default;

QVDbAnnotationScaleViewCollectionIterator::~QVDbAnnotationScaleViewCollectionIterator() = default;

QVRxObject* QVDbAnnotationScaleViewCollectionIterator::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextCollectionIterator>(this, protocol);
}

QVRxClass* QVDbAnnotationScaleViewCollectionIterator::isA() const { return desc(); }

QVDbAnnotationScaleViewCollectionIterator* QVDbAnnotationScaleViewCollectionIterator::createObject() {
  return createThrough<QVDbAnnotationScaleViewCollectionIterator>(desc());
}

QVRxClass* QVDbAnnotationScaleViewCollectionIterator::desc() { return dwgClassMapDesc(kViewIteratorClass); }

QVRxObject* QVDbAnnotationScaleViewCollectionIterator::pseudoConstructor() {
  return new QVDbAnnotationScaleViewCollectionIterator;
}

// Registered beside the plain iterator, below the common iterator class, in line with queryX
// above.
void QVDbAnnotationScaleViewCollectionIterator::rxInit() {
  registerByName(kViewIteratorClass, QVDbObjectContextCollectionIterator::desc(), &pseudoConstructor);
}

void QVDbAnnotationScaleViewCollectionIterator::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScaleViewCollectionIterator::rxUninit() { deleteQVRxClass(desc()); }
