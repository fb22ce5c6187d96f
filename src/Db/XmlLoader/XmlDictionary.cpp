/*
 * Builds dictionaries and their entries in the database while the XML is parsed. A dictionary's
 * processor reads its own values and answers each "Item" with a processor that looks the inner
 * element's name up in kItems and calls the factory found there. The resulting object enters its
 * owner through enterInDictionary, which appends it at once or, for an anonymous key without a
 * number, queues it in handler->anonymous. That queue is shared by the whole load, and a
 * dictionary's end takes its own entries out, so the end must come after the items. Standard
 * dictionaries are also recorded in the database header.
 */
#include "XmlLoader/XmlDictionary.h"

#include "Dictionaries/DbDictionaryVarImpl.h"
#include "Dictionaries/DbDictionaryWithDefaultImpl.h"
#include "XmlLoader/XmlContextData.h"
#include "XmlLoader/XmlDimAssoc.h"
#include "XmlLoader/XmlFields.h"
#include "XmlLoader/XmlGroupsAndFilters.h"
#include "XmlLoader/XmlHatchDimContextData.h"
#include "XmlLoader/XmlLayouts.h"
#include "XmlLoader/XmlMaterials.h"
#include "XmlLoader/XmlMLeaderStyles.h"
#include "XmlLoader/XmlProxyObjects.h"
#include "XmlLoader/XmlStyles.h"
#include "XmlLoader/XmlTableObjects.h"
#include "XmlLoader/XmlViewports.h"
#include "XmlLoader/XmlBlockParameters.h"
#include "XmlLoader/XmlXrecords.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbPlaceHolder.h>

#include <algorithm>

namespace XmlProcessor {
namespace {

using namespace QVDB::XmlLoaderMessages;

// The dictionary `id` opened for write; null when it is none.
template <class D = QVDbDictionary>
D* openDictionary(const QVDbObjectId& id) {
  // An id that opens to nothing and one that opens to another class both come out as null, since
  // dynamic_cast passes a null pointer through. Callers therefore need one test only.
  if (id.isNull())
    return nullptr;
  return dynamic_cast<D*>(id.openObject(QVDB::kForWrite));
}

// "Item": the object element inside goes to the processor its name has in
// the dispatch.
class DbItem : public Base {
 public:
  // Holds its own copy of the key, because the string it is made from is a local of
  // dictionaryChild and is gone when the inner element starts.
  explicit DbItem(QVDB::String key) : m_key(std::move(key)) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;

 private:
  QVDB::String m_key;
};

// ------------------------------------------------------------ the three small objects

class DbDictionaryWithDefault
    : public DbDictionaryItem<QVDbDictionaryWithDefault, QVDbDictionaryWithDefaultImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  // The order of the tests matters: itemChild registers the object before any value is read, then
  // the values common to dictionaries are tried, and the class's own element comes last.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    if (std::unique_ptr<IBase> item = dictionaryChild(handler, m_pImpl, name, attributeCount, attributes, handled))
      return item;
    // A null child alone does not tell a value already read from an unknown name, so `handled`
    // decides whether the name is still open.
    if (!handled && is(name, "DefaultId")) {
      // A reference that resolves to no object leaves the earlier default entry in place.
      if (QVDbObjectId id = handleId(handler, attributeCount, attributes); !id.isNull())
        m_pImpl->m_defaultId = id;
    }
    return nullptr;
  }
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base call comes first because a dictionary without children is registered only there;
    // the entries waiting for this dictionary are appended after that.
    DbDictionaryItem::onEnd(handler, name);
    enterAnonymous(handler, m_pObject->objectId());
  }
  // Under the named-objects dictionary it is the plot style name
  // dictionary, whatever its key; the item's registration enters it.
  void enterInNamedObjects(XmlfileSAXHandler* handler) {
    QVDbDatabaseHeader& header = handler->db->header();
    // A zero owner handle is ruled out before the comparison, so an object without an owner cannot
    // match a header id whose handle is also zero.
    if (!m_bound || m_ownerHandle == 0 || m_ownerHandle != handleOf(header.m_NamedObjectsDictId))
      return;
    if (openDictionary(header.m_NamedObjectsDictId) != nullptr)
      header.m_PlotStyleNameDictionaryId = m_pObject->objectId();
  }
};

