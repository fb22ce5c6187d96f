// The engine option drawType (how ACIS bodies are drawn: 0 isolines, 1 the
// projection, 2 the outlines), set through a configuration file as a user
// sets it.
#pragma once

#include <QV/XmlIO/DbConfig.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace qvtest {

inline void setDrawType(int type) {
  // One file a process: shards of a test program run side by side.
  const std::string path = ::testing::TempDir() + "draw_type_config_" + std::to_string(getpid()) + ".xml";
  {
    std::ofstream out(path);
    out << "<config><drawType type=\"" << type << "\"/></config>";
  }
  ASSERT_TRUE(DbConfig::get()->loadFromFile(path.c_str()));
  std::remove(path.c_str());
}

// Sets the option back to isolines when it goes, whatever a test left.
struct DrawTypeReset {
  ~DrawTypeReset() { setDrawType(0); }
};

}  // namespace qvtest
