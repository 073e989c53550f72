#pragma once

#include <string>

namespace vantrel::testing_session {

// The name generator of the test tables: each row's test is named after the row's `name` field,
// as Instantiation/Fixture.test/row.
inline constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };

} // namespace vantrel::testing_session