// A variable is a plain item: registration comes with itemChild, and its two values are read
// straight into the implementation object. Other child names yield null and are skipped.
class DbDictionaryVar : public DbDictionaryItem<QVDbDictionaryVar, QVDbDictionaryVarImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "Schema"))
      handler->filer->ReadInt16(m_pImpl->m_schema, attributeCount, attributes);
    else if (is(name, "StringValue"))
      handler->filer->ReadString(m_pImpl->m_value, attributeCount, attributes);
    return nullptr;
  }
};

// A placeholder is entered at its end; in a dictionary with default it
// becomes the default entry.
class DbPlaceHolder : public TDbObject<QVDbPlaceHolder, QVDbObjectImpl> {
 public:
  DbPlaceHolder(XmlfileSAXHandler* handler, const QVDB::String& key) : TDbObject(handler), m_key(key) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Runs for each child, as this class has no m_registered flag like that of DbDictionaryItem;
    // the entry in the owner is left to onEnd.
    onCreate(handler, name, attributeCount, attributes);
    return commonChild(handler, name, attributeCount, attributes);
  }
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    onDestroy(handler, name);
    const QVDbObjectId owner = handler->idOf(m_ownerHandle);
    // An empty key would only set the owner, so it is replaced by "*". That key has no number, so
    // the placeholder waits in the queue until its dictionary ends.
    enterInDictionary(handler, m_pObject, m_handle, owner, m_key.isEmpty() ? QVDB::String(L"*") : m_key);
    // Null for an ordinary dictionary, which has no default entry. The id is already valid here
    // although the entry itself may still be waiting; a later placeholder of the same dictionary
    // sets the default again.
    if (auto* withDefault = openDictionary<QVDbDictionaryWithDefault>(owner))
      withDefault->setDefaultId(m_pObject->objectId());
  }

 private:
  QVDB::String m_key;
};

// ------------------------------------------------------------ dispatch

