// Takes the calls of product_data_updater::UpdateProperties while it lives.
// One recorder at a time; without one the updater refuses to run.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/IfMetaProductData.h>
#include <productData/ProductDataUpdater.h>
#include <productData/PropertyTree.h>
#include <productData/UniqueMetaObjectKey.h>

#include <string>
#include <vector>

namespace recording {

struct CQE_API UpdateCall {
  IfMetaProductData* productData = nullptr;
  UniqueMetaObjectKey key;
  PropertyTreeNode tree;
  PropertiesCopySettings settings;
};

class CQE_API UpdateRecorder {
 public:
  // Throws std::logic_error while another recorder lives.
  UpdateRecorder();
  ~UpdateRecorder();
  UpdateRecorder(const UpdateRecorder&) = delete;
  UpdateRecorder& operator=(const UpdateRecorder&) = delete;

  // Later calls are kept and then throw std::runtime_error with the message.
  void FailWith(const std::string& message) { m_failure = message; }

  const std::vector<UpdateCall>& Calls() const { return m_calls; }

  // The updater's side.
  void Take(UpdateCall call);

 private:
  std::vector<UpdateCall> m_calls;
  std::string m_failure;
};

}  // namespace recording
