// The measurement system of a drawing (header variable MEASUREMENT).
#pragma once

namespace QVDB {

enum MeasurementValue : int { kEnglish = 0, kMetric = 1 };

}  // namespace QVDB