// A dictionary held by a dictionary is entered at once; under the
// named-objects dictionary a standard key also makes it the database's
// dictionary of that kind.
std::unique_ptr<IBase> entryDictionary(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes) {
  // The attributes are read here rather than by the caller, because the entry below needs the
  // object, its handle and its owner before the first child arrives. An object that could not be
  // bound skips the whole element.
  auto processor = std::make_unique<DbDictionary>(handler);
  processor->readAttributes(handler, attributeCount, attributes);
  if (!processor->bound())
    return nullptr;
  // Each row pairs a key with a pointer to a header member, so one assignment through
  // `header.*row.id` serves all kinds. A further standard dictionary needs only a row.
  static const struct {
    const wchar_t* key;
    QVDbObjectId QVDbDatabaseHeader::*id;
  } kStandard[] = {
      {L"ACAD_LAYOUT", &QVDbDatabaseHeader::m_LayoutDictionaryId},
      {L"ACAD_PLOTSETTINGS", &QVDbDatabaseHeader::m_PlotSettingsDictionaryId},
      {L"ACAD_MLINESTYLE", &QVDbDatabaseHeader::m_MLineStyleDictionaryId},
      {L"ACAD_COLOR", &QVDbDatabaseHeader::m_ColorDictionaryId},
      {L"ACAD_MATERIAL", &QVDbDatabaseHeader::m_MaterialDictionaryId},
      {L"ACAD_VISUALSTYLE", &QVDbDatabaseHeader::m_VisualStyleDictionaryId},
      {L"ACAD_PLOTSTYLENAME", &QVDbDatabaseHeader::m_PlotStyleNameDictionaryId},
      {L"ACAD_TABLESTYLE", &QVDbDatabaseHeader::m_TableStyleDictionaryId},
      {L"ACAD_MLEADERSTYLE", &QVDbDatabaseHeader::m_MLeaderStyleDictionaryId},
      {L"ACAD_SCALELIST", &QVDbDatabaseHeader::m_scaleListDictionaryId},
      {L"ACAD_DETAILVIEWSTYLE", &QVDbDatabaseHeader::m_DetailViewStyleDictionaryId},
      {L"ACAD_SECTIONVIEWSTYLE", &QVDbDatabaseHeader::m_SectionViewStyleDictionaryId},
  };
  QVDbDatabaseHeader& header = handler->db->header();
  QVDbDictionary* dictionary = processor->object();
  const std::uint64_t named = handleOf(header.m_NamedObjectsDictId);
  // This branch bypasses enterInDictionary: the key is appended as it stands, with no "*" for an
  // empty one and no waiting in the queue.
  if (named != 0 && processor->ownerHandle() == named) {
    if (QVDbDictionary* objects = openDictionary(header.m_NamedObjectsDictId)) {
      // The header gets the id that appendRead returns. With key "ACAD_LAYOUT" the first row
      // matches and m_LayoutDictionaryId is set; a key found in no row is entered in the
      // dictionary and leaves the header alone.
      const QVDbObjectId id = QVDbDictionaryImpl::getImpl(objects)->appendRead(key, dictionary);
      for (const auto& row : kStandard)
        if (key == QVDB::String(row.key)) {
          header.*row.id = id;
          break;
        }
    }
    return processor;
  }
  // An owner that is no dictionary leaves the dictionary outside any.
  enterInDictionary(handler, dictionary, processor->handle(), handler->idOf(processor->ownerHandle()),
                    key.isEmpty() ? QVDB::String(L"*") : key);
  return processor;
}

