// The system's mouse cursors, and the wait cursor Tarven shows over its
// application while a long step runs.
#pragma once

#include <tarven/Gui.h>

namespace tarven {

enum SystemCursorType { arrow = 0, wait = 1 };

struct SystemCursor {
  SystemCursorType type;
};

const SystemCursor& GetSystemCursor(SystemCursorType type);

}  // namespace tarven

// Shows the cursor over the application while it lives; the cursor before
// comes back with its end. Logged "cursor show=<arrow|wait>" and "cursor
// restore".
class WaitCursor {
 public:
  WaitCursor(IApplicationUI& application, const tarven::SystemCursor& cursor);
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};
