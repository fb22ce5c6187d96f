// The element processors of the XML drawing loader and the record of one
// parse that every processor operation receives.
//
// The driver (QVDbXmlLoader) keeps one processor per open element on a
// stack. A processor reads its own element's attributes when its creator
// calls readAttributes, hands out the processor of each child from onStart,
// and finishes its engine object in onEnd. Engine objects belong to the
// database from the moment a processor makes them, so deleting a processor
// never deletes drawing data.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

#include "XmlLoader/XmlLoadCounts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QVDbDatabase;
class QVDbDatabaseImpl;
class QVDbEntityImpl;
class QVDbObject;
class QVDbXmlFiler;

namespace XmlProcessor {

struct XmlfileSAXHandler;

class IBase {
 public:
  virtual ~IBase() = default;
  // The processor of the child element `name`; null has the driver skip
  // the child with its whole subtree.
  virtual std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                         const char** attributes) = 0;
  // This processor's own element ends.
  virtual void onEnd(XmlfileSAXHandler* handler, const char* name) = 0;
  // A finishing step that onEnd implementations call.
  virtual void onDestroy(XmlfileSAXHandler* handler, const char* name) = 0;
  // Children common to a family of processors; called by processors.
  virtual void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                        const char** attributes) = 0;
  // The element's own attributes; called by the processor that creates it.
  virtual void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) = 0;
  // The key under which the binary data of the child `name` is kept.
  virtual const char* binCDataKey(const char* name) = 0;
};

// The processor of elements that carry no engine object; a plain Base is the
// skip processor, which swallows its element and everything inside.
class Base : public IBase {
 public:
  Base();
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;
  void onDestroy(XmlfileSAXHandler* handler, const char* name) override;
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                const char** attributes) override;
  void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) override;
  const char* binCDataKey(const char* name) override;

 protected:
  const char* m_name = "RoundTripData";
  // Filled by binCDataKey.
  char m_key[256];
};

// The base64 blocks of CDATA sections, decoded, by key. A processor that
// meets a binary child sets the key; the section inside that child (and only
// there) is stored under it, and the processor takes it at its end.
class CDataBlockInfo {
 public:
  // The key for the CDATA of the element about to start.
  void setKey(const char* key);
  const char* key() const { return m_key.c_str(); }
  bool hasData(const char* key) const;
  // Null when nothing is stored under `key`.
  QVDB::BinaryData* getData(const char* key);
  // Frees the block of a non-empty `key` and resets the current key.
  void clear(const char* key);

  // Driver side: the element depth the key belongs to, a section met at a
  // depth, the end of an element.
  void elementStarted(std::size_t depth);
  void store(std::size_t depth, const unsigned char* text, int length);
  void elementEnded(std::size_t depth);

 private:
  std::string m_key;
  bool m_keyPending = false;
  std::size_t m_keyDepth = 0;
  std::map<std::string, QVDB::BinaryData> m_blocks;
};

using LoadCounts = QVDbXmlLoadCounts;

// The record of one parse.
struct XmlfileSAXHandler {
  CDataBlockInfo blocks;
  QVDbDatabaseImpl* db = nullptr;
  QVDbDatabase* database = nullptr;
  QVDbXmlFiler* filer = nullptr;
  std::vector<std::unique_ptr<IBase>> stack;
  LoadCounts counts;
  // The parser (libxml2's context) and the size of its file: announced
  // counts never reserve more than the input left can hold.
  void* parser = nullptr;
  std::uint64_t fileSize = 0;
  // Set by the header's element; the load fails without it.
  bool sawHeader = false;
  // The next free handle of the drawing dumped; 0 when the form gives none.
  std::uint64_t nextHandle = 0;
  // What an element could not settle before every element was in (a
  // sub-entity whose class the class list names): run in order once the
  // document has been read whole, before the load's own finish.
  std::vector<std::function<void(XmlfileSAXHandler*)>> atEnd;
  // Objects of anonymous keys ("*..."), entered when their dictionary ends
  // in the order of the numbers their keys had (XmlDictionary.cpp).
  struct AnonymousEntry {
    QVDbObjectId dictionary;
    QVDB::String key;
    QVDbObject* object;
  };
  std::vector<AnonymousEntry> anonymous;
  // The layers entities name, checked once every element is in: a
  // reference to anything but a layer record is refused.
  struct LayerReference {
    QVDbEntityImpl* entity;
    std::uint64_t handle;
    QVDbObjectId layer;
  };
  std::vector<LayerReference> layerReferences;
  // Set while the list of objects no other element holds makes the
  // processor of one of its elements: that object keeps the owner its
  // element names and joins no owner's list. Taken by the processor made.
  bool unlistedNext = false;
  bool takeUnlisted() {
    const bool unlisted = unlistedNext;
    unlistedNext = false;
    return unlisted;
  }
  // Layouts and the viewport their file names active, applied once the
  // viewports are read (DbXmlLoader.cpp).
  std::vector<std::pair<QVDbObjectId, QVDbObjectId>> activeViewports;

  // The id of a handle, created when missing; null for handle 0.
  QVDbObjectId idOf(std::uint64_t handle) const;
  // Binds `object` to the id of `handle`: false (logged, counted as refused)
  // for handle 0 and for a handle that already leads to another object.
  bool bind(QVDbObject* object, std::uint64_t handle);
  // Takes a bound object off its id again, so that nothing reaches a refused
  // element's data; the database still frees it.
  void unbind(QVDbObject* object);
  // Logs a refused element, named by its object's class, and counts it.
  void refuse(const char* message, const QVDbObject* object, std::uint64_t handle);
  // At most `announced` items of at least `itemBytes` bytes each: no more
  // than the input left can hold.
  std::size_t capped(std::uint64_t announced, std::size_t itemBytes) const;
  // Refuses the layer references that lead to no layer record; the entity
  // keeps the default layer.
  void checkLayerReferences();
};

// The element name of an object's class, for messages.
std::string elementOf(const QVDbObject* object);

}  // namespace XmlProcessor