// Gives a processor class with a (handler, key) constructor the signature of ItemFactory, so that
// it can stand in kItems without a function of its own.
template <class P>
std::unique_ptr<IBase> item(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                            const char** attributes) {
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> dictionaryWithDefault(XmlfileSAXHandler* handler, const QVDB::String& key,
                                             int attributeCount, const char** attributes) {
  // Does not go through the item template, because the header can be updated only after the
  // attributes have given the owner handle and bound the object.
  auto processor = std::make_unique<DbDictionaryWithDefault>(handler, key);
  processor->readAttributes(handler, attributeCount, attributes);
  if (!processor->bound())
    return nullptr;
  // Only the header id is set at this point. The entry in the owner follows at the first child
  // once the reactors are read, or at the end.
  processor->enterInNamedObjects(handler);
  return processor;
}

// The element names of every class the writer puts in a dictionary; a name
// without a processor yet is skipped with its subtree.
const struct {
  // The name is compared with the element inside "Item". A null `make` marks a known class whose
  // element is skipped, which has the same effect as a name not listed.
  const char* element;
  ItemFactory make;
} kItems[] = {
    {"QvDbSortentsTable", &sortentsTableItem},
    {"QvDbEvalGraph", &evalGraphItem},
    {"QvDbField", &fieldItem},
    {"QvDbMLeaderObjectContextData", &mleaderContextDataItem},
    {"QvDbMTextObjectContextData", &mtextContextDataItem},
    {"QvDbTextObjectContextData", &textContextDataItem},
    {"QvDbMTextAttributeObjectContextData", &mtextAttributeContextDataItem},
    {"QvDbBlkRefObjectContextData", &blockReferenceContextDataItem},
    {"QvDbDimAssoc", &dimAssocItem},
    {"QvDbDictionary", &entryDictionary},
    {"QvDbXrecord", &xrecordItem},
    {"QvDbLayout", &layoutItem},
    {"QvDbMlineStyle", &mlineStyleItem},
    {"QvDbFieldList", &fieldListItem},
    {"QvDbTableStyle", &tableStyleItem},
    {"QvDbPlaceHolder", &item<DbPlaceHolder>},
    {"QvDbDetailViewStyle", &detailViewStyleItem},
    {"QvDbMLeaderStyle", &mleaderStyleItem},
    {"QvDbDictionaryWithDefault", &dictionaryWithDefault},
    {"QvDbMaterial", &materialItem},
    {"QvDbScale", &scaleItem},
    {"QvDbSectionViewStyle", &sectionViewStyleItem},
    {"QvDbGroup", &groupItem},
    {"QvDbWipeoutVariables", &wipeoutVariablesItem},
    {"QvDbDictionaryVar", &item<DbDictionaryVar>},
    {"QvDbVisualStyle", &visualStyleItem},
    {"QvDbRapidRTRenderSettings", &rapidRTRenderSettingsItem},
    {"QvDbBlockRepresentationData", &blockRepresentationDataItem},
    {"QvDbProxyObject", &proxyObjectItem},
    {"QvDbProxyEntity", &proxyEntityItem},
    {"QvDbPlotSettings", &plotSettingsItem},
    {"QvDbRasterImageDef", &rasterImageDefItem},
    {"QvDbRasterVariables", &rasterVariablesItem},
    {"QvDbSpatialFilter", &spatialFilterItem},
    {"QvDbLayerIndex", &layerIndexItem},
    {"QvDbHatchViewContextData", &hatchViewContextDataItem},
    {"QvDbHatchScaleContextData", &hatchScaleContextDataItem},
    {"QvDbAlignedDimensionObjectContextData", &alignedDimensionContextDataItem},
    {"QvDbAngularDimensionObjectContextData", &angularDimensionContextDataItem},
    {"QvDbOrdinateDimensionObjectContextData", &ordinateDimensionContextDataItem},
    {"QvDbRadialDimensionObjectContextData", &radialDimensionContextDataItem},
    {"QvDbDiametricDimensionObjectContextData", &diametricDimensionContextDataItem},
    {"QvDbRadialDimensionLargeObjectContextData", &radialLargeDimensionContextDataItem},
    {"QvDbLeaderObjectContextData", &leaderContextDataItem},
    {"QvDbFcfObjectContextData", &fcfContextDataItem},
    {"QvDbLayerFilter", &layerFilterItem},
    {"QvDbColor", &colorItem},
    {"QvDbCellStyleMap", &cellStyleMapItem},
    {"QvDbSun", &sunItem},
    {"QvDbTableGeometry", &tableGeometryItem},
    {"QvDbDynamicBlockPurgePreventer", &purgePreventerItem},
    {"QvDbBlockLinearParameter", &blockLinearParameterItem},
    {"QvDbBlockLookupParameter", &blockLookupParameterItem},
    // Further object classes the engine registers that the writer may put
    // in a dictionary: render settings, indexes and filters, styles, table
    // data, section settings and the other dynamic block objects.
    {"QvDbRenderSettings", nullptr},
    {"QvDbMentalRayRenderSettings", nullptr},
    {"QvDbIndex", nullptr},
    {"QvDbFilter", nullptr},
    {"QvDbModelDocViewStyle", nullptr},
    {"QvDbLinkedData", nullptr},
    {"QvDbLinkedTableData", nullptr},
    {"QvDbFormattedTableData", nullptr},
    {"QvDbTableContent", nullptr},
    {"QvDbSectionSettings", nullptr},
    {"QvDbEvalExpr", nullptr},
    {"QvDbEvalConnectable", nullptr},
    {"QvDbBlockElement", nullptr},
    {"QvDbBlockParameter", nullptr},
    {"QvDbBlock1PtParameter", nullptr},
    {"QvDbBlock2PtParameter", nullptr},
    {"QvDbBlockPropertiesTable", nullptr},
};

// Stands below kItems because it walks the table. The first row with the name decides, and the key
// stored from the "Item" element is passed on to the factory, which may enter the object straight
// away.
std::unique_ptr<IBase> DbItem::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                       const char** attributes) {
  for (const auto& row : kItems)
    if (is(name, row.element))
      return row.make != nullptr ? row.make(handler, m_key, attributeCount, attributes) : nullptr;
  return nullptr;
}

}  // namespace

