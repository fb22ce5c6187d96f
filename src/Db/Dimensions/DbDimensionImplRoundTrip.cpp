// Settings of newer versions that travel as extended data of the
// "ACAD_DSTYLE_" applications: the extension arcs of the angular and radial
// kinds.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"

#include <memory>

namespace {

constexpr wchar_t kAngularExtension[] = L"ACAD_DSTYLE_DIMANGULAR_EXTENSION";
constexpr wchar_t kRadialExtension[] = L"ACAD_DSTYLE_DIMRADIAL_EXTENSION";
constexpr int kArcOnKey = 387;
constexpr int kStartAngleKey = 388;
constexpr int kEndAngleKey = 390;
constexpr int kAppCode = 1001;
constexpr int kShortCode = 1070;
constexpr int kRealCode = 1040;

using Chain = ResBufChain;

resbuf* shortItem(short value) { return ResBufHelper::newInt16(kShortCode, value); }

resbuf* realItem(double value) { return ResBufHelper::newDouble(kRealCode, value); }

void append(resbuf* chain, resbuf* first, resbuf* second) {
  resbuf* last = chain;
  while (last->next != nullptr)
    last = last->next;
  first->next = second;
  last->next = first;
}

// The application's data, or a chain of its name alone once the application
// is registered. Without a database there is nothing to register in: the
// data is kept on the object all the same.
QVDB::ErrorStatus openChain(QVDbDimension* dimension, const wchar_t* app, Chain& chain) {
  chain.reset(dimension->xData(app));
  if (chain != nullptr)
    return QVDB::eOk;
  if (QVDbDatabase* db = dimension->database()) {
    const QVDB::ErrorStatus status = db->registerApp(app);
    if (status != QVDB::eOk)
      return status;
  }
  chain.reset(newRb(kAppCode));
  ResBufHelper::setString(chain.get(), QVDB::String(app));
  return QVDB::eOk;
}

// The value paired with `key` is overwritten, else the pair is appended.
void putShort(resbuf* chain, int key, short value) {
  if (resbuf* held = findDimXdataValue(chain, key)) {
    ResBufHelper::releaseCurRb(held);
    held->restype = kShortCode;
    ResBufHelper::setInt16(held, value);
    return;
  }
  append(chain, shortItem(static_cast<short>(key)), shortItem(value));
}

void putReal(resbuf* chain, int key, double value) {
  if (resbuf* held = findDimXdataValue(chain, key)) {
    ResBufHelper::releaseCurRb(held);
    held->restype = kRealCode;
    ResBufHelper::setDouble(held, value);
    return;
  }
  append(chain, shortItem(static_cast<short>(key)), realItem(value));
}

}  // namespace

bool QVDbDimensionImpl::extArcOn(const QVDbDimension* dimension) {
  if (dimension == nullptr)
    return false;
  const Chain chain(dimension->xData(kAngularExtension));
  const resbuf* value = findDimXdataValue(chain.get(), kArcOnKey);
  return value != nullptr && ResBufHelper::getInt16(value) != 0;
}

QVDB::ErrorStatus QVDbDimensionImpl::setExtArcOn(QVDbDimension* dimension, bool on) {
  if (dimension == nullptr)
    return QVDB::eInvalidInput;
  Chain chain;
  const QVDB::ErrorStatus status = openChain(dimension, kAngularExtension, chain);
  if (status != QVDB::eOk)
    return status;
  putShort(chain.get(), kArcOnKey, on ? 1 : 0);
  dimension->setXData(chain.get());
  return QVDB::eOk;
}

bool QVDbDimensionImpl::extArcOnRadial(const QVDbDimension* dimension) {
  if (dimension == nullptr)
    return false;
  const Chain chain(dimension->xData(kRadialExtension));
  return findDimXdataValue(chain.get(), kArcOnKey) != nullptr;
}

double QVDbDimensionImpl::extArcAngle(const QVDbDimension* dimension, bool start) {
  if (dimension == nullptr)
    return 0.0;
  const Chain chain(dimension->xData(kRadialExtension));
  const resbuf* value = findDimXdataValue(chain.get(), start ? kStartAngleKey : kEndAngleKey);
  return value != nullptr && value->restype == kRealCode ? ResBufHelper::getDouble(value) : 0.0;
}

QVDB::ErrorStatus QVDbDimensionImpl::setExtArcAngle(QVDbDimension* dimension, double angle, bool start) {
  if (dimension == nullptr)
    return QVDB::eInvalidInput;
  Chain chain;
  const QVDB::ErrorStatus status = openChain(dimension, kRadialExtension, chain);
  if (status != QVDB::eOk)
    return status;
  putShort(chain.get(), kArcOnKey, 1);
  putReal(chain.get(), start ? kStartAngleKey : kEndAngleKey, angle);
  dimension->setXData(chain.get());
  return QVDB::eOk;
}
