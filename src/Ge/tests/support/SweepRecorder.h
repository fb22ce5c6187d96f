// A sweep-line client that records what every event shows it: the point, the
// line status bottom to top, the event's contents and the queue's keys.
#pragma once

#include "GeSweepingLineEngine.h"

#include <string>
#include <vector>

namespace getest {

struct SweepEvent {
  QVGeDoublePair point;
  std::vector<int> status;
  // "S3", "E3", "X3,4" for the single form; "{3:S,4:X}" for the map form.
  std::string item;
  std::vector<QVGeDoublePair> queue;
};

inline std::string describe(const QVGeQueueItem& item) {
  static const char* const kKinds[] = {"S", "E", "X"};
  if (!item.isMapForm()) {
    std::string text = kKinds[item.type()] + std::to_string(item.first());
    if (item.type() == kQueueItemIntersection)
      text += "," + std::to_string(item.second());
    return text;
  }
  std::string text = "{";
  for (const auto& entry : item.entries()) {
    if (text.size() > 1)
      text += ",";
    text += std::to_string(entry.first) + ":" + kKinds[entry.second];
  }
  return text + "}";
}

class SweepRecorder : public QVGeSwLnEventCatcher {
 public:
  void fire(const QVGeDoublePair& point, const QVGeLineStatus& lineStatus, const QVGeQueueItem& item,
            const QVGeEventQueue& queue) override {
    SweepEvent event;
    event.point = point;
    event.status.assign(lineStatus.begin(), lineStatus.end());
    event.item = describe(item);
    for (const auto& entry : queue)
      event.queue.push_back(entry.first);
    events.push_back(event);
  }

  std::vector<SweepEvent> events;
};

}  // namespace getest
