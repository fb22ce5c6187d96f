#include "Solids/ModelerTools.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include <cstring>
#include <exception>
#include <memory>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr int kKernelDone = 0;

// The kernel's drawing modes for solids and assemblies are not built yet.
bool drawItem(const GkItem*, modeler_tools::ModelerDrawCtx&) { QV_NOT_IMPLEMENTED("modeler_tools::drawItem"); }

}  // namespace

ConvConvertorProperty3D* getConvProp3D() {
  static ConvConvertorProperty3D properties;
  return &properties;
}

namespace modeler_tools {

bool import_model(const char* data, unsigned long size, GkModel& model) {
  std::unique_ptr<char[]> copy(new char[size]);
  if (size != 0)
    std::memcpy(copy.get(), data, size);
  gmk::GMKExchangeBuffer buffer;
  buffer.data = copy.get();
  buffer.size = size;
  try {
    return gmk::ImportFromBuffer(model, buffer, gkmefACIS, getConvProp3D(), nullptr) == kKernelDone;
  } catch (const std::exception&) {
    Log::Get("gmk")->error(Msg::kGmkAcisImportErrorLog);
    return false;
  }
}

bool export_model(GkModel& model, gmk::GMKExchangeBuffer& out) {
  return gmk::ExportIntoBuffer(model, gkmefACIS, out, getConvProp3D(), nullptr) == kKernelDone;
}

bool convert_model(const char* data, unsigned long size, gmk::GMKExchangeBuffer& out) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  return export_model(model, out);
}

bool transform(const char* data, unsigned long size, const GkMatrix3D& matrix, gmk::GMKExchangeBuffer& out) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  model.Transform(matrix, nullptr);
  return export_model(model, out);
}

bool getDraw(const char* data, unsigned long size, ModelerDrawCtx& context) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  std::vector<const GkItem*> items;
  model.GetItems(items);
  for (const GkItem* item : items) {
    const int type = item->Type();
    if (type == GkItem::kSolid || type == GkItem::kAssembly) {
      if (!drawItem(item, context))
        return false;
      continue;
    }
    Log::Get("gmk")->warn(Msg::kGmkUnknownDrawTypeLog);
  }
  return true;
}

}  // namespace modeler_tools
