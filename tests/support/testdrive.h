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

// Labels from the disk to the title, the one table every label test reads:
// as written on the disk, as the DOS search shows it (eight characters, a
// dot, the rest; upper case, at most eleven characters), and as titles show
// it again (the dot DOS put in taken out, the label's own dots kept).
struct LabelRow {
    const char* written;
    const char* searched;
    const char* titled;
};
constexpr LabelRow kLabelRows[] = {
    {"", "", ""},
    {"DISK", "DISK", "DISK"},
    {"V1.2", "V1.2", "V1.2"},  // a dot of the label's own stays
    {"DATA.X", "DATA.X", "DATA.X"},
    {"A.B", "A.B", "A.B"},
    {"ABCDEFGH", "ABCDEFGH", "ABCDEFGH"},
    {"TESTVOLUME1", "TESTVOLU.ME1", "TESTVOLUME1"},
    {"VERYLONGLBL", "VERYLONG.LBL", "VERYLONGLBL"},
    {"verylonglbl", "VERYLONG.LBL", "VERYLONGLBL"},
    {"ABCDEFGHI", "ABCDEFGH.I", "ABCDEFGHI"},
    {"MY.DISK.NAME", "MY.DISK..NAM", "MY.DISK.NAM"},  // cut to eleven
    {"ABCDEFGH.", "ABCDEFGH..", "ABCDEFGH."},
    {"12345678.AB", "12345678..AB", "12345678.AB"},
    {"V1.2.3.45.6", "V1.2.3.4.5.6", "V1.2.3.45.6"},
    {"MY DISK 1", "MY DISK .1", "MY DISK 1"},
    {"........", "........", "........"},
    {"..........", "...........", ".........."},
};
