// Status codes of engine operations, numbered as the ObjectARX status codes.
#pragma once

namespace QVDB {

enum ErrorStatus : int {
#define QV_ERROR_STATUS(code, name) name = code,
#define QV_ERROR_STATUS_ALIAS(code, name) name = code,
#include <QV/Base/ErrorStatusTable.inc>
};

}  // namespace QVDB
