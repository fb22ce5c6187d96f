// The host of a parts-list document. Every host of the
// host program is one; only a parts list shown in a window (one with a
// frame) has a view object.
#pragma once

#include <tarven/PrintView.h>
#include <tarven/SpcViewObject.h>

class SpcDocPreviewInfo : public IfDocPreviewInfo {
 public:
  virtual SpcViewObject* GetSpcViewObject() = 0;
};