// ============================================================ shared

ItemFactory itemFactory(const char* element) {
  // The same lookup as in DbItem::onStart, but it hands out the factory instead of calling it, so
  // the caller supplies the key. Null covers both a listed name without a factory and an unlisted
  // one.
  for (const auto& row : kItems)
    if (is(element, row.element))
      return row.make;
  return nullptr;
}

// `handled` is set first and cleared only in the last branch, so a new branch counts as handled
// without further code. It is true for "Item" as well, where the result is not null.
std::unique_ptr<IBase> dictionaryChild(XmlfileSAXHandler* handler, QVDbDictionaryImpl* dictionary, const char* name,
                                       int attributeCount, const char** attributes, bool& handled) {
  const QVDbXmlFiler& filer = *handler->filer;
  handled = true;
  if (is(name, "MergeStyle")) {
    dictionary->setMergeStyle(
        static_cast<QVDB::DuplicateRecordCloning>(readTemporary<unsigned char>(handler, attributeCount, attributes)));
  } else if (is(name, "Flags")) {
    // Starts from the dictionary's present flags, so whatever the filer does not change is written
    // back as it was.
    std::uint8_t flags = dictionary->flags();
    filer.ReadUInt8(flags, attributeCount, attributes);
    dictionary->setFlags(flags);
  } else if (is(name, "TreatElementsAsHard")) {
    dictionary->setTreatElementsAsHard(readTemporary<bool>(handler, attributeCount, attributes));
  } else if (is(name, "Item")) {
    QVDB::String key;
    // An empty key is not rejected here: it has a meaning of its own in enterInDictionary.
    filer.ReadString(key, "key", attributeCount, attributes);
    return std::make_unique<DbItem>(key);
  } else {
    handled = false;
  }
  return nullptr;
}

void enterInDictionary(XmlfileSAXHandler* handler, QVDbObject* object, std::uint64_t handle,
                       const QVDbObjectId& owner, const QVDB::String& key) {
  // Tested before the owner is opened as a dictionary, because here the owner may be an object of
  // any class.
  if (key.isEmpty()) {
    object->setOwnerId(owner);
    return;
  }
  QVDbDictionary* dictionary = openDictionary(owner);
  // The refused object gets neither an entry nor an owner from this function; the handle is passed
  // along for the message.
  if (dictionary == nullptr) {
    handler->refuse(kOwnerNoDictionary, object, handle);
    return;
  }
  // In the order the form gives the entries, as a DWG or DXF read keeps
  // them; a numbered anonymous key keeps its number. Other anonymous keys
  // are numbered at the dictionary's end.
  const wchar_t* text = key.c_str();
  // True for "*A12", false for "*", "*A" and "*B3". Each test runs only if the one before it held,
  // so a short key is never read beyond its terminating zero.
  const bool numbered = text[0] == L'*' && text[1] == L'A' && text[2] >= L'0' && text[2] <= L'9';
  if (text[0] == L'*' && !numbered) {
    // The owner is set now because the entry comes only at the dictionary's end, and the object
    // would have no owner until then.
    object->setOwnerId(owner);
    // The queue keeps the bare object pointer, so the object has to stay alive until
    // enterAnonymous takes the entry out.
    handler->anonymous.push_back({owner, key, object});
  } else {
    QVDbDictionaryImpl::getImpl(dictionary)->appendRead(key, object);
  }
}

