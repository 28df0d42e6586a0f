// Names of parameterised cases in the test list, readable and the same from build to build.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace velkarn::test_support {

// `text` with anything but letters and digits as "_", as a test's name may hold it.
inline std::string CaseNameOf(std::string_view text) {
  std::string name;
  for (char ch : text) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// A parameterised case's name: its `name` as CaseNameOf writes it.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return CaseNameOf(info.param.name);
}

}  // namespace velkarn::test_support
