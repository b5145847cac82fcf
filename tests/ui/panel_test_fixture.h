#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "headless_ui.h"

// Every panel test starts from the initial state in a fresh context, inside
// its own empty working directory (the export writes there).
class PanelTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAppState();
    previousDir_ = std::filesystem::current_path();
    char pattern[] = "/tmp/velmora_ui_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workDir_ = pattern;
    std::filesystem::current_path(workDir_);
    ui_ = std::make_unique<HeadlessUi>();
  }
  void TearDown() override {
    ui_.reset();
    resetAppState();
    std::filesystem::current_path(previousDir_);
    std::filesystem::remove_all(workDir_);
  }

  HeadlessUi& ui() { return *ui_; }

  std::filesystem::path previousDir_;
  std::filesystem::path workDir_;
  std::unique_ptr<HeadlessUi> ui_;
};