// Works in two passes: the due entries are first moved out of the shared queue, then sorted and
// appended. Entries of other dictionaries stay queued in their old order. Since each entry leaves
// the queue here, a second call for the same dictionary does not append it twice.
void enterAnonymous(XmlfileSAXHandler* handler, const QVDbObjectId& dictionary) {
  std::vector<XmlfileSAXHandler::AnonymousEntry> due;
  auto& waiting = handler->anonymous;
  for (auto it = waiting.begin(); it != waiting.end();) {
    // The null id matches everything, which also catches entries whose dictionary never reached
    // its own end.
    if (dictionary.isNull() || it->dictionary == dictionary) {
      due.push_back(*it);
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns and
      // advances by itself only in the other branch.
      it = waiting.erase(it);
    } else {
      ++it;
    }
  }
  // "*A12" after "*A2"; keys without a number after those with one.
  auto number = [](const QVDB::String& key) {
    // The scan starts at index 1 because every queued key begins with "*". It skips to the first
    // digit and reads one run of digits: "*B7" gives 7, while "*" stops at its terminating zero
    // and gives the largest value, which sorts last.
    const wchar_t* text = key.c_str();
    std::size_t at = 1;
    while (text[at] != 0 && (text[at] < L'0' || text[at] > L'9'))
      ++at;
    unsigned long long value = 0;
    bool any = false;
    // The limit prevents overflow: a value below 2^60 times ten plus nine still fits in 64 bits.
    // It also stays below ~0ull, so a long number cannot be taken for a key without one.
    for (; text[at] >= L'0' && text[at] <= L'9' && value < (1ull << 60); ++at) {
      value = value * 10 + static_cast<unsigned>(text[at] - L'0');
      any = true;
    }
    return any ? value : ~0ull;
  };
  // Entries are grouped by dictionary handle first, which matters when the null id releases
  // several dictionaries at once. Within one dictionary "*B2" comes before "*B12", where comparing
  // text would reverse them. The stable sort keeps keys of equal number in the order they arrived.
  std::stable_sort(due.begin(), due.end(), [&](const auto& a, const auto& b) {
    const std::uint64_t first = handleOf(a.dictionary);
    const std::uint64_t second = handleOf(b.dictionary);
    return first != second ? first < second : number(a.key) < number(b.key);
  });
  // An entry whose dictionary does not open is dropped, as it has already left the queue.
  for (const auto& entry : due)
    if (QVDbDictionary* owner = openDictionary(entry.dictionary))
      QVDbDictionaryImpl::getImpl(owner)->appendRead(entry.key, entry.object);
}

// ============================================================ dictionary

DbDictionary::DbDictionary(XmlfileSAXHandler* handler) : TDbObject(handler) {}

// onCreate comes before commonChild at each child. There is no registration step as in
// DbDictionaryItem, because the factory that made this processor has already placed the
// dictionary.
std::unique_ptr<IBase> DbDictionary::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                             const char** attributes) {
  onCreate(handler, name, attributeCount, attributes);
  if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
    return child;
  // Needed only for the call: a name that nobody handles gives null and is skipped in any case.
  bool handled = false;
  return dictionaryChild(handler, m_pImpl, name, attributeCount, attributes, handled);
}

// The waiting entries are appended before onDestroy finishes the object, so the dictionary is
// complete by then.
void DbDictionary::onEnd(XmlfileSAXHandler* handler, const char* name) {
  enterAnonymous(handler, m_pObject->objectId());
  onDestroy(handler, name);
}

// An extension dictionary has no key and is entered nowhere. Two links tie it in instead: its
// owner id, taken from its own owner handle and not from `owner`, and the extension dictionary id
// stored in `owner`. Neither is set when the object could not be bound.
std::unique_ptr<IBase> extensionDictionaryChild(XmlfileSAXHandler* handler, QVDbObjectImpl* owner, int attributeCount,
                                                const char** attributes) {
  auto dictionary = std::make_unique<DbDictionary>(handler);
  dictionary->readAttributes(handler, attributeCount, attributes);
  if (!dictionary->bound())
    return nullptr;
  dictionary->object()->setOwnerId(handler->idOf(dictionary->ownerHandle()));
  owner->setExtensionDictionaryId(dictionary->object()->objectId());
  return dictionary;
}

}  // namespace XmlProcessor
