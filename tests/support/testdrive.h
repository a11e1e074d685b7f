// The drive that ./test maps for the tests: T:, labelled "TESTVOLUME1", a
// root directory the tests may fill. Tests that need it skip without it.
#pragma once
#include <string>

constexpr const char kTestDrive[] = "T:";
constexpr const char kTestDriveLabel[] = "TESTVOLUME1";

// True when the test drive is there (tests run outside ./test lack it).
bool TestDrivePresent();
// Rewrites the drive's label as Wine keeps it (its root's .windows-label).
void SetTestDriveLabel(const std::string& label);
