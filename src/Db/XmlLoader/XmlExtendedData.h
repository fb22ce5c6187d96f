// The processors of an object's extended data: "XData" and its "XItem"
// children, each the data of one registered application.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/String.h>

#include <cstdint>
#include <vector>

class QVDbObjectImpl;
class QVXDataImpl;

namespace XmlProcessor {

// Replaces the object's extended data by the items that follow, in their
// order. An item may name its application instead of giving the record's
// handle (the writer met no record of that name): such names are looked up
// once the whole document is in, an application without a record is
// registered then.
class XData : public Base {
 public:
  struct Item {
    QVDbObjectId appId;
    QVDB::String appName;
    std::vector<unsigned char> data;
  };

  explicit XData(QVDbObjectImpl* owner);
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  QVDbObjectImpl* m_pOwner;
  QVXDataImpl* m_pStore;
  std::vector<Item> m_items;
};

// One item, handed to its "XData" at the end of its element when its "Data"
// came.
class XItem : public Base {
 public:
  XItem(QVDbObjectImpl* owner, std::vector<XData::Item>* items);
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  QVDbObjectImpl* m_pOwner;
  std::vector<XData::Item>* m_pItems;
  std::uint32_t m_DataSize = 0;
  QVDbObjectId m_appId;
  QVDB::String m_appName;
  const char* m_dataName = "Data";
};

}  // namespace XmlProcessor
