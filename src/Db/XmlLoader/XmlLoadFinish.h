// What a drawing read from the XML form needs once every element is in:
// what an element could not settle while later ones were still to come.
#pragma once

class QVDbDatabase;

namespace XmlProcessor {

// Every block reference is in the list of the block it names (also one read
// before that block's record), and every polyline, mesh or reference with a
// sub-entity list ends it with a sequence end, as after a DWG or DXF read.
void finishLoad(QVDbDatabase* db);

}  // namespace XmlProcessor
