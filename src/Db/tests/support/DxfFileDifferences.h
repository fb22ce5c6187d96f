// Two DXF files a drawing writes, compared byte by byte: the file a save
// writes after others and the one a fresh read of the drawing writes. They
// may differ only where a save differs by design: the handle seed, and the
// handles of records the save itself makes for the file (at or above the
// seed of the drawing read), which are matched by content, one to one.
#pragma once

#include <cstdint>
#include <string>

namespace qvtest {

// What differs between `expected` and `actual` beyond that, the first
// differences in full with the record they lie in; empty when nothing
// does. Handles from `firstMade` on are the save's own.
std::string dxfFileDifferences(const std::string& expected, const std::string& actual, std::uint64_t firstMade);

}  // namespace qvtest
