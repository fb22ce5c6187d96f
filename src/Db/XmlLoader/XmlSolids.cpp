// The processors of 3D solids and regions: the entity's children, and its
// ACIS body through the nested modeler-geometry processor.
#include "Solids/Db3dSolidImpl.h"
#include "Solids/DbRegionImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlModelerGeometry.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbRegion.h>

namespace XmlProcessor {
namespace {

// Both processors test for this one spelling.
constexpr char kModelerGeometry[] = "QvDbModelerGeometry";

class Db3dSolid : public DbEntity<QVDb3dSolid, QVDb3dSolidImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The children common to entities go first; a child processor ends the call here, and a name
    // that gives none runs on through the tests below.
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "IdHistory"))
      m_pImpl->setHistoryId(handleId(handler, attributeCount, attributes));
    else if (is(name, kModelerGeometry))
      return std::make_unique<DbModelerGeometry>(m_pImpl, m_pObject, m_handle);
    else if (is(name, kRoundTripData))
      handler->blocks.setKey(kRoundTripData);
    // Null means no nested processor: the value was taken from the attributes, a block key was
    // set, or the name matched nothing and is passed over.
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbEntity::onEnd(handler, name);
    // The base end runs first, while the block is still there. The blocks belong to the handler,
    // not to this processor, so without the clearing the data would still be held when the next
    // entity is read.
    if (handler->blocks.hasData(kRoundTripData))
      handler->blocks.clear(kRoundTripData);
  }
};

class DbRegion : public DbEntity<QVDbRegion, QVDbRegionImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, kModelerGeometry))
      return std::make_unique<DbModelerGeometry>(m_pImpl, m_pObject, m_handle);
    if (is(name, kRoundTripData))
      handler->blocks.setKey(kRoundTripData);
    else if (is(name, m_dataName))
      handler->blocks.setKey(m_dataName);
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbEntity::onEnd(handler, name);
    if (handler->blocks.hasData(kRoundTripData))
      handler->blocks.clear(kRoundTripData);
    // A region can leave data under two keys, so each is tested and cleared by itself.
    if (handler->blocks.hasData(m_dataName))
      handler->blocks.clear(m_dataName);
  }

 private:
  const char* m_dataName = "Data";
};

// Set during static initialization: the call is wanted for its effect, not its result, hence
// maybe_unused.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDb3dSolid", &entity<Db3dSolid>},
    {"QvDbRegion", &entity<DbRegion>},
});

}  // namespace
}  // namespace XmlProcessor
