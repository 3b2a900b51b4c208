#include "ReportTestSupport.h"

namespace {
// Registered before main runs; GoogleTest owns the environment.
[[maybe_unused]] ::testing::Environment *const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new vazod::report::test::QtEnvironment);
} // namespace
