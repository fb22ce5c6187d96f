// The table records as text, for comparing them whole: one line per field,
// led by its path ("grid[4].color 0xC3000001"), lists with their sizes. And
// sample records with every field set, for the round trips.
#pragma once

#include <QV/Db/CellData.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/RowColumnData.h>
#include <QV/Db/TableCell.h>

#include "support/DxfText.h"

#include <string>
#include <utility>
#include <vector>

namespace qvtest {

std::vector<std::string> describe(const QVContentFormat& format, const std::string& path = "format");
std::vector<std::string> describe(const QVTableGridLine& line, const std::string& path = "line");
std::vector<std::string> describe(const QVCellStyle& style, const std::string& path = "style");
std::vector<std::string> describe(const QVTableCell& cell, const std::string& path = "tableCell");
std::vector<std::string> describe(const QVCellContent& content, const std::string& path = "content");
std::vector<std::string> describe(const QVCellData& cell, const std::string& path = "cell");
std::vector<std::string> describe(const QVRowData& row, const std::string& path = "row");
std::vector<std::string> describe(const QVColumnData& column, const std::string& path = "column");

// Whether one of the lines is `line`.
bool contains(const std::vector<std::string>& lines, const std::string& line);

// The lines that differ between two descriptions, each as "- line" (only in
// `expected`) or "+ line" (only in `actual`), one per text line; empty when
// they are equal.
std::string differences(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

// The groups of a DXF file whatever its line ends (CR LF or LF); empty
// when the file cannot be read.
std::vector<DxfGroup> fileGroups(const std::string& path);
// Whether two groups say the same: equal codes, and values equal as numbers
// where the code holds a number (or a handle), else as text.
bool sameGroup(const DxfGroup& actual, const DxfGroup& expected);
// The places where `actual` does not say what `expected` says, one line
// each, and a line for a length that differs; empty when they agree.
std::string groupDifferences(const std::vector<DxfGroup>& actual, const std::vector<DxfGroup>& expected);

// The style blocks of a cell style map's groups from `begin` to `end`: from
// each 300 "CELLSTYLE" to the next or to `end`, in file order, with the id
// their CELLSTYLE block gives (0 without one).
std::vector<std::pair<int, std::vector<DxfGroup>>> cellStyleBlocks(const std::vector<DxfGroup>& groups, size_t begin,
                                                                   size_t end);
// The styles of each cell style map in the groups put in the order of their
// ids: a DXF write and read turns the first three (the table style's turn),
// so maps are alike when they hold the same styles.
void orderCellStyleMapsById(std::vector<DxfGroup>& groups);

// Every field away from its default; `seed` varies the numbers and texts.
// Ids stay null unless given (the recording filers carry them as they are).
QVCellStyle sampleCellStyle(int seed, const QVDbObjectId& id = QVDbObjectId());
QVCellData sampleCell(int seed, const QVDbObjectId& id = QVDbObjectId());
QVRowData sampleRow(int seed, int cells);
QVColumnData sampleColumn(int seed);

}  // namespace qvtest
