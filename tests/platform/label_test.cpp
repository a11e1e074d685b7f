// The volume label of a real labelled drive, as DOS shows it, also after the
// disk was relabelled while the program runs.
#include <gtest/gtest.h>
#include "platform/dos.h"
#include "testdrive.h"
#include <string>

namespace {

std::string FindLabelOf(const char* pattern) {
    DosFindData data;
    int rc = DosFindFirst(pattern, DOS_A_VOLID, &data);
    if (rc) return "<" + std::to_string(rc) + ">";
    std::string name = data.name;
    EXPECT_EQ(data.attrib, DOS_A_VOLID);
    DosFindClose(&data);
    return name;
}

TEST(DosLabelOnDrive, LongLabelIsSplitAndChangesAreSeenAtOnce) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    SetTestDriveLabel(kTestDriveLabel);
    EXPECT_EQ(FindLabelOf("T:\\*.*"), "TESTVOLU.ME1");

    SetTestDriveLabel("SHORT");
    EXPECT_EQ(FindLabelOf("T:\\*.*"), "SHORT");

    SetTestDriveLabel("");
    EXPECT_EQ(FindLabelOf("T:\\*.*"), "<" + std::to_string(ENOENT) + ">");

    SetTestDriveLabel(kTestDriveLabel);
}

}  // namespace
