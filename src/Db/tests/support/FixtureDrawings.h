// The drawings of one kind each that ezdxf writes (the fixtures of
// tests/common/fixture_drawings.py), for the tests that take an outside
// writer's file through the engine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// The fixture `name` written into `folder` with the arguments; its path.
// A script that fails fails the test, and gives an empty path.
std::filesystem::path fixtureDrawing(const std::string& name, const std::filesystem::path& folder,
                                     const std::vector<std::string>& arguments = {});

}  // namespace qvtest
