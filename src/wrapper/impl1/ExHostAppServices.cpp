#include <QV/Wrapper/ExHostAppServices.h>

#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdHatchPatternManager.h>

#include <iterator>

namespace {

// The message numbers of the engine's progress ids 0 to 6; any other id
// has the last number.
constexpr OdMessage kMessages[] = {7, 8, 10, 11, 13, 18, 21};
constexpr OdMessage kOtherMessage = 22;

}  // namespace

// Its own engine services may have gone with the pool already; the installed
// ones are alive or none.
ExHostAppServices::~ExHostAppServices() {
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services != nullptr && services->workingProgressMeter() == this)
    services->setWorkingProgressMeter(nullptr);
}

OdHatchPatternManager* ExHostAppServices::patternManager() {
  if (m_patternManager == nullptr)
    m_patternManager = Memory::alloc<OdHatchPatternManager>();
  return m_patternManager;
}

void ExHostAppServices::setDisplayTextId(OdMessage) {}

void ExHostAppServices::setDisplayTextId(ProgressMessageId id) { setDisplayTextId(ConvertMessageId(id)); }

bool ExHostAppServices::ttfFileNameByDescriptor(const QVTtfDescriptor&, OdString& fileName) {
  fileName = OdString();
  return true;
}

OdMessage ExHostAppServices::ConvertMessageId(ProgressMessageId id) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= static_cast<int>(std::size(kMessages)))
    return kOtherMessage;
  return kMessages[index];
}
