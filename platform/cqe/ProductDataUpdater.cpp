/*
 * Routes UpdateProperties calls to the one living UpdateRecorder through g_recorder, which the
 * recorder's constructor sets and its destructor clears, so a recorder must exist before the first
 * update.
 */
#include <productData/ProductDataUpdater.h>
#include <recording/UpdateRecorder.h>

#include <stdexcept>
#include <utility>

namespace {

recording::UpdateRecorder* g_recorder = nullptr;

}  // namespace

namespace product_data_updater {

void UpdateProperties(IfMetaProductData* productData, const UniqueMetaObjectKey& key,
                      const PropertyTreeNode& tree, const PropertiesCopySettings& settings) {
  if (!g_recorder)
    throw std::logic_error(
        "product_data_updater::UpdateProperties: no recording::UpdateRecorder is there to take "
        "the call");
  g_recorder->Take(recording::UpdateCall{productData, key, tree, settings});
}

}  // namespace product_data_updater

namespace recording {

UpdateRecorder::UpdateRecorder() {
  // Throwing here leaves g_recorder with the first recorder, since the destructor does not run for
  // an object whose constructor threw.
  if (g_recorder)
    throw std::logic_error("recording::UpdateRecorder: another recorder takes the calls");
  g_recorder = this;
}

UpdateRecorder::~UpdateRecorder() { g_recorder = nullptr; }

void UpdateRecorder::Take(UpdateCall call) {
  m_calls.push_back(std::move(call));
  // An empty message means no failure, so FailWith("") ends the throwing.
  if (!m_failure.empty())
    throw std::runtime_error(m_failure);
}

}  // namespace recording
