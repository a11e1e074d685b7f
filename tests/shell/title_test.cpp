// Volume labels in titles: only the dot that DOS puts into a long label is
// taken out again; the label's own dots stay.
#include <gtest/gtest.h>
#include "platform/dos.h"
#include "shell/title.h"
#include "testdrive.h"

namespace {

// A label from the disk to the title: as written on the disk, as the DOS
// search shows it (eight characters, a dot, the rest), and as titles show it
// again. Each is also written on the test drive and read back the way
// every title reads it.
struct LabelRow {
    const char* written;
    const char* searched;
    const char* titled;
};
const LabelRow kLabels[] = {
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

TEST(Labels, FromTheDiskToTheTitle) {
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.written);
        char searched[13], titled[16];
        DosFormatLabel(row.written, searched);
        EXPECT_STREQ(searched, row.searched);
        JoinDosLabel(searched, titled, sizeof titled);
        EXPECT_STREQ(titled, row.titled);
    }
}

TEST(Labels, TitlesReadTheLabelOfTheMoment) {
    char text[16];
    VolumeLabelText('C', text, sizeof text);
    EXPECT_STREQ(text, "");  // the prefix's C: has no label
    VolumeLabelText('\0', text, sizeof text);
    EXPECT_STREQ(text, "");

    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    for (const LabelRow& row : kLabels) {
        SetTestDriveLabel(row.written);
        VolumeLabelText('T', text, sizeof text);
        EXPECT_STREQ(text, row.titled) << row.written;
    }
    SetTestDriveLabel(kTestDriveLabel);
}

TEST(JoinDosLabel, NoLabelAndShortBuffers) {
    char out[4] = "xyz";
    JoinDosLabel(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
    JoinDosLabel("VERYLONG.LBL", out, sizeof out);  // cut to the buffer, never past it
    EXPECT_STREQ(out, "VER");
}

}  // namespace
