// States of outside writers' files that ezdxf cannot write, put into a
// drawing through the engine's own interfaces: each maker gives the
// handles of the records that hold its state.
#pragma once

#include <cstdint>
#include <vector>

class QVDbDatabase;

namespace qvtest {

// The block of the name made dynamic: its evaluation graph, in the
// extension dictionary under "ACAD_ENHANCEDBLOCK", holds one node, a
// parameter of the engine's own class. The graph's handle.
std::vector<std::uint64_t> dynamicBlockGraph(QVDbDatabase& db, const wchar_t* blockName);

}  // namespace qvtest
