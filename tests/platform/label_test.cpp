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

// Every label of the table as the DOS search finds it on the drive; no
// label is no entry at all.
TEST(DosLabelOnDrive, EachLabelAsTheSearchShowsItChangesSeenAtOnce) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    for (const LabelRow& row : kLabelRows) {
        SetTestDriveLabel(row.written);
        EXPECT_EQ(FindLabelOf("T:\\*.*"), *row.searched ? row.searched : "<" + std::to_string(ENOENT) + ">")
            << row.written;
    }
    SetTestDriveLabel(kTestDriveLabel);
}

}  // namespace
