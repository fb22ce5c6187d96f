// QVDB::OrthographicView: the six orthographic views a UCS or a view can
// stand for.
#pragma once

namespace QVDB {

enum OrthographicView : int {
  kNonOrthoView = 0,
  kTopView = 1,
  kBottomView = 2,
  kFrontView = 3,
  kBackView = 4,
  kLeftView = 5,
  kRightView = 6,
};

}  // namespace QVDB
