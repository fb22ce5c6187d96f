/*
 * Builds one command line for the Python fixture script, runs it, and takes the DXF file it leaves
 * behind as the result.
 */
#include "support/FixtureDrawings.h"

#include "QvPython.h"

#include <gtest/gtest.h>

namespace qvtest {

std::filesystem::path fixtureDrawing(const std::string& name, const std::filesystem::path& folder,
                                     const std::vector<std::string>& arguments) {
  std::string command = python() + " " + quote(QV_FIXTURE_DRAWINGS) + " " + quote(name) + " " + quote(folder.string());
  for (const std::string& argument : arguments)
    command += " " + quote(argument);
  std::string output;
  const int status = run(command, &output);
  EXPECT_EQ(status, 0) << command << "\n" << output;
  // The file must carry the fixture's own name: `line` is looked for as line.dxf.
  const std::filesystem::path written = folder / (name + ".dxf");
  if (status != 0 || !std::filesystem::exists(written))
    return {};
  return written;
}

}  // namespace qvtest
