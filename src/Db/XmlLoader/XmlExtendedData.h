// The processors of an object's extended data: "XData" and its "XItem"
// children, each the data of one registered application.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <cstdint>

class QVDbObjectImpl;
class QVXDataImpl;

namespace XmlProcessor {

// Replaces the object's extended data by the items that follow.
class XData : public Base {
 public:
  explicit XData(QVDbObjectImpl* owner);
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;

 private:
  QVDbObjectImpl* m_pOwner;
  QVXDataImpl* m_pStore;
  std::uint32_t m_position = 0;
};

// One item, written at the end of its element when its "Data" came.
class XItem : public Base {
 public:
  XItem(QVDbObjectImpl* owner, QVXDataImpl* store, std::uint32_t* position);
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  QVDbObjectImpl* m_pOwner;
  QVXDataImpl* m_pStore;
  std::uint32_t m_DataSize = 0;
  QVDbObjectId m_appId;
  std::uint32_t* m_pPosition;
  const char* m_dataName = "Data";
};

}  // namespace XmlProcessor
