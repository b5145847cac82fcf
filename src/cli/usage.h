#pragma once

#include <string_view>

// The text of --help.
std::string_view usageText();

// The text of --version.
std::string_view versionText();
