// An object id as the XML dump writes it: the handle and three signed words
// written as "object", "owner" and "db".
#pragma once

#include <cstdint>

struct QVDBDbObjectId {
  std::uint64_t handle = 0;
  std::int64_t object = 0;
  std::int64_t owner = 0;
  std::int64_t db = 0;
};
