// The size of Tarven's snap cursor, in window pixels.
#pragma once

double GetSnapCursorSize();
