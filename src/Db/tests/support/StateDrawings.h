// States of outside writers' files that ezdxf cannot write, put into a
// drawing through the engine's own interfaces.
#pragma once

#include <QV/Base/DbObjectId.h>

#include <cstdint>
#include <vector>

class QVDbDatabase;

namespace qvtest {

// The block made dynamic: its evaluation graph, in the extension
// dictionary under "ACAD_ENHANCEDBLOCK", holds one node, a parameter of the
// engine's own class. Null ids, and a test failure, when it cannot be.
struct BlockGraph {
  QVDbObjectId graph;
  QVDbObjectId node;
};
BlockGraph makeBlockDynamic(QVDbDatabase& db, const QVDbObjectId& block);
// The same for the block of the name: the handle of its graph.
std::vector<std::uint64_t> dynamicBlockGraph(QVDbDatabase& db, const wchar_t* blockName);

}  // namespace qvtest
